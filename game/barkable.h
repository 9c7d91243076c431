// What trees and fences share: one hit per bark of a dog in range, with its splinters, and
// their drawing (the fixed picture in the screen tint, then the health bar while it shows).
#pragma once

#include "game/character.h"

namespace barkable {

// The start of a tree's or a fence's update: the health bar's countdown, then, while it still
// has hit points, the bark test. A dog of kind 8 counts when it barks (bark_timer > 0) and the
// distance between the centres is below its bark_range. The first update that finds one while
// `bark_hit` is 0 costs a hit point, shows the health bar for 200 ticks and throws splinters;
// the latch holds until an update finds no barking dog in range. Returns false when the object
// had no hit points left, so that the caller does nothing more.
bool TakeBarks(Character& self, int& bark_hit, float dt);

// The picture centred at (Int(x), Int(y)) in the screen tint, alpha blended, without shadow or
// mirroring (also scenery and prizes).
void DrawPicture(const Character& self, int image);

}  // namespace barkable
