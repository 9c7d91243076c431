#include "game/wolf.h"

#include <cmath>

#include "framework/audiolist.h"
#include "game/dog.h"
#include "game/score_text.h"
#include "game/steering.h"
#include "game/world.h"
#include "include/degrees.h"
#include "include/settings.h"
#include "profile/profile.h"

namespace {

constexpr int kCarrySound = 10;
constexpr int kBonusSound = 11;
constexpr int kHowlSound = 14;
constexpr int kHitSound = 19;

constexpr int kCatchReachX = 12;  // the catching box reaches this far beyond its own on each side
constexpr int kCatchReachY = 10;
constexpr float kCarryBeside = 29.0f;  // a carried sheep hangs this far beside the wolf
constexpr float kCarryBelow = 15.0f;   // and this far below its centre

float Bottom() { return static_cast<float>(AdventureStartY + AdventureHeight); }

}  // namespace

std::shared_ptr<WolfCharacter> WolfCharacter::New() { return std::make_shared<WolfCharacter>(); }

void WolfCharacter::SetAnimation(int id) { animation = AnimationList::GetAnimation(id); }

void WolfCharacter::Stop() { SetAcceleration(-0.5f, max_speed, 0.0f); }

void WolfCharacter::StepOwn(float dt) {
  const float step = speed * dt / 10.0f;
  x = static_cast<float>(x + step * degrees::Cos(angle));
  y = static_cast<float>(y + step * degrees::Sin(angle));
}

void WolfCharacter::Update(float dt) {
  Character::Update(dt);
  if (state == kRunning || state == kCarrying || state == kLeaving) UpdateAngle();

  // Barks reach it until it is hurt, and only while it is not at the bottom edge.
  if (state < kHurt && y < Bottom() - static_cast<float>(half_height) + 2.0f) {
    for (const CharacterPtr& m : *CharacterList) {
      if (m->kind != kinds::kDog) continue;
      const auto* dog = dynamic_cast<const DogCharacter*>(m.get());
      if (dog && dog->bark_timer > 0.0f) RunAway(Int(dog->x), Int(dog->y), dog->bark_range);
    }
  }

  if (state >= 16) {
    UpdateOwnState(dt);
    return;
  }

  // A sheep that touches the widened box is caught, also while the wolf stands or howls.
  const int left = Int(x - static_cast<float>(half_width) + static_cast<float>(offset_x) -
                       static_cast<float>(kCatchReachX));
  const int top = Int(y - static_cast<float>(half_height) + static_cast<float>(offset_y) -
                      static_cast<float>(kCatchReachY));
  for (const CharacterPtr& m : *CharacterList) {
    if (m->kind != kinds::kSheep) continue;
    auto sheep = std::dynamic_pointer_cast<SheepCharacter>(m);
    if (!sheep || sheep->state == SheepCharacter::kCarried) continue;
    if (Overlap(left, top, BoxWidth() + 2 * kCatchReachX, BoxHeight() + 2 * kCatchReachY,
                m->BoxLeft(), m->BoxTop(), m->BoxWidth(), m->BoxHeight()) == 0)
      continue;
    state = kCarrying;
    timer = 0.0f;
    SetAnimation(kAnimRun);
    angle = target_angle = 90;
    SetAcceleration(0.25f, 14.0f, 0.0f);
    carried = sheep;
    sheep->state = SheepCharacter::kCarried;
    sheep->SetAnimation(SheepCharacter::kAnimCarried);
    sheep->x = FacesLeft() ? x - kCarryBeside : x + kCarryBeside;
    sheep->y = y + kCarryBelow;
    sheep->speed = 0.0f;
    sheep->acceleration = 0.0f;
    sheep->kind = kinds::kCarried;
    return;
  }

  // Pushed against a side edge, it turns back into the field at once and runs.
  if (bumped != 0) {
    bumped = 0;
    int back = -1;
    if (x < static_cast<float>(AdventureStartX + half_width)) {
      back = 0;
    } else if (x > static_cast<float>(AdventureStartX + AdventureWidth - half_width)) {
      back = 180;
    }
    if (back >= 0) {
      target_angle = angle = back;
      StepOwn(dt);
      if (state != kRunning) {
        state = kRunning;
        SetAnimation(kAnimRun);
        timer = 100.0f;
        SetAcceleration(0.2f, 12.0f, 0.0f);
      }
    }
  }

  if (timer > 0.0f) {
    timer -= dt;
    if (timer > 0.0f) return;
  }

  if (state == kTurning) {
    state = kRunning;
    SetAnimation(kAnimRun);
    timer = run_timer;
    SetAcceleration(0.2f, 12.0f, 0.0f);
    return;
  }

  Roll();
}

