// Small shared pieces of the framework: the ramped value, the integer rectangle, the box
// overlap test, the log writer, the user's data folder and the multi-line window texts.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// A Float that moves at a constant step per tick toward a target and stops exactly on it.
class Interpolation {
 public:
  float value = 0.0f;   // current value
  float target = 0.0f;
  float step = 0.0f;    // change per tick; 0 at rest

  static std::shared_ptr<Interpolation> Create(float value);
  // Ramp at `speed` per tick: step is +speed when value <= target, else -speed.
  void SetDelta(float target, float speed);
  // Ramp to arrive in `ticks`: step = (target - value) / ticks, in single precision. With 0
  // ticks the value is the target at once, at rest.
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

// The longest name or text a data file's element keeps for the screens: a longer one would cost
// seconds to measure and draw in every frame that shows it.
constexpr std::size_t kMaxDataText = 1000;
// `text` cut to kMaxDataText bytes; when it was longer, the line "# <what> is cut to 1000 of
// <n> bytes" goes to the log at `log`.
std::string CutDataText(const std::string& text, const std::string& what, const std::string& log);

// The folder the game keeps its data folder in: $XDG_DATA_HOME, else $HOME/.local/share (created
// when missing, as the desktop's conventions ask). Only absolute paths count. When neither can be
// used it falls back to the current working directory, and UserDataFolderNote() tells so.
std::string GetUserDataFolder();
// After GetUserDataFolder() fell back: the log line that says so, for the start-up to write once
// the log has been reset; otherwise empty.
std::string UserDataFolderNote();

// Multi-line window texts: "|" breaks the line, and a line that begins with the section sign
// (byte 167) is centred. The lines are the pieces before each "|", empty ones included, and the
// piece after the last "|" when it is not empty.
constexpr char kCentreSign = '\xA7';
std::vector<std::string> SplitTextLines(const std::string& text);
int MultiTextLines(const std::string& text);
// The widest line, without its centring sign, in the current font; 0 for no lines.
int MultiTextWidth(const std::string& text);
// The tallest single line, without its centring sign, in the current font; 0 for no lines.
// Callers multiply by MultiTextLines for the height of the whole text.
int MultiTextHeight(const std::string& text);
// Draws the lines from (x, y) down, lineStep pixels apart (empty lines too); a centred line is
// centred within width pixels from x (a wider one starts left of x).
void MultiDrawText(const std::string& text, int x, int y, int lineStep, int width);

// How the multi-line texts are measured and drawn: by default with the installed video service in
// its current font, colour, alpha and scale. Tests install their own.
class TextPainter {
 public:
  virtual ~TextPainter() = default;
  virtual int Width(const std::string& line) = 0;
  virtual int Height(const std::string& line) = 0;
  virtual void Draw(const std::string& line, float x, float y) = 0;
};
// Installs a painter; null goes back to the video service.
void SetTextPainter(TextPainter* painter);
