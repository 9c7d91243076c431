// The platforms the program can be started on, each owning its services: the real one (SDL2
// window with OpenGL, SDL audio and input, the system clock) and a headless one (no window, a
// virtual clock, recorded drawing, a silent mixer whose sounds end on that clock), picked by the
// environment.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/platform.h"

class Backend {
 public:
  virtual ~Backend() = default;
  // The services, valid while the backend lives.
  virtual Platform Services() = 0;
};

// SDL2: the window's mouse coordinates follow the canvas's place in it (letterboxed full screen),
// the sound goes to the default device (or SDL's dummy driver), and a message box that cannot be
// shown goes to standard error.
std::unique_ptr<Backend> MakeSdlBackend();

// How long a headless run lasts on its virtual clock before it ends as a closed window does.
constexpr int64_t kHeadlessRunMs = 30000;
// No window and no sound device, on a virtual clock that runs as fast as the frames allow; the
// message boxes go to standard error. Nothing is ever pressed: the run ends after kHeadlessRunMs
// of its clock with a terminate request.
std::unique_ptr<Backend> MakeHeadlessBackend();

// The headless backend when the environment variable FLEECEWOLD_HEADLESS is "1", else SDL2.
std::unique_ptr<Backend> MakeBackendFromEnvironment();
