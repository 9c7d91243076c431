// Barks: whether a dog's bark reaches a character, and the hit point it costs. Besides, what trees
// and fences share: one hit per bark of a dog in range, with its splinters, and their drawing
// (the fixed picture in the screen tint, then the health bar while it shows).
#pragma once

#include "game/character.h"

class DogCharacter;

namespace barkable {

// The member as a barking dog: of kind 8, a DogCharacter, and barking (bark_timer above 0).
// Null otherwise.
const DogCharacter* BarkingDog(const Character& member);

// Whether a bark heard at (px, py) with a reach of `range` px gets to `self`: the distance from
// there to self's centre is below the range (a distance equal to it does not count).
bool Reaches(float px, float py, int range, const Character& self);

// The first barking dog in list order whose bark, from the dog's own centre, reaches `self`; null
// when there is none.
const DogCharacter* DogBarkingAt(const Character& self);

// A bark's hit: one hit point less, and the health bar shows for 200 ticks.
void LoseHitPoint(Character& self);

// The start of a tree's or a fence's update: the health bar's countdown, then, while it still
// has hit points, the bark test (DogBarkingAt). The first update that finds one while
// `bark_hit` is 0 costs a hit point, shows the health bar for 200 ticks and throws splinters;
// the latch holds until an update finds no barking dog in range. Returns false when the object
// had no hit points left, so that the caller does nothing more.
bool TakeBarks(Character& self, int& bark_hit, float dt);

// The picture centred at (Int(x), Int(y)) in the screen tint, alpha blended, without shadow or
// mirroring (also scenery and prizes).
void DrawPicture(const Character& self, int image);

}  // namespace barkable
