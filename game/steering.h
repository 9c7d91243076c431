// What the wolf and the bandit share as carriers of sheep.
//
// The steering: from the heading they want, turned away from every member less than 100 px ahead
// of them, in list order. For a member at distance d whose bearing is `diff` degrees off the
// heading (-90 < diff < 90), the turn is the angle that would bring it 90 degrees off, toward
// lower angles when it lies dead ahead, scaled by the kind's factor of d; each turn starts from
// the heading the ones before left. Members of kind 0 never count, free sheep only when asked;
// the steering character itself and what it carries do not.
//
// Besides: their own step past the field's margin, the way back in from beyond a side edge, the
// nearest sheep they go for, and letting go of a carried sheep.
#pragma once

#include "game/character.h"
#include "game/sheep.h"

namespace steering {

// The steered heading, 0 to 359.
int AroundObstacles(const Character& self, int heading, const Character* carried,
                    bool free_sheep_count, float (*scale)(float distance));

// Moves `self` by speed * dt / 10 px along `heading`: a step of its own, without the base
// step's field edges and collisions, which takes it over the margin where the base holds it.
void StepOwn(Character& self, float dt, int heading);

// A bump (the base refused a move) is cleared here. When it came from beyond a side edge of the
// field (x left of the field's left edge + half_width, or right of its right edge - half_width),
// `wanted` and `angle` turn back into the field, 0 from the left and 180 from the right, and the
// character takes its own step that way at once: true. Without a bump, or after a bump inside the
// field, nothing else changes: false.
bool BackIntoField(Character& self, int& wanted, float dt);

// The free sheep (kind 4) whose centre is nearest to `self`'s, of those closer than `reach`; of
// two as near, the earlier in list order. Null when there is none.
const Character* NearestSheep(const Character& self, float reach);

// The heading from `self`'s centre toward `to`'s, 0 to 359.
int HeadingTo(const Character& self, const Character& to);

// Lets go of the carried sheep, when there is one: it stands where it was carried, in its own
// breed's standing animation, a free sheep (kind 4) again, and the reference is released. It may
// have been caught in mid-jump, so it goes back on the ground layer, or it would be drawn above
// everything for the rest of the level.
void PutDown(SheepCharacterPtr& carried);

}  // namespace steering
