/*
 * Builds the benchmark's input without drawing anything: the pixels of the made-up sheets and the
 * lists of sprites and texts that make up a scene. Pixels follow from a sheet's size, colour and
 * cell number alone. Each scene starts its own generator from a fixed seed and passes it by
 * reference through its steps, so one more or one fewer random call shifts everything placed after
 * it.
 */
#include "bench/draw_scene.h"

#include <algorithm>
#include <cmath>

namespace bench {
namespace {

// A fixed generator, so that every run draws the same scenes.
struct Lcg {
  uint32_t state;
  // Yields 0 to below - 1, so below must be positive. The shift drops the low eight bits, which
  // repeat after short periods in a generator of this kind.
  int Next(int below) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<uint32_t>(below));
  }
};

// An unknown id falls back to the first sheet, 100. The reference stays valid because the sheets
// are static.
const Sheet& SheetById(int id) {
  for (const Sheet& s : Sheets())
    if (s.id == id) return s;
  return Sheets().front();
}

void AddCharacters(Scene& scene, int count, Lcg& rng) {
  // Mostly sheep, then trees, wolves, a few bandits and dogs, as a busy level has them.
  static const int kinds[] = {100, 100, 100, 110, 110, 110, 800, 800, 300, 310, 300, 700, 200, 210};
  for (int i = 0; i < count; ++i) {
    const Sheet& s = SheetById(kinds[rng.Next(static_cast<int>(std::size(kinds)))]);
    // Braces evaluate left to right, which fixes the order of the random calls; parentheses would
    // not.
    CharacterDraw c{s.id, s.cells, rng.Next(s.cells), 30 + rng.Next(740), 200 + rng.Next(390),
                    rng.Next(2), s.id == 700 ? 1 : 0};
    scene.characters.push_back(c);
  }
  // Stable, so characters with equal y keep their generated order and overlap alike in every run.
  std::stable_sort(scene.characters.begin(), scene.characters.end(),
                   [](const CharacterDraw& a, const CharacterDraw& b) { return a.y < b.y; });
}

}  // namespace

std::vector<Pixmap> SheetCells(const Sheet& sheet) {
  std::vector<Pixmap> cells;
  for (int c = 0; c < sheet.cells; ++c) {
    Pixmap p;
    p.width = sheet.cell_w;
    p.height = sheet.cell_h;
    p.argb.assign(static_cast<std::size_t>(p.width) * p.height, 0);
    const double cx = (p.width - 1) / 2.0, cy = (p.height - 1) / 2.0;
    // The oval widens by cell: at width 56, rx goes from 21.28 in cell 0 to 29.12 in cell 7, where
    // the cell's sides cut it.
    const double rx = p.width * (0.38 + 0.02 * c), ry = p.height * 0.45;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const double dx = (x - cx) / rx, dy = (y - cy) / ry, d = dx * dx + dy * dy;
        if (d > 1.0) continue;
        // From 1.0 at the centre down to 0.6 at the edge, less 0.1 on alternate 4-pixel squares,
        // which swap with each cell.
        const double shade = 0.6 + 0.4 * (1.0 - d) - 0.1 * ((x / 4 + y / 4 + c) % 2);
        const auto channel = [&](int shift) {
          return static_cast<uint32_t>(std::clamp(((sheet.colour >> shift) & 0xFF) * shade, 0.0, 255.0));
        };
        const uint32_t alpha = d > 0.85 ? 160u : 255u;  // a soft rim
        p.argb[static_cast<std::size_t>(y) * p.width + x] =
            alpha << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
      }
    cells.push_back(std::move(p));
  }
  return cells;
}

Scene LevelScene() {
  Scene scene;
  scene.name = "level (200 characters, 10 eagles, 100 sparkles, 10 texts)";
  Lcg rng{1337};
  AddCharacters(scene, 200, rng);
  const Sheet& eagle = SheetById(kEagleId);
  for (int i = 0; i < 10; ++i) {
    const float mirror = rng.Next(2) ? -1.5f : 1.5f;
    scene.eagles.push_back({eagle.id, eagle.cells, rng.Next(eagle.cells), 60 + rng.Next(680),
                            220 + rng.Next(340), mirror, 1.5f});
  }
  const Sheet& sparkle = SheetById(kSparkleId);
  for (int i = 0; i < 100; ++i) {
    // 0.5 to 1.5 in steps of 0.1.
    const float scale = 0.5f + static_cast<float>(rng.Next(11)) / 10.0f;
    scene.sparkles.push_back({sparkle.id, sparkle.cells, rng.Next(sparkle.cells),
                              10 + rng.Next(780), 190 + rng.Next(400), scale, scale});
  }
  static const char* const points[] = {"+100", "+250", "+50", "Bonus +500", "+10"};
  for (int i = 0; i < 10; ++i)
    scene.texts.push_back({points[i % 5], 40 + rng.Next(680), 200 + rng.Next(360)});
  return scene;
}

Scene CharacterScene(int count) {
  Scene scene;
  scene.name = std::to_string(count) + " characters";
  // The seed depends on the count, so a larger scene does not merely extend a smaller one.
  Lcg rng{static_cast<uint32_t>(7 + count)};
  AddCharacters(scene, count, rng);
  return scene;
}

}  // namespace bench
