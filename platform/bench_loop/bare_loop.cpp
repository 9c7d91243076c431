// The one file of the benchmark that speaks GL itself: the bare loop is the measure the game's
// own drawing is held against, so it must not go through the game's platform layer.
#include "platform/bench_loop/bare_loop.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/font.h"
#include "platform/video.h"

namespace bench {

namespace {

constexpr int kAtlasSize = 2048;

struct Rect {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// Shelf packing into a square atlas, each picture with a one-pixel copy of its edge so that
// filtering never reaches a neighbour.
struct Packer {
  // The pen marks the top left corner of the next free slot, border included, and shelf is the
  // height of the tallest slot in the current row. Pictures are placed in the order given and
  // never moved.
  int size;
  std::vector<uint32_t> pixels;
  int pen_x = 0, pen_y = 0, shelf = 0;
  // Once set it is never cleared. Place still returns a rectangle for a picture that did not fit,
  // and Take reads this flag to reject the whole atlas.
  bool full = false;
  explicit Packer(int atlas_size)
      : size(atlas_size), pixels(static_cast<std::size_t>(atlas_size) * atlas_size, 0) {}
  Rect Place(const Pixmap& p) {
    // The 2 is the border on both sides. In a 2048 atlas a picture 100 wide still fits with pen_x
    // at 1946 (1946 + 102 = 2048); at 1947 it opens a new shelf.
    if (pen_x + p.width + 2 > size) {
      pen_x = 0;
      pen_y += shelf;
      shelf = 0;
    }
    if (p.width + 2 > size || pen_y + p.height + 2 > size) full = true;
    const int left = pen_x + 1, top = pen_y + 1;
    for (int y = -1; y <= p.height; ++y)
      for (int x = -1; x <= p.width; ++x) {
        // Positions outside the picture are clamped to its nearest edge pixel: with a width of 4,
        // x = -1 reads column 0 and x = 4 reads column 3.
        const int sx = x < 0 ? 0 : (x >= p.width ? p.width - 1 : x);
        const int sy = y < 0 ? 0 : (y >= p.height ? p.height - 1 : y);
        // Pixels past the right or bottom edge are dropped, so a picture that does not fit never
        // writes beyond the vector.
        if (top + y < size && left + x < size)
          pixels[static_cast<std::size_t>(top + y) * size + left + x] = p.At(sx, sy);
      }
    pen_x += p.width + 2;
    shelf = std::max(shelf, p.height + 2);
    const float n = static_cast<float>(size);
    // The rectangle leaves the border out: a 30 by 20 picture placed first in a 2048 atlas gets u
    // from 1/2048 to 31/2048 and v from 1/2048 to 21/2048.
    return Rect{left / n, top / n, (left + p.width) / n, (top + p.height) / n};
  }
};

// Makes the texture in whichever context is current and leaves it bound. Start relies on that
// binding for its scene frames; Take has to undo it.
GLuint MakeAtlas(const Packer& packer) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // GL's default minifying filter wants mipmaps, and a texture without them would count as
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // BGRA with the reversed 8888 type reads each pixel as one 32-bit word with alpha in the top
  // byte, whatever the machine's byte order.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, packer.size, packer.size, 0, GL_BGRA,
               GL_UNSIGNED_INT_8_8_8_8_REV, packer.pixels.data());
  return name;
}

constexpr int kRecordedAtlasSize = 4096;

// One element of the interleaved client array. ClearAndPoint gives GL the addresses of x, u and r
// with this struct's size as stride, so the layout and those calls must change together.
struct Vertex {
  float x, y, u, v, r, g, b, a;
};

}  // namespace

