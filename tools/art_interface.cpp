// Interface pictures: the standard button (16), the window frame (24), the slider track and
// knob (77, 3033), the toggle box and its check mark (3006, 3032), the quest map's level buttons
// (3000..3005, 3009..3011, 3018, 3024..3026, all 48 x 48) and the two sparkles (1000, 1002).
// Warm wood and cream with meadow greens, under the same dark outlines as the characters.
#include <cmath>

#include "tools/demo_data.h"

namespace demo {

namespace {

const Rgb kWoodDark = Hex(0x5A3B22), kWood = Hex(0xC08A50), kWoodLight = Hex(0xE2B47A);
const Rgb kCream = Hex(0xFBF3DC), kCreamShade = Hex(0xE9D9B0), kGreen = Hex(0x6FAE4A);
const Rgb kGreenDark = Hex(0x3E7A2C), kGreenLight = Hex(0xA8D67A);

// A white sheen over the upper part of a control.
void Gloss(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
  RoundedRect(cr, x, y, w, h, r);
  SetColor(cr, Hex(0xFFFFFF), alpha);
  cairo_fill(cr);
}

// 16: the standard captioned button, 120 x 48 (a black caption is drawn over its middle).
void Button(DataSet& data) {
  Canvas c(120, 48);
  cairo_t* cr = c.cr();
  RoundedRect(cr, 2, 2, 116, 44, 13);
  FillShaded(cr, kWoodDark, 3, 2, 46, Hex(0xFFF8E2), Hex(0xEBCB8E));
  // A light bevel along the top and a darker lip along the bottom.
  Gloss(cr, 5, 4.5, 110, 18, 10, 0.45);
  cairo_new_path(cr);
  cairo_move_to(cr, 16, 42.5);
  cairo_line_to(cr, 104, 42.5);
  SetColor(cr, Hex(0xC9A062), 0.9);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // A little nail head in each corner, clear of the caption that is centred on the button.
  for (double x : {10.0, 110.0})
    for (double y : {9.5, 37.5}) FillOutlinedEllipse(cr, x, y, 1.8, 1.8, kWoodLight, kWoodDark, 0.9);
  data.AddImage(16, "Data/Gui/button.png", c, "button");
}

// 24: the window frame, exactly 512 x 512. Windows are cut from its four corners, so the border
// is the same all along each side and the inside is one flat colour: it looks seamless wherever
// it is cut. Everything that is not plain band lies within 24 px of a corner.
void Frame(DataSet& data) {
  const int n = 512;
  Canvas c(n, n);
  cairo_t* cr = c.cr();
  // Nested rounded squares from the outside in: outline, wood band, inner line, the inside.
  auto band = [&](double inset, double radius, Rgb colour) {
    RoundedRect(cr, inset, inset, n - 2 * inset, n - 2 * inset, radius);
    SetColor(cr, colour);
    cairo_fill(cr);
  };
  band(0, 14, kWoodDark);
  band(2.5, 12, kWood);
  // Bevel: lighter toward the outside of the band.
  RoundedRect(cr, 3.5, 3.5, n - 7, n - 7, 11);
  SetColor(cr, kWoodLight);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  band(9.5, 6, kWoodDark);
  band(11.5, 4, kCreamShade);
  band(13, 3, kCream);
  // A brass pin in each corner of the band.
  for (double x : {6.5, n - 6.5})
    for (double y : {6.5, n - 6.5}) FillOutlinedEllipse(cr, x, y, 2.0, 2.0, Hex(0xF2D27A), kWoodDark, 0.8);
  data.AddImage(24, "Data/Gui/frame.png", c, "window frame");
}

// 77: the slider track, also the stat bar: 128 x 24 with the groove in columns 24..116. The
// quest map draws the bars centred 64 px right of x 86, uncovered from x 100 up to 104 px by the
// dog's level, beside the labels "Speed:" and "Range:", which end at about x 108: the groove
// starts after their colons, and the highest level still uncovers all of it.
void SliderTrack(DataSet& data) {
  Canvas c(128, 24);
  cairo_t* cr = c.cr();
  RoundedRect(cr, 24, 7, 92, 10, 5);
  FillShaded(cr, kWoodDark, 2, 7, 17, kGreenLight, kGreenDark);
  Gloss(cr, 27, 8.5, 86, 3, 1.5, 0.45);
  data.AddImage(77, "Data/Gui/slider.png", c, "slider track");
}

// 3033: the slider knob, a round wooden button.
void SliderKnob(DataSet& data) {
  Canvas c(22, 22);
  cairo_t* cr = c.cr();
  Ellipse(cr, 11, 11, 8.8, 8.8);
  FillShaded(cr, kWoodDark, 2.4, 2, 20, Hex(0xFFF3D6), kWood);
  FillOutlinedEllipse(cr, 11, 11, 3.2, 3.2, kWood, kWoodDark, 0.8);
  data.AddImage(3033, "Data/Gui/knob.png", c, "slider knob");
}

// 3006: the toggle box, 40 x 24; the check mark is centred on it.
void ToggleBox(DataSet& data) {
  Canvas c(40, 24);
  cairo_t* cr = c.cr();
  RoundedRect(cr, 2, 2, 36, 20, 6);
  FillShaded(cr, kWoodDark, 2.5, 2, 22, Hex(0xFFFDF3), kCreamShade);
  Gloss(cr, 5, 4.5, 30, 6, 3, 0.5);
  data.AddImage(3006, "Data/Gui/toggle.png", c, "toggle box");
}

// 3032: the check mark, a green tick.
void CheckMark(DataSet& data) {
  Canvas c(26, 24);
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  cairo_move_to(cr, 5, 12.5);
  cairo_line_to(cr, 10.5, 18.5);
  cairo_line_to(cr, 21, 5.5);
  StrokeOutlined(cr, 4.2, Hex(0x5DBB3A), Hex(0x24501A), 1.65);
  data.AddImage(3032, "Data/Gui/check.png", c, "check mark");
}

// The level buttons of the quest map: round badges, all 48 x 48.
constexpr int kBadge = 48;

void BadgeDisc(cairo_t* cr, Rgb light, Rgb dark, double glint) {
  const double cx = 0, cy = 0;
  Ellipse(cr, cx, cy, 20.5, 20.5);
  SetColor(cr, kWoodDark);
  cairo_set_line_width(cr, 3);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - 6, cy - 8, 2, cx, cy, 22);
  cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // A cream rim and a glint that travels round it from frame to frame.
  Ellipse(cr, cx, cy, 17.5, 17.5);
  SetColor(cr, kCream, 0.85);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, 17.5, glint - 0.45, glint + 0.45);
  SetColor(cr, Hex(0xFFFFFF), 0.95);
  cairo_set_line_width(cr, 2.6);
  cairo_stroke(cr);
}

