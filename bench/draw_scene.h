// The scenes the draw benchmark shows: made-up sprite sheets registered in the image registry the
// way the loading screen does it, and frames of characters, eagles, sparkles and floating texts
// laid out as in a level. Both the game's drawing and the bare loop beside it draw them, quad
// for quad, from this one description, which is made of the bare loop's own frame types.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bench_loop/bare_frame.h"
#include "platform/image.h"

namespace bench {

// One sheet of the scene: its first id, cell size and number of cells.
struct Sheet {
  int id;
  int cell_w, cell_h, cells;
  uint32_t colour;  // 0xRRGGBB of its body
};

// The sheets, the eagle's and the sparkle's last.
inline const std::vector<Sheet>& Sheets() {
  static const std::vector<Sheet> sheets = {
      {100, 56, 44, 8, 0xF0F0E8}, {110, 56, 44, 8, 0xE8E8D8},  // sheep walking, grazing
      {200, 64, 52, 8, 0xA06030}, {210, 64, 52, 8, 0x905828},  // dog running, barking
      {300, 72, 52, 8, 0x707078}, {310, 72, 52, 8, 0x606068},  // wolf running, sneaking
      {700, 60, 80, 8, 0x803030},                              // bandit (low shadow)
      {800, 96, 128, 4, 0x208020},                             // tree
      {400, 120, 80, 4, 0x504030},                             // eagle
      {500, 16, 16, 4, 0xFFE080},                              // sparkle
  };
  return sheets;
}
constexpr int kEagleId = 400, kSparkleId = 500, kFontId = 3, kFontSize = 18;
// Small pictures registered before the scene's sheets, as a full manifest has them.
constexpr int kFillerCount = 250, kFillerFirstId = 1000;

// A sheet's cells: a shaded oval body on transparent ground, a little different in every cell.
std::vector<Pixmap> SheetCells(const Sheet& sheet);

// A level: 200 characters, 10 eagles, 100 sparkles and 10 floating texts.
Scene LevelScene();
// Characters alone.
Scene CharacterScene(int count);

}  // namespace bench