struct BareLoop::State {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  GLuint atlas = 0;
  // The sheets by first id / 10 (every first id is a multiple of 10 below 1000).
  struct SheetCells {
    int width = 0, height = 0;
    std::vector<Rect> cells;
  };
  SheetCells sheets[100];
  // Indexed by byte value. A glyph without pixels keeps the zero rectangle, and Frame skips it by
  // the same size test as Start.
  Rect glyphs[256];
  // Borrowed: the font given to Start must outlive the scene frames that draw text.
  const Font* font = nullptr;
  // Refilled by each frame. GL reads it through raw pointers, so nothing may be added between
  // ClearAndPoint and the last draw call.
  std::vector<Vertex> vertices;
  struct Run {
    int blend;
    int first, count;
    int clip_x = 0, clip_y = 0, clip_w = 0, clip_h = 0;
    // Points into the caller's RecordedFrame and is followed only during the Frame call that set
    // it.
    const RecordedQuad* oval = nullptr;  // a fan of its own
  };
  // Stays 0 until a Take succeeds, which tells Take and the destructor whether there is a texture
  // to delete.
  GLuint recorded_atlas = 0;
  std::vector<Rect> recorded_rects;
  // One white texel: modulated with it, a vertex colour stays as it is, so untextured shapes need
  // no texture switch.
  Rect white;
  std::vector<Run> runs;

  // Adds the four corners and lengthens the last run if the blend mode is the same. Quads in the
  // order alpha, alpha, add, alpha give three runs of 8, 4 and 4 vertices. They are not sorted by
  // mode, since blending depends on the order of drawing.
  void Quad(int blend, float x0, float y0, float x1, float y1, const Rect& t, float r, float g,
            float b, float a) {
    const int first = static_cast<int>(vertices.size());
    vertices.push_back({x0, y0, t.u0, t.v0, r, g, b, a});
    vertices.push_back({x1, y0, t.u1, t.v0, r, g, b, a});
    vertices.push_back({x1, y1, t.u1, t.v1, r, g, b, a});
    vertices.push_back({x0, y1, t.u0, t.v1, r, g, b, a});
    if (runs.empty() || runs.back().blend != blend) runs.push_back({blend, first, 0});
    runs.back().count += 4;
  }
  // Clears the screen and points GL at the frame's vertices.
  void ClearAndPoint() const {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // With no vertices there is no element to take addresses from; a frame that is empty or holds
    // only ovals is still cleared.
    if (vertices.empty()) return;
    const Vertex* v = vertices.data();
    glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &v->x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &v->u);
    glColorPointer(4, GL_FLOAT, sizeof(Vertex), &v->r);
  }
  // A cell centred on its middle at (x, y), scaled about it.
  void Cell(int blend, int id, int cell, float x, float y, float sx, float sy, float r, float g,
            float b, float a) {
    const SheetCells& sheet = sheets[id / 10];
    const float hx = sheet.width / 2.0f, hy = sheet.height / 2.0f;
    // A factor of -1 swaps the left and right edges and so mirrors the cell: at x = 100 with a
    // width of 64, x0 becomes 132 and x1 becomes 68.
    Quad(blend, x - hx * sx, y - hy * sy, x + (sheet.width - hx) * sx,
         y + (sheet.height - hy) * sy, sheet.cells[cell], r, g, b, a);
  }
};

BareLoop::BareLoop() : state_(std::make_unique<State>()) {}

BareLoop::~BareLoop() {
  if (!state_->context) return;
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  SDL_GLContext previous = SDL_GL_GetCurrentContext();
  // Its textures go with its context; they are deleted first when it can be made current
  // (never in another context, where the same names are the game's textures).
  if (SDL_GL_MakeCurrent(window ? window : state_->window, state_->context) == 0) {
    glDeleteTextures(1, &state_->atlas);
    if (state_->recorded_atlas) glDeleteTextures(1, &state_->recorded_atlas);
  }
  // The previous pair is put back before the deletion, so the caller goes on with the context it
  // had.
  SDL_GL_MakeCurrent(window, previous);
  SDL_GL_DeleteContext(state_->context);
}

