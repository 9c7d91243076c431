// The player's sheepdog. Here are the fields the other characters read (a bark is in progress
// while bark_timer > 0 and reaches bark_range pixels from the dog's x, y) and those the bandit
// writes for its knock-back (state 17, state_timer); the steering and the bark build on them.
#pragma once

#include <memory>

#include "game/character.h"

class DogCharacter : public Character {
 public:
  float bark_timer = 0.0f;        // ticks left of the bark; above 0 exactly while barking
  int bark_range = 100;           // reach of a bark in pixels from x, y
  int bark_armed = 0;             // 1 once the action input was seen up
  float run_speed = 24.0f;        // speed cap while running
  float run_acceleration = 1.0f;  // acceleration while running, per tick
  int state = 0;                  // 8 running, 17 knocked back by the bandit, ...
  float state_timer = 0.0f;       // ticks left in the state

  static constexpr int kStateRunning = 8;
  static constexpr int kStateKnockedBack = 17;

  // A new dog: the base's defaults, then its own (kind and mask come from the level loader).
  static std::shared_ptr<DogCharacter> New();
};
using DogCharacterPtr = std::shared_ptr<DogCharacter>;
