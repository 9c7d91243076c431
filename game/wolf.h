// A wolf (level id 200): the predator that runs at a sheep, carries it off the bottom edge and
// is driven off by barks, five barks in all. Here are its fields and its construction; the level
// loader gives it kind 16, mask 255, 5 hit points and the box of image 204. Until its behaviour
// is written it moves and draws as the character base does (no animation yet: nothing drawn).
#pragma once

#include <memory>

#include "game/character.h"
#include "game/sheep.h"

class WolfCharacter : public Character {
 public:
  int state = 0;           // the activity
  float timer = 0.0f;      // ticks left in the activity
  float run_timer = 0.0f;  // the run chosen before a turn, taken up again when the turn ends
  int target_angle = -1;   // the heading it wants, 0 to 359; -1 none
  SheepCharacterPtr carried;  // the sheep it carries off (still a member of CharacterList)

  static std::shared_ptr<WolfCharacter> New();
};
using WolfCharacterPtr = std::shared_ptr<WolfCharacter>;
