// The contact sheet: every picture of the data set on one meadow-green page, labelled, with the
// cells of strips outlined and each cell's opaque bounding box marked, for checking the art.
#include <algorithm>
#include <memory>

#include "tools/demo_data.h"

namespace demo {

namespace {

constexpr int kPageWidth = 1700;
constexpr int kGap = 14;
constexpr int kLabel = 18;

struct Loaded {
  const Picture* picture;
  cairo_surface_t* surface;
  int w, h;
};

// Marks the bounding box of the pixels with any alpha in one cell.
void MarkOpaqueBox(cairo_t* cr, cairo_surface_t* s, int cx, int cy, int cw, int ch, double ox,
                   double oy) {
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) return;
  int x0 = cw, y0 = ch, x1 = -1, y1 = -1;
  for (int y = 0; y < ch; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + (cy + y) * stride);
    for (int x = 0; x < cw; ++x) {
      if ((row[cx + x] >> 24) == 0) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return;
  cairo_rectangle(cr, ox + cx + x0 + 0.5, oy + cy + y0 + 0.5, x1 - x0, y1 - y0);
  cairo_set_source_rgba(cr, 0.9, 0.1, 0.1, 0.55);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

}  // namespace

bool WriteContactSheet(const DataSet& data, const std::string& path) {
  std::vector<Loaded> items;
  for (const Picture& p : data.pictures()) {
    const std::string full = data.out_dir() + "/" + p.path;
    cairo_surface_t* s = cairo_image_surface_create_from_png(full.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(s);
      return false;
    }
    items.push_back({&p, s, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)});
  }
  // Flow layout: left to right, a new row when the page is full.
  struct Place {
    int x, y;
  };
  std::vector<Place> places;
  int x = kGap, y = kGap, row_h = 0;
  for (const Loaded& it : items) {
    if (x > kGap && x + it.w > kPageWidth - kGap) {
      x = kGap;
      y += row_h + kGap;
      row_h = 0;
    }
    places.push_back({x, y + kLabel});
    x += std::max(it.w, 120) + kGap;
    row_h = std::max(row_h, it.h + kLabel);
  }
  const int height = y + row_h + kGap;

  Canvas page(kPageWidth, height, true);
  cairo_t* cr = page.cr();
  SetColor(cr, Hex(0x86B664));
  cairo_paint(cr);
  SetFace(cr, Face::SansBold, 12);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Loaded& it = items[i];
    const Place& at = places[i];
    SetColor(cr, Hex(0x1E2A14));
    cairo_move_to(cr, at.x, at.y - 5);
    cairo_show_text(cr, it.picture->label.c_str());
    cairo_set_source_surface(cr, it.surface, at.x, at.y);
    cairo_paint(cr);
    const Picture& p = *it.picture;
    if (p.cell_w > 0) {
      const int cols = it.w / p.cell_w;
      for (int k = 0; k < p.number; ++k) {
        const int cx = (k % cols) * p.cell_w, cy = (k / cols) * p.cell_h;
        cairo_rectangle(cr, at.x + cx + 0.5, at.y + cy + 0.5, p.cell_w - 1, p.cell_h - 1);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        MarkOpaqueBox(cr, it.surface, cx, cy, p.cell_w, p.cell_h, at.x, at.y);
      }
    } else {
      cairo_rectangle(cr, at.x + 0.5, at.y + 0.5, it.w - 1, it.h - 1);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
  }
  for (Loaded& it : items) cairo_surface_destroy(it.surface);
  return page.WritePng(path);
}

}  // namespace demo