void WolfCharacter::Roll() {
  switch (world::Rand(0, 7)) {
    case 0:
      return;  // nothing: it rolls again next time
    case 1:
      state = kHowling;
      SetAnimation(kAnimHowl);
      timer = static_cast<float>(AnimationLength());
      Stop();
      AudioList::Play(kHowlSound, 0.0f, 1.0f);
      return;
    case 2:
      state = kIdle;
      SetAnimation(kAnimStand);
      timer = static_cast<float>(world::Rand(70, 100));
      Stop();
      return;
    default:
      break;
  }

  state = kRunning;
  int h = 0;
  if (world::Rand(1, 100) <= 20) {
    timer = static_cast<float>(world::Rand(150, 200));
    h = world::Rand(0, 359);
  } else {
    // The hunt: the nearest sheep, the earlier in the list of two as near. Without one the
    // heading is 0 and the spent timer stays, so the wolf rolls again as soon as it can.
    const Character* prey = nullptr;
    float best = 0.0f;
    for (const CharacterPtr& m : *CharacterList) {
      if (m->kind != kinds::kSheep) continue;
      const float dx = m->x - x;
      const float dy = m->y - y;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (!prey || d < best) {
        prey = m.get();
        best = d;
      }
    }
    if (prey) {
      h = Int(degrees::ATan2(prey->y - y, prey->x - x));
      if (h < 0) h += 360;
      timer = 200.0f;
    }
  }

  target_angle = h;
  const bool h_faces_left = h > 90 && h < 270;
  if (h_faces_left != FacesLeft()) {
    state = kTurning;
    SetAnimation(world::Rand(0, 100) <= 30 ? kAnimTurnB : kAnimTurnA);
    run_timer = timer;
    timer = static_cast<float>(AnimationLength());
    Stop();
    SetAngle(h, speed);
  } else {
    SetAnimation(kAnimRun);
    SetAngle(h, speed);
    SetAcceleration(0.2f, 12.0f, 0.0f);
  }
}

void WolfCharacter::UpdateOwnState(float dt) {
  const float bottom = Bottom();
  switch (state) {
    case kCarrying:
      if (carried) {
        carried->x = FacesLeft() ? x - kCarryBeside : x + kCarryBeside;
        carried->y = y + kCarryBelow;
      }
      if (y > bottom + static_cast<float>(2 * half_height)) {
        if (carried) CharacterList->Remove(carried.get());
        CharacterList->Remove(this);
      } else if (y > bottom - static_cast<float>(half_height) - 8.0f) {
        StepOwn(dt);  // over the field's margin, where the base stops it
      } else if (AudioList::IsPlaying(kCarrySound) == 0) {
        AudioList::Play(kCarrySound, 0.0f, 1.0f);
      }
      return;
    case kHurt:
      timer -= dt;
      if (timer > 0.0f) return;
      if (hp <= 0) {
        state = kLeaving;
        timer = 0.0f;
        SetAnimation(kAnimRun);
        angle = target_angle = 90;
        SetAcceleration(0.25f, 14.0f, 0.0f);
      } else {
        state = kRecovering;
        SetAnimation(kAnimStand);
        timer = 100.0f;
      }
      return;
    case kRecovering:
      if (timer > 0.0f) {
        timer -= dt;
      } else {
        state = kIdle;
      }
      return;
    case kLeaving:
      if (y > bottom + static_cast<float>(2 * half_height)) {
        CharacterList->Remove(this);
      } else if (y > bottom - static_cast<float>(half_height) - 8.0f) {
        StepOwn(dt);
      }
      return;
    default:
      return;
  }
}

void WolfCharacter::UpdateAngle() {
  if (speed == 0.0f || target_angle == -1) return;
  // The whole turn at 20 px, none at 100.
  angle = steering::AroundObstacles(*this, target_angle, carried.get(), state == kCarrying,
                                    [](float d) { return (100.0f - d) / 80.0f; });
}

void WolfCharacter::RunAway(int px, int py, int range) {
  const float dx = static_cast<float>(px) - x;
  const float dy = static_cast<float>(py) - y;
  if (!(std::sqrt(dx * dx + dy * dy) < static_cast<float>(range))) return;

  const bool carrying = state == kCarrying;
  const int points = carrying ? 500 : 50;
  world::AddPointsText(x, y, points);
  Profile::AddCurrentScore(points);
  AudioList::Play(kHitSound, 0.0f, 1.0f);

  if (carrying && carried) {
    // The sheep stands where it was carried. It may have been caught in mid-jump: back on the
    // ground layer, or it would be drawn above everything for the rest of the level.
    carried->state = SheepCharacter::kStanding;
    carried->SetAnimation(SheepCharacter::kAnimStand);
    carried->kind = kinds::kSheep;
    carried->layer = 0;
    carried.reset();
    world::AddBonusText(x, y);
    AudioList::Play(kBonusSound, 0.0f, 1.0f);
  }

  state = kHurt;
  SetAnimation(kAnimHurt);
  timer = static_cast<float>(AnimationLength());
  Stop();
  hp -= 1;
  health_timer = 200.0f;
  target_angle = degrees::Normalize(Int(degrees::ATan2(y - static_cast<float>(py),
                                                       x - static_cast<float>(px))) +
                                    world::Rand(-20, 20));
}
