#include "platform/sdl_video.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/font.h"
#include "platform/image.h"
#include "platform/sdl_drawable.h"
#include "platform/sdl_system.h"
#include "platform/system.h"

namespace {

// Generations are counted over every SdlVideo, so that textures of one display are never
// taken for those of another.
int last_generation = 0;

// Lives exactly as long as one GL context; textures hold it weakly and delete themselves only
// while their context is alive and current.
struct ContextToken {
  SDL_GLContext context = nullptr;
};

struct TextureOwner {
  std::weak_ptr<ContextToken> context;
  std::vector<GLuint> names;

  TextureOwner() = default;
  TextureOwner(const TextureOwner&) = delete;
  TextureOwner& operator=(const TextureOwner&) = delete;
  ~TextureOwner() {
    const std::shared_ptr<ContextToken> token = context.lock();
    if (token && !names.empty() && SDL_GL_GetCurrentContext() == token->context)
      glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
  }
};

// One texture per frame; u and v are the frame's extent in its texture (below 1 when the
// texture had to be padded to a power of two).
struct ImageTextures : TextureOwner {
  std::vector<float> u, v;
};

// All 256 glyphs of a font in one alpha texture.
struct FontTextures : TextureOwner {
  struct Cell {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  };
  Cell cells[256];
};

int NextPowerOfTwo(int n) {
  int p = 1;
  while (p < n) p <<= 1;
  return p;
}

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

}  // namespace

CanvasPlacement FitCanvas(int canvas_w, int canvas_h, int drawable_w, int drawable_h) {
  CanvasPlacement p;
  p.canvas_w = canvas_w;
  p.canvas_h = canvas_h;
  if (canvas_w <= 0 || canvas_h <= 0 || drawable_w <= 0 || drawable_h <= 0 ||
      (drawable_w == canvas_w && drawable_h == canvas_h)) {
    p.width = canvas_w;
    p.height = canvas_h;
    return p;
  }
  // Integer cross products decide the limiting side exactly.
  if (static_cast<int64_t>(drawable_w) * canvas_h <= static_cast<int64_t>(drawable_h) * canvas_w) {
    p.width = drawable_w;
    p.height = std::max(1, static_cast<int>((static_cast<int64_t>(canvas_h) * drawable_w +
                                             canvas_w / 2) / canvas_w));
  } else {
    p.height = drawable_h;
    p.width = std::max(1, static_cast<int>((static_cast<int64_t>(canvas_w) * drawable_h +
                                            canvas_h / 2) / canvas_h));
  }
  p.x = (drawable_w - p.width) / 2;
  p.y = (drawable_h - p.height) / 2;
  return p;
}

void CanvasPlacement::ToCanvas(int px, int py, int& cx, int& cy) const {
  cx = px;
  cy = py;
  if (width <= 0 || height <= 0) return;
  cx = static_cast<int>(std::floor((px + 0.5 - x) * canvas_w / width));
  cy = static_cast<int>(std::floor((py + 0.5 - y) * canvas_h / height));
}

void CanvasPlacement::FromCanvas(int cx, int cy, int& px, int& py) const {
  px = cx;
  py = cy;
  if (canvas_w <= 0 || canvas_h <= 0) return;
  px = x + static_cast<int>(std::floor((cx + 0.5) * width / canvas_w));
  py = y + static_cast<int>(std::floor((cy + 0.5) * height / canvas_h));
}

struct SdlVideo::Surface {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::shared_ptr<ContextToken> token;
  int generation = 0;
  int width = 0, height = 0;  // the canvas
  int drawable_w = 0, drawable_h = 0;
  CanvasPlacement place;
  bool npot = false;
  int max_texture = 0;

  // The texture size for n pixels: n itself, or the next power of two.
  int TextureSize(int n) const { return npot ? n : NextPowerOfTwo(n); }
};

SdlVideo::SdlVideo(const System* system) : system_(system) {}