void Star(cairo_t* cr, double cx, double cy, double r_out, double r_in, double turn) {
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    const double a = -M_PI / 2 + turn + i * M_PI / 5;
    const double r = (i % 2) ? r_in : r_out;
    const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

// A small white sheep: the open level.
void SheepIcon(cairo_t* cr, double bob) {
  cairo_new_path(cr);
  const double y = -1 + bob;
  for (int i = 0; i < 7; ++i) {
    const double a = 2 * M_PI * i / 7;
    Ellipse(cr, -1 + 7.5 * std::cos(a), y + 5.5 * std::sin(a), 4.2, 4.2);
  }
  Ellipse(cr, -1, y, 7.5, 5.5);
  FillOutlined(cr, Hex(0xFBF9F2), Hex(0x5A5248), 1.0);
  FillOutlinedEllipse(cr, 8.5, y - 3, 3.8, 3.2, Hex(0x4A433E), Hex(0x2A2522), 1.0);
  FillOutlinedEllipse(cr, 9.5, y - 3.8, 0.9, 0.9, Hex(0xFFFFFF), Hex(0xFFFFFF), 0);
  for (double x : {-5.0, 3.0}) Limb(cr, x, y + 7, x, y + 10, 2.2, Hex(0x4A433E), Hex(0x2A2522), 0.6);
}

// A gold token with a star: the level that can be bought.
void TokenIcon(cairo_t* cr, double bob) {
  FillOutlinedEllipse(cr, 0, bob, 10.5, 10.5, Hex(0xF2C94C), Hex(0x7A5A12), 1.4);
  Ellipse(cr, 0, bob, 8, 8);
  SetColor(cr, Hex(0xC8991E));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  Star(cr, 0, bob + 0.5, 6.5, 2.8, 0);
  FillOutlined(cr, Hex(0xFFF0B0), Hex(0xA07A18), 0.7);
}

// A padlock: the level locked by a secret.
void LockIcon(cairo_t* cr, double glint) {
  cairo_new_path(cr);
  cairo_arc(cr, 0, -3, 6, M_PI, 2 * M_PI);
  StrokeOutlined(cr, 3, Hex(0xB9B4C8), Hex(0x2A2430), 1.25);
  cairo_new_path(cr);
  RoundedRect(cr, -9, -3, 18, 14, 3);
  FillOutlined(cr, Hex(0xE0B84A), Hex(0x2A2430), 1.4);
  FillOutlinedEllipse(cr, 0, 2.5, 2.2, 2.2, Hex(0x3A3040), Hex(0x3A3040), 0);
  Limb(cr, 0, 3, 0, 7, 1.8, Hex(0x3A3040), Hex(0x3A3040), 0);
  FillOutlinedEllipse(cr, -5 + glint * 10, -0.5, 1.3, 1.3, Hex(0xFFFFFF), Hex(0xFFFFFF), 0);
}

void LevelButtons(DataSet& data) {
  // 3000..3002 locked but for sale; 3003..3005 won with five stars.
  Sheet six(kBadge, kBadge, 6, 6);
  for (int i = 0; i < 3; ++i) {
    cairo_t* cr = six.BeginCell(i);
    BadgeDisc(cr, Hex(0xB8C4D0), Hex(0x64748A), -2.2 + i * 2.1);
    TokenIcon(cr, i == 1 ? -1.0 : 0.0);
    six.EndCell();
  }
  for (int i = 0; i < 3; ++i) {
    cairo_t* cr = six.BeginCell(3 + i);
    BadgeDisc(cr, Hex(0xFFE68A), Hex(0xD39A1E), -2.2 + i * 2.1);
    Star(cr, 0, 1, 13.5, 5.8, 0);
    FillOutlined(cr, Hex(0xFFF7C8), Hex(0x8A5A0E), 1.2);
    // A twinkle moving round the star.
    const double a = -M_PI / 2 + i * 2 * M_PI / 5;
    Star(cr, 11 * std::cos(a + 0.6), 11 * std::sin(a + 0.6), 4, 1.2, 0.3);
    SetColor(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    six.EndCell();
  }
  data.AddStrip(3000, "Data/Gui/level_locked_gold.png", six, "level buttons: for sale, five stars");

  // 3009..3011: an open level.
  Sheet open(kBadge, kBadge, 3, 3);
  for (int i = 0; i < 3; ++i) {
    cairo_t* cr = open.BeginCell(i);
    BadgeDisc(cr, kGreenLight, kGreenDark, -2.2 + i * 2.1);
    SheepIcon(cr, i == 1 ? -0.8 : 0.0);
    open.EndCell();
  }
  data.AddStrip(3009, "Data/Gui/level_open.png", open, "level buttons: open");

  // 3018: the next level to play, a bright badge with an arrow.
  {
    Canvas c(kBadge, kBadge);
    cairo_t* cr = c.cr();
    cairo_translate(cr, kBadge / 2.0, kBadge / 2.0);
    BadgeDisc(cr, Hex(0xFFD27A), Hex(0xE0762A), -0.8);
    cairo_new_path(cr);
    cairo_move_to(cr, -6, -10);
    cairo_line_to(cr, 10, 0);
    cairo_line_to(cr, -6, 10);
    cairo_close_path(cr);
    FillOutlined(cr, Hex(0xFFFDF3), Hex(0x7A3A10), 1.4);
    data.AddImage(3018, "Data/Gui/level_next.png", c, "level button: next");
  }

  // 3024..3026: locked until a secret is found.
  Sheet secret(kBadge, kBadge, 3, 3);
  for (int i = 0; i < 3; ++i) {
    cairo_t* cr = secret.BeginCell(i);
    BadgeDisc(cr, Hex(0x9A86B8), Hex(0x4A3A68), -2.2 + i * 2.1);
    LockIcon(cr, i / 2.0);
    secret.EndCell();
  }
  data.AddStrip(3024, "Data/Gui/level_secret.png", secret, "level buttons: secret");
}

// 1000 and 1002: sparkles, drawn additively in white; warm light on transparent. The pointer's
// trail lays a new one every two ticks and lets it sink and fade, so a hundred or more lie over
// and below the point where the pointer rests, the newest ones on top of each other. A sparkle
// therefore carries its light in a small bright glint and a wide, faint halo: where they pile,
// the glints stay apart as points and the halos add up to a soft warm glow that fades out
// downward, without turning the pointer's place into a white patch.
void Sparkle(DataSet& data, int id, int size, const char* file, const char* label) {
  Canvas c(size, size);
  cairo_t* cr = c.cr();
  const double h = size / 2.0;
  const double warm[3] = {1.0, 0.88, 0.6};
  const double halo_alpha = 0.05, glint_alpha = 0.36, glint_reach = h * 0.4;
  // The halo: faint, fading smoothly to nothing at the picture's edge.
  cairo_pattern_t* halo = cairo_pattern_create_radial(h, h, 0, h, h, h);
  cairo_pattern_add_color_stop_rgba(halo, 0, warm[0], warm[1], warm[2], halo_alpha);
  cairo_pattern_add_color_stop_rgba(halo, 0.45, warm[0], warm[1], warm[2], halo_alpha / 2);
  cairo_pattern_add_color_stop_rgba(halo, 1, warm[0], warm[1], warm[2], 0);
  cairo_set_source(cr, halo);
  cairo_paint(cr);
  cairo_pattern_destroy(halo);
  // The glint: a small four-pointed star, brightest at its heart.
  cairo_pattern_t* glint = cairo_pattern_create_radial(h, h, 0, h, h, glint_reach);
  cairo_pattern_add_color_stop_rgba(glint, 0, 1, 1, 0.94, glint_alpha);
  cairo_pattern_add_color_stop_rgba(glint, 0.3, 1, 0.95, 0.8, glint_alpha * 0.35);
  cairo_pattern_add_color_stop_rgba(glint, 1, 1, 0.92, 0.7, 0);
  cairo_new_path(cr);
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    const double r = (i % 2) ? h * 0.08 + 0.5 : glint_reach;
    const double x = h + r * std::cos(a), y = h + r * std::sin(a);
    if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  cairo_set_source(cr, glint);
  cairo_fill(cr);
  cairo_pattern_destroy(glint);
  data.AddImage(id, file, c, label);
}

}  // namespace

void MakeInterfaceArt(DataSet& data) {
  Button(data);
  Frame(data);
  SliderTrack(data);
  SliderKnob(data);
  ToggleBox(data);
  CheckMark(data);
  LevelButtons(data);
  Sparkle(data, 1000, 16, "Data/Effects/sparkle_small.png", "small sparkle");
  Sparkle(data, 1002, 32, "Data/Effects/sparkle_large.png", "large sparkle");
}

}  // namespace demo
