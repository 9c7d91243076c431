#include "framework/particlelist.h"

#include "framework/fontlist.h"
#include "framework/imagelist.h"
#include "include/degrees.h"
#include "include/truncate.h"
#include "platform/video.h"

List<Particle> ParticleList::mParticles;

int Particle::Update(float dt) {
  age += dt;
  if (age >= static_cast<float>(delay + lifetime)) return 0;
  if (speed > 0.0f) {
    // The move takes the speed from before this update's acceleration.
    const float step = speed * dt / 10.0f;
    x += static_cast<float>(degrees::Cos(angle)) * step;
    y += static_cast<float>(degrees::Sin(angle)) * step;
  }
  if (acceleration != 0.0f) {
    speed += acceleration * dt;
    if (speed < 0.0f) {
      speed = 0.0f;
    } else if (max_speed != 0.0f && speed > max_speed) {
      speed = max_speed;
    }
  }
  return 1;
}

float Particle::Curve(int mode, float base, float peak) const {
  // The phase runs from 0 to 180 degrees over the drawn life. A life of no length (nothing
  // makes one) stays at the start of its curve.
  const float phase =
      lifetime > 0 ? 180.0f / static_cast<float>(lifetime) * (age - static_cast<float>(delay))
                   : 0.0f;
  switch (mode) {
    case 1: return base + static_cast<float>(degrees::Sin(phase)) * (peak - base);
    case 2: return peak - static_cast<float>(degrees::Sin(phase / 2.0f)) * (peak - base);
    case 3: return base + static_cast<float>(degrees::Sin(phase / 2.0f)) * (peak - base);
    default: return peak;
  }
}

float Particle::CurrentAlpha() const {
  return Curve(alpha_mode == 3 ? 0 : alpha_mode, alpha_base, alpha_peak);
}

float Particle::CurrentScale() const { return Curve(scale_mode, scale_base, scale_peak); }

void Particle::Draw() {
  if (age < static_cast<float>(delay)) return;
  const float alpha = CurrentAlpha();
  const float scale = CurrentScale();
  Video& v = Gfx();
  v.SetColor(255, 255, 255);
  v.SetBlend(LIGHTBLEND);
  v.SetScale(scale, scale);
  v.SetAlpha(alpha);
  // Int holds a position beyond the Int range (a level file's goal far off) at the range's end.
  ImageList::DrawSimple(image, Int(x), Int(y));
}

void TextParticle::Draw() {
  if (age < static_cast<float>(delay)) return;
  const float alpha = CurrentAlpha();
  const float scale = CurrentScale();
  Video& v = Gfx();
  v.SetAlpha(alpha);
  if (text.empty() || !FontList::GetFontContainer(font)) return;
  FontList::SetFont(font);
  v.SetScale(1.0f, 1.0f);
  const float w = static_cast<float>(v.TextWidth(text)) * scale;
  const float h = static_cast<float>(v.TextHeight(text)) * scale;
  v.SetScale(scale, scale);
  // The shadow keeps its one-pixel offset at every scale.
  v.SetBlend(ALPHABLEND);
  v.SetColor(0, 0, 0);
  v.DrawText(text, x - w / 2.0f + 1.0f, y - h / 2.0f + 1.0f);
  v.SetBlend(LIGHTBLEND);
  v.SetColor(255, 255, 255);
  v.DrawText(text, x - w / 2.0f, y - h / 2.0f);
}

void ParticleList::AddParticle(ParticlePtr p) {
  if (!p) return;
  if (mParticles.Count() < kMaxParticles || p->forced != 0) mParticles.Add(std::move(p));
}

void ParticleList::Update(float dt) {
  // The copy keeps a particle alive while it is visited, whatever the list does meanwhile.
  for (ParticlePtr p : mParticles)
    if (p->Update(dt) == 0) mParticles.Remove(p.get());
}

void ParticleList::Draw() {
  for (const ParticlePtr& p : mParticles) p->Draw();
}

void ParticleList::Clear() { mParticles.Clear(); }
