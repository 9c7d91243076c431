// A patch of tall grass (level id 6001), sorted with the characters, that slows the sheep, the dog
// and the wolves crossing it. Here are its field and its construction; the level loader gives it
// kind 0, mask 0, image 6001 and the picture's opaque box. Until its behaviour is written it stands
// still and draws nothing.
#pragma once

#include <memory>

#include "game/character.h"

class GrassCharacter : public Character {
 public:
  int image = 0;  // image id drawn

  static std::shared_ptr<GrassCharacter> New();
};
using GrassCharacterPtr = std::shared_ptr<GrassCharacter>;
