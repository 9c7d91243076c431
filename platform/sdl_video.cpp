#include "platform/sdl_video.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

// A GL texture of one context.
struct Texture {
  std::weak_ptr<ContextToken> context;
  GLuint name = 0;

  Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture() {
    const std::shared_ptr<ContextToken> token = context.lock();
    if (token && name != 0 && SDL_GL_GetCurrentContext() == token->context)
      glDeleteTextures(1, &name);
  }
};

// One texture that cells are packed into, left to right on shelves from the top. It lives while
// an image has cells in it (and while queued quads use it).
struct AtlasPage : Texture {
  int width = 0, height = 0;
  bool linear = false;
  int pen_x = 0, pen_y = 0, shelf = 0;

  // A place for a w x h block: on the current shelf, or on a new one below it. False when the
  // page has no room for it (and then nothing changes).
  bool Place(int w, int h, int& x, int& y) {
    if (w > width) return false;
    if (pen_x + w <= width && pen_y + h <= height) {
      x = pen_x;
      y = pen_y;
      shelf = std::max(shelf, h);
    } else if (pen_y + shelf + h <= height) {
      x = 0;
      y = pen_y + shelf;
      pen_y = y;
      shelf = h;
    } else {
      return false;
    }
    pen_x = x + w;
    return true;
  }
};

// A picture's place in an atlas page: the page and the rectangle inside its one-pixel frame
// (name 0: nothing to draw).
struct AtlasCell {
  GLuint name = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  std::shared_ptr<AtlasPage> page;
};

// Where each frame of an image lies.
struct ImageTextures {
  using Cell = AtlasCell;
  std::vector<Cell> cells;
};

// Where each glyph of a font lies (name 0: a blank glyph, or no room): in the atlas pages the
// pictures' cells share, as white with its coverage as alpha, so that text and sprites draw from
// the same textures.
struct FontTextures {
  using Cell = AtlasCell;
  Cell cells[256];
};

// Cells share pages of this size (or the largest texture there is, when that is smaller).
constexpr int kPageSize = 2048;

int NextPowerOfTwo(int n) {
  int p = 1;
  while (p < n) p <<= 1;
  return p;
}

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// How a quad meets what is under it.
enum GlBlend { kOpaque, kMix, kAdd };

struct Vertex {
  float x, y, u, v, r, g, b, a;
};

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

// The clip, in drawable pixels as glScissor takes them.
struct SdlVideo::Scissor {
  int x = 0, y = 0, w = -1, h = -1;
  bool operator==(const Scissor&) const = default;
};

// The quads queued for one draw call, and the GL state as it was last set.
struct SdlVideo::Batch {
  // What the queued quads share.
  GLuint texture = 0;  // 0: untextured
  int blend = kOpaque;
  Scissor scissor;
  std::shared_ptr<void> owner;  // keeps the texture alive until it is drawn
  std::vector<Vertex> vertices;

  // The state GL is in.
  GLuint bound = 0;
  bool texturing = false;
  int applied_blend = kOpaque;
  Scissor applied_scissor;

  // The clip of the last viewport seen, and that viewport.
  bool clip_stale = true;
  int viewport[4] = {0, 0, 0, 0};
  Scissor clip;
};

struct SdlVideo::Surface {
  SDL_Window* window = nullptr;
  Uint32 window_id = 0;
  SDL_GLContext context = nullptr;
  std::shared_ptr<ContextToken> token;
  int generation = 0;
  int width = 0, height = 0;  // the canvas
  int drawable_w = 0, drawable_h = 0;
  bool layout_stale = true;  // a window event came: the drawable may have another size now
  CanvasPlacement place;
  bool npot = false;
  int max_texture = 0;
  std::vector<std::weak_ptr<AtlasPage>> pages;
  Batch batch;

  // The texture size for n pixels: n itself, or the next power of two.
  int TextureSize(int n) const { return npot ? n : NextPowerOfTwo(n); }

  void Bind(GLuint name) {
    if (batch.bound != name) {
      glBindTexture(GL_TEXTURE_2D, name);
      batch.bound = name;
    }
  }
};

