// The yardstick of the draw benchmark: the same quads drawn by a bare SDL2 + OpenGL loop with
// nothing of the game between, all cells and glyphs in one atlas, the quads of one frame in one
// client vertex array and one draw call per run of one blend mode. A library of its own, which
// only the draw benchmark (bench/) links: it is no part of the game's platform layer, and lives
// beside it only because SDL and GL are spoken under platform/ alone.
#pragma once

#include <memory>
#include <vector>

#include "platform/bench_loop/bare_frame.h"

class Font;

namespace bench {

class BareLoop {
 public:
  BareLoop();
  ~BareLoop();
  // Its own GL context on the window of the current context, with the atlas of the sheets' cells
  // and the font's glyphs made in it; the context that was current before is current again on
  // return. False when it cannot be made.
  bool Start(const Font& font, const std::vector<BareSheet>& sheets);

  // While a Turn lives, the bare loop's context is current on the window that was current when
  // it began, so that its frames switch no context; the window and context that were current
  // before are current again when it ends. The program stops when the context cannot be made
  // current there.
  class Turn {
   public:
    explicit Turn(BareLoop& loop);
    ~Turn();
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

   private:
    BareLoop& loop_;
    void* previous_window_;  // SDL_Window*
    void* previous_;
  };
  // Draws one frame of the scene and presents it, in a Turn.
  void Frame(const Scene& scene, int frame);
  // Takes the pictures of a recorded frame into an atlas of their own (a texture beside the
  // scenes' atlas), in a Turn. False when they do not fit in it.
  bool Take(const RecordedFrame& recorded);
  // Draws the quads of the frame taken last and presents it, in a Turn: one draw call per run
  // of one blend mode and viewport, and one per oval, as the game draws ovals.
  // present false leaves the frame in the back buffer, for Grab.
  void Frame(const RecordedFrame& recorded, bool present = true);
  // The back buffer as ARGB rows from the top, in a Turn.
  void Grab(Pixmap& shot) const;
  // The GL draw calls of the last frame.
  int DrawCalls() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace bench
