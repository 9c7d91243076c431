// The yardstick of the draw benchmark: the same quads drawn by a bare SDL2 + OpenGL loop with
// nothing of the game between, all cells and glyphs in one atlas, the quads of one frame in one
// client vertex array and one draw call per run of one blend mode. It lives with the platform
// layer, the only code that speaks to SDL and GL, but the game never uses it: only the draw
// benchmark (bench/) links it.
#pragma once

#include <memory>

#include "bench/draw_scene.h"

class Font;

namespace bench {

class BareLoop {
 public:
  BareLoop();
  ~BareLoop();
  // Its own GL context on the window of the current context, with the atlas made in it; the
  // context that was current before is current again on return. False when it cannot be made.
  bool Start(const Font& font);
  // Makes its context current, draws one frame of the scene and presents it; the previous
  // context is current again on return.
  void Frame(const Scene& scene, int frame);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace bench