namespace {

void SetFilter(bool linear) {
  const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

bool WholePixmap(const Pixmap& px) {
  return px.width > 0 && px.height > 0 &&
         px.argb.size() == static_cast<std::size_t>(px.width) * px.height;
}

// The cell with a one-pixel frame that repeats its edge pixels: drawn from inside that frame,
// filtering finds there exactly what clamping at the edge of a texture of its own would give.
std::vector<uint32_t> Framed(const Pixmap& px) {
  const int w = px.width + 2, h = px.height + 2;
  std::vector<uint32_t> out(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const int sy = std::clamp(y - 1, 0, px.height - 1);
    uint32_t* row = &out[static_cast<std::size_t>(y) * w];
    const uint32_t* src = &px.argb[static_cast<std::size_t>(sy) * px.width];
    row[0] = src[0];
    std::memcpy(row + 1, src, sizeof(uint32_t) * px.width);
    row[w - 1] = src[px.width - 1];
  }
  return out;
}

// Writes a block of width x height pixels in its one-pixel frame into its page, whose texture is
// bound, at x, y (0xAARRGGBB words are BGRA in the packed 8_8_8_8_REV layout, on any byte
// order); the cell inside the frame.
AtlasCell UploadCell(const std::shared_ptr<AtlasPage>& page, int x, int y,
                     const std::vector<uint32_t>& framed, int width, int height) {
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width + 2, height + 2, GL_BGRA,
                  GL_UNSIGNED_INT_8_8_8_8_REV, framed.data());
  AtlasCell cell;
  cell.name = page->name;
  cell.page = page;
  cell.u0 = static_cast<float>(x + 1) / page->width;
  cell.v0 = static_cast<float>(y + 1) / page->height;
  cell.u1 = static_cast<float>(x + 1 + width) / page->width;
  cell.v1 = static_cast<float>(y + 1 + height) / page->height;
  return cell;
}

}  // namespace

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

// What is missing when SDL found no driver that shows a window: the X display, by the variable
// that names it (or the Wayland display, when that was named instead).
std::string MissingDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (x && *x) return std::string("no X display: the display '") + x + "' named in DISPLAY could not be opened";
  std::string reason = "no X display: DISPLAY is not set";
  if (wayland && *wayland) reason += std::string(", and the Wayland display '") + wayland + "' could not be opened";
  return reason;
}

}  // namespace

bool SdlVideo::VideoAvailable() {
  if (video_started_) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    unavailable_ = MissingDisplay();
    return false;
  }
  if (!ShowsAWindow(SDL_GetCurrentVideoDriver())) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unavailable_ = MissingDisplay();
    return false;
  }
  video_started_ = true;
  unavailable_.clear();
  return true;
}

