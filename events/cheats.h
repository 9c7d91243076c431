// The cheat codes the title screen listens for. Nothing shows while one is typed: the title
// feeds the matcher one typed character per frame and applies the code that comes out.
#pragma once

#include <array>
#include <string>

// The five codes, by number - 1: the credits, every secret, the dog's top speed, the dog's top
// bark range and 50 tokens. No two share their first character, so one is matched at a time.
extern const std::array<std::string, 5> CheatCodes;
// The index of the code being matched, -1 when none; kept when the title is left.
extern int LastCheat;
// The index within that code of the last character matched.
extern int LastPos;

// Feeds one typed character (0: none, which changes nothing). The number (1 to 5) of the code
// it completes, else 0. A character that does not go on with the code in progress drops it and
// may start a code of its own; no shorter match inside what was typed is looked for.
int CheckCheats(int c);
