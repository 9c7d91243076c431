// A patch of tall grass (level id 6001), sorted with the characters, that holds back the sheep,
// the dog and the wolves crossing it (game/ground_patch.h): a sheep faster than 8 goes at 8, a dog
// faster than 16 at 16, and a wolf faster than 10 at 11 (so a wolf between 10 and 11 is even sped
// up). The level loader gives it kind 0, mask 0, image 6001 and the picture's opaque box; it never
// moves.
#pragma once

#include <memory>

#include "game/character.h"

class GrassCharacter : public Character {
 public:
  int image = 0;  // image id drawn

  static std::shared_ptr<GrassCharacter> New();

  // Slows whoever crosses it; dt is not used.
  void Update(float dt) override;
  // The picture in the screen tint, like scenery.
  void Draw() override;
};
using GrassCharacterPtr = std::shared_ptr<GrassCharacter>;
