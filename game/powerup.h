// A prize that a falling tree drops: it pops up, falls to the ground beside the tree and waits
// to be collected by the dog. Here are its fields and its construction; the falling tree sets the
// prize, its picture and the rest. Until its behaviour is written it draws nothing.
#pragma once

#include <memory>

#include "game/character.h"

class PowerupCharacter : public Character {
 public:
  int powerup = 0;             // power-up id, in the profile's numbering
  int image = 0;               // image id drawn
  int launched = 0;            // 1 once the pop-up has been started
  int in_flight = 0;           // 1 while it pops up and falls
  float landing_y = 0.0f;      // the y at which the fall ends
  float sparkle_timer = 0.0f;  // ticks gathered toward the next sparkle
  int message = 0;             // message id opened on collection; 0 none

  static std::shared_ptr<PowerupCharacter> New();
};
using PowerupCharacterPtr = std::shared_ptr<PowerupCharacter>;
