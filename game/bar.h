// The hurdle (level id 76) that a sheep running from a bark jumps over; it blocks every other move
// (kind 2). The level loader gives it kind 2, mask 255, image 76 and a box half as wide as the
// picture's opaque box. It never moves: its update only looks for sheep to send over it.
#pragma once

#include <memory>

#include "game/character.h"

class BarCharacter : public Character {
 public:
  int image = 0;  // image id drawn

  static std::shared_ptr<BarCharacter> New();

  // Every free sheep (kind 4) early in its flight from a bark (state 19, timer above 64), less
  // than 96 px from the hurdle's centre and within 27 px of its height (the difference truncated),
  // that runs across it (left of it heading right, or right of it heading left) jumps: an arc of
  // its jump animation's length that lands as far beyond the hurdle as it started before it.
  // dt is not used.
  void Update(float dt) override;
  // The picture in the screen tint, like scenery.
  void Draw() override;
};
using BarCharacterPtr = std::shared_ptr<BarCharacter>;