// Called as SDL takes in each event: a window event of this display's window marks its layout
// for the next clear of the screen.
int SdlVideo::OnWindowEvent(void* self, SDL_Event* event) {
  auto* video = static_cast<SdlVideo*>(self);
  if (event->type == SDL_WINDOWEVENT && video->display_ &&
      event->window.windowID == video->display_->window_id)
    video->display_->layout_stale = true;
  return 0;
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
  if (!window) {
    unavailable_ = std::string("no window: ") + SDL_GetError();
    return false;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    unavailable_ = std::string("no OpenGL context: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    return false;
  }
  if (SDL_GL_MakeCurrent(window, context) != 0) {
    unavailable_ = std::string("no OpenGL context: ") + SDL_GetError();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    return false;
  }
  unavailable_.clear();
  SDL_GL_SetSwapInterval(0);
  swap_interval_ = 0;

  auto display = std::make_unique<Surface>();
  display->window = window;
  display->window_id = SDL_GetWindowID(window);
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
  SDL_AddEventWatch(&SdlVideo::OnWindowEvent, this);

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0.0, width, height, 0.0, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_SCISSOR_TEST);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  UpdateLayout();
  WarmUp(0);

  // What was prepared for earlier displays is made here too, before the first frame needs it.
  std::erase_if(prepared_images_, [](const std::weak_ptr<Image>& w) { return w.expired(); });
  std::erase_if(prepared_fonts_, [](const std::weak_ptr<Font>& w) { return w.expired(); });
  for (const auto& w : prepared_images_)
    if (const auto image = w.lock()) ImageTexturesFor(*image);
  for (const auto& w : prepared_fonts_)
    if (const auto font = w.lock()) FontTexturesFor(*font);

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
  SDL_DelEventWatch(&SdlVideo::OnWindowEvent, this);
  display_->batch.vertices.clear();
  display_->batch.owner.reset();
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
  FlushBatch();
  last_draw_calls_ = draw_calls_;
  draw_calls_ = 0;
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
// Asking costs a round trip to the window system, so it is asked when the display opens and
// after the window's events only.
void SdlVideo::UpdateLayout() {
  Surface& d = *display_;
  d.layout_stale = false;
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(d.window, &dw, &dh);
  CurrentDrawableSize(dw, dh);
  if (dw <= 0 || dh <= 0) {
    dw = d.width;
    dh = d.height;
  }
  if (dw == d.drawable_w && dh == d.drawable_h) return;
  FlushBatch();  // queued quads were clipped for the old size
  d.drawable_w = dw;
  d.drawable_h = dh;
  d.place = FitCanvas(d.width, d.height, dw, dh);
  d.batch.clip_stale = true;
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

// The clip, blend and colour of the render state for the next primitive. Text passes
// `coverage`: its glyphs keep their anti-aliased edges even when drawn solid.
SdlVideo::Pen SdlVideo::CurrentPen(bool coverage) {
  Surface& d = *display_;
  Batch& b = d.batch;
  const RenderState& s = state_;
  Pen pen;

  // The viewport, cut to the canvas, in drawable pixels (GL counts y from the bottom).
  if (b.clip_stale || s.viewport_x != b.viewport[0] || s.viewport_y != b.viewport[1] ||
      s.viewport_w != b.viewport[2] || s.viewport_h != b.viewport[3]) {
    b.clip_stale = false;
    b.viewport[0] = s.viewport_x;
    b.viewport[1] = s.viewport_y;
    b.viewport[2] = s.viewport_w;
    b.viewport[3] = s.viewport_h;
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
    b.clip = Scissor{x0, d.drawable_h - y1, x1 - x0, y1 - y0};
  }

  pen.a = Clamp01(s.alpha);
  pen.blend = kMix;
  if (s.blend == SOLIDBLEND) {
    // Opaque: alpha and transparency are ignored, the picture covers its whole rectangle.
    pen.blend = coverage ? kMix : kOpaque;
    pen.a = 1.0f;
  } else if (s.blend == LIGHTBLEND) {
    pen.blend = kAdd;
  }
  pen.r = Clamp01(s.red / 255.0f);
  pen.g = Clamp01(s.green / 255.0f);
  pen.b = Clamp01(s.blue / 255.0f);
  return pen;
}

// Sets what differs from the GL state that was set last.
void SdlVideo::Apply(unsigned texture, int blend, const Scissor& scissor) {
  Surface& d = *display_;
  Batch& b = d.batch;
  if (!(b.applied_scissor == scissor)) {
    glScissor(scissor.x, scissor.y, scissor.w, scissor.h);
    b.applied_scissor = scissor;
  }
  if (b.applied_blend != blend) {
    if (blend == kOpaque) {
      glDisable(GL_BLEND);
    } else {
      if (b.applied_blend == kOpaque) glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, blend == kAdd ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    }
    b.applied_blend = blend;
  }
  const bool texturing = texture != 0;
  if (texturing != b.texturing) {
    if (texturing)
      glEnable(GL_TEXTURE_2D);
    else
      glDisable(GL_TEXTURE_2D);
    b.texturing = texturing;
  }
  if (texturing) d.Bind(texture);
}

void SdlVideo::Quad(const std::shared_ptr<void>& owner, unsigned texture, bool coverage, float x0,
                    float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
  Batch& b = display_->batch;
  const Pen pen = CurrentPen(coverage);
  if (!b.vertices.empty() &&
      (b.texture != texture || b.blend != pen.blend || !(b.scissor == b.clip)))
    FlushBatch();
  if (b.vertices.empty()) {
    b.texture = texture;
    b.blend = pen.blend;
    b.scissor = b.clip;
    if (b.owner != owner) b.owner = owner;
  }
  b.vertices.push_back({x0, y0, u0, v0, pen.r, pen.g, pen.b, pen.a});
  b.vertices.push_back({x1, y0, u1, v0, pen.r, pen.g, pen.b, pen.a});
  b.vertices.push_back({x1, y1, u1, v1, pen.r, pen.g, pen.b, pen.a});
  b.vertices.push_back({x0, y1, u0, v1, pen.r, pen.g, pen.b, pen.a});
}

// Draws a quad of no size with the texture in every blend mode: nothing shows, but the GL
// driver (a software one above all) has then made its code for these states, and the first
// frame that really draws with them does not wait for that.
void SdlVideo::WarmUp(unsigned texture) {
  Batch& b = display_->batch;
  const Scissor saved = b.applied_scissor;
  static const Vertex nothing[4] = {};
  glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &nothing[0].x);
  glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &nothing[0].u);
  glColorPointer(4, GL_FLOAT, sizeof(Vertex), &nothing[0].r);
  for (int blend : {kOpaque, kMix, kAdd}) {
    Apply(texture, blend, saved);
    glDrawArrays(GL_QUADS, 0, 4);
  }
}

