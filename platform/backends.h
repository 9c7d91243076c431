// The platforms the program can be started on, each owning its services: the real one (SDL2
// window with OpenGL, SDL audio and input, the system clock) and a headless one (no window, a
// virtual clock, recorded drawing, a silent mixer whose sounds end on that clock), picked by the
// environment.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.h"

class Backend {
 public:
  virtual ~Backend() = default;
  // The services, valid while the backend lives.
  virtual Platform Services() = 0;
  // Ends what the run writes besides the game's own files (a recording, the shots) and gives the
  // exit status of the run whose program ended with `status`: kRunOutputFailed in place of 0 when
  // any of that could not be written.
  virtual int Finish(int status) { return status; }
};

// The exit status of a start that fails on its script or recording, and of a run whose shots or
// recording could not all be written.
constexpr int kRunOutputFailed = 2;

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

struct Script;  // platform/script.h
// Headless, driven by a script of input: its events on the virtual clock (paced by its recorded
// frames, if any), its shots written into shot_folder ("" the working directory), and the end
// of the run at its close or just after its last line.
std::unique_ptr<Backend> MakeScriptedBackend(const Script& script, const std::string& shot_folder);

// By the environment: FLEECEWOLD_HEADLESS "1" picks the headless backend, which plays the script
// named by FLEECEWOLD_SCRIPT (shots into FLEECEWOLD_SHOTS) when that is set; otherwise SDL2,
// which writes the player's input as a script into FLEECEWOLD_RECORD when that is set. Null with
// the reason in `error` when the script cannot be read or the recording cannot be written; a
// recording inside `protected_folder` (the player's profiles and options) is refused.
std::unique_ptr<Backend> MakeBackendFromEnvironment(std::string& error, const std::string& protected_folder = "");
