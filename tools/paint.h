// Drawing helpers of the demo data generator: pictures and strips on cairo image surfaces,
// colours, outlined shapes and text in the DejaVu faces. Every picture of the demo data set is
// drawn with these, so the art keeps one style: soft colours under clean darker outlines.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace demo {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// 0xRRGGBB.
Rgb Hex(uint32_t rgb);
// Mixes a toward b by t (0 gives a, 1 gives b).
Rgb Mix(Rgb a, Rgb b, double t);
// Darker (f < 1) or lighter (f > 1) by scaling toward black or white.
Rgb Shade(Rgb c, double f);

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// A cairo context on a surface of its own, released with it.
class Canvas {
 public:
  // `opaque` pictures have no alpha channel (written as RGB PNG files).
  Canvas(int width, int height, bool opaque = false);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool WritePng(const std::string& path);

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// A strip: `count` cells of cell_w x cell_h in rows of `columns`, cell k at row k / columns,
// column k % columns, cell 0 at the top left.
class Sheet {
 public:
  Sheet(int cell_w, int cell_h, int columns, int count);
  int cell_w() const { return cell_w_; }
  int cell_h() const { return cell_h_; }
  int columns() const { return columns_; }
  int count() const { return count_; }
  Canvas& canvas() { return canvas_; }
  // Saves the context, clips it to cell k and moves the origin to the cell's centre.
  cairo_t* BeginCell(int k);
  void EndCell();

 private:
  int cell_w_, cell_h_, columns_, count_;
  Canvas canvas_;
};

// Paths (they only build the path; fill or stroke afterwards).
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle_deg = 0);

// Fills the current path in `fill` and strokes it in `line` of the given width, keeping the path
// for neither. The stroke is drawn first at twice the width so that it lies outside the fill.
void FillOutlined(cairo_t* cr, Rgb fill, Rgb line, double width);
void FillOutlinedEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb fill, Rgb line,
                         double width, double angle_deg = 0);
// Strokes the current path `thickness` wide in `fill` over an outline of `line`, then clears it.
void StrokeOutlined(cairo_t* cr, double thickness, Rgb fill, Rgb line, double outline);
// The source becomes a vertical gradient from `top` at y0 to `bottom` at y1.
void SetVerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom);
// Outlines the current path in `line` and fills it with a vertical gradient; clears the path.
void FillShaded(cairo_t* cr, Rgb line, double line_width, double y0, double y1, Rgb top, Rgb bottom);
// A round-capped limb from (x0, y0) to (x1, y1): an outline of `line` around a core of `fill`.
void Limb(cairo_t* cr, double x0, double y0, double x1, double y1, double thickness, Rgb fill,
          Rgb line, double outline);
// A limb through a middle point (a bent leg or arm).
void Limb3(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2,
           double thickness, Rgb fill, Rgb line, double outline);

// A shape of round parts (balls and round-capped tubes) filled as one: the outline goes round
// the union only, so a head and its snout or a body and its neck read as one piece.
class Blob {
 public:
  void Ball(double x, double y, double r);
  void Tube(double x0, double y0, double x1, double y1, double r);
  // A tube narrowing from r0 at one end to r1 at the other.
  void Cone(double x0, double y0, double r0, double x1, double y1, double r1);
  void Fill(cairo_t* cr, Rgb fill, Rgb line, double outline) const;
  // Adds the blob's area, grown by `grow`, to the current path (for clipping markings to it).
  void Path(cairo_t* cr, double grow = 0) const;

 private:
  struct Part {
    double x0, y0, r0, x1, y1, r1;
  };
  std::vector<Part> parts_;
};

// Fixed faces for text (DejaVu, from the Debian font files).
enum class Face { Sans, SansBold, SerifBold, CondensedBold, MonoBold };
// Selects the face at a pixel size on the context.
void SetFace(cairo_t* cr, Face face, double size);
// Width of a text in the current face.
double TextWidth(cairo_t* cr, const std::string& text);
// Draws a text centred on x with its baseline at y: filled, optionally with an outline of
// `outline` px drawn under it.
void CentredText(cairo_t* cr, const std::string& text, double x, double y, Rgb fill, Rgb line,
                 double outline);

// A small deterministic generator for scattered details (tufts, flowers, noise in sounds).
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed ? seed : 1u) {}
  uint32_t Next();
  // Uniform in [lo, hi).
  double Range(double lo, double hi);

 private:
  uint32_t state_;
};

// `count` curls of wool, short open arcs of `colour`, scattered over the box x0..x1, y0..y1 with
// radii from r_lo to r_hi (drawn over a fleece, clipped to it by the caller).
void WoolCurls(cairo_t* cr, Rng& rng, int count, double x0, double y0, double x1, double y1, double r_lo,
               double r_hi, Rgb colour, double alpha, double width);

}  // namespace demo
