// The two pictures the loading screen opens by their fixed paths: the title picture
// "Data/Title1.png" (4000: 800 x 600, solid; the background of the loading and title screens)
// and the notice "Data/Loading.png" (5000, drawn over it). The title keeps its upper sky calm
// for the falling letters and the middle clear for the menu buttons; the game's name stands on
// a signboard in the lower left corner.
#include <cmath>

#include "tools/demo_data.h"

namespace demo {

namespace {

const Rgb kLine = Hex(0x3A2A1A);

void Cloud(cairo_t* cr, double x, double y, double s, double alpha) {
  cairo_new_path(cr);
  const double puffs[][3] = {{-34, 4, 16}, {-16, -8, 22}, {8, -12, 26}, {32, -2, 19}, {48, 8, 12},
                             {0, 8, 20},   {-42, 12, 9}};
  for (const auto& p : puffs) Ellipse(cr, x + p[0] * s, y + p[1] * s, p[2] * s, p[2] * s * 0.85);
  cairo_push_group(cr);
  SetColor(cr, Hex(0xFFFFFF));
  cairo_fill_preserve(cr);
  // A soft blue-grey underside, inside the cloud.
  cairo_save(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  Ellipse(cr, x + 4 * s, y + 18 * s, 56 * s, 9 * s);
  SetColor(cr, Hex(0xD3E4F0));
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
}

// A hill line across the picture: a smooth curve through control heights, filled below.
void Hill(cairo_t* cr, const std::vector<double>& heights, double width, double bottom, Rgb top_c,
          Rgb bottom_c, Rgb rim) {
  const int n = static_cast<int>(heights.size());
  const double step = width / (n - 1);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, heights[0]);
  for (int i = 1; i < n; ++i) {
    const double x0 = (i - 1) * step, x1 = i * step;
    cairo_curve_to(cr, x0 + step / 2, heights[i - 1], x1 - step / 2, heights[i], x1, heights[i]);
  }
  cairo_line_to(cr, width, bottom);
  cairo_line_to(cr, 0, bottom);
  cairo_close_path(cr);
  double top = bottom;
  for (double h : heights) top = std::min(top, h);
  SetVerticalGradient(cr, top, bottom, top_c, bottom_c);
  cairo_fill_preserve(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, heights[0]);
  for (int i = 1; i < n; ++i) {
    const double x0 = (i - 1) * step, x1 = i * step;
    cairo_curve_to(cr, x0 + step / 2, heights[i - 1], x1 - step / 2, heights[i], x1, heights[i]);
  }
  SetColor(cr, rim, 0.8);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void Tree(cairo_t* cr, double x, double ground, double s) {
  Limb(cr, x, ground, x, ground - 22 * s, 6 * s, Hex(0x8A5E3A), Hex(0x4A3220), 1.0);
  cairo_new_path(cr);
  Ellipse(cr, x, ground - 34 * s, 17 * s, 15 * s);
  Ellipse(cr, x - 10 * s, ground - 26 * s, 11 * s, 10 * s);
  Ellipse(cr, x + 11 * s, ground - 27 * s, 12 * s, 10 * s);
  FillOutlined(cr, Hex(0x5E9E42), Hex(0x2F5A22), 1.2);
  cairo_new_path(cr);
  Ellipse(cr, x - 4 * s, ground - 40 * s, 8 * s, 6 * s);
  SetColor(cr, Hex(0x8CC866), 0.8);
  cairo_fill(cr);
}

// A far-off sheep: a white puff with a dark head, `s` its size, facing left or right.
void DistantSheep(cairo_t* cr, double x, double y, double s, double dir) {
  Limb(cr, x - 4 * s, y + 3 * s, x - 4 * s, y + 7 * s, 1.6 * s, Hex(0x4A433E), Hex(0x4A433E), 0);
  Limb(cr, x + 4 * s, y + 3 * s, x + 4 * s, y + 7 * s, 1.6 * s, Hex(0x4A433E), Hex(0x4A433E), 0);
  cairo_new_path(cr);
  Ellipse(cr, x, y, 7 * s, 5 * s);
  Ellipse(cr, x - 4 * s, y - 2 * s, 4 * s, 4 * s);
  Ellipse(cr, x + 3 * s, y - 3 * s, 4 * s, 3.5 * s);
  FillOutlined(cr, Hex(0xFBF9F2), Hex(0x8A8070), 0.8);
  FillOutlinedEllipse(cr, x + dir * 8 * s, y - 2 * s, 2.8 * s, 2.2 * s, Hex(0x4A433E), Hex(0x2A2522),
                      0.6);
}

void Fence(cairo_t* cr, double x0, double x1, double y0, double y1) {
  const int posts = static_cast<int>((x1 - x0) / 34);
  for (int rail = 0; rail < 2; ++rail) {
    const double dy = rail * 11;
    Limb(cr, x0, y0 + 8 + dy, x1, y1 + 8 + dy, 4, Hex(0xC89A64), Hex(0x6A4A2A), 1.0);
  }
  for (int i = 0; i <= posts; ++i) {
    const double t = static_cast<double>(i) / posts;
    const double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
    cairo_new_path(cr);
    RoundedRect(cr, x - 3.5, y, 7, 28, 2);
    FillOutlined(cr, Hex(0xB8885A), Hex(0x6A4A2A), 1.0);
  }
}

void TitlePicture(DataSet& data) {
  const int w = 800, h = 600;
  Canvas c(w, h, true);
  cairo_t* cr = c.cr();
  Rng rng(20240601);

  // Sky.
  SetVerticalGradient(cr, 0, 360, Hex(0x80C2F0), Hex(0xDBF0FA));
  cairo_paint(cr);
  // A warm glow low on the horizon.
  cairo_pattern_t* sun = cairo_pattern_create_radial(610, 300, 10, 610, 300, 260);
  cairo_pattern_add_color_stop_rgba(sun, 0, 1, 0.97, 0.80, 0.75);
  cairo_pattern_add_color_stop_rgba(sun, 1, 1, 0.97, 0.80, 0);
  cairo_set_source(cr, sun);
  cairo_paint(cr);
  cairo_pattern_destroy(sun);
  Cloud(cr, 120, 250, 1.0, 0.75);
  Cloud(cr, 470, 232, 0.8, 0.7);
  Cloud(cr, 720, 268, 0.9, 0.7);
  Cloud(cr, 300, 58, 0.55, 0.35);
  Cloud(cr, 640, 40, 0.5, 0.3);

  // Far hills, a row of trees, the middle hills with the flock, the near meadow.
  Hill(cr, {318, 300, 312, 296, 304, 322, 306, 298, 316}, w, h, Hex(0xB4D69A), Hex(0x9CC77E),
       Hex(0x9CC080));
  for (int i = 0; i < 7; ++i) Tree(cr, 60 + i * 118 + rng.Range(-20, 20), 330 + rng.Range(-6, 4), 0.55);
  Hill(cr, {372, 350, 362, 384, 368, 352, 366}, w, h, Hex(0x9ACB74), Hex(0x7FB85C), Hex(0x6FA44E));
  Tree(cr, 712, 372, 1.1);
  Tree(cr, 90, 376, 0.95);
  Fence(cr, 430, 800, 372, 382);
  const double flock[][3] = {{250, 372, 1}, {292, 380, -1}, {330, 368, 1}, {500, 422, -1}, {548, 430, 1},
                             {180, 388, -1}, {640, 424, 1}};
  for (const auto& f : flock) DistantSheep(cr, f[0], f[1], 0.9, f[2]);
  Hill(cr, {452, 430, 446, 468, 458, 438, 450}, w, h, Hex(0x86C060), Hex(0x5E9E42), Hex(0x5A9440));
  // Grass tufts and flowers in the near meadow.
  for (int i = 0; i < 140; ++i) {
    const double x = rng.Range(0, w), y = rng.Range(470, h);
    const double s = 0.6 + (y - 470) / 130 * 0.8;
    SetColor(cr, Hex(0x3E7A2C), 0.55);
    cairo_set_line_width(cr, 1.4 * s);
    for (int b = -1; b <= 1; ++b) {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + b * 3 * s, y - 7 * s);
      cairo_stroke(cr);
    }
  }
  const Rgb petals[] = {Hex(0xFFFFFF), Hex(0xFFE066), Hex(0xF4A6C0)};
  for (int i = 0; i < 70; ++i) {
    const double x = rng.Range(0, w), y = rng.Range(468, h - 4);
    const double s = 0.7 + (y - 468) / 130;
    FillOutlinedEllipse(cr, x, y, 2.2 * s, 2.2 * s, petals[i % 3], Hex(0x5A7A3A), 0.5);
    FillOutlinedEllipse(cr, x, y, 0.8 * s, 0.8 * s, Hex(0xF2B33A), Hex(0xF2B33A), 0);
  }

  // The signboard with the game's name.
  const double bx = 24, by = 492, bw = 232, bh = 64;
  for (double px : {bx + 28, bx + bw - 28}) {
    cairo_new_path(cr);
    RoundedRect(cr, px - 5, by + 20, 10, h - by - 14, 2);
    FillOutlined(cr, Hex(0x9A6A40), kLine, 1.2);
  }
  cairo_new_path(cr);
  RoundedRect(cr, bx, by, bw, bh, 10);
  FillOutlined(cr, Hex(0xD9A868), kLine, 1.6);
  cairo_new_path(cr);
  RoundedRect(cr, bx + 6, by + 6, bw - 12, bh - 12, 7);
  SetColor(cr, Hex(0xE8BE82));
  cairo_fill(cr);
  SetColor(cr, Hex(0xB8854E), 0.6);
  cairo_set_line_width(cr, 1);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, bx + 12, by + 18 + i * 15);
    cairo_curve_to(cr, bx + 70, by + 14 + i * 15, bx + 130, by + 22 + i * 15, bx + bw - 12, by + 17 + i * 15);
    cairo_stroke(cr);
  }
  SetFace(cr, Face::SerifBold, 31);
  CentredText(cr, "Fleecewold", bx + bw / 2, by + 44, Hex(0x4A2A14), Hex(0xFFF1D0), 1.2);
  for (double nx : {bx + 9, bx + bw - 9}) FillOutlinedEllipse(cr, nx, by + bh / 2, 2.4, 2.4, Hex(0x8A8A8A), kLine, 0.8);
  // A sheep grazing beside the sign.
  DistantSheep(cr, bx + bw + 34, 572, 2.0, -1);

