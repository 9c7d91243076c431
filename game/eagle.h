// The eagle (level id 400): mostly a shadow gliding over the field, which swoops down on a sheep
// and carries it off the top of the screen. Its x, y are the point on the ground under the bird;
// bird_y is the bird's own height while it dives and rises. Here are its fields and its
// construction; the level loader gives it kind 0, mask 1, layer 2 and a fixed 48 x 48 box. Until
// its behaviour is written it moves as the character base does and draws nothing.
#pragma once

#include <memory>

#include "game/character.h"
#include "game/sheep.h"

class EagleCharacter : public Character {
 public:
  int state = 0;               // 0 not started, 1 hunting, 3 diving, 4 rising, 5 re-entering
  float wander_timer = 0.0f;   // ticks to the next course choice while hunting
  float bird_y = 0.0f;         // screen y of the bird while diving or rising
  float flight_vx = 0.0f;      // change of x per tick in the dive or the rise
  float flight_vy = 0.0f;      // change of bird_y per tick
  float flight_time = 0.0f;    // dive: ticks left; rise: ticks elapsed
  float flight_length = 0.0f;  // ticks of the current dive or rise
  SheepCharacterPtr carried;   // the grabbed sheep

  static std::shared_ptr<EagleCharacter> New();
};
using EagleCharacterPtr = std::shared_ptr<EagleCharacter>;
