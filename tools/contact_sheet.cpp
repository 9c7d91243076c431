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

// Draws image `id` the way the play field draws a character: its black silhouette at alpha 0.7
// squashed to 30 % and `shadow` cell heights lower (none when 0), then the sprite, mirrored on
// request. `shadow_scale_x` widens the silhouette (the hunting eagle's is drawn twice as wide).
void DrawSprite(cairo_t* cr, const std::vector<Loaded>& items, int id, double x, double y, bool mirror,
                double shadow, bool sprite = true, double shadow_scale_x = 1, double shadow_scale_y = 0.3) {
  for (const Loaded& it : items) {
    const Picture& p = *it.picture;
    const int count = p.cell_w > 0 ? p.number : 1;
    if (p.id == 0 || id < p.id || id >= p.id + count) continue;
    const int w = p.cell_w > 0 ? p.cell_w : it.w, h = p.cell_w > 0 ? p.cell_h : it.h;
    const int cols = it.w / w, k = id - p.id;
    cairo_surface_t* cell = cairo_surface_create_for_rectangle(it.surface, (k % cols) * w, (k / cols) * h, w, h);
    if (shadow > 0) {
      cairo_save(cr);
      cairo_translate(cr, x, y + h * shadow);
      cairo_scale(cr, (mirror ? -1 : 1) * shadow_scale_x, shadow_scale_y);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
      cairo_mask_surface(cr, cell, -w / 2.0, -h / 2.0);
      cairo_restore(cr);
    }
    if (sprite) {
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_scale(cr, mirror ? -1 : 1, 1);
      cairo_set_source_surface(cr, cell, -w / 2.0, -h / 2.0);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    cairo_surface_destroy(cell);
    return;
  }
}

// A mock play field with the characters drawn as the game draws them, to judge their sizes,
// their shadows and their looks together.
void DrawFieldPreview(cairo_t* cr, const std::vector<Loaded>& items, double ox, double oy) {
  cairo_save(cr);
  cairo_translate(cr, ox, oy);
  cairo_rectangle(cr, 0, 0, 800, 412);
  SetVerticalGradient(cr, 0, 412, Hex(0x8CC261), Hex(0x6BA84D));
  cairo_fill(cr);
  cairo_translate(cr, 0, -188);  // screen coordinates: the field starts at y 188
  struct Put {
    int id;
    double x, y;
    bool mirror;
    double shadow;
  };
  const Put puts[] = {
      {100, 200, 300, false, 0.38}, {502, 290, 350, true, 0.38},  {800, 250, 420, false, 0.38},
      {105, 380, 280, false, 0.38}, {121, 140, 380, false, 0.38}, {190, 330, 470, false, 0.38},
      {325, 450, 400, false, 0.38}, {301, 540, 330, true, 0.38},  {324, 120, 260, false, 0.38},
      {204, 640, 300, false, 0.38}, {208, 660, 470, true, 0.38},  {205, 740, 380, false, 0.38},
      {704, 80, 500, false, 0.3},   {726, 730, 540, true, 0.3},   {709, 400, 540, false, 0.3},
  };
  for (const Put& p : puts) DrawSprite(cr, items, p.id, p.x, p.y, p.mirror, p.shadow);
  // The hunting eagle is only its wide shadow; a rising one carries a sheep 40 px below.
  DrawSprite(cr, items, 402, 560, 560, false, 1e-9, false, 2.0, 1.0);
  DrawSprite(cr, items, 156, 240, 258, false, 0);
  DrawSprite(cr, items, 408, 240, 218, false, 0);
  // A wolf carrying a sheep 29 px ahead of it and 15 px below.
  DrawSprite(cr, items, 203, 560, 440, false, 0.38);
  DrawSprite(cr, items, 157, 589, 455, false, 0);
  cairo_restore(cr);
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
    const int w = std::max(it.w, static_cast<int>(it.picture->label.size()) * 7 + 4);
    if (x > kGap && x + w > kPageWidth - kGap) {
      x = kGap;
      y += row_h + kGap;
      row_h = 0;
    }
    places.push_back({x, y + kLabel});
    x += std::max(it.w, static_cast<int>(it.picture->label.size()) * 7 + 4) + kGap;
    row_h = std::max(row_h, it.h + kLabel);
  }
  const int field_y = y + row_h + kGap + kLabel;
  const int height = field_y + 412 + kGap;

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
  SetColor(cr, Hex(0x1E2A14));
  cairo_move_to(cr, kGap, field_y - 5);
  cairo_show_text(cr, "play field preview (characters with their ground shadows)");
  DrawFieldPreview(cr, items, kGap, field_y);
  for (Loaded& it : items) cairo_surface_destroy(it.surface);
  return page.WritePng(path);
}

}  // namespace demo
