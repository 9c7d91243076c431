// The hurdle (level id 76) that a sheep running from a bark jumps over; it blocks every other move
// (kind 2). Here are its field and its construction; the level loader gives it kind 2, mask 255,
// image 76 and a box half as wide as the picture's opaque box. Until its behaviour is written it
// stands still and draws nothing.
#pragma once

#include <memory>

#include "game/character.h"

class BarCharacter : public Character {
 public:
  int image = 0;  // image id drawn

  static std::shared_ptr<BarCharacter> New();
};
using BarCharacterPtr = std::shared_ptr<BarCharacter>;
