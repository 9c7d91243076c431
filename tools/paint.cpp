/*
 * Draws vector shapes, outlined text and shaded bodies through cairo onto an image that can be
 * saved as a PNG, or onto a grid of clipped cells on one image. The helpers share the cairo
 * context they are given: shape functions append to its current path, and the fill and stroke
 * functions then colour and consume that path. Outlines are laid down first and partly covered by
 * the fill. Text needs a face set on the context beforehand, and random detail comes from a
 * repeatable generator that the caller passes in.
 */
#include "tools/paint.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tools/demo_data.h"

namespace demo {

Rgb Hex(uint32_t rgb) {
  return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0};
}

Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Shade(Rgb c, double f) {
  if (f <= 1.0) return {c.r * f, c.g * f, c.b * f};
  return Mix(c, {1, 1, 1}, std::min(1.0, f - 1.0));
}

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// The context is created from surface_, so the class must declare surface_ before cr_.
Canvas::Canvas(int width, int height, bool opaque)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width,
                                          height)),
      cr_(cairo_create(surface_)) {
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

bool Canvas::WritePng(const std::string& path) {
  cairo_surface_flush(surface_);
  return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// The row count rounds up, so 10 cells in 4 columns get (10 + 3) / 4 = 3 rows.
Sheet::Sheet(int cell_w, int cell_h, int columns, int count)
    : cell_w_(cell_w),
      cell_h_(cell_h),
      columns_(columns),
      count_(count),
      canvas_(cell_w * columns, cell_h * ((count + columns - 1) / columns)) {}

// Moves the origin to the middle of cell k, counted row by row: with 4 columns of 64 by 64 cells,
// cell 6 starts at (128, 64) and its origin is (160, 96). Each call needs its EndCell, because
// clips only ever shrink and shifts add up until the saved state is restored.
cairo_t* Sheet::BeginCell(int k) {
  cairo_t* cr = canvas_.cr();
  const double x = (k % columns_) * cell_w_, y = (k / columns_) * cell_h_;
  cairo_save(cr);
  cairo_rectangle(cr, x, y, cell_w_, cell_h_);
  cairo_clip(cr);
  cairo_translate(cr, x + cell_w_ / 2.0, y + cell_h_ / 2.0);
  return cr;
}

void Sheet::EndCell() { cairo_restore(canvas_.cr()); }

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius above half the shorter side would make the corner arcs overlap.
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle_deg) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle_deg * M_PI / 180);
  // A zero radius would make the matrix singular and put the context into an error state.
  cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // The path outlives the restore but the scale does not, so a later stroke keeps an even width
  // around the ellipse.
  cairo_restore(cr);
}

void FillOutlined(cairo_t* cr, Rgb fill, Rgb line, double width) {
  if (width > 0) {
    SetColor(cr, line);
    // A stroke is centred on the path and the fill hides its inner half, so doubling the width
    // leaves the full width visible outside.
    cairo_set_line_width(cr, 2 * width);
    cairo_stroke_preserve(cr);
  }
  SetColor(cr, fill);
  cairo_fill(cr);
}

void FillOutlinedEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb fill, Rgb line,
                         double width, double angle_deg) {
  Ellipse(cr, cx, cy, rx, ry, angle_deg);
  FillOutlined(cr, fill, line, width);
}

// For open paths: a thickness of 10 with an outline of 2 strokes 14 wide, then 10 on top, leaving
// 2 on each side.
void StrokeOutlined(cairo_t* cr, double thickness, Rgb fill, Rgb line, double outline) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (outline > 0) {
    SetColor(cr, line);
    cairo_set_line_width(cr, thickness + 2 * outline);
    cairo_stroke_preserve(cr);
  }
  SetColor(cr, fill);
  cairo_set_line_width(cr, thickness);
  cairo_stroke(cr);
}

void SetVerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  // The context holds its own reference to the pattern, so only the local one is dropped here.
  cairo_pattern_destroy(g);
}

// Unlike FillOutlined, the line width is not doubled, so only half of it shows outside the fill.
void FillShaded(cairo_t* cr, Rgb line, double line_width, double y0, double y1, Rgb top, Rgb bottom) {
  SetColor(cr, line);
  cairo_set_line_width(cr, line_width);
  cairo_stroke_preserve(cr);
  SetVerticalGradient(cr, y0, y1, top, bottom);
  cairo_fill(cr);
}

void Limb(cairo_t* cr, double x0, double y0, double x1, double y1, double thickness, Rgb fill,
          Rgb line, double outline) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  StrokeOutlined(cr, thickness, fill, line, outline);
}

void Limb3(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2,
           double thickness, Rgb fill, Rgb line, double outline) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  StrokeOutlined(cr, thickness, fill, line, outline);
}

void Blob::Ball(double x, double y, double r) { parts_.push_back({x, y, r, x, y, r}); }

void Blob::Tube(double x0, double y0, double x1, double y1, double r) {
  parts_.push_back({x0, y0, r, x1, y1, r});
}

void Blob::Cone(double x0, double y0, double r0, double x1, double y1, double r1) {
  parts_.push_back({x0, y0, r0, x1, y1, r1});
}