  data.AddFixedImage("Data/Title1.png", c, "4000 title picture (Data\\Title1.png)");
}

// The sheep of the loading notice: a woolly body of overlapping curls, a dark face with ears and
// bright eyes, four legs; about 90 x 70 px around (x, y), facing right.
void NoticeSheep(cairo_t* cr, double x, double y) {
  const Rgb dark = Hex(0x3A332E), dark_line = Hex(0x1E1A17), wool_line = Hex(0x6A6050);
  for (double lx : {-22.0, -9.0, 10.0, 22.0})
    Limb(cr, x + lx, y + 14, x + lx + (lx < 0 ? -1 : 1), y + 34, 6.5, dark, dark_line, 1.2);
  Blob body;
  body.Ball(x, y, 24);
  for (int i = 0; i < 10; ++i) {
    const double a = 2 * M_PI * i / 10;
    body.Ball(x + 30 * std::cos(a), y + 19 * std::sin(a), 11);
  }
  body.Fill(cr, Hex(0xFBF8EE), wool_line, 1.6);
  // Curls over the fleece.
  cairo_save(cr);
  body.Path(cr);
  cairo_clip(cr);
  Rng rng(5000);
  WoolCurls(cr, rng, 22, x - 36, y - 24, x + 36, y + 24, 4, 7, Hex(0xCFC4AA), 0.8, 1.4);
  cairo_restore(cr);
  // The head, ears and eyes.
  FillOutlinedEllipse(cr, x + 36, y - 16, 7, 4, dark, dark_line, 1.2, -25);
  FillOutlinedEllipse(cr, x + 44, y - 8, 12, 14.5, dark, dark_line, 1.4, -15);
  FillOutlinedEllipse(cr, x + 42, y - 21, 9, 5, Hex(0xFBF8EE), wool_line, 1.2);
  for (double ex : {39.0, 50.0}) {
    FillOutlinedEllipse(cr, x + ex, y - 10, 2.6, 2.8, Hex(0xFFFFFF), Hex(0xFFFFFF), 0);
    FillOutlinedEllipse(cr, x + ex + 0.6, y - 9.6, 1.2, 1.4, dark_line, dark_line, 0);
  }
  FillOutlinedEllipse(cr, x + 46, y + 2, 3.5, 2, Hex(0x5A4E46), Hex(0x5A4E46), 0);
}

