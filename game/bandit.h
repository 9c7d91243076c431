// The bandit (level id 700): the sheep thief, who walks to the nearest free sheep and carries it
// off the nearer side edge. Here are its fields and its construction; the level loader gives it
// kind 32, mask 251, 5 hit points and the box of image 704 moved 8 px right and down. Until its
// behaviour is written it moves and draws as the character base does (no animation yet).
#pragma once

#include <memory>

#include "game/character.h"
#include "game/sheep.h"

class BanditCharacter : public Character {
 public:
  int state = 0;                    // 0 idle, 1 walking, 4 striking, 5 grabbing, 6 carrying, ...
  float timer = 0.0f;               // ticks left in the state
  int desired_angle = -1;           // the heading it aims at; -1 none chosen yet
  SheepCharacterPtr carried_sheep;  // the sheep it carries; null otherwise

  static std::shared_ptr<BanditCharacter> New();
};
using BanditCharacterPtr = std::shared_ptr<BanditCharacter>;
