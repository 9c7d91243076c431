// A level's start and one frame of the level in play, as the level screen runs them. The replays
// and the world benchmark run these same functions, so what they check is what the player gets.
#pragma once

#include <functional>

#include "game/map.h"

namespace world {

// What the rules decided in a step.
enum class Decision { kLost, kWon };

// What the level screen puts into the step.
struct StepHooks {
  // Runs after the rules' clocks, before the tests (the level screen's end sequence); false ends
  // the step there, for a screen that was just left.
  std::function<bool()> before_tests;
  // Runs as soon as a test holds, before the characters move, so that what it reads (the score)
  // is that of the moment the level was decided.
  std::function<void(Decision)> decided;
  // For the replays' checks and records: before each member's update, and after the last one
  // (before the particles move).
  std::function<void(const Character&)> before_each;
  std::function<void()> after_updates;
};

// The generator's state at every level start, so that a level replays the same sequence.
constexpr int kLevelSeed = 1337;

// A level start is these two, in this order:
//   1. SeedLevel(), before the level is loaded: the generator seeded with kLevelSeed, so that
//      every draw of the level, its loading included, comes from the same sequence;
//   2. StartPass(), once the level is loaded and before anything is drawn or played: every member
//      of CharacterList one Update(0), in list order (the level file's order), with
//      hooks.before_each before each one.
void SeedLevel();
void StartPass(const StepHooks& hooks = {});

// One frame of dt ticks, in this order:
//   1. the level's timed spawns, then the rules' clocks and goal marks (Map::Update,
//      Map::UpdateConditions);
//   2. hooks.before_tests;
//   3. while `playing`: the lose test and, only when it fails, the win test (which also moves the
//      clear percentage's target), so a frame in which both hold is lost; hooks.decided;
//   4. every member of CharacterList updated in list order (members added meanwhile included),
//      then hooks.after_updates;
//   5. the particles;
//   6. the shown clear percentage;
//   7. the depth sort, which fixes the order of the next frame's updates (the level screen sorts
//      again before it draws, which then changes nothing).
// `map` may be null (a scene without a level): then steps 1, 3 and 6 do nothing.
// Returns false when before_tests ended the step.
bool Step(Map* map, float dt, bool playing, const StepHooks& hooks = {});

}  // namespace world
