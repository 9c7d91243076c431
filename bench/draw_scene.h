// The scenes the draw benchmark shows: made-up sprite sheets registered in the image registry the
// way the loading screen does it, and frames of characters, eagles, sparkles and floating texts
// laid out as in a level. Both the game's drawing and the bare loop beside it draw them, quad
// for quad, from this one description.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// What one frame draws, in order.
struct CharacterDraw {
  int first_id, cells, phase;
  int x, y, mirror, low_shadow;
};
struct SimpleDraw {
  int first_id, cells, phase;
  int x, y;
  float scale_x, scale_y;
};
struct TextDraw {
  std::string text;
  int x, y;
};
struct Scene {
  std::string name;
  std::vector<CharacterDraw> characters;  // sorted by y, as the world sorts them
  std::vector<SimpleDraw> eagles;         // alpha blended, scaled
  std::vector<SimpleDraw> sparkles;       // additive, alpha 0.8
  std::vector<TextDraw> texts;            // alpha blended, in kFontId
  int ImageDraws() const {
    return static_cast<int>(2 * characters.size() + eagles.size() + sparkles.size());
  }
};
constexpr float kSparkleAlpha = 0.8f;
constexpr int kTextR = 255, kTextG = 220, kTextB = 40;

// A level: 200 characters, 10 eagles, 100 sparkles and 10 floating texts.
Scene LevelScene();
// Characters alone.
Scene CharacterScene(int count);

// A frame the game itself drew, taken down quad by quad as it went to the video: every picture
// frame and glyph it showed, once, and the quads in order, each in its render state. The bare
// loop draws it again from one atlas of those pictures.
struct RecordedQuad {
  int picture;  // into RecordedFrame::pictures; -1 for a plain colour (a rectangle or an oval)
  bool oval;    // the oval inside the quad's box
  float x0, y0, x1, y1;
  float r, g, b, a;  // 0..1
  int blend;         // SOLIDBLEND, ALPHABLEND or LIGHTBLEND
  int clip_x, clip_y, clip_w, clip_h;  // the viewport, screen pixels
};
struct RecordedFrame {
  std::string name;
  std::vector<Pixmap> pictures;
  std::vector<RecordedQuad> quads;
  int ImageDraws() const {
    int n = 0;
    for (const RecordedQuad& q : quads) n += q.picture >= 0 ? 1 : 0;
    return n;
  }
};

// The cell a draw shows in a frame: every draw walks its sheet at its own phase.
inline int CellOf(int phase, int cells, int frame) { return (phase + frame / 6) % cells; }

}  // namespace bench
