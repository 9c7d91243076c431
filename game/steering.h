// The steering of the wolf and the bandit: from the heading they want, turned away from every
// member less than 100 px ahead of them, in list order. For a member at distance d whose bearing
// is `diff` degrees off the heading (-90 < diff < 90), the turn is the angle that would bring it
// 90 degrees off, toward lower angles when it lies dead ahead, scaled by the kind's factor of d;
// each turn starts from the heading the ones before left. Members of kind 0 never count, free
// sheep only when asked; the steering character itself and what it carries do not.
#pragma once

#include "game/character.h"

namespace steering {

// The steered heading, 0 to 359.
int AroundObstacles(const Character& self, int heading, const Character* carried,
                    bool free_sheep_count, float (*scale)(float distance));

}  // namespace steering
