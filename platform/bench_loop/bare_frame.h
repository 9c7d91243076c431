// What the bare loop of the draw benchmark draws, in types of its own: the sheets it packs into
// its atlas, the frames of characters, eagles, sparkles and floating texts laid out as in a
// level, and frames the game itself drew, taken down quad by quad. The benchmark makes them; the
// loop needs nothing of the benchmark.
#pragma once

#include <string>
#include <vector>

#include "platform/image.h"

namespace bench {

// One sprite sheet as the loop packs it: its first id (a multiple of 10 below 1000), its cell
// size and its cells.
struct BareSheet {
  int id;
  int cell_w, cell_h;
  std::vector<Pixmap> cells;
};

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
  std::vector<TextDraw> texts;            // alpha blended, in the loop's one font
  int ImageDraws() const {
    return static_cast<int>(2 * characters.size() + eagles.size() + sparkles.size());
  }
};
constexpr float kSparkleAlpha = 0.8f;
constexpr int kTextR = 255, kTextG = 220, kTextB = 40;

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
