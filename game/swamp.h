// A swamp patch (level id 6000), drawn under everything, that slows the sheep, the dog and the
// wolves crossing it. Here are its field and its construction; the level loader gives it kind 0,
// mask 0, layer 1, image 6000 and the picture's opaque box. Until its behaviour is written it
// stands still and draws nothing.
#pragma once

#include <memory>

#include "game/character.h"

class SwampCharacter : public Character {
 public:
  int image = 0;  // image id drawn

  static std::shared_ptr<SwampCharacter> New();
};
using SwampCharacterPtr = std::shared_ptr<SwampCharacter>;
