/*
 * Creates scenery and draws its picture through the shared barkable helper.
 */
#include "game/scenery.h"

#include "game/barkable.h"

std::shared_ptr<SceneryCharacter> SceneryCharacter::New() {
  return std::make_shared<SceneryCharacter>();
}

void SceneryCharacter::Draw() { barkable::DrawPicture(*this, image); }
