// The quest maps and their moving overlays: the Green Hills (2001), the Wildwood (2002) and the
// Mountain Pass (2003), each 800 x 600 and solid, seen from above like a painted country map with
// a trodden path that joins the level buttons in their order (tools/quest_layout.h); the tile of
// drifting mist laid over the Green Hills (2501, 256 x 256, tiled both ways) and the band of
// clouds that drifts over the other maps (2600, 800 x 300, laid twice side by side).
//
// The fixed windows of the quest map (the dog's statistics at the top left, the quest name at the
// top centre, the token windows at the top right and bottom left, "Menu" and "Next >>" at the
// bottom right) cover parts of every map, so the details worth seeing lie in the middle band.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "tools/demo_data.h"
#include "tools/quest_layout.h"

namespace demo {

namespace {

const Rgb kLine = Hex(0x2F3A22);
constexpr int kTileOverlay = 2501;
constexpr int kCloudOverlay = 2600;

struct Point {
  double x, y;
};

std::vector<Point> LevelPoints(const MapQuest& q) {
  std::vector<Point> points;
  for (int i = 0; i < q.level_count; ++i) points.push_back({double(q.levels[i].x), double(q.levels[i].y)});
  return points;
}

// A smooth curve through the points (each segment bends with its neighbours).
void CurveThrough(cairo_t* cr, const std::vector<Point>& p) {
  cairo_new_path(cr);
  cairo_move_to(cr, p[0].x, p[0].y);
  for (std::size_t i = 1; i < p.size(); ++i) {
    const Point a = p[i > 1 ? i - 2 : 0], b = p[i - 1], c = p[i], d = p[i + 1 < p.size() ? i + 1 : i];
    cairo_curve_to(cr, b.x + (c.x - a.x) / 6, b.y + (c.y - a.y) / 6, c.x - (d.x - b.x) / 6,
                   c.y - (d.y - b.y) / 6, c.x, c.y);
  }
}

// The trodden path: a sandy band under a darker rim, with a spot of bare earth at every level.
void TrodPath(cairo_t* cr, const std::vector<Point>& points, Rgb sand) {
  CurveThrough(cr, points);
  StrokeOutlined(cr, 14, sand, Shade(sand, 0.7), 2.5);
  CurveThrough(cr, points);
  cairo_set_line_width(cr, 2);
  const double dash[] = {6, 10};
  cairo_set_dash(cr, dash, 2, 0);
  SetColor(cr, Shade(sand, 1.15), 0.9);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  for (const Point& p : points) FillOutlinedEllipse(cr, p.x, p.y + 6, 38, 24, Shade(sand, 0.92), Shade(sand, 0.65), 2);
}

// A round tree crown seen from above, with its shadow to the lower right.
void Crown(cairo_t* cr, double x, double y, double r, Rgb leaf) {
  cairo_new_path(cr);
  Ellipse(cr, x + r * 0.35, y + r * 0.4, r, r * 0.9);
  SetColor(cr, Hex(0x000000), 0.22);
  cairo_fill(cr);
  FillOutlinedEllipse(cr, x, y, r, r, leaf, Shade(leaf, 0.55), 1.6);
  cairo_new_path(cr);
  Ellipse(cr, x - r * 0.3, y - r * 0.3, r * 0.45, r * 0.4);
  SetColor(cr, Shade(leaf, 1.25), 0.7);
  cairo_fill(cr);
}

// A low rounded hill: a shaded mound with a light crest.
void Mound(cairo_t* cr, double x, double y, double rx, double ry, Rgb grass) {
  cairo_new_path(cr);
  Ellipse(cr, x, y, rx, ry);
  cairo_pattern_t* g = cairo_pattern_create_radial(x - rx * 0.3, y - ry * 0.4, 1, x, y, rx);
  const Rgb hi = Shade(grass, 1.2), lo = Shade(grass, 0.8);
  cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetColor(cr, Shade(grass, 0.6), 0.6);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// Speckles of grass or stones over the ground, spread by the seed.
void Speckle(cairo_t* cr, Rng& rng, int count, Rgb c, double alpha, double size) {
  for (int i = 0; i < count; ++i) {
    const double x = rng.Range(0, 800), y = rng.Range(0, 600);
    cairo_new_path(cr);
    Ellipse(cr, x, y, size * rng.Range(0.6, 1.4), size * rng.Range(0.3, 0.7));
    SetColor(cr, c, alpha);
    cairo_fill(cr);
  }
}

// A white fluffy sheep seen from above, as a sign of the meadows.
void SheepDot(cairo_t* cr, double x, double y) {
  FillOutlinedEllipse(cr, x, y, 7, 5, Hex(0xF6F3EA), Hex(0x6A6258), 1.2);
  FillOutlinedEllipse(cr, x + 7, y, 2.8, 2.4, Hex(0x3A3430), Hex(0x3A3430), 0.5);
}

// A little house with a red roof, seen from above at an angle.
void House(cairo_t* cr, double x, double y, double s) {
  cairo_new_path(cr);
  cairo_rectangle(cr, x - 14 * s, y - 6 * s, 28 * s, 16 * s);
  FillOutlined(cr, Hex(0xE8D8B8), kLine, 1.5);
  cairo_new_path(cr);
  cairo_move_to(cr, x - 18 * s, y - 4 * s);
  cairo_line_to(cr, x, y - 18 * s);
  cairo_line_to(cr, x + 18 * s, y - 4 * s);
  cairo_close_path(cr);
  FillOutlined(cr, Hex(0xB8503A), kLine, 1.5);
}

// A mountain: a rocky triangle with its shaded side and a cap of snow.
void Mountain(cairo_t* cr, double x, double base, double w, double h) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - w / 2, base);
  cairo_line_to(cr, x, base - h);
  cairo_line_to(cr, x + w / 2, base);
  cairo_close_path(cr);
  FillOutlined(cr, Hex(0x8A8F96), Hex(0x3E444C), 2);
  cairo_new_path(cr);
  cairo_move_to(cr, x, base - h);
  cairo_line_to(cr, x + w / 2, base);
  cairo_line_to(cr, x + w * 0.08, base);
  cairo_close_path(cr);
  SetColor(cr, Hex(0x5E646C), 0.8);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, x - w * 0.16, base - h * 0.68);
  cairo_line_to(cr, x, base - h);
  cairo_line_to(cr, x + w * 0.16, base - h * 0.68);
  cairo_line_to(cr, x + w * 0.06, base - h * 0.74);
  cairo_line_to(cr, x - w * 0.04, base - h * 0.66);
  cairo_close_path(cr);
  FillOutlined(cr, Hex(0xF4F7FA), Hex(0x8E98A4), 1.2);
}

