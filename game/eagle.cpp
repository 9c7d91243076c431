#include "game/eagle.h"

#include "framework/audiolist.h"
#include "framework/imagelist.h"
#include "game/world.h"
#include "include/degrees.h"
#include "include/settings.h"
#include "platform/video.h"

namespace {

constexpr int kCarrySound = 10;
constexpr int kCatchSound = 13;
constexpr float kDiveTicks = 100.0f;
constexpr float kRiseTicks = 300.0f;
constexpr float kAboveScreen = -80.0f;  // the bird's height where it comes from and goes to
constexpr float kHangBelow = 40.0f;     // a grabbed sheep hangs this far below the bird
constexpr float kTopSpeed = 6.0f;       // the shadow's speed, px per 10 ticks

bool OverlapsBox(const Character& c, int left, int top, int width, int height) {
  return Overlap(c.BoxLeft(), c.BoxTop(), c.BoxWidth(), c.BoxHeight(), left, top, width, height) != 0;
}

}  // namespace

std::shared_ptr<EagleCharacter> EagleCharacter::New() { return std::make_shared<EagleCharacter>(); }

void EagleCharacter::Update(float dt) {
  Character::Update(dt);
  bool course_due = false;
  if (state == kNotStarted) {
    state = kHunting;
    SetAnimation(kAnimFly);
    course_due = true;
  }
  switch (state) {
    case kDiving: Dive(dt); return;
    case kRising: Rise(dt); return;
    case kReentering: Reenter(dt); return;
    default: Hunt(dt, course_due); return;
  }
}

void EagleCharacter::Dive(float dt) {
  flight_time -= dt;
  if (flight_time > 0.0f) {
    x += flight_vx * dt;
    bird_y += flight_vy * dt;
    return;
  }
  // The grab: the bird keeps drifting 100 px the way it dived while it climbs out of the screen.
  state = kRising;
  SetAnimation(kAnimFly);
  flight_time = 0.0f;
  flight_length = kRiseTicks;
  flight_vx = (degrees::FacesRight(angle) ? 100.0f : -100.0f) / kRiseTicks;
  flight_vy = (kAboveScreen - bird_y) / kRiseTicks;
  // It takes whichever sheep still stands under it, the caught one or another.
  for (const CharacterPtr& m : *CharacterList) {
    if (m->kind != kinds::kSheep) continue;
    auto sheep = std::dynamic_pointer_cast<SheepCharacter>(m);
    if (!sheep || sheep->state == SheepCharacter::kCarried) continue;
    if (!OverlapsBox(*sheep, BoxLeft(), BoxTop(), BoxWidth(), BoxHeight())) continue;
    carried = sheep;
    sheep->state = SheepCharacter::kCarried;
    sheep->SetAnimation(SheepCharacter::kAnimCarried);
    sheep->x = x;
    sheep->y = bird_y + kHangBelow;
    sheep->layer = 2;
    // Held in the talons: its own motion stops, or its base update would carry it away from the
    // bird, raising dust and the running sound up in the air.
    sheep->speed = 0.0f;
    sheep->acceleration = 0.0f;
    break;
  }
}

void EagleCharacter::Rise(float dt) {
  flight_time += dt;
  if (flight_time >= flight_length) {
    // The wander timer goes on from where the dive interrupted it.
    state = kHunting;
    SetAnimation(kAnimFly);
    if (carried) {
      CharacterList->Remove(carried.get());
      carried.reset();
    }
    return;
  }
  x += flight_vx * dt;
  bird_y += flight_vy * dt;
  if (carried) {
    carried->x = x;
    carried->y = bird_y + kHangBelow;
    if (AudioList::IsPlaying(kCarrySound) == 0) AudioList::Play(kCarrySound, 0.0f, 1.0f);
  }
}

void EagleCharacter::Reenter(float dt) {
  x = static_cast<float>(x + kTopSpeed * dt * degrees::Cos(angle) / 10.0f);
  y = static_cast<float>(y + kTopSpeed * dt * degrees::Sin(angle) / 10.0f);
  if (static_cast<float>(AdventureStartX + 2 * half_width) <= x &&
      x < static_cast<float>(AdventureStartX + AdventureWidth - 2 * half_width)) {
    state = kHunting;
    wander_timer = 0.0f;
    SetAngle(angle, kTopSpeed);
    SetAcceleration(0.1f, kTopSpeed, 0.0f);
  }
}

