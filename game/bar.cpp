#include "game/bar.h"

#include <cmath>

#include "game/barkable.h"
#include "game/sheep.h"
#include "include/degrees.h"

namespace {
constexpr float kJumpReach = 96.0f;  // a sheep must be closer than this to the centre
constexpr int kJumpHeight = 27;      // and at most this far above or below it, truncated
constexpr float kEarlyFlight = 64.0f;  // only while more of its flight timer is left than this
}  // namespace

std::shared_ptr<BarCharacter> BarCharacter::New() {
  return std::make_shared<BarCharacter>();
}

void BarCharacter::Update(float /*dt*/) {
  for (const CharacterPtr& c : *CharacterList) {
    if (c->kind != kinds::kSheep) continue;
    auto* sheep = dynamic_cast<SheepCharacter*>(c.get());
    if (!sheep || sheep->state != SheepCharacter::kRunning || !(sheep->timer > kEarlyFlight)) continue;
    const float d = degrees::Distance(sheep->x, sheep->y, x, y);
    if (!(d < kJumpReach) || std::abs(Int(sheep->y - y)) > kJumpHeight) continue;
    const bool rightwards = sheep->x < x && degrees::FacesRight(sheep->angle);
    if (!rightwards && !(sheep->x > x && sheep->FacesLeft())) continue;

    AnimationPtr jump = AnimationList::GetAnimation(sheep->ConvertAnimation(SheepCharacter::kAnimJump));
    const int length = jump ? jump->total_duration : 0;
    // Without a jump animation the jump has no length: the sheep lands where it stands instead of
    // being thrown off by a division by zero.
    const float step = length > 0 ? 2.0f * d / static_cast<float>(length) : 0.0f;
    sheep->jump_speed = rightwards ? step : -step;
    sheep->layer = 2;
    sheep->state = SheepCharacter::kJumping;
    sheep->animation = std::move(jump);
    sheep->timer = static_cast<float>(length);
    sheep->jump_length = length;
    sheep->jump_base_y = sheep->y;
    sheep->speed = 0.0f;
    sheep->acceleration = 0.0f;
    sheep->max_speed = 0.0f;
  }
}

void BarCharacter::Draw() { barkable::DrawPicture(*this, image); }