SdlVideo::~SdlVideo() {
  CloseDisplay();
  if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

namespace {

// SDL's drivers that show nothing anywhere: a start without a display would run unseen for ever.
constexpr const char* kInvisibleDrivers[] = {"offscreen", "dummy", "evdev"};

// Whether the driver was named in SDL's driver choice (SDL_VIDEODRIVER, a comma-separated list).
bool AskedForByName(const char* driver) {
  const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (!hint) return false;
  const std::string list = hint;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    if (SDL_strcasecmp(list.substr(start, end - start).c_str(), driver) == 0) return true;
    start = end + 1;
  }
  return false;
}

bool ShowsAWindow(const char* driver) {
  if (!driver) return false;
  for (const char* invisible : kInvisibleDrivers)
    if (SDL_strcasecmp(driver, invisible) == 0) return AskedForByName(driver);
  return true;
}

}  // namespace

bool SdlVideo::VideoAvailable() {
  if (video_started_) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  if (!ShowsAWindow(SDL_GetCurrentVideoDriver())) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  video_started_ = true;
  return true;
}

bool SdlVideo::OpenDisplay(int width, int height, int /*depth*/, bool fullscreen) {
  CloseDisplay();
  if (width <= 0 || height <= 0 || !VideoAvailable()) return false;

  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

  const std::string title = Latin1ToUtf8(system_ ? system_->WindowTitle() : std::string());
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window) return false;
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    SDL_DestroyWindow(window);
    return false;
  }
  if (SDL_GL_MakeCurrent(window, context) != 0) {
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    return false;
  }
  SDL_GL_SetSwapInterval(0);
  swap_interval_ = 0;

  auto display = std::make_unique<Surface>();
  display->window = window;
  display->context = context;
  display->token = std::make_shared<ContextToken>();
  display->token->context = context;
  display->width = width;
  display->height = height;
  display->generation = ++last_generation;

  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  display->npot = (version && version[0] >= '2' && version[0] <= '9') ||
                  (extensions && std::strstr(extensions, "GL_ARB_texture_non_power_of_two"));
  GLint max_texture = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture);
  display->max_texture = max_texture > 0 ? max_texture : 1024;
  display_ = std::move(display);

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glDisable(GL_ALPHA_TEST);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0.0, width, height, 0.0, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_SCISSOR_TEST);
  UpdateLayout();

  // Both buffers start black.
  for (int i = 0; i < 2; ++i) {
    Cls();
    SDL_GL_SwapWindow(window);
  }
  SDL_ShowCursor(pointer_shown_ ? SDL_ENABLE : SDL_DISABLE);
  return true;
}

void SdlVideo::CloseDisplay() {
  if (!display_) return;
  display_->token.reset();  // textures of this context are gone with it
  SDL_GL_MakeCurrent(display_->window, nullptr);
  SDL_GL_DeleteContext(display_->context);
  SDL_DestroyWindow(display_->window);
  display_.reset();
}

bool SdlVideo::DisplayOpen() const { return display_ != nullptr; }

int SdlVideo::Generation() const { return display_ ? display_->generation : 0; }

std::string SdlVideo::WindowCaption() const {
  return display_ ? SDL_GetWindowTitle(display_->window) : std::string();
}

void SdlVideo::Flip(int sync) {
  if (!display_) return;
  const int interval = sync != 0 ? 1 : 0;
  if (interval != swap_interval_) {
    SDL_GL_SetSwapInterval(interval);
    swap_interval_ = interval;
  }
  SDL_GL_SwapWindow(display_->window);
}