void SdlVideo::FlushBatch() {
  if (!display_) return;
  Batch& b = display_->batch;
  if (b.vertices.empty()) return;
  Apply(b.texture, b.blend, b.scissor);
  const Vertex* v = b.vertices.data();
  glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &v->x);
  glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &v->u);
  glColorPointer(4, GL_FLOAT, sizeof(Vertex), &v->r);
  glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(b.vertices.size()));
  ++draw_calls_;
  b.vertices.clear();
  b.owner.reset();
}

void SdlVideo::Cls() {
  if (!display_) return;
  Surface& d = *display_;
  d.batch.vertices.clear();  // whatever was queued is cleared away anyway
  d.batch.owner.reset();
  if (d.layout_stale) UpdateLayout();
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
}

std::shared_ptr<void> SdlVideo::PlaceBlock(int w, int h, bool linear, const std::shared_ptr<void>& last,
                                           int& x, int& y) {
  Surface& d = *display_;
  auto page = std::static_pointer_cast<AtlasPage>(last);
  if (page && page->linear == linear && page->Place(w, h, x, y)) return page;
  std::erase_if(d.pages, [](const std::weak_ptr<AtlasPage>& wp) { return wp.expired(); });
  for (const auto& candidate : d.pages) {
    page = candidate.lock();
    if (page && page->linear == linear && page->Place(w, h, x, y)) return page;
  }
  // A new page: a shared one, or one of the block's own size when it is larger.
  const int page_size = std::min(kPageSize, d.max_texture);
  const int tw = std::max(page_size, d.TextureSize(w));
  const int th = std::max(page_size, d.TextureSize(h));
  if (tw > d.max_texture || th > d.max_texture) return nullptr;
  page = std::make_shared<AtlasPage>();
  page->context = d.token;
  page->width = tw;
  page->height = th;
  page->linear = linear;
  glGenTextures(1, &page->name);
  d.Bind(page->name);
  SetFilter(linear);
  const std::vector<uint32_t> clear(static_cast<std::size_t>(tw) * th, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tw, th, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
               clear.data());
  if (tw == page_size && th == page_size) d.pages.push_back(page);
  if (!page->Place(w, h, x, y)) return nullptr;
  WarmUp(page->name);
  return page;
}

const void* SdlVideo::ImageTexturesFor(const Image& image) {
  Surface& d = *display_;
  // Made anew for another display, and for frames that came after the upload.
  if (image.backend_generation == d.generation && image.backend_data &&
      static_cast<const ImageTextures*>(image.backend_data.get())->cells.size() ==
          image.frames.size())
    return image.backend_data.get();

  auto textures = std::make_shared<ImageTextures>();
  const bool linear = (image.flags & FILTEREDIMAGE) != 0;
  std::shared_ptr<AtlasPage> page;  // the one the last cell went to
  for (const Pixmap& px : image.frames) {
    ImageTextures::Cell cell;
    const int w = px.width + 2, h = px.height + 2;
    int x = 0, y = 0;
    bool placed = false;
    if (WholePixmap(px)) {
      page = std::static_pointer_cast<AtlasPage>(PlaceBlock(w, h, linear, page, x, y));
      placed = page != nullptr;
    }
    if (placed) {
      d.Bind(page->name);
      cell = UploadCell(page, x, y, Framed(px), px.width, px.height);
    }
    textures->cells.push_back(std::move(cell));
  }
  image.backend_data = textures;
  image.backend_generation = d.generation;
  return textures.get();
}

void SdlVideo::PrepareImage(const std::shared_ptr<Image>& image) {
  if (!image) return;
  const bool known = std::any_of(prepared_images_.begin(), prepared_images_.end(),
                                 [&](const std::weak_ptr<Image>& w) { return w.lock() == image; });
  if (!known) prepared_images_.push_back(image);
  if (display_) ImageTexturesFor(*image);
}

void SdlVideo::PrepareFont(const std::shared_ptr<Font>& font) {
  if (!font) return;
  const bool known = std::any_of(prepared_fonts_.begin(), prepared_fonts_.end(),
                                 [&](const std::weak_ptr<Font>& w) { return w.lock() == font; });
  if (!known) prepared_fonts_.push_back(font);
  if (display_) FontTexturesFor(*font);
}

void SdlVideo::DrawImage(const Image& image, float x, float y, int frame) {
  if (!display_ || frame < 0 || frame >= image.FrameCount()) return;
  const auto& textures = *static_cast<const ImageTextures*>(ImageTexturesFor(image));
  const ImageTextures::Cell& cell = textures.cells[frame];
  if (cell.name == 0) return;
  const Pixmap& px = image.frames[frame];
  const float sx = state_.scale_x, sy = state_.scale_y;
  const float x0 = x - image.handle_x * sx, x1 = x + (px.width - image.handle_x) * sx;
  const float y0 = y - image.handle_y * sy, y1 = y + (px.height - image.handle_y) * sy;
  Quad(image.backend_data, cell.name, false, x0, y0, x1, y1, cell.u0, cell.v0, cell.u1, cell.v1);
}

