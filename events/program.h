// The main program: the start-up, the frame loop of 10 ms ticks and the shutdown, run on the
// platform it is given: the real one (SDL2 and OpenGL) or a headless one, so that tests run the
// whole program on a virtual clock with scripted input.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/fatal.h"
#include "platform/platform.h"
#include "platform/signals.h"

struct ModeInfo;

// The exit status of an orderly end: a closed window, the player quitting, or a resource of the
// loading screen that failed. A fatal end returns kFatalExitStatus (framework/fatal.h).
constexpr int kExitOK = 0;

// The whole run: installs the platform, starts up (data folder, log, manifest, messages, options,
// display, loading screen), runs the frame loop while Running is 1 and then saves the profile and
// the options. `args` are the command-line arguments after the program's path; a first argument
// "-w" forces a window. Without "files.xml" in the working directory the game's data is looked
// for in `program_folder` (the executable's folder; empty: nowhere else) and in its folder
// "game", and the first that has it becomes the working directory, with a log line naming it.
// A fatal failure (manifest, messages, display, a file that cannot be written, FatalError from a
// screen) shows its box, logs its line and ends the run at once with kFatalExitStatus, saving
// nothing. The platform that was installed before is put back when the run ends.
int RunProgram(const Platform& platform, const std::vector<std::string>& args,
               const std::string& program_folder = "");

// The parts of the run, used by RunProgram and by the tests of the frame loop.

// While it lives, the platform is installed and FatalError throws FatalExit, which the run's steps
// (StartUp, every FramePass, the shutdown) catch: the status is recorded and Running cleared
// instead of ending the process; and SIGTERM, SIGINT and SIGHUP are terminate requests, so that
// the run ends in order after the pass that takes one, as when the window is closed. It puts
// back the platform and the signal handlers it found. One at a time.
class ProgramScope {
 public:
  explicit ProgramScope(const Platform& platform);
  ~ProgramScope();
  ProgramScope(const ProgramScope&) = delete;
  ProgramScope& operator=(const ProgramScope&) = delete;
  // kExitOK, or kFatalExitStatus once a fatal failure has ended the run.
  int Status() const;

 private:
  Platform previous_platform_;
  FatalExitScope fatal_exits_;
  SignalsRequestTerminate terminate_signals_;
};

// The shutdown after an orderly end of the loop: the current screen's Ending (a won level still
// counting records its result), then Profile::Save and SaveOptions. A file that cannot be written
// is fatal, and the options file is then left as it was.
void ShutDown();

// The time stamp of the last frame, in milliseconds of the clock.
extern int64_t FrameClock;

// The log line "# Setting up screen", then the display set-up with ScreenWidth, ScreenHeight and
// Fullscreen. On success the mode is copied back into those settings, its line is logged and the
// result is 1; on failure the fatal end follows (box, log line) and the result is 0.
int SetupDisplay();

// The mode as the log shows it: "(800x600 Windowed)" or "(800x600x32 Fullscreen)".
std::string ModeText(const ModeInfo& mode);

// One pass of the frame loop: the terminate and suspend signals, a pending display set-up, then
// at most one frame (dt, running clock, key capture, input mapping, tint, the current screen's
// Update and Draw, presenting). Without a frame due it sleeps 1 ms. A fatal end inside it leaves
// the pass at once (nothing after the FatalError runs, nothing more is drawn) and ends the run.
void FramePass();