void SdlVideo::ShowPointer(bool show) {
  pointer_shown_ = show;
  if (video_started_) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

// Follows the drawable's size (a full-screen window may still be changing to the desktop's).
void SdlVideo::UpdateLayout() {
  Surface& d = *display_;
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(d.window, &dw, &dh);
  CurrentDrawableSize(dw, dh);
  if (dw <= 0 || dh <= 0) {
    dw = d.width;
    dh = d.height;
  }
  if (dw == d.drawable_w && dh == d.drawable_h) return;
  d.drawable_w = dw;
  d.drawable_h = dh;
  d.place = FitCanvas(d.width, d.height, dw, dh);
  glViewport(d.place.x, dh - d.place.y - d.place.height, d.place.width, d.place.height);
}

CanvasPlacement SdlVideo::Placement() const {
  return display_ ? display_->place : CanvasPlacement();
}

// Without high-DPI scaling SDL's window coordinates are drawable pixels.
void SdlVideo::WindowToCanvas(int wx, int wy, int& cx, int& cy) const {
  if (display_) {
    display_->place.ToCanvas(wx, wy, cx, cy);
  } else {
    cx = wx;
    cy = wy;
  }
}

void SdlVideo::CanvasToWindow(int cx, int cy, int& wx, int& wy) const {
  if (display_) {
    display_->place.FromCanvas(cx, cy, wx, wy);
  } else {
    wx = cx;
    wy = cy;
  }
}

// Sets clip, blending and colour from the render state for the next primitive. Text passes
// `coverage`: its glyphs keep their anti-aliased edges even when drawn solid.
void SdlVideo::Prepare(bool textured, bool coverage) {
  const Surface& d = *display_;
  const RenderState& s = state_;

  // The viewport, cut to the canvas, in drawable pixels (GL counts y from the bottom).
  const int left = std::clamp(s.viewport_x, 0, d.width);
  const int top = std::clamp(s.viewport_y, 0, d.height);
  const int right = std::clamp(s.viewport_x + std::max(0, s.viewport_w), left, d.width);
  const int bottom = std::clamp(s.viewport_y + std::max(0, s.viewport_h), top, d.height);
  const CanvasPlacement& p = d.place;
  const double sx = static_cast<double>(p.width) / d.width;
  const double sy = static_cast<double>(p.height) / d.height;
  const int x0 = p.x + static_cast<int>(std::lround(left * sx));
  const int x1 = p.x + static_cast<int>(std::lround(right * sx));
  const int y0 = p.y + static_cast<int>(std::lround(top * sy));
  const int y1 = p.y + static_cast<int>(std::lround(bottom * sy));
  glScissor(x0, d.drawable_h - y1, x1 - x0, y1 - y0);

  float alpha = Clamp01(s.alpha);
  switch (s.blend) {
    case SOLIDBLEND:
      // Opaque: alpha and transparency are ignored, the picture covers its whole rectangle.
      if (coverage) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      } else {
        glDisable(GL_BLEND);
      }
      alpha = 1.0f;
      break;
    case LIGHTBLEND:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      break;
    default:  // ALPHABLEND
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      break;
  }
  glColor4f(Clamp01(s.red / 255.0f), Clamp01(s.green / 255.0f), Clamp01(s.blue / 255.0f), alpha);
  if (textured)
    glEnable(GL_TEXTURE_2D);
  else
    glDisable(GL_TEXTURE_2D);
}

void SdlVideo::Cls() {
  if (!display_) return;
  UpdateLayout();
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
}

namespace {

void SetFilter(bool linear) {
  const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

void SdlVideo::DrawImage(const Image& image, float x, float y, int frame) {
  if (!display_ || frame < 0 || frame >= image.FrameCount()) return;
  const Surface& d = *display_;

  // Made anew for another display, and for frames that came after the upload.
  if (image.backend_generation != d.generation || !image.backend_data ||
      static_cast<const ImageTextures*>(image.backend_data.get())->names.size() !=
          image.frames.size()) {
    auto textures = std::make_shared<ImageTextures>();
    textures->context = d.token;
    const bool linear = (image.flags & FILTEREDIMAGE) != 0;
    for (const Pixmap& px : image.frames) {
      GLuint name = 0;
      float u = 0, v = 0;
      const int tw = d.TextureSize(px.width), th = d.TextureSize(px.height);
      const bool whole = px.width > 0 && px.height > 0 &&
                         px.argb.size() == static_cast<std::size_t>(px.width) * px.height;
      if (whole && tw <= d.max_texture && th <= d.max_texture) {
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        SetFilter(linear);
        // 0xAARRGGBB words are BGRA in the packed 8_8_8_8_REV layout, on any byte order.
        if (tw == px.width && th == px.height) {
          glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tw, th, 0, GL_BGRA,
                       GL_UNSIGNED_INT_8_8_8_8_REV, px.argb.data());
        } else {
          const std::vector<uint32_t> clear(static_cast<std::size_t>(tw) * th, 0);
          glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tw, th, 0, GL_BGRA,
                       GL_UNSIGNED_INT_8_8_8_8_REV, clear.data());
          glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, px.width, px.height, GL_BGRA,
                          GL_UNSIGNED_INT_8_8_8_8_REV, px.argb.data());
        }
        u = static_cast<float>(px.width) / tw;
        v = static_cast<float>(px.height) / th;
      }
      textures->names.push_back(name);
      textures->u.push_back(u);
      textures->v.push_back(v);
    }
    image.backend_data = textures;
    image.backend_generation = d.generation;
  }

  const auto& textures = *static_cast<const ImageTextures*>(image.backend_data.get());
  const GLuint name = textures.names[frame];
  if (name == 0) return;
  const Pixmap& px = image.frames[frame];
  const float sx = state_.scale_x, sy = state_.scale_y;
  const float x0 = x - image.handle_x * sx, x1 = x + (px.width - image.handle_x) * sx;
  const float y0 = y - image.handle_y * sy, y1 = y + (px.height - image.handle_y) * sy;
  const float u = textures.u[frame], v = textures.v[frame];

  Prepare(true, false);
  glBindTexture(GL_TEXTURE_2D, name);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2f(x0, y0);
  glTexCoord2f(u, 0);
  glVertex2f(x1, y0);
  glTexCoord2f(u, v);
  glVertex2f(x1, y1);
  glTexCoord2f(0, v);
  glVertex2f(x0, y1);
  glEnd();
}

