// The floating texts of the world's points, both forced into the particle list so that none is
// lost on a busy field: a number that rises from a character and slows as it fades, and the
// "Sheep save bonus!" that grows from nothing to three times its size while it fades.
#pragma once

namespace world {

// The points in decimal, rising from (x, y - 8).
void AddPointsText(float x, float y, int points);
// "Sheep save bonus!" at (x, y).
void AddBonusText(float x, float y);

}  // namespace world