void Ground(cairo_t* cr, Rgb top, Rgb bottom) {
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, 800, 600);
  SetVerticalGradient(cr, 0, 600, top, bottom);
  cairo_fill(cr);
}

void GreenHills(cairo_t* cr, Rng& rng, const MapQuest& q) {
  Speckle(cr, rng, 300, Hex(0x5C9A3C), 0.4, 4);
  for (auto [x, y, rx, ry] : {std::array<double, 4>{90, 200, 150, 70}, {420, 170, 180, 60}, {740, 520, 160, 80},
                              {330, 560, 140, 50}, {760, 150, 120, 60}})
    Mound(cr, x, y, rx, ry, Hex(0x7DBA58));
  // The brook from the hills down to the lower right.
  cairo_new_path(cr);
  cairo_move_to(cr, 250, -10);
  cairo_curve_to(cr, 230, 120, 360, 200, 350, 360);
  cairo_curve_to(cr, 340, 480, 480, 520, 520, 610);
  StrokeOutlined(cr, 16, Hex(0x6EB6E0), Hex(0x3E7EA8), 2.5);
  TrodPath(cr, LevelPoints(q), Hex(0xD8C08A));
  // Trees of the orchard and the wood, sheep on the meadows.
  for (auto [x, y] : {std::pair{250.0, 470.0}, {330, 480}, {300, 380}, {240, 400}})
    Crown(cr, x, y, 13, Hex(0x5E9E3A));
  for (auto [x, y] : {std::pair{470.0, 250.0}, {500, 280}, {380, 250}, {470, 350}, {510, 330}})
    Crown(cr, x, y, 17, Hex(0x3F7E2E));
  for (auto [x, y] : {std::pair{170.0, 270.0}, {200, 290}, {110, 400}, {620, 340}, {640, 480}, {720, 330}})
    SheepDot(cr, x, y);
  // A fence the hurdles cross.
  cairo_new_path(cr);
  cairo_move_to(cr, 600, 360);
  cairo_line_to(cr, 540, 480);
  StrokeOutlined(cr, 4, Hex(0xB08850), Hex(0x5A4020), 1.5);
}