void SdlVideo::DrawRect(float x, float y, float w, float h) {
  if (!display_) return;
  const float x1 = x + w * state_.scale_x, y1 = y + h * state_.scale_y;
  Prepare(false, false);
  glBegin(GL_QUADS);
  glVertex2f(x, y);
  glVertex2f(x1, y);
  glVertex2f(x1, y1);
  glVertex2f(x, y1);
  glEnd();
}

void SdlVideo::DrawOval(float x, float y, float w, float h) {
  if (!display_) return;
  const float rx = w * state_.scale_x / 2, ry = h * state_.scale_y / 2;
  const float cx = x + rx, cy = y + ry;
  // Enough edges that none is longer than about three pixels.
  const double around = 3.14159265358979 * (std::fabs(rx) + std::fabs(ry));
  const int segments = std::clamp(static_cast<int>(around / 3.0), 12, 256);
  Prepare(false, false);
  glBegin(GL_TRIANGLE_FAN);
  glVertex2f(cx, cy);
  for (int i = 0; i <= segments; ++i) {
    const double a = 2.0 * 3.14159265358979 * i / segments;
    glVertex2f(cx + rx * static_cast<float>(std::cos(a)),
               cy + ry * static_cast<float>(std::sin(a)));
  }
  glEnd();
}

