// A fence (level id 71) that barking breaks down, seven barks in all. Here are its fields and
// its construction; the level loader gives it 7 hit points, image 71 and the box of image 70.
// Until its behaviour is written it stands still and draws nothing.
#pragma once

#include <memory>

#include "game/character.h"

class FenceCharacter : public Character {
 public:
  int bark_hit = 0;  // 1 after a bark has hit, until an update finds no bark in range
  int image = 0;     // image id drawn; the loader sets 71

  static std::shared_ptr<FenceCharacter> New();
};
using FenceCharacterPtr = std::shared_ptr<FenceCharacter>;
