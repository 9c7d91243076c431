// The level screen's pictures: the background (32: 800 x 600, solid; sky above y 188, the
// pasture below), the clouds that drift across the sky (48: 480 x 100, under 800 px wide even at
// the 1.3 times it is drawn at, so that its jump back happens off screen), the rank star (3034:
// a golden star that keeps its colour under the game's tint) and the level's cursor
// (8, drawn centred on the cursor point).
#include <cmath>

#include "tools/demo_data.h"

namespace demo {

namespace {

constexpr int kFieldTop = 188;  // the play field's top row

void Background(DataSet& data) {
  const int w = 800, h = 600;
  Canvas c(w, h, true);
  cairo_t* cr = c.cr();
  Rng rng(3232);
  // The sky, where the HUD, the level's name and the clouds are.
  SetVerticalGradient(cr, 0, kFieldTop, Hex(0x7DBDEB), Hex(0xD6EEF8));
  cairo_paint(cr);
  // Far hills on the horizon, then the pasture: a calm, light green so the sheep stand out.
  Hill(cr, {150, 138, 146, 132, 142, 150, 136, 144, 152}, w, kFieldTop + 4, Hex(0xA9CF92),
       Hex(0x98C47E), Hex(0x9CC486));
  Hill(cr, {176, 168, 174, 180, 170, 166, 178}, w, kFieldTop + 4, Hex(0x94C676), Hex(0x86BC68),
       Hex(0x84B866));
  SetVerticalGradient(cr, kFieldTop, h, Hex(0x8CC46A), Hex(0x74AE54));
  cairo_rectangle(cr, 0, kFieldTop, w, h - kFieldTop);
  cairo_fill(cr);
  // Soft patches of lighter and darker grass.
  for (int i = 0; i < 26; ++i) {
    const double x = rng.Range(0, w), y = rng.Range(kFieldTop + 20, h);
    const double r = rng.Range(30, 80);
    cairo_new_path(cr);
    Ellipse(cr, x, y, r, r * 0.45);
    SetColor(cr, i % 2 ? Hex(0xA0D07C) : Hex(0x6AA24C), 0.18);
    cairo_fill(cr);
  }
  // Grass blades and a few flowers.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 420; ++i) {
    const double x = rng.Range(0, w), y = rng.Range(kFieldTop + 8, h);
    const double lean = rng.Range(-3, 3), tall = rng.Range(4, 8);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + lean, y - tall);
    SetColor(cr, i % 3 ? Hex(0x5C9A40) : Hex(0xA6D884), 0.7);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  const Rgb petals[] = {Hex(0xFFFFFF), Hex(0xFFE27A), Hex(0xE9A8D8)};
  for (int i = 0; i < 60; ++i) {
    const double x = rng.Range(8, w - 8), y = rng.Range(kFieldTop + 12, h - 6);
    cairo_new_path(cr);
    Ellipse(cr, x, y, 2.2, 1.8);
    SetColor(cr, petals[i % 3], 0.9);
    cairo_fill(cr);
  }
  data.AddImage(32, "Data/Level/background.png", c, "level background");
}

void Clouds(DataSet& data) {
  Canvas c(480, 100);
  cairo_t* cr = c.cr();
  Cloud(cr, 95, 52, 1.45, 1.0);
  Cloud(cr, 270, 42, 1.0, 1.0);
  Cloud(cr, 400, 58, 1.2, 1.0);
  data.AddImage(48, "Data/Level/clouds.png", c, "clouds");
}

// The rank star: a golden five-pointed star under a dark outline. The game tints it, red kept
// and green and blue at 68 % for the first star up to almost 100 % for the fifth, so it is drawn
// in a deep, saturated gold: every star comes out a filled orange-to-gold star, none pale enough
// to look empty. The picture is 38 x 20 with the star in its right half (columns 19..36): it is
// drawn centred 90 px from the left edge of the quest map's level window, whose "Rank:" ends
// 86 px from that edge, so the first star starts a blank's width after the colon; the stars
// stand 21 px apart with a gap between their points.
void Star(DataSet& data) {
  Canvas c(38, 20);
  cairo_t* cr = c.cr();
  const double cx = 28, cy = 10.6, outer = 7.9, inner = 3.5;
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    const double a = (-90 + 36 * i) * M_PI / 180.0;
    const double r = i % 2 ? inner : outer;
    const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  FillShaded(cr, Hex(0x5A3208), 2.4, cy - outer, cy + outer * 0.81, Hex(0xFFD448), Hex(0xE8961A));
  // A small glint on the upper left arm.
  cairo_new_path(cr);
  Ellipse(cr, cx - 2.2, cy - 2.6, 1.6, 1.0, -30);
  SetColor(cr, Hex(0xFFF4C0), 0.9);
  cairo_fill(cr);
  data.AddImage(3034, "Data/Level/star.png", c, "rank star");
}

// The cursor of the level: a ring with a dot, its centre the cursor point.
void Cursor(DataSet& data) {
  Canvas c(24, 24);
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  cairo_arc(cr, 12, 12, 8, 0, 2 * M_PI);
  StrokeOutlined(cr, 2.2, Hex(0xFFFDF0), Hex(0x3A2A1A), 1.0);
  cairo_new_path(cr);
  Ellipse(cr, 12, 12, 2, 2);
  FillOutlined(cr, Hex(0xFFFDF0), Hex(0x3A2A1A), 0.8);
  data.AddImage(8, "Data/Level/cursor.png", c, "level cursor");
}

}  // namespace

void MakeLevelArt(DataSet& data) {
  Background(data);
  Clouds(data);
  Star(data);
  Cursor(data);
}

}  // namespace demo
