// Scripts of input for whole runs of the game: a headless run plays one (FLEECEWOLD_SCRIPT),
// and a run in a real window can write the player's input down as one (FLEECEWOLD_RECORD).
//
// A script is a text file of lines "TIME COMMAND ARGUMENTS", TIME in milliseconds of the run's
// clock (0 is the start of the frame loop). Blank lines and lines that begin with "#" are
// skipped; the lines need not be in time order (lines of one time keep their order).
//
//   down CODE / up CODE     a key by its virtual-key code (1 to 255: 13 Return, 27 Escape...)
//   char CODE               one typed character (1 to 255; 8 Backspace, 13 Return)
//   text WORDS              every byte after "text " typed, in order, all at that time
//   move X Y                the mouse to that point of the 800 x 600 screen
//   press B / release B     a mouse button (1 left, 2 right, 3 middle)
//   axis A VALUE            joystick axis A (0 X, 1 Y) at VALUE (-1 to 1)
//   joydown B / joyup B     a joystick button (0 to 31)
//   hat BITS                the joystick's hat: 1 up, 2 right, 4 down, 8 left, or'ed (0 centred)
//   suspend / resume        the window is minimised / comes back
//   close                   the window is closed
//   shot NAME               the first frame shown at or after TIME is written as NAME.png
//   frame                   a frame ran at TIME (written by recordings; see below)
//
// A run ends at its "close", else one tick after its last line. When a script holds "frame"
// lines, the clock of the headless run stops at exactly those readings, so that every frame of a
// recorded session runs again with the dt it had.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/headless_input.h"
#include "platform/headless_video.h"
#include "platform/input.h"

// What a script may hold: a time of at most a day, lines of at most kMaxScriptLine bytes, at most
// kMaxScriptEvents input events (a "text" line gives one per byte) and at most kMaxScriptBytes in
// all (a recording of a few hours). Beyond them the script is refused with the reason.
constexpr int64_t kMaxScriptTime = 24LL * 60 * 60 * 1000;
constexpr std::size_t kMaxScriptLine = 1024;
constexpr std::size_t kMaxScriptEvents = 1000000;
constexpr long long kMaxScriptBytes = 16LL * 1024 * 1024;

struct Script {
  struct Shot {
    int64_t time = 0;
    std::string name;  // without ".png"
  };
  std::vector<HeadlessInput::Event> events;  // in the order of the lines
  std::vector<Shot> shots;
  std::vector<int64_t> frames;  // ascending
  int64_t last_time = 0;        // of the last line in time
  bool closes = false;
};

// Reads a script; false with "line N: what is wrong" (N from 1) in `error` for the first bad
// line, and `script` then holds what came before it.
bool ParseScript(const std::string& text, Script& script, std::string& error);
// The same for a file; the error begins with the path.
bool LoadScript(const std::string& path, Script& script, std::string& error);
// Gives the input the script's events and the end of the run.
void ApplyScript(const Script& script, HeadlessInput& input);

// The clock of a replayed recording: it reads only the recorded frame readings (the latest one
// at or before the virtual time) and a sleep moves on to the next, so each frame runs at its
// recorded time. Past the last reading it runs as a plain virtual clock. It starts at the first.
class ReplayClock : public VirtualClock {
 public:
  explicit ReplayClock(std::vector<int64_t> readings);
  int64_t Millisecs() override;
  void Delay(int ms) override;

 private:
  std::vector<int64_t> readings_;
};

// Headless drawing that also writes the script's shots: after each presented frame, every shot
// due by then is written into `folder` as NAME.png. Frames are painted in software only shortly
// before a shot is due.
class ShotVideo : public HeadlessVideo {
 public:
  ShotVideo(std::vector<Script::Shot> shots, std::string folder);
  void Flip(int sync) override;
  std::size_t Pending() const { return shots_.size() - next_; }
  // Shots that could not be written.
  int Failed() const { return failed_; }

 private:
  static constexpr int64_t kPaintAhead = 50;  // ms before a shot from which frames are painted

  std::vector<Script::Shot> shots_;  // in time order
  std::size_t next_ = 0;
  std::string folder_;
  int failed_ = 0;
  bool painted_ = false;  // the frame being drawn is painted into the frame buffer
};

// Writes the input of a session as a script. Changes fed between two frames are written with
// the time of the frame that first sees them, ahead of that frame's "frame" line; those of a
// key wait with the time their batch came in. Times count from the first frame reading.
// A write that fails (a full disk) is reported once on standard error and ends the recording;
// the session goes on.
class ScriptRecorder : public InputRecorder {
 public:
  // Null when the file cannot be written, with the reason in `error`: only a new file or a
  // regular file of one name is written (never through a link, never a pipe or a device).
  static std::unique_ptr<ScriptRecorder> Open(const std::string& path, std::string& error);
  static std::unique_ptr<ScriptRecorder> Open(const std::string& path) {
    std::string error;
    return Open(path, error);
  }
  ~ScriptRecorder() override;
  // Writes what is still pending and closes the file; false when any of the recording was lost.
  // Later input is not written.
  bool Close();
  bool Failed() const { return failed_; }

  void Fed(const std::string& command) override;
  void Frame(int64_t ms) override;
  void WaitStarts() override;
  void WaitBatch() override;
  void WaitEnds() override;

 private:
  ScriptRecorder(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  void Write(int64_t time, const std::string& command);
  void WritePending(int64_t time);
  void Put(const std::string& line);
  void Fail(const std::string& why);
  int64_t Relative(int64_t ms) const { return ms - base_; }

  int fd_;  // -1 once closed or failed
  std::string path_;
  long long kept_ = 0;  // bytes of whole lines written
  bool failed_ = false;
  bool started_ = false;
  int64_t base_ = 0;        // the first frame reading
  int64_t last_frame_ = 0;  // relative
  int64_t live_ = -1;       // the stamp of the key wait's batch; -1 outside a wait
  std::vector<std::string> pending_;
};