void ForestEdge(cairo_t* cr, Rng& rng, const MapQuest& q) {
  // Swamp pools and tall grass on the meadow.
  for (auto [x, y, rx, ry] : {std::array<double, 4>{150, 470, 70, 32}, {290, 350, 50, 24}, {620, 470, 80, 30}}) {
    FillOutlinedEllipse(cr, x, y, rx, ry, Hex(0x6E7A3E), Hex(0x3E4A22), 2);
    cairo_new_path(cr);
    Ellipse(cr, x - rx * 0.2, y - ry * 0.2, rx * 0.5, ry * 0.35);
    SetColor(cr, Hex(0x9AA860), 0.6);
    cairo_fill(cr);
  }
  for (int i = 0; i < 70; ++i) {
    const double x = rng.Range(320, 460), y = rng.Range(380, 470);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + rng.Range(-3, 3), y - rng.Range(8, 14));
    SetColor(cr, Hex(0x3E6E26), 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  // The road of the bandits, through the wood to the east.
  cairo_new_path(cr);
  cairo_move_to(cr, -10, 300);
  cairo_curve_to(cr, 250, 250, 550, 260, 810, 220);
  StrokeOutlined(cr, 22, Hex(0xC8AC7A), Hex(0x7A603A), 2.5);
  TrodPath(cr, LevelPoints(q), Hex(0xD8C08A));
  // The forest: a dense band of dark crowns along the top and the right.
  for (int i = 0; i < 120; ++i) {
    const double x = rng.Range(-20, 820);
    const double y = rng.Range(-20, 150) + (x > 600 ? rng.Range(0, 380) * (x - 600) / 220 : 0);
    Crown(cr, x, y, rng.Range(16, 26), Mix(Hex(0x2E5E26), Hex(0x3F7430), rng.Range(0, 1)));
  }
  for (auto [x, y] : {std::pair{240.0, 420.0}, {520.0, 420.0}, {180.0, 340.0}}) SheepDot(cr, x, y);
}

// A band of rolling hills along the foot of the mountains: its wavy top edge runs through the
// heights `tops` (spread evenly across the map), its colour is `grass` at the top and it fades
// into the meadow below by y `fade_to`, so that neither the mountains' feet nor the band's own
// lower edge show as a line.
void Foothills(cairo_t* cr, std::initializer_list<double> tops, Rgb grass, double fade_to) {
  std::vector<Point> edge;
  const double step = 840.0 / (tops.size() - 1);
  double x = -20;
  for (double y : tops) {
    edge.push_back({x, y});
    x += step;
  }
  CurveThrough(cr, edge);
  cairo_line_to(cr, 820, fade_to);
  cairo_line_to(cr, -20, fade_to);
  cairo_close_path(cr);
  double top = 600;
  for (double y : tops) top = std::min(top, y);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, fade_to);
  cairo_pattern_add_color_stop_rgba(g, 0, grass.r, grass.g, grass.b, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.55, grass.r, grass.g, grass.b, 1);
  cairo_pattern_add_color_stop_rgba(g, 1, grass.r, grass.g, grass.b, 0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void MountainPass(cairo_t* cr, Rng& /*rng*/, const MapQuest& q) {
  // The sky behind the peaks, pale toward the horizon.
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, 800, 280);
  SetVerticalGradient(cr, 0, 280, Hex(0x86BFE6), Hex(0xE2F0F6));
  cairo_fill(cr);
  for (auto [x, w, h] : {std::array<double, 3>{60, 260, 210}, {250, 300, 250}, {470, 280, 230}, {660, 320, 260},
                         {820, 260, 200}})
    Mountain(cr, x, 250, w, h);
  // Their feet lie behind two ridges of hills that fade into the meadow of the pass.
  Foothills(cr, {232, 222, 236, 226, 238, 224, 234, 228, 236}, Hex(0x9DB488), 300);
  Foothills(cr, {246, 238, 248, 240, 244, 236, 246}, Hex(0x8FA97A), 330);
  // The pass winds up from the valley to the town of Raradizeza.
  std::vector<Point> pass = {{60, 520}, {200, 470}, {300, 520}, {420, 430}};
  for (const Point& p : LevelPoints(q)) pass.push_back(p);
  CurveThrough(cr, pass);
  StrokeOutlined(cr, 12, Hex(0xD0BE96), Hex(0x7A6A4A), 2.5);
  TrodPath(cr, LevelPoints(q), Hex(0xD8C08A));
  for (auto [x, y, s] : {std::array<double, 3>{620, 300, 1.0}, {655, 330, 0.9}, {625, 370, 1.1}, {505, 290, 0.9},
                         {690, 380, 0.8}})
    House(cr, x, y, s);
  for (auto [x, y] : {std::pair{300.0, 340.0}, {120.0, 400.0}, {740.0, 470.0}}) Crown(cr, x, y, 14, Hex(0x4E7A36));
  for (auto [x, y] : {std::pair{520.0, 410.0}, {470.0, 370.0}, {590.0, 420.0}}) SheepDot(cr, x, y);
}

// Each map: its ground from top to bottom, the speckles of grass or stone over it and what
// stands on it.
struct MapLook {
  uint32_t top, bottom, speckle;
  int speckles;
  double speckle_size;
  void (*draw)(cairo_t* cr, Rng& rng, const MapQuest& q);
  const char* file;
  const char* label;
};
const MapLook kLooks[] = {
    {0x8CC466, 0x6FAE4C, 0xA8D87E, 500, 5, GreenHills, "Data/Quest1/map.png", "quest map: the Green Hills"},
    {0x6FA84E, 0x5A8E3E, 0x86BC62, 400, 5, ForestEdge, "Data/Quest2/map.png", "quest map: the Wildwood"},
    {0x96AE78, 0x7C9A5E, 0xB0A890, 300, 4, MountainPass, "Data/Quest3/map.png", "quest map: the Mountain Pass"},
};

// A soft white puff: opaque `alpha` at its centre, `mid_alpha` at 70 % of its radius, clear at
// its edge.
void Puff(cairo_t* cr, double x, double y, double rx, double ry, double alpha, double mid_alpha) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, 1, ry / rx);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, rx);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.7, 0.97, 0.98, 1, mid_alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.96, 0.97, 1, 0);
  cairo_set_source(cr, g);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, rx, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