void SdlVideo::DrawRect(float x, float y, float w, float h) {
  if (!display_) return;
  const float x1 = x + w * state_.scale_x, y1 = y + h * state_.scale_y;
  static const std::shared_ptr<void> none;
  Quad(none, 0, false, x, y, x1, y1, 0, 0, 0, 0);
}

void SdlVideo::DrawOval(float x, float y, float w, float h) {
  if (!display_) return;
  const float rx = w * state_.scale_x / 2, ry = h * state_.scale_y / 2;
  const float cx = x + rx, cy = y + ry;
  // Enough edges that none is longer than about three pixels.
  const double around = 3.14159265358979 * (std::fabs(rx) + std::fabs(ry));
  const int segments = std::clamp(static_cast<int>(around / 3.0), 12, 256);
  // Drawn at once, as a fan of its own, after what was queued.
  FlushBatch();
  const Pen pen = CurrentPen(false);
  Apply(0, pen.blend, display_->batch.clip);
  glColor4f(pen.r, pen.g, pen.b, pen.a);
  glBegin(GL_TRIANGLE_FAN);
  glVertex2f(cx, cy);
  for (int i = 0; i <= segments; ++i) {
    const double a = 2.0 * 3.14159265358979 * i / segments;
    glVertex2f(cx + rx * static_cast<float>(std::cos(a)),
               cy + ry * static_cast<float>(std::sin(a)));
  }
  glEnd();
  ++draw_calls_;
}

const void* SdlVideo::FontTexturesFor(const Font& font) {
  Surface& d = *display_;
  if (font.backend_generation == d.generation && font.backend_data)
    return font.backend_data.get();

  // Each glyph is framed by a row and a column of nothing, so that filtering never reaches a
  // neighbour in the page. Glyphs are filtered, so they go to the pages of filtered pictures.
  auto textures = std::make_shared<FontTextures>();
  std::shared_ptr<AtlasPage> page;
  std::vector<uint32_t> framed;
  for (int c = 0; c < 256; ++c) {
    const Font::Glyph& g = font.GetGlyph(static_cast<unsigned char>(c));
    if (g.width <= 0 || g.height <= 0 ||
        g.coverage.size() < static_cast<std::size_t>(g.width) * g.height)
      continue;
    const int w = g.width + 2, h = g.height + 2;
    int x = 0, y = 0;
    page = std::static_pointer_cast<AtlasPage>(PlaceBlock(w, h, true, page, x, y));
    if (!page) continue;
    framed.assign(static_cast<std::size_t>(w) * h, 0u);
    for (int row = 0; row < g.height; ++row)
      for (int col = 0; col < g.width; ++col)
        framed[static_cast<std::size_t>(row + 1) * w + col + 1] =
            (static_cast<uint32_t>(g.coverage[static_cast<std::size_t>(row) * g.width + col]) << 24) |
            0x00FFFFFFu;
    d.Bind(page->name);
    textures->cells[c] = UploadCell(page, x, y, framed, g.width, g.height);
  }
  font.backend_data = textures;
  font.backend_generation = d.generation;
  return textures.get();
}

void SdlVideo::DrawText(const std::string& text, float x, float y) {
  Font* font = state_.font;
  if (!display_ || !font || text.empty()) return;
  const auto& textures = *static_cast<const FontTextures*>(FontTexturesFor(*font));
  const float sx = state_.scale_x, sy = state_.scale_y;
  if (sx == 1.0f && sy == 1.0f) {
    // Unscaled text on whole pixels stays as sharp as it was rasterised.
    x = std::floor(x + 0.5f);
    y = std::floor(y + 0.5f);
  }
  float pen = x;
  for (unsigned char c : text) {
    const Font::Glyph& g = font->GetGlyph(c);
    if (g.width > 0 && g.height > 0) {
      const FontTextures::Cell& cell = textures.cells[c];
      const float x0 = pen + g.left * sx, x1 = x0 + g.width * sx;
      const float y0 = y + g.top * sy, y1 = y0 + g.height * sy;
      if (cell.name != 0)
        Quad(font->backend_data, cell.name, true, x0, y0, x1, y1, cell.u0, cell.v0, cell.u1,
             cell.v1);
    }
    pen += g.advance * sx;
  }
}

bool SdlVideo::GrabScreen(int& width, int& height, std::vector<uint32_t>& argb) {
  if (!display_) return false;
  FlushBatch();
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