void EagleCharacter::Hunt(float dt, bool course_due) {
  // Beyond the band (placed there, or risen out of it): it flies back in, nearly level.
  if (x < static_cast<float>(AdventureStartX + half_width)) {
    state = kReentering;
    angle = degrees::Normalize(world::Rand(0, 22) - 11);
    return;
  }
  if (x > static_cast<float>(AdventureStartX + AdventureWidth - half_width)) {
    state = kReentering;
    angle = world::Rand(169, 191);
    return;
  }

  // The catch: the upper-left quarter of its box, around the shadow's centre.
  const int left = BoxLeft();
  const int top = BoxTop();
  for (const CharacterPtr& m : *CharacterList) {
    if (m->kind != kinds::kSheep) continue;
    auto* sheep = dynamic_cast<SheepCharacter*>(m.get());
    if (!sheep || sheep->state == SheepCharacter::kAttacked ||
        sheep->state == SheepCharacter::kCarried)
      continue;
    if (!OverlapsBox(*sheep, left, top, half_width, half_height)) continue;
    AudioList::Play(kCatchSound, 0.0f, 1.0f);
    sheep->state = SheepCharacter::kAttacked;
    sheep->SetAnimation(SheepCharacter::kAnimAttacked);
    sheep->timer = static_cast<float>(sheep->AnimationDuration());
    sheep->Stop();
    state = kDiving;
    SetAnimation(kAnimDive);
    bird_y = kAboveScreen;
    flight_time = flight_length = kDiveTicks;
    flight_vx = (sheep->x - x) / kDiveTicks;
    // The bird ends 24 px above the sheep's centre.
    flight_vy = ((sheep->y - kHangBelow + 16.0f) - bird_y) / kDiveTicks;
    angle = flight_vx < 0.0f ? 180 : 0;
    SetAngle(angle, 0.0f);
    SetAcceleration(0.0f, 0.0f, 0.0f);
    return;
  }

  if (bumped != 0) {
    bumped = 0;
    course_due = true;
  }
  if (wander_timer > 0.0f) wander_timer -= dt;
  if (wander_timer <= 0.0f) course_due = true;
  if (!course_due) return;

  int a = world::Rand(0, 359);
  wander_timer = static_cast<float>(world::Rand(150, 300));
  if (world::Rand(1, 100) > 20) {
    // Homing: on the first sheep of the list, whatever it does, in the time the shadow needs
    // to get there at full speed.
    for (const CharacterPtr& m : *CharacterList) {
      if (m->kind != kinds::kSheep) continue;
      a = degrees::Heading(x, y, m->x, m->y);
      wander_timer = degrees::Distance(m->x, m->y, x, y) / kTopSpeed * 10.0f;
      break;
    }
  }
  SetAngle(a, speed);
  SetAcceleration(0.1f, kTopSpeed, 0.0f);
}

void EagleCharacter::Draw() {
  if (!animation) return;
  const int frame = animation->GetFrame();
  if (frame <= 0) return;
  Video& video = Gfx();
  video.SetBlend(ALPHABLEND);
  const float facing = degrees::FacesRight(angle) ? 1.0f : -1.0f;
  if (state == kDiving || state == kRising) {
    const float p = flight_length != 0.0f ? flight_time / flight_length : 0.0f;
    video.SetColor(0, 0, 0);
    video.SetAlpha(0.7f);
    video.SetScale((1.0f + p) * facing, 0.3f + 0.7f * p);
    ImageList::DrawSimple(frame, Int(x), Int(y));
    video.SetColor(Int(ScreenColorR->Get()), Int(ScreenColorG->Get()), Int(ScreenColorB->Get()));
    video.SetAlpha(1.0f);
    video.SetScale(facing, 1.0f);
    ImageList::DrawSimple(frame, Int(x), Int(bird_y));
    return;
  }
  video.SetColor(0, 0, 0);
  video.SetAlpha(0.7f);
  video.SetScale(2.0f * facing, 1.0f);
  ImageList::DrawSimple(frame, Int(x), Int(y));
}