// The overlays are laid side by side (and the tile also above and below), and the game places
// neighbouring copies by positions truncated toward zero, so two copies may overlap by a pixel
// where one lies left of or above the screen's edge. Every puff therefore lies wholly inside its
// picture, with its outermost rows and columns clear: copies meet on empty pixels and a pixel
// of overlap shows no seam.
void Overlays(DataSet& data) {
  constexpr double kMargin = 2;
  {
    Canvas c(256, 256);
    Rng rng(2501);
    for (int i = 0; i < 9; ++i) {
      const double r = rng.Range(18, 40);
      const double x = rng.Range(r + kMargin, 256 - r - kMargin), y = rng.Range(r + kMargin, 256 - r - kMargin);
      Puff(c.cr(), x, y, r, r, 0.28, 0.17);
    }
    data.AddImage(kTileOverlay, "Data/Quest1/mist.png", c, "quest map overlay: drifting mist");
  }
  {
    Canvas c(800, 300);
    Rng rng(2600);
    for (int k = 0; k < 9; ++k) {
      // A cloud: a cluster of puffs around one centre.
      const double x = rng.Range(0, 800), y = rng.Range(110, 190);
      for (int p = 0; p < 6; ++p) {
        const double r = rng.Range(30, 55);
        const double px = std::clamp(x + rng.Range(-60, 60), r + kMargin, 800 - r - kMargin);
        const double py = y + rng.Range(-22, 22);
        Puff(c.cr(), px, py, r, r * 0.8, 0.7, 0.45);
      }
    }
    data.AddImage(kCloudOverlay, "Data/Gui/map_clouds.png", c, "quest map overlay: clouds");
  }
}

}  // namespace

void MakeQuestArt(DataSet& data) {
  static_assert(std::size(kLooks) == std::size(kMapQuests));
  for (std::size_t i = 0; i < std::size(kLooks); ++i) {
    const MapLook& look = kLooks[i];
    Canvas c(800, 600, true);
    Rng rng(static_cast<uint32_t>(kMapQuests[i].map));
    Ground(c.cr(), Hex(look.top), Hex(look.bottom));
    Speckle(c.cr(), rng, look.speckles, Hex(look.speckle), 0.5, look.speckle_size);
    look.draw(c.cr(), rng, kMapQuests[i]);
    data.AddImage(kMapQuests[i].map, look.file, c, look.label);
  }
  Overlays(data);
}

}  // namespace demo
