/*
 * Paints in software into an array of ARGB pixels and logs the draw calls, each with a copy of the
 * state in force. Cls and the Draw methods call Record first and paint only when Painting() allows
 * it. Clip then limits the area to the viewport, PaintQuad pairs screen pixels with source cells,
 * and Blend mixes each colour into screen_. Flip merely marks the frame as presented, so its calls
 * can still be read until the next draw begins a new list.
 */
#include "platform/headless_video.h"

#include <algorithm>
#include <cmath>

#include "platform/font.h"
#include "platform/image.h"

namespace {

std::string ModeText(int width, int height, int depth, bool fullscreen) {
  return std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth) +
         (fullscreen ? " fullscreen" : " window");
}

// The screen pixels whose centres lie inside [a, b) (or [b, a) when mirrored).
void Span(float a, float b, int& from, int& to) {
  // Pixel n has its centre at n + 0.5, so 0.5 to 2.5 gives 0 and 2, meaning pixels 0 and 1. As
  // `to` is excluded, rectangles sharing an edge neither overlap nor leave a gap.
  from = static_cast<int>(std::ceil(std::min(a, b) - 0.5f));
  to = static_cast<int>(std::ceil(std::max(a, b) - 0.5f));
}

}  // namespace

bool HeadlessVideo::OpenDisplay(int width, int height, int depth, bool fullscreen) {
  // Closing comes first, so a failed open leaves no display, even if one was open before.
  CloseDisplay();
  if (open_fails_ || width <= 0 || height <= 0) {
    display_log_.push_back("open failed " + ModeText(width, height, depth, fullscreen));
    return false;
  }
  open_ = true;
  width_ = width;
  height_ = height;
  depth_ = depth;
  fullscreen_ = fullscreen;
  // Counts successful opens only, so data tagged with an earlier generation can be told from
  // current data.
  ++generation_;
  screen_.assign(static_cast<std::size_t>(width) * height, 0xFF000000u);
  display_log_.push_back("open " + ModeText(width, height, depth, fullscreen));
  return true;
}

void HeadlessVideo::CloseDisplay() {
  if (!open_) return;
  open_ = false;
  screen_.clear();
  display_log_.push_back("close");
}

void HeadlessVideo::Flip(int sync) {
  ++flips_;
  last_sync_ = sync;
  frame_presented_ = true;
}

void HeadlessVideo::Reset() {
  CloseDisplay();
  *this = HeadlessVideo();
}

// The reference points into calls_, so the caller must fill in the remaining fields before the
// next Record, which may clear the list.
HeadlessVideo::DrawCall& HeadlessVideo::Record(DrawKind kind, float x, float y, float w, float h) {
  if (frame_presented_) {
    frame_presented_ = false;
    if (!keep_all_calls_) calls_.clear();  // a new frame begins
  }
  DrawCall call;
  call.kind = kind;
  call.x = x;
  call.y = y;
  call.w = w;
  call.h = h;
  call.state = state_;
  calls_.push_back(std::move(call));
  return calls_.back();
}

// Blend does no bounds check and relies on this range. A viewport at -10 that is 50 wide gives 0
// to 40 on a wide enough screen; one wholly outside gives an empty range, and nothing is painted.
void HeadlessVideo::Clip(int& x0, int& y0, int& x1, int& y1) const {
  x0 = std::max(0, state_.viewport_x);
  y0 = std::max(0, state_.viewport_y);
  x1 = std::min(width_, state_.viewport_x + state_.viewport_w);
  y1 = std::min(height_, state_.viewport_y + state_.viewport_h);
}

// Colours run from 0 to 255 and `a` from 0 to 1. For 100 drawn over 200 at alpha 0.5, light
// blending gives 250 and the ordinary mix 150; solid gives 100, as it ignores alpha.
void HeadlessVideo::Blend(int x, int y, float r, float g, float b, float a, bool solid) {
  uint32_t& dst = screen_[static_cast<std::size_t>(y) * width_ + x];
  const float src[3] = {r, g, b};
  float out[3];
  for (int i = 0; i < 3; ++i) {
    const float d = static_cast<float>(dst >> (16 - 8 * i) & 0xFF);
    float v;
    if (solid) {
      v = src[i];
    } else if (state_.blend == LIGHTBLEND) {
      v = d + src[i] * a;
    } else {
      v = src[i] * a + d * (1.0f - a);
    }
    // Without the clamp a light sum such as 300 would spill into the neighbouring channel when
    // packed.
    out[i] = std::clamp(v, 0.0f, 255.0f);
  }
  dst = 0xFF000000u | static_cast<uint32_t>(std::lround(out[0])) << 16 |
        static_cast<uint32_t>(std::lround(out[1])) << 8 | static_cast<uint32_t>(std::lround(out[2]));
}

namespace {

// Calls paint(px, py, u, v) for every screen pixel inside the clip whose centre falls on the
// source rectangle of cols x rows cells placed with its corner at (ox, oy) and scaled by
// (sx, sy); (u, v) is the source cell under the pixel's centre.
template <class Paint>
void PaintQuad(int clip_x0, int clip_y0, int clip_x1, int clip_y1, float ox, float oy, float sx,
               float sy, int cols, int rows, Paint paint) {
  // A zero scale would divide by zero below.
  if (sx == 0.0f || sy == 0.0f || cols <= 0 || rows <= 0) return;
  int x0, x1, y0, y1;
  Span(ox, ox + cols * sx, x0, x1);
  Span(oy, oy + rows * sy, y0, y1);
  x0 = std::max(x0, clip_x0);
  y0 = std::max(y0, clip_y0);
  x1 = std::min(x1, clip_x1);
  y1 = std::min(y1, clip_y1);
  for (int py = y0; py < y1; ++py) {
    const int v = std::clamp(static_cast<int>(std::floor((py + 0.5f - oy) / sy)), 0, rows - 1);
    for (int px = x0; px < x1; ++px) {
      // Maps the pixel's centre back to a cell. With ox 10, sx 2 and 3 columns, pixel 13 gives 3.5
      // / 2 = 1.75, cell 1. With sx -2 the quad covers pixels 4 to 9, and pixel 9 gives cell 0, so
      // the picture is mirrored. The clamp catches rounding at the edges.
      const int u = std::clamp(static_cast<int>(std::floor((px + 0.5f - ox) / sx)), 0, cols - 1);
      paint(px, py, u, v);
    }
  }
}

}  // namespace

