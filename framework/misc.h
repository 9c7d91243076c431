// Small shared pieces of the framework: the ramped value, the integer rectangle, the box
// overlap test and the log writer.
#pragma once

#include <memory>
#include <string>

// A Float that moves at a constant step per tick toward a target and stops exactly on it.
class Interpolation {
 public:
  float value = 0.0f;   // current value
  float target = 0.0f;
  float step = 0.0f;    // change per tick; 0 at rest

  static std::shared_ptr<Interpolation> Create(float value);
  // Ramp at `speed` per tick: step is +speed when value <= target, else -speed.
  void SetDelta(float target, float speed);
  // Ramp to arrive in `ticks`: step = (target - value) / ticks, in single precision.
  void Set(float target, int ticks);
  // Moves by step * dt and clamps on the target once reached or passed.
  void Update(float dt);
  float Get() const { return value; }
};
using InterpolationPtr = std::shared_ptr<Interpolation>;

// An integer rectangle: goal areas and the opaque box of a sprite frame.
struct Area {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// 1 when box 1 and box 2 overlap: per axis exactly one of (a1 >= a2 + s2) and (a1 + s1 >= a2)
// holds. Box 1's right or bottom edge on box 2's left or top edge counts; the opposite does not.
int Overlap(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2);

// The plain-text log: one line per call, appended by open, seek to end, write, close.
class Logging {
 public:
  // Deletes the file; a missing file is no error.
  static void ResetLog(const std::string& path);
  // Appends the message (one byte per character) and CR LF, creating the file when missing.
  // A file that cannot be opened drops the line silently.
  static void LogMessage(const std::string& message, const std::string& path);
};
