#include "game/animations.h"

#include <initializer_list>

#include "framework/animationlist.h"

namespace {

struct Frames {
  int id;
  bool cyclic;
  std::initializer_list<int> frames;  // image, ticks, image, ticks, ...
};

void Register(const Frames& row) {
  for (const int* f = row.frames.begin(); f + 1 < row.frames.end(); f += 2)
    AnimationList::AddFrame(row.id, f[0], f[1]);
  if (row.cyclic) AnimationList::SetCyclic(row.id, 1);
}

// The three sheep breeds share one layout on their sheets: the cell in row r and column c is
// image breed + r * columns + c, and animation breed + k is built from these cells.
constexpr int kWalk = -1;  // stands for the breed's walking frame time
constexpr int kTurn = -2;  // stands for the breed's turning frame time

struct SheepCell {
  int row, column, ticks;
};

struct SheepRow {
  int k;
  bool cyclic;
  std::initializer_list<SheepCell> cells;
};

const std::initializer_list<SheepRow> kSheepRows = {
    {0, true, {{0, 0, 100}}},                                                       // standing
    {1, true, {{0, 0, kWalk}, {0, 1, kWalk}, {0, 2, kWalk}, {0, 3, kWalk}}},        // walking
    {7, true, {{0, 0, 9}, {0, 1, 9}, {0, 2, 9}, {0, 3, 9}}},                        // running
    {2, false, {{3, 1, kTurn}, {3, 0, kTurn}, {2, 3, kTurn}, {2, 2, kTurn}, {2, 1, kTurn}}},
    {3, false, {{3, 5, kTurn}, {3, 4, kTurn}, {2, 7, kTurn}, {2, 6, kTurn}, {2, 5, kTurn}}},
    {4, false, {{0, 4, 20}, {0, 5, 20}, {0, 6, 40}, {0, 7, 20}, {1, 4, 20}, {1, 5, 40}, {1, 6, 25}}},
    {5, false, {{6, 0, 20}, {6, 1, 20}, {6, 2, 20}, {6, 3, 20}, {7, 0, 20}, {7, 1, 20},
                {7, 2, 20}, {7, 3, 20}, {7, 2, 20}, {7, 3, 20}, {7, 2, 20}, {7, 3, 20}}},
    {6, false, {{6, 4, 15}, {6, 5, 15}, {6, 6, 15}, {6, 7, 15}, {7, 4, 15}, {7, 5, 15},
                {7, 6, 15}, {7, 7, 20}}},
    {8, false, {{5, 4, 15}, {5, 5, 15}, {5, 6, 15}, {5, 7, 15}, {5, 6, 15}, {5, 5, 15}, {5, 4, 15}}},
    {9, true, {{5, 6, 15}, {5, 7, 15}}},  // carried
    {10, false, {{8, 0, 15}, {8, 1, 15}, {8, 2, 15}, {8, 3, 15}, {9, 0, 15}, {9, 1, 15},
                 {9, 2, 15}, {9, 3, 15}}},  // jumping a hurdle
};

void RegisterSheep(int breed, int columns, int walk, int turn) {
  for (const SheepRow& row : kSheepRows) {
    const int id = breed + row.k;
    for (const SheepCell& cell : row.cells) {
      const int ticks = cell.ticks == kWalk ? walk : cell.ticks == kTurn ? turn : cell.ticks;
      AnimationList::AddFrame(id, breed + cell.row * columns + cell.column, ticks);
    }
    if (row.cyclic) AnimationList::SetCyclic(id, 1);
  }
}

const std::initializer_list<Frames> kOtherRows = {
    // The dog.
    {300, true, {325, 100}},
    {301, true, {307, 9, 306, 9, 301, 9, 300, 9}},
    {302, false, {312, 8, 313, 8, 314, 8, 315, 8, 316, 8}},
    {303, false, {322, 7, 321, 8, 320, 10, 319, 8, 318, 7}},
    {304, false, {303, 20, 302, 20, 309, 20, 308, 20, 303, 20, 302, 20, 309, 20, 308, 20, 303, 20}},
    {305, false, {325, 10, 324, 12, 331, 10, 330, 12}},  // barking: the bark lasts its total
    // The wolf (it has no 204).
    {200, true, {204, 100}},
    {201, true, {208, 15, 207, 15, 203, 15, 202, 15}},
    {202, false, {210, 8, 211, 8, 212, 8, 213, 8, 214, 8}},
    {203, false, {219, 7, 218, 8, 217, 10, 216, 8, 215, 7}},
    {205, false, {201, 10, 200, 10, 205, 15, 206, 15, 205, 15, 206, 15, 205, 15}},
    {206, false, {224, 12, 223, 15, 229, 25, 223, 15, 224, 12}},
    // The eagle.
    {400, true, {400, 20, 401, 20, 402, 20, 406, 20, 407, 20, 408, 20, 407, 20, 406, 20, 402, 20,
                 401, 20}},
    {401, true, {412, 15, 413, 15, 414, 15, 415, 15}},
    // The bandit.
    {700, true, {704, 100}},
    {701, true, {712, 12, 713, 12, 714, 12, 715, 12, 718, 12, 719, 12, 720, 12, 721, 12}},
    {702, false, {700, 4, 701, 4, 702, 5, 703, 6, 706, 8, 707, 14, 706, 5, 703, 5, 702, 4, 701, 4}},
    {703, false, {708, 10, 709, 10, 710, 10, 711, 30}},
    {704, true, {724, 17, 725, 17, 726, 17, 727, 17, 730, 17, 731, 17, 732, 17, 733, 17}},
    // The quest map's level buttons: open, five stars, to be bought, locked by a secret, next.
    {3000, true, {3009, 18, 3010, 18, 3011, 18}},
    {3001, true, {3003, 20, 3004, 20, 3005, 20}},
    {3002, true, {3000, 20, 3001, 20, 3002, 20}},
    {3003, true, {3024, 20, 3025, 20, 3026, 20}},
    {0, true, {3018, 20, 3018, 20, 3018, 20}},
};

}  // namespace

void InitAnimations() {
  RegisterSheep(100, 10, 15, 8);
  RegisterSheep(500, 12, 13, 7);
  RegisterSheep(800, 10, 17, 9);
  for (const Frames& row : kOtherRows) Register(row);
}