void HeadlessVideo::Cls() {
  Record(DRAW_CLS, 0, 0, static_cast<float>(width_), static_cast<float>(height_));
  // Clears the whole screen, whatever the viewport.
  if (Painting()) std::fill(screen_.begin(), screen_.end(), 0xFF000000u);
}

void HeadlessVideo::DrawImage(const Image& image, float x, float y, int frame) {
  DrawCall& call = Record(DRAW_IMAGE, x, y, static_cast<float>(image.width),
                          static_cast<float>(image.height));
  call.image = &image;
  call.frame = frame;
  // A frame out of range is still recorded but paints nothing.
  if (!Painting() || frame < 0 || frame >= image.FrameCount()) return;
  const Pixmap& pixels = image.frames[frame];
  const float sx = state_.scale_x, sy = state_.scale_y;
  const bool solid = state_.blend == SOLIDBLEND;
  int cx0, cy0, cx1, cy1;
  Clip(cx0, cy0, cx1, cy1);
  // The handle is scaled too, so that its point stays on x: handle 8 at scale 2 and x 100 puts the
  // left edge at 84.
  PaintQuad(cx0, cy0, cx1, cy1, x - image.handle_x * sx, y - image.handle_y * sy, sx, sy,
            pixels.width, pixels.height, [&](int px, int py, int u, int v) {
              const uint32_t p = pixels.At(u, v);
              const float a = static_cast<float>(p >> 24) / 255.0f * state_.alpha;
              Blend(px, py, static_cast<float>(p >> 16 & 0xFF) * state_.red / 255.0f,
                    static_cast<float>(p >> 8 & 0xFF) * state_.green / 255.0f,
                    static_cast<float>(p & 0xFF) * state_.blue / 255.0f, a, solid);
            });
}

void HeadlessVideo::DrawRect(float x, float y, float w, float h) {
  Record(DRAW_RECT, x, y, w, h);
  if (!Painting()) return;
  int cx0, cy0, cx1, cy1;
  Clip(cx0, cy0, cx1, cy1);
  // A single source cell is stretched over the scaled size; a negative size extends to the left or
  // upwards from the corner.
  PaintQuad(cx0, cy0, cx1, cy1, x, y, w * state_.scale_x, h * state_.scale_y, 1, 1,
            [&](int px, int py, int, int) {
              Blend(px, py, state_.red, state_.green, state_.blue, state_.alpha,
                    state_.blend == SOLIDBLEND);
            });
}

void HeadlessVideo::DrawOval(float x, float y, float w, float h) {
  Record(DRAW_OVAL, x, y, w, h);
  if (!Painting()) return;
  const float sw = w * state_.scale_x, sh = h * state_.scale_y;
  const float ex = x + sw / 2, ey = y + sh / 2, rx = std::fabs(sw / 2), ry = std::fabs(sh / 2);
  int cx0, cy0, cx1, cy1;
  Clip(cx0, cy0, cx1, cy1);
  PaintQuad(cx0, cy0, cx1, cy1, x, y, sw, sh, 1, 1, [&](int px, int py, int, int) {
    // The radii cannot be zero here, because PaintQuad returns before painting when a side is
    // zero.
    const float dx = (px + 0.5f - ex) / rx, dy = (py + 0.5f - ey) / ry;
    if (dx * dx + dy * dy <= 1.0f)
      Blend(px, py, state_.red, state_.green, state_.blue, state_.alpha,
            state_.blend == SOLIDBLEND);
  });
}

void HeadlessVideo::DrawText(const std::string& text, float x, float y) {
  DrawCall& call = Record(DRAW_TEXT, x, y, static_cast<float>(TextWidth(text)),
                          static_cast<float>(TextHeight(text)));
  call.text = text;
  const Font* font = state_.font;
  if (!Painting() || !font) return;
  const float sx = state_.scale_x, sy = state_.scale_y;
  int cx0, cy0, cx1, cy1;
  Clip(cx0, cy0, cx1, cy1);
  int pen = 0;
  for (unsigned char c : text) {
    const Font::Glyph& g = font->GetGlyph(c);
    // Glyph coverage is its alpha, in every blend mode.
    PaintQuad(cx0, cy0, cx1, cy1, x + (pen + g.left) * sx, y + g.top * sy, sx, sy, g.width,
              g.height, [&](int px, int py, int u, int v) {
                const float cover = g.coverage[static_cast<std::size_t>(v) * g.width + u] / 255.0f;
                if (cover > 0.0f)
                  Blend(px, py, state_.red, state_.green, state_.blue, cover * state_.alpha,
                        false);
              });
    // The pen counts unscaled pixels and is scaled only when a glyph is placed: after an advance
    // of 7 at scale 1.5, the next pen position is 10.5 from x.
    pen += g.advance;
  }
}

// On false the outputs stay untouched; otherwise argb receives a copy, row by row from the top.
bool HeadlessVideo::GrabScreen(int& width, int& height, std::vector<uint32_t>& argb) {
  if (!Painting()) return false;
  width = width_;
  height = height_;
  argb = screen_;
  return true;
}