// Outlines the parts as one body: all of them are first filled larger in the line colour, then at
// true size on top, so no line shows where parts overlap.
void Blob::Fill(cairo_t* cr, Rgb fill, Rgb line, double outline) const {
  if (outline > 0) {
    cairo_new_path(cr);
    Path(cr, outline);
    SetColor(cr, line);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  Path(cr);
  SetColor(cr, fill);
  cairo_fill(cr);
}

void Blob::Path(cairo_t* cr, double grow) const {
  // Every part is two circles and the hull between them, all wound the same way so that the
  // parts add up under the nonzero fill rule.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  for (const Part& p : parts_) {
    const double r0 = p.r0 + grow, r1 = p.r1 + grow;
    cairo_new_sub_path(cr);
    cairo_arc(cr, p.x0, p.y0, r0, 0, 2 * M_PI);
    const double dx = p.x1 - p.x0, dy = p.y1 - p.y0, d = std::hypot(dx, dy);
    // One circle lies inside the other, as with radii 10 and 4 at distance 5, so no outer tangents
    // exist and acos would leave its range. A ball also ends here, with its single circle already
    // drawn.
    if (d <= std::fabs(r0 - r1) + 1e-6) {
      if (d > 0 || r1 > r0) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, p.x1, p.y1, r1, 0, 2 * M_PI);
      }
      continue;
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, p.x1, p.y1, r1, 0, 2 * M_PI);
    // The outer tangents touch both circles at the same angle, alpha to either side of the axis.
    // Equal radii give 90 degrees; radii 5 and 2 at distance 6 give acos(0.5), 60 degrees.
    const double theta = std::atan2(dy, dx), alpha = std::acos((r0 - r1) / d);
    const double a1 = theta + alpha, a2 = theta - alpha;
    cairo_new_sub_path(cr);
    // Starting at a2 winds the hull in the direction of the arcs; the reverse order would cancel
    // their winding and leave holes.
    cairo_move_to(cr, p.x0 + r0 * std::cos(a2), p.y0 + r0 * std::sin(a2));
    cairo_line_to(cr, p.x1 + r1 * std::cos(a2), p.y1 + r1 * std::sin(a2));
    cairo_line_to(cr, p.x1 + r1 * std::cos(a1), p.y1 + r1 * std::sin(a1));
    cairo_line_to(cr, p.x0 + r0 * std::cos(a1), p.y0 + r0 * std::sin(a1));
    cairo_close_path(cr);
  }
}

namespace {

// The library starts on the first call and is shared by every face loaded afterwards.
FT_Library FreeType() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
      std::fprintf(stderr, "make_demo_data: FreeType cannot start\n");
      std::exit(1);
    }
    return lib;
  }();
  return library;
}

cairo_font_face_t* LoadFace(const char* file) {
  // The two parts are joined without a separator, so the directory must end with a slash.
  const std::string path = std::string(kDejaVuDir) + file;
  FT_Face ft = nullptr;
  if (FT_New_Face(FreeType(), path.c_str(), 0, &ft) != 0) {
    std::fprintf(stderr, "make_demo_data: cannot read the font '%s'\n", path.c_str());
    std::exit(1);
  }
  // The face lives for the whole run, as does cairo's face made from it.
  return cairo_ft_font_face_create_for_ft_face(ft, 0);
}

}  // namespace

// Loads each face on first use and keeps it for later calls. The order of the file names must
// match the values of Face, which index both arrays.
void SetFace(cairo_t* cr, Face face, double size) {
  static cairo_font_face_t* faces[5] = {};
  static const char* const files[5] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif-Bold.ttf",
                                       "DejaVuSansCondensed-Bold.ttf", "DejaVuSansMono-Bold.ttf"};
  const int i = static_cast<int>(face);
  if (!faces[i]) faces[i] = LoadFace(files[i]);
  cairo_set_font_face(cr, faces[i]);
  cairo_set_font_size(cr, size);
  cairo_font_options_t* options = cairo_font_options_create();
  // Without hinting, glyph shapes and advances are not snapped to whole pixels, so text scales
  // evenly with its size.
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

// Measures the advance rather than the inked width, so trailing spaces count.
double TextWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e.x_advance;
}

// x is the middle of the text and y its baseline: text 40 wide at x 100 starts at 80.
void CentredText(cairo_t* cr, const std::string& text, double x, double y, Rgb fill, Rgb line,
                 double outline) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - TextWidth(cr, text) / 2, y);
  cairo_text_path(cr, text.c_str());
  FillOutlined(cr, fill, line, outline);
}

// Each curl takes three random numbers, so changing the count also changes whatever is drawn later
// from the same generator.
void WoolCurls(cairo_t* cr, Rng& rng, int count, double x0, double y0, double x1, double y1, double r_lo,
               double r_hi, Rgb colour, double alpha, double width) {
  for (int i = 0; i < count; ++i) {
    const double cx = rng.Range(x0, x1), cy = rng.Range(y0, y1);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, rng.Range(r_lo, r_hi), 0.3, 2.6);
    SetColor(cr, colour, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  }
}

// The state must not be 0, since every step maps 0 to itself and the sequence would never leave
// it.
uint32_t Rng::Next() {
  // xorshift32: small, fast and the same on every machine.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// Dividing by 2 to the power 32 keeps the fraction below 1: from -1 to 1, a draw of 2147483648
// gives 0.
double Rng::Range(double lo, double hi) { return lo + (hi - lo) * (Next() / 4294967296.0); }

}  // namespace demo
