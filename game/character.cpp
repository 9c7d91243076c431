/*
 * Moves a character one step, ranks it for drawing and paints it with its health bar. Update works
 * out a target position from heading and speed, lets the field edges and the blocking members of
 * CharacterList refuse each axis on its own, then stores what is left and changes the speed for
 * the next step. Adding, dropping or reordering a random draw here shifts the draws that follow it
 * in the level.
 */
#include "game/character.h"

#include <cmath>

#include "framework/audiolist.h"
#include "framework/imagelist.h"
#include "framework/particlelist.h"
#include "game/world.h"
#include "include/degrees.h"
#include "include/settings.h"
#include "platform/video.h"

CharacterListPtr CharacterList;

namespace {

constexpr int kRunningSound = 9;
constexpr int kDustImage = 1000;
constexpr float kDustSpeed = 8.0f;  // faster than this raises dust

// The dust puff of a fast character, with its two draws after the first: its size, then its side.
void AddDust(const Character& c) {
  auto puff = Speck(c.x, 0.0f, 0.1f, 50, kDustImage);
  if (world::Rnd(0, 100) <= 50) {
    puff->x -= static_cast<float>(c.half_width / 2);
  } else {
    puff->x += static_cast<float>(c.half_width / 2);
  }
  puff->y = c.y + static_cast<float>(c.half_height);
  ParticleList::AddParticle(std::move(puff));
}

}  // namespace

std::shared_ptr<Particle> Speck(float x, float y, float alpha_end, int lifetime, int image) {
  auto p = std::make_shared<Particle>();
  p->x = x;
  p->y = y;
  p->alpha_mode = 2;
  p->alpha_peak = alpha_end;
  p->scale_mode = 1;
  p->scale_peak = static_cast<float>(world::Rand(0, 1));
  p->scale_base = p->scale_peak / 2.0f;
  p->lifetime = lifetime;
  p->image = image;
  return p;
}

CharacterPtr Character::New() { return std::make_shared<Character>(); }

int Character::BoxLeft() const {
  return Int(x - static_cast<float>(half_width) + static_cast<float>(offset_x));
}
int Character::BoxTop() const {
  return Int(y - static_cast<float>(half_height) + static_cast<float>(offset_y));
}

int Character::Compare(const Character& other) const {
  if (&other == this) return 0;
  // Layers decide before y: an air member at y 10 is still drawn after a layer 0 member at y 500.
  if (layer == 1 || other.layer == 2) return -1;
  if (layer == 2 || other.layer == 1) return 1;
  return y <= other.y ? -1 : 1;
}

void Character::SetAngle(int new_angle, float new_speed) {
  angle = new_angle;
  speed = new_speed;
}

void Character::SetAcceleration(float new_acceleration, float new_max_speed, float /*extra*/) {
  acceleration = new_acceleration;
  max_speed = new_max_speed;
}