bool BareLoop::Start(const Font& font, const std::vector<BareSheet>& sheets) {
  State& s = *state_;
  s.window = SDL_GL_GetCurrentWindow();
  SDL_GLContext previous = SDL_GL_GetCurrentContext();
  if (!s.window || !previous) return false;
  s.context = SDL_GL_CreateContext(s.window);
  if (!s.context) return false;
  SDL_GL_MakeCurrent(s.window, s.context);
  // Interval 0 makes swaps immediate; with vertical sync a frame's time would include waiting for
  // the display.
  SDL_GL_SetSwapInterval(0);
  s.font = &font;

  Packer packer(kAtlasSize);
  for (const BareSheet& sheet : sheets) {
    // Id 230 goes to slot 23. Two sheets whose ids share a slot would append to one cell list and
    // overwrite each other's size, so each needs a decade of its own.
    State::SheetCells& placed = s.sheets[sheet.id / 10];
    for (const Pixmap& p : sheet.cells) placed.cells.push_back(packer.Place(p));
    placed.width = sheet.cell_w;
    placed.height = sheet.cell_h;
  }
  for (int c = 0; c < 256; ++c) {
    const Font::Glyph& g = font.GetGlyph(static_cast<unsigned char>(c));
    // An empty picture has no edge pixel for Place to copy.
    if (g.width <= 0 || g.height <= 0) continue;
    Pixmap p;
    p.width = g.width;
    p.height = g.height;
    // Coverage becomes alpha over white, so the vertex colour alone decides the text colour: a
    // cover of 0x80 gives 0x80FFFFFF.
    for (uint8_t cover : g.coverage) p.argb.push_back(static_cast<uint32_t>(cover) << 24 | 0xFFFFFFu);
    s.glyphs[c] = packer.Place(p);
  }

  glDisable(GL_DEPTH_TEST);
  // Mirrored cells have their corners wound the other way round, so culling would drop one of the
  // two kinds.
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Texel times vertex colour: this turns a cell into a black shadow and tints the white glyphs.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Coordinates run from (0, 0) at the top left to (800, 600), with y growing downward.
  glOrtho(0.0, 800, 600, 0.0, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  s.atlas = MakeAtlas(packer);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  // The state set above belongs to the bare loop's context and waits there for the turns.
  SDL_GL_MakeCurrent(s.window, previous);
  return true;
}

// The game may have opened its display again since Start (the level screen does), on a new
// window: the turn follows the window that is current now, so that the bare loop draws and
// presents where the game does. A turn that cannot make its context current would leave the
// bare frames in the game's context, unpresented, and their times would mean nothing.
BareLoop::Turn::Turn(BareLoop& loop)
    : loop_(loop), previous_window_(SDL_GL_GetCurrentWindow()), previous_(SDL_GL_GetCurrentContext()) {
  if (previous_window_) loop_.state_->window = static_cast<SDL_Window*>(previous_window_);
  if (SDL_GL_MakeCurrent(loop_.state_->window, loop_.state_->context) != 0) {
    std::fprintf(stderr, "the bare loop cannot draw on the window: %s\n", SDL_GetError());
    std::abort();
  }
}

BareLoop::Turn::~Turn() {
  SDL_GL_MakeCurrent(static_cast<SDL_Window*>(previous_window_), previous_);
}

// Collects all quads first, from back to front, then draws them run by run. It binds no texture
// and enables no blending itself, but relies on what Start set and the recorded Frame puts back.
void BareLoop::Frame(const Scene& scene, int frame) {
  State& s = *state_;
  s.vertices.clear();
  s.runs.clear();
  // These modes are for scene frames only; recorded frames keep the SOLIDBLEND family of values in
  // the same Run field.
  enum { kAlpha, kAdd };
  for (const CharacterDraw& c : scene.characters) {
    const int cell = CellOf(c.phase, c.cells, frame);
    const float mx = c.mirror ? -1.0f : 1.0f;
    const float h = static_cast<float>(s.sheets[c.first_id / 10].height);
    // The shadow is the same cell in black, squashed to 0.3 of its height and drawn before the
    // character. For a cell 100 high it spans y + 23 to y + 53, or y + 15 to y + 45 with
    // low_shadow.
    const float drop = h * (c.low_shadow ? 0.3f : 0.38f);
    s.Cell(kAlpha, c.first_id, cell, static_cast<float>(c.x), static_cast<float>(c.y) + drop, mx,
           0.3f, 0, 0, 0, 0.7f);
    s.Cell(kAlpha, c.first_id, cell, static_cast<float>(c.x), static_cast<float>(c.y), mx, 1.0f, 1,
           1, 1, 1);
  }
  for (const SimpleDraw& e : scene.eagles)
    s.Cell(kAlpha, e.first_id, CellOf(e.phase, e.cells, frame), static_cast<float>(e.x),
           static_cast<float>(e.y), e.scale_x, e.scale_y, 1, 1, 1, 1);
  for (const SimpleDraw& p : scene.sparkles)
    s.Cell(kAdd, p.first_id, CellOf(p.phase, p.cells, frame), static_cast<float>(p.x),
           static_cast<float>(p.y), p.scale_x, p.scale_y, 1, 1, 1, kSparkleAlpha);
  for (const TextDraw& t : scene.texts) {
    float pen = static_cast<float>(t.x);
    const float y = static_cast<float>(t.y);
    // The unsigned type matters: a plain char above 127 could be negative and index outside the
    // glyph table.
    for (unsigned char c : t.text) {
      const Font::Glyph& g = s.font->GetGlyph(c);
      if (g.width > 0 && g.height > 0)
        s.Quad(kAlpha, pen + g.left, y + g.top, pen + g.left + g.width, y + g.top + g.height,
               s.glyphs[c], kTextR / 255.0f, kTextG / 255.0f, kTextB / 255.0f, 1.0f);
      // Glyphs without pixels advance the pen too, so blanks keep their width.
      pen += g.advance;
    }
  }

  s.ClearAndPoint();
  for (const State::Run& run : s.runs) {
    glBlendFunc(GL_SRC_ALPHA, run.blend == kAdd ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_QUADS, run.first, run.count);
  }
  SDL_GL_SwapWindow(s.window);
}

bool BareLoop::Take(const RecordedFrame& recorded) {
  State& s = *state_;
  Packer packer(kRecordedAtlasSize);
  Pixmap white;
  white.width = white.height = 1;
  white.argb.assign(1, 0xFFFFFFFFu);
  s.white = packer.Place(white);
  // One rectangle per picture in the same order, since a quad names its picture by index.
  s.recorded_rects.clear();
  for (const Pixmap& p : recorded.pictures) s.recorded_rects.push_back(packer.Place(p));
  // After a false return the rectangles no longer belong to the texture, so a Take must succeed
  // before a recorded frame is drawn.
  if (packer.full) return false;
  if (s.recorded_atlas) glDeleteTextures(1, &s.recorded_atlas);
  s.recorded_atlas = MakeAtlas(packer);
  // MakeAtlas left the new texture bound, and scene frames expect theirs.
  glBindTexture(GL_TEXTURE_2D, s.atlas);
  return true;
}

// Works like the scene Frame, but the clip rectangle is part of what makes a run. The same
// recorded frame must have gone through Take first, as its picture numbers index recorded_rects.
void BareLoop::Frame(const RecordedFrame& recorded, bool present) {
  State& s = *state_;
  s.vertices.clear();
  s.runs.clear();
  for (const RecordedQuad& q : recorded.quads) {
    const bool same_clip = !s.runs.empty() && s.runs.back().clip_x == q.clip_x &&
                           s.runs.back().clip_y == q.clip_y && s.runs.back().clip_w == q.clip_w &&
                           s.runs.back().clip_h == q.clip_h;
    // An oval adds no vertices to the array; its run only keeps its place in the drawing order.
    if (q.oval) {
      s.runs.push_back({q.blend, 0, 0, q.clip_x, q.clip_y, q.clip_w, q.clip_h, &q});
      continue;
    }
    // An oval's run draws nothing but its fan, so quads after it need a new run even if clip and
    // mode agree.
    if (s.runs.empty() || !same_clip || s.runs.back().oval || s.runs.back().blend != q.blend)
      s.runs.push_back({q.blend, static_cast<int>(s.vertices.size()), 0, q.clip_x, q.clip_y,
                        q.clip_w, q.clip_h, nullptr});
    const Rect& t = q.picture >= 0 ? s.recorded_rects[q.picture] : s.white;
    // A solid draw covers its whole rectangle.
    const float a = q.blend == SOLIDBLEND ? 1.0f : q.a;
    s.vertices.push_back({q.x0, q.y0, t.u0, t.v0, q.r, q.g, q.b, a});
    s.vertices.push_back({q.x1, q.y0, t.u1, t.v0, q.r, q.g, q.b, a});
    s.vertices.push_back({q.x1, q.y1, t.u1, t.v1, q.r, q.g, q.b, a});
    s.vertices.push_back({q.x0, q.y1, t.u0, t.v1, q.r, q.g, q.b, a});
    s.runs.back().count += 4;
  }

  glBindTexture(GL_TEXTURE_2D, s.recorded_atlas);
  glEnable(GL_SCISSOR_TEST);
  // glClear obeys the scissor box, so without this the last clip of the previous recorded frame
  // would limit the clearing.
  glScissor(0, 0, 800, 600);
  s.ClearAndPoint();
  for (const State::Run& run : s.runs) {
    // GL measures the box from the bottom: clip_y 100 with clip_h 200 gives 600 - 100 - 200 = 300.
    // A negative size would be a GL error and leave the earlier box in force; 0 draws nothing.
    glScissor(run.clip_x, 600 - run.clip_y - run.clip_h, std::max(0, run.clip_w),
              std::max(0, run.clip_h));
    if (run.blend == SOLIDBLEND) {
      glDisable(GL_BLEND);
    } else {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, run.blend == LIGHTBLEND ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    }
    if (run.oval) {
      // Sampled from the white pixel, a fan of edges about three pixels long.
      const RecordedQuad& q = *run.oval;
      const float rx = (q.x1 - q.x0) / 2, ry = (q.y1 - q.y0) / 2;
      const float cx = q.x0 + rx, cy = q.y0 + ry;
      // Pi times the sum of the half axes approximates the outline's length. An oval of 100 by 60
      // gives about 251, so 83 segments; the clamp keeps small ones round and large ones bounded.
      const double around = 3.14159265358979 * (std::fabs(rx) + std::fabs(ry));
      const int segments = std::clamp(static_cast<int>(around / 3.0), 12, 256);
      // Drawing from a colour array leaves GL's current colour undefined, so each fan sets its
      // own.
      glColor4f(q.r, q.g, q.b, q.blend == SOLIDBLEND ? 1.0f : q.a);
      glTexCoord2f((s.white.u0 + s.white.u1) / 2, (s.white.v0 + s.white.v1) / 2);
      glDisableClientState(GL_COLOR_ARRAY);
      glBegin(GL_TRIANGLE_FAN);
      glVertex2f(cx, cy);
      // The last step repeats the first angle, which closes the fan.
      for (int i = 0; i <= segments; ++i) {
        const double a = 2.0 * 3.14159265358979 * i / segments;
        glVertex2f(cx + rx * static_cast<float>(std::cos(a)), cy + ry * static_cast<float>(std::sin(a)));
      }
      glEnd();
      glEnableClientState(GL_COLOR_ARRAY);
    } else {
      glDrawArrays(GL_QUADS, run.first, run.count);
    }
  }
  // Puts back what scene frames rely on: no clipping, blending on and their own atlas bound.
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBindTexture(GL_TEXTURE_2D, s.atlas);
  if (present) SDL_GL_SwapWindow(s.window);
}

void BareLoop::Grab(Pixmap& shot) const {
  shot.width = 800;
  shot.height = 600;
  std::vector<uint32_t> raw(800u * 600u);
  // A swap leaves the back buffer undefined, so the frame to grab must be drawn with present
  // false.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, 800, 600, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, raw.data());
  shot.argb.resize(raw.size());
  // GL delivers the bottom row first: row 0 of the shot comes from raw row 599.
  for (int y = 0; y < 600; ++y)
    std::memcpy(&shot.argb[static_cast<std::size_t>(y) * 800], &raw[static_cast<std::size_t>(599 - y) * 800],
                800 * sizeof(uint32_t));
}

int BareLoop::DrawCalls() const { return static_cast<int>(state_->runs.size()); }

}  // namespace bench
