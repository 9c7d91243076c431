#include "game/bandit.h"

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

constexpr int kBonusSound = 11;
constexpr int kStrikeSound = 26;
constexpr int kGrabSound = 27;
constexpr int kDogRunAnimation = 301;
constexpr float kCarryBeside = 20.0f;  // the hidden sheep rides this far behind its heading
constexpr float kSheepSight = 65535.0f;  // it goes for the nearest sheep closer than this

}  // namespace

std::shared_ptr<BanditCharacter> BanditCharacter::New() {
  return std::make_shared<BanditCharacter>();
}

// Only the acceleration changes here; the current speed is left as it is.
void BanditCharacter::Stop() { SetAcceleration(-0.5f, max_speed, 0.0f); }

// Tests this character's box, moved by (dl, dt) and enlarged by (dw, dh), against the other's
// plain box. dt is a vertical shift in pixels here, not a time. Arguments of -8, -8, 16, 16 add 8
// pixels on every side, while -2, -4, 4, -8 raise the top edge by 4 and the bottom edge by 12.
bool BanditCharacter::Touches(const Character& other, float dl, float dt, int dw, int dh) const {
  const int left = Int(x - static_cast<float>(half_width) + static_cast<float>(offset_x) + dl);
  const int top = Int(y - static_cast<float>(half_height) + static_cast<float>(offset_y) + dt);
  return Overlap(left, top, BoxWidth() + dw, BoxHeight() + dh, other.BoxLeft(), other.BoxTop(),
                 other.BoxWidth(), other.BoxHeight()) != 0;
}

// True while time is left. The timer may end below zero: 5 less a dt of 8 gives -3 and false.
bool BanditCharacter::CountDown(float dt) {
  if (timer > 0.0f) timer -= dt;
  return timer > 0.0f;
}

// A heading, 180 for left and 0 for right; the exact middle counts as left.
int BanditCharacter::NearerSide() const {
  return x <= static_cast<float>(ScreenWidth / 2) ? 180 : 0;
}

void BanditCharacter::Update(float dt) {
  Character::Update(dt);
  // Steering is confined to these states because a strike or grab sets angle to face its target.
  if (state == kWalking || state == kCarrying || state == kFleeing) UpdateAngle();
  switch (state) {
    case kIdle:
    case kWalking:
      UpdateFree(dt);
      return;
    case kStriking:
      UpdateStrike(dt);
      return;
    case kGrabbing:
      UpdateGrab(dt);
      return;
    case kCarrying:
      UpdateCarry(dt);
      return;
    case kStunned:
      if (!CountDown(dt)) {
        state = kIdle;
        SetAnimation(kAnimStand);
        // The idle state starts with a full wait before the next decision, though UpdateFree
        // already lets it strike or grab meanwhile.
        timer = 100.0f;
      }
      return;
    case kFleeing:
      Leave(dt);
      return;
    default:
      return;
  }
}

void BanditCharacter::UpdateFree(float dt) {
  // A dog within reach is struck (whatever the dog is doing).
  for (const CharacterPtr& m : *CharacterList) {
    if (m->kind != kinds::kDog || !Touches(*m, -2.0f, -4.0f, 4, -8)) continue;
    angle = x <= m->x ? 0 : 180;
    state = kStriking;
    SetAnimation(kAnimStrike);
    timer = static_cast<float>(AnimationLength());
    AudioList::Play(kStrikeSound, 0.0f, 1.0f);
    Stop();
    return;
  }

  // A free sheep it walks into is grabbed, but not right at the field's sides.
  if (static_cast<float>(AdventureStartX + 2 * half_width) < x &&
      x < static_cast<float>(AdventureStartX + AdventureWidth - 2 * half_width)) {
    for (const CharacterPtr& m : *CharacterList) {
      if (m->kind != kinds::kSheep) continue;
      const auto* sheep = dynamic_cast<const SheepCharacter*>(m.get());
      if (!sheep || sheep->state == SheepCharacter::kCarried || !Touches(*m, -2.0f, 2.0f, 4, 4))
        continue;
      angle = x <= m->x ? 0 : 180;
      state = kGrabbing;
      SetAnimation(kAnimGrab);
      timer = static_cast<float>(AnimationLength());
      AudioList::Play(kGrabSound, 0.0f, 1.0f);
      Stop();
      return;
    }
  }

  // Placed beyond a side edge, it walks in once the base reports the edge.
  if (steering::BackIntoField(*this, desired_angle, dt) && state != kWalking) {
    state = kWalking;
    SetAnimation(kAnimWalk);
    timer = 100.0f;
    SetAcceleration(0.2f, 12.0f, 0.0f);
  }

  if (CountDown(dt)) return;

  // The decision: idle now and then, else walk toward the nearest free sheep (straight right
  // when there is none, deciding again next time).
  if (world::Rand(1, 100) > 80) {
    state = kIdle;
    SetAnimation(kAnimStand);
    timer = 100.0f;
    Stop();
    return;
  }
  state = kWalking;
  int heading = 0;
  if (const Character* sheep = steering::NearestSheep(*this, kSheepSight)) {
    heading = steering::HeadingTo(*this, *sheep);
    timer = 100.0f;
  }
  desired_angle = heading;
  SetAnimation(kAnimWalk);
  SetAngle(heading, speed);
  SetAcceleration(0.2f, 12.0f, 0.0f);
}

