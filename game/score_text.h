// The floating texts of the world's points, both forced into the particle list so that none is
// lost on a busy field: a number that rises from a character and slows as it fades, and a notice
// ("Sheep save bonus!", a prize's name) that grows from nothing to three times its size while it
// fades.
#pragma once

#include <string>

namespace world {

// The points in decimal, rising from (x, y - 8).
void AddPointsText(float x, float y, int points);
// The notice at (x, y).
void AddBonusText(float x, float y, const std::string& text = "Sheep save bonus!");

}  // namespace world