// 5000: a wooden sign, solid inside its rounded outline, with a meadow along its foot, the sheep
// and the word; only the corners outside the outline are see-through.
void LoadingNotice(DataSet& data) {
  const int w = 360, h = 120;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  RoundedRect(cr, 4, 4, w - 8, h - 8, 18);
  SetColor(cr, Hex(0x5A3B22));
  cairo_set_line_width(cr, 5);
  cairo_stroke_preserve(cr);
  SetColor(cr, Hex(0xFBF3DC));
  cairo_fill(cr);
  // The meadow, inside the inner line.
  cairo_save(cr);
  RoundedRect(cr, 12, 12, w - 24, h - 24, 12);
  cairo_clip(cr);
  SetVerticalGradient(cr, 12, 80, Hex(0xCDEBF7), Hex(0xFBF3DC));
  cairo_paint(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 90);
  cairo_curve_to(cr, 90, 80, 220, 96, w, 86);
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  FillOutlined(cr, Hex(0x8CC466), Hex(0x5A9440), 1.2);
  cairo_restore(cr);
  RoundedRect(cr, 12, 12, w - 24, h - 24, 12);
  SetColor(cr, Hex(0xC08A50));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  NoticeSheep(cr, 58, 56);
  SetFace(cr, Face::SansBold, 36);
  CentredText(cr, "Loading...", 240, 70, Hex(0x4A2A14), Hex(0xFFF6DE), 1.5);
  data.AddFixedImage("Data/Loading.png", c, "5000 loading notice (Data\\Loading.png)");
}

}  // namespace

void MakeScreenArt(DataSet& data) {
  TitlePicture(data);
  LoadingNotice(data);
}

}  // namespace demo