void Character::Update(float dt) {
  if (animation) animation->Update(dt);
  if (max_hp > 0 && health_timer > 0.0f) {
    health_timer -= dt;
    if (health_timer < 0.0f) health_timer = 0.0f;
  }

  if (speed > 0.0f) {
    if (speed > kDustSpeed) {
      if (world::Rnd(0, 100) > 50) {
        AddDust(*this);
        if (AudioList::IsPlaying(kRunningSound) == 0) {
          AudioList::Play(kRunningSound, 0.0f, 1.0f);
          // Speed 12 plays at rate 1.5; speed 24 would give 3 and is held at 2.
          float rate = speed / 8.0f;
          if (rate < 1.0f) rate = 1.0f;
          if (rate > 2.0f) rate = 2.0f;
          AudioList::SetRate(kRunningSound, rate);
        }
      }
    }

    const float step = speed * dt / 10.0f;
    const float nx = static_cast<float>(x + step * degrees::Cos(angle));
    const float ny = static_cast<float>(y + step * degrees::Sin(angle));
    bool x_free = true;
    bool y_free = true;

    int mx = half_width;
    int my = half_height;
    // Sheep turn back well before the edge: a half width of 10 keeps their centre 60 pixels inside
    // the field, where another kind could come within 10.
    if (kind == kinds::kSheep) {
      mx *= 6;
      my *= 6;
    }
    if ((mask & masks::kField) != 0) {
      if (nx < static_cast<float>(AdventureStartX + mx) ||
          nx > static_cast<float>(AdventureStartX + AdventureWidth - mx)) {
        x_free = false;
        bumped = 1;
      }
      if (ny < static_cast<float>(AdventureStartY + my) ||
          ny > static_cast<float>(AdventureStartY + AdventureHeight - my)) {
        y_free = false;
        bumped = 1;
      }
    }

    const int width = BoxWidth();
    const int height = BoxHeight();
    // The same sum and truncation as BoxLeft and BoxTop, applied to the target position, so that
    // the old and new boxes round alike.
    const int left1 = Int(nx - static_cast<float>(half_width) + static_cast<float>(offset_x));
    const int top1 = Int(ny - static_cast<float>(half_height) + static_cast<float>(offset_y));
    const int left0 = BoxLeft();
    const int top0 = BoxTop();
    for (const CharacterPtr& o : *CharacterList) {
      if ((mask & o->kind) == 0) continue;
      // The test compares centres, not pointers, so another member at exactly the same centre does
      // not block either and the two can part.
      if (o->x == x && o->y == y) continue;  // also skips the mover itself
      const int ol = o->BoxLeft();
      const int ot = o->BoxTop();
      const int ow = o->BoxWidth();
      const int oh = o->BoxHeight();
      if (Overlap(left1, top1, width, height, ol, ot, ow, oh) == 0) continue;
      // Moves the box along x alone, 2 pixels wider, to see whether this axis causes the contact.
      // Only a move that brings the centres closer is refused: with a blocker at 120, going from
      // 100 to 102.4 is stopped, but going to 97.6 is allowed, so overlapping members can
      // separate.
      if (Overlap(left1, top0, width + 2, height, ol, ot, ow, oh) != 0 &&
          std::fabs(nx - o->x) < std::fabs(x - o->x)) {
        x_free = false;
        bumped = 1;
      }
      if (Overlap(left0, top1, width, height + 2, ol, ot, ow, oh) != 0 &&
          std::fabs(ny - o->y) < std::fabs(y - o->y)) {
        y_free = false;
        bumped = 1;
      }
    }

    if (x_free) x = nx;
    if (y_free) y = ny;
    // With one axis still free the character keeps its speed and slides along the obstacle.
    if (!x_free && !y_free) speed = 0.0f;
  }

  // This runs after the move, so the new speed counts from the next update. The cap also applies
  // while braking: 30 with -2 and a cap of 24 drops straight to 24.
  if (acceleration != 0.0f) {
    speed += acceleration * dt;
    if (speed < 0.0f) {
      speed = 0.0f;
    } else if (max_speed != 0.0f && speed > max_speed) {
      speed = max_speed;
    }
  }
}

void Character::Draw() {
  if (!animation) return;
  const int frame = animation->GetFrame();
  const int mirror = FacesLeft() ? 1 : 0;
  if (frame >= 700 && frame <= 799) {
    ImageList::Draw(frame, Int(x), Int(y), mirror, 1);
  } else if (frame > 0) {
    ImageList::Draw(frame, Int(x), Int(y), mirror, 0);
  }
  if (health_timer > 0.0f) DrawHealthBar(y - static_cast<float>(2 * half_height));
}

void Character::DrawHealthBar(float top) const {
  Video& video = Gfx();
  video.SetColor(0, 0, 0);
  video.SetScale(1.0f, 1.0f);
  video.SetBlend(SOLIDBLEND);
  video.DrawRect(x - 16.0f, top, 32.0f, 8.0f);
  video.SetColor(255, 0, 0);
  // Whole-number division: 3 of 5 hit points give 84 / 5 = 16 pixels.
  const int length = max_hp > 0 ? hp * 28 / max_hp : 0;
  video.DrawRect(x - 14.0f, top + 1.0f, static_cast<float>(length), 6.0f);
}
