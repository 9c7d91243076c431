/*
 * Limits the speed of crossers through the shared ground patch code and draws the swamp.
 */
#include "game/swamp.h"

#include "game/barkable.h"
#include "game/ground_patch.h"

std::shared_ptr<SwampCharacter> SwampCharacter::New() {
  return std::make_shared<SwampCharacter>();
}

void SwampCharacter::Update(float /*dt*/) {
  // Each pair is the triggering speed, then the imposed one.
  static constexpr ground::SpeedTable kSwamp{{6.0f, 5.0f}, {16.0f, 16.0f}, {14.0f, 10.0f}};
  ground::SlowCrossers(*this, kSwamp);
}

void SwampCharacter::Draw() { barkable::DrawPicture(*this, image); }
