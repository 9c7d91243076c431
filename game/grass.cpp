/*
 * Hands its own box and a fixed speed table to ground::SlowCrossers on every update, and draws its
 * image through barkable::DrawPicture.
 */
#include "game/grass.h"

#include "game/barkable.h"
#include "game/ground_patch.h"

std::shared_ptr<GrassCharacter> GrassCharacter::New() {
  return std::make_shared<GrassCharacter>();
}

void GrassCharacter::Update(float /*dt*/) {
  static constexpr ground::SpeedTable kGrass{{8.0f, 8.0f}, {16.0f, 16.0f}, {10.0f, 11.0f}};
  ground::SlowCrossers(*this, kGrass);
}

void GrassCharacter::Draw() { barkable::DrawPicture(*this, image); }