void BanditCharacter::UpdateStrike(float dt) {
  if (!CountDown(dt)) {
    state = kStunned;
    SetAnimation(kAnimStand);
    timer = 30.0f;
    return;
  }
  if (timer >= 40.0f) return;  // the swing has not come round yet
  for (const CharacterPtr& m : *CharacterList) {
    if (m->kind != kinds::kDog) continue;
    auto* dog = dynamic_cast<DogCharacter*>(m.get());
    if (!dog || dog->state == DogCharacter::kStateKnockedBack || !Touches(*m, -8.0f, -8.0f, 16, 16))
      continue;
    dog->state = DogCharacter::kStateKnockedBack;
    dog->state_timer = 60.0f;
    const int heading =
        degrees::Normalize(degrees::Toward(x, y, dog->x, dog->y) + world::Rand(-20, 20));
    dog->SetAngle(heading, dog->speed);
    dog->SetAcceleration(1.0f, 16.0f, 0.0f);
    dog->animation = AnimationList::GetAnimation(kDogRunAnimation);
  }
}

void BanditCharacter::UpdateGrab(float dt) {
  if (!CountDown(dt)) {
    state = kIdle;  // nothing was within reach
    SetAnimation(kAnimStand);
    timer = 100.0f;
    return;
  }
  if (timer >= 20.0f) return;  // the arms have not reached out yet
  for (const CharacterPtr& m : *CharacterList) {
    if (m->kind != kinds::kSheep) continue;
    // A shared pointer is needed here because carried_sheep keeps the sheep beyond this loop.
    auto sheep = std::dynamic_pointer_cast<SheepCharacter>(m);
    if (!sheep || sheep->state == SheepCharacter::kCarried ||
        sheep->state == SheepCharacter::kHidden || !Touches(*m, -8.0f, 0.0f, 24, 8))
      continue;
    sheep->state = SheepCharacter::kHidden;
    sheep->SetAngle(0, 0.0f);
    sheep->SetAcceleration(0.0f, 0.0f, 0.0f);
    carried_sheep = sheep;
    // The sheep stays in CharacterList, but the searches here look for kinds::kSheep and now pass
    // over it until UpdateCarry restores the kind.
    sheep->kind = kinds::kCarried;
    state = kCarrying;
    SetAnimation(kAnimCarry);
    // The side is chosen once, at the grab, and kept for the whole way out.
    desired_angle = NearerSide();
    SetAngle(desired_angle, speed);
    SetAcceleration(0.2f, 8.0f, 0.0f);
    return;
  }
}

void BanditCharacter::UpdateCarry(float dt) {
  if (carried_sheep) {
    carried_sheep->x = degrees::FacesRight(angle) ? x - kCarryBeside : x + kCarryBeside;
    carried_sheep->y = y;
  }
  if (Leave(dt)) return;

  // The first bark that reaches it frees the sheep; one bark at a time.
  if (!barkable::DogBarkingAt(*this)) return;
  // Unlike a wolf's, the bandit's sheep starts its standing time afresh.
  if (carried_sheep) carried_sheep->timer = 0.0f;
  steering::PutDown(carried_sheep);
  state = kStunned;
  SetAnimation(kAnimStand);
  timer = 100.0f;
  world::AddBonusText(x, y);
  Profile::AddCurrentScore(500);
  AudioList::Play(kBonusSound, 0.0f, 1.0f);
  Stop();
  barkable::LoseHitPoint(*this);
  if (hp <= 0) {
    state = kFleeing;
    SetAnimation(kAnimWalk);
    desired_angle = NearerSide();
    SetAngle(desired_angle, speed);
    SetAcceleration(0.2f, 12.0f, 0.0f);
  }
}

bool BanditCharacter::Leave(float dt) {
  // Measured against the screen, not the play field.
  if (x > static_cast<float>(ScreenWidth + 2 * half_width) ||
      x < static_cast<float>(-2 * half_width)) {
    if (state == kCarrying && carried_sheep) CharacterList->Remove(carried_sheep.get());
    CharacterList->Remove(this);
    return true;
  }
  if (x >= static_cast<float>(ScreenWidth - half_width - 16) ||
      x <= static_cast<float>(half_width + 16)) {
    steering::StepOwn(*this, dt, desired_angle);
    return true;
  }
  return false;
}

void BanditCharacter::UpdateAngle() {
  // Standing still or without a heading, it keeps the angle it has.
  if (speed == 0.0f || desired_angle == -1) return;
  // The whole turn close up, half of it at 100 px.
  angle = steering::AroundObstacles(*this, desired_angle, carried_sheep.get(), state == kCarrying,
                                    [](float d) { return ((100.0f - d) + 100.0f) / 200.0f; });
}

void BanditCharacter::Draw() {
  const int moving = angle;
  // The picture faces the intended heading even while steering bends the path. The steered angle
  // must be put back, since UpdateCarry places the sheep by it.
  angle = desired_angle;
  Character::Draw();
  angle = moving;
}