void SdlVideo::DrawText(const std::string& text, float x, float y) {
  Font* font = state_.font;
  if (!display_ || !font || text.empty()) return;
  const Surface& d = *display_;

  if (font->backend_generation != d.generation || !font->backend_data) {
    // Shelf packing of the 256 glyphs, with a gap so that filtering never reaches a neighbour.
    const int gap = 2;
    int atlas_w = 512;
    for (int c = 0; c < 256; ++c)
      atlas_w = std::max(atlas_w, font->GetGlyph(static_cast<unsigned char>(c)).width + 2 * gap);
    atlas_w = NextPowerOfTwo(atlas_w);
    int px[256], py[256];
    int pen_x = gap, pen_y = gap, shelf = 0;
    for (int c = 0; c < 256; ++c) {
      const Font::Glyph& g = font->GetGlyph(static_cast<unsigned char>(c));
      if (pen_x + g.width + gap > atlas_w) {
        pen_x = gap;
        pen_y += shelf + gap;
        shelf = 0;
      }
      px[c] = pen_x;
      py[c] = pen_y;
      pen_x += g.width + gap;
      shelf = std::max(shelf, g.height);
    }
    const int atlas_h = d.TextureSize(std::max(1, pen_y + shelf + gap));
    if (!d.npot) atlas_w = NextPowerOfTwo(atlas_w);

    auto textures = std::make_shared<FontTextures>();
    textures->context = d.token;
    if (atlas_w <= d.max_texture && atlas_h <= d.max_texture) {
      std::vector<uint8_t> pixels(static_cast<std::size_t>(atlas_w) * atlas_h, 0);
      for (int c = 0; c < 256; ++c) {
        const Font::Glyph& g = font->GetGlyph(static_cast<unsigned char>(c));
        if (g.coverage.size() < static_cast<std::size_t>(g.width) * g.height) continue;
        for (int row = 0; row < g.height; ++row)
          std::memcpy(&pixels[static_cast<std::size_t>(py[c] + row) * atlas_w + px[c]],
                      &g.coverage[static_cast<std::size_t>(row) * g.width], g.width);
        FontTextures::Cell& cell = textures->cells[c];
        cell.u0 = static_cast<float>(px[c]) / atlas_w;
        cell.v0 = static_cast<float>(py[c]) / atlas_h;
        cell.u1 = static_cast<float>(px[c] + g.width) / atlas_w;
        cell.v1 = static_cast<float>(py[c] + g.height) / atlas_h;
      }
      GLuint name = 0;
      glGenTextures(1, &name);
      glBindTexture(GL_TEXTURE_2D, name);
      SetFilter(true);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, atlas_w, atlas_h, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                   pixels.data());
      textures->names.push_back(name);
    }
    font->backend_data = textures;
    font->backend_generation = d.generation;
  }

  const auto& textures = *static_cast<const FontTextures*>(font->backend_data.get());
  if (textures.names.empty()) return;
  const float sx = state_.scale_x, sy = state_.scale_y;
  if (sx == 1.0f && sy == 1.0f) {
    // Unscaled text on whole pixels stays as sharp as it was rasterised.
    x = std::floor(x + 0.5f);
    y = std::floor(y + 0.5f);
  }
  Prepare(true, true);
  glBindTexture(GL_TEXTURE_2D, textures.names[0]);
  glBegin(GL_QUADS);
  float pen = x;
  for (unsigned char c : text) {
    const Font::Glyph& g = font->GetGlyph(c);
    if (g.width > 0 && g.height > 0) {
      const FontTextures::Cell& cell = textures.cells[c];
      const float x0 = pen + g.left * sx, x1 = x0 + g.width * sx;
      const float y0 = y + g.top * sy, y1 = y0 + g.height * sy;
      glTexCoord2f(cell.u0, cell.v0);
      glVertex2f(x0, y0);
      glTexCoord2f(cell.u1, cell.v0);
      glVertex2f(x1, y0);
      glTexCoord2f(cell.u1, cell.v1);
      glVertex2f(x1, y1);
      glTexCoord2f(cell.u0, cell.v1);
      glVertex2f(x0, y1);
    }
    pen += g.advance * sx;
  }
  glEnd();
}

bool SdlVideo::GrabScreen(int& width, int& height, std::vector<uint32_t>& argb) {
  if (!display_) return false;
  const Surface& d = *display_;
  const CanvasPlacement& p = d.place;
  std::vector<uint32_t> raw(static_cast<std::size_t>(p.width) * p.height);
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
  glReadBuffer(GL_BACK);
  glReadPixels(p.x, d.drawable_h - p.y - p.height, p.width, p.height, GL_BGRA,
               GL_UNSIGNED_INT_8_8_8_8_REV, raw.data());
  if (glGetError() != GL_NO_ERROR) return false;
  width = d.width;
  height = d.height;
  argb.assign(static_cast<std::size_t>(width) * height, 0);
  // GL rows run from the bottom; a scaled canvas is sampled back at its own size, each canvas
  // pixel from the drawable pixel under its centre.
  for (int y = 0; y < height; ++y) {
    const int ry =
        p.height - 1 - static_cast<int>((2 * static_cast<int64_t>(y) + 1) * p.height / (2 * height));
    for (int x = 0; x < width; ++x) {
      const int rx = static_cast<int>((2 * static_cast<int64_t>(x) + 1) * p.width / (2 * width));
      argb[static_cast<std::size_t>(y) * width + x] =
          raw[static_cast<std::size_t>(ry) * p.width + rx] | 0xFF000000u;
    }
  }
  return true;
}
