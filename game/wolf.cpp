#include "game/wolf.h"

#include <limits>

#include "framework/audiolist.h"
#include "game/barkable.h"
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

void WolfCharacter::Update(float dt) {
  Character::Update(dt);
  if (state == kRunning || state == kCarrying || state == kLeaving) UpdateAngle();

  // Barks reach it until it is hurt, and only while it is not at the bottom edge.
  if (state < kHurt && y < Bottom() - static_cast<float>(half_height) + 2.0f) {
    for (const CharacterPtr& m : *CharacterList) {
      if (const DogCharacter* dog = barkable::BarkingDog(*m))
        RunAway(Int(dog->x), Int(dog->y), dog->bark_range);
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
  if (steering::BackIntoField(*this, target_angle, dt) && state != kRunning) StartRun(100.0f);

  if (timer > 0.0f) {
    timer -= dt;
    if (timer > 0.0f) return;
  }

  if (state == kTurning) {
    StartRun(run_timer);
    return;
  }

  Roll();
}

void WolfCharacter::StartRun(float ticks) {
  state = kRunning;
  SetAnimation(kAnimRun);
  timer = ticks;
  SetAcceleration(0.2f, 12.0f, 0.0f);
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
    if (const Character* prey =
            steering::NearestSheep(*this, std::numeric_limits<float>::infinity())) {
      h = steering::HeadingTo(*this, *prey);
      timer = 200.0f;
    }
  }

  target_angle = h;
  if (degrees::FacesLeft(h) != FacesLeft()) {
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
        steering::StepOwn(*this, dt, angle);  // over the field's margin, where the base stops it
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
        steering::StepOwn(*this, dt, angle);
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
  if (!barkable::Reaches(static_cast<float>(px), static_cast<float>(py), range, *this)) return;

  const bool carrying = state == kCarrying;
  const int points = carrying ? 500 : 50;
  world::AddPointsText(x, y, points);
  Profile::AddCurrentScore(points);
  AudioList::Play(kHitSound, 0.0f, 1.0f);

  if (carrying && carried) {
    steering::PutDown(carried);
    world::AddBonusText(x, y);
    AudioList::Play(kBonusSound, 0.0f, 1.0f);
  }

  state = kHurt;
  SetAnimation(kAnimHurt);
  timer = static_cast<float>(AnimationLength());
  Stop();
  barkable::LoseHitPoint(*this);
  // Away from the bark, with a spread.
  target_angle = degrees::Normalize(
      degrees::Toward(static_cast<float>(px), static_cast<float>(py), x, y) + world::Rand(-20, 20));
}
