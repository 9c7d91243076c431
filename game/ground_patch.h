// What the swamp and the grass do to those who cross them: every free sheep, dog and wolf whose
// box overlaps the patch's box and that is faster than the patch allows for its kind is set to
// the patch's speed for that kind. Only the speed changes, so the character accelerates again in
// its own update and the patch sets it back in every frame it still stands there. The bandit, the
// eagle, carried sheep and obstacles are never slowed.
#pragma once

#include "game/character.h"

namespace ground {

// Per kind: a speed above `above` becomes `set_to`.
struct SpeedCap {
  float above;
  float set_to;
};
struct SpeedTable {
  SpeedCap sheep, dog, wolf;
};

// Applies the table to every member of CharacterList, in list order.
void SlowCrossers(const Character& patch, const SpeedTable& table);

}  // namespace ground
