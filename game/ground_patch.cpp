/*
 * Caps the speed of sheep, dogs and wolves that overlap a patch, choosing the cap by kind and
 * skipping other kinds before the box test.
 */
#include "game/ground_patch.h"

namespace ground {

void SlowCrossers(const Character& patch, const SpeedTable& table) {
  const int left = patch.BoxLeft();
  const int top = patch.BoxTop();
  const int width = patch.BoxWidth();
  const int height = patch.BoxHeight();
  for (const CharacterPtr& c : *CharacterList) {
    const SpeedCap* cap = nullptr;
    switch (c->kind) {
      case kinds::kSheep: cap = &table.sheep; break;
      case kinds::kDog: cap = &table.dog; break;
      case kinds::kWolf: cap = &table.wolf; break;
      default: continue;
    }
    // The comparison is strict, so a speed equal to the limit stays.
    if (Overlap(c->BoxLeft(), c->BoxTop(), c->BoxWidth(), c->BoxHeight(), left, top, width, height) &&
        c->speed > cap->above)
      c->speed = cap->set_to;
  }
}

}  // namespace ground
