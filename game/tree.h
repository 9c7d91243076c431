// A tree that barking knocks down (level id 69 with a prize or with "disappear"; a tree that
// cannot fall is scenery showing image 64). Here are its fields and its construction; the level
// loader sets the prize, the picture, whether it is removed when it falls and the message its
// prize carries. Until its behaviour is written it stands still and draws nothing.
#pragma once

#include <memory>

#include "game/character.h"

class TreeCharacter : public Character {
 public:
  int powerup = 0;    // power-up id of the prize it drops when it falls; 0 none
  int bark_hit = 0;   // 1 after a bark has hit, until an update finds no bark in range
  int image = 0;      // image id drawn; the loader sets 69
  int disappear = 0;  // 1: removed from the field when it falls
  int message = 0;    // message id handed to the prize; 0 none

  static std::shared_ptr<TreeCharacter> New();
};
using TreeCharacterPtr = std::shared_ptr<TreeCharacter>;
