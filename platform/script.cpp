/*
 * Turns text scripts of timed input into events, shots and frame readings, plays them through
 * headless services, and records live input in the same form. Parsing goes from the whole text to
 * lines to words, and stops at the first bad line with a reason that gains its line number and
 * path on the way out. ParseScript leaves shots and frames ascending, which the shot writer's
 * forward walk and the clock's binary search both depend on. Events stay in line order until
 * ApplyScript sorts their indexes. The recorder stamps each change by one of two states, between
 * frames or inside a key wait, and pushes every line through Put, so that a failed write ends the
 * recording in one place.
 */
#include "platform/script.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include <unistd.h>

#include "platform/files.h"
#include "platform/image.h"

namespace {

using Event = HeadlessInput::Event;

constexpr std::size_t kQuotedBytes = 40;

// The words of a line, split at blanks and tabs.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  for (char c : line) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(word);
      // Clearing even after a blank that ended no word makes a run of blanks count as one
      // separator, so no empty words come out.
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// A word of the script as an error quotes it: in single quotes, bytes outside printable ASCII
// (and the backslash) as \xNN, cut after kQuotedBytes bytes with "...".
std::string Quoted(const std::string& word) {
  static const char digits[] = "0123456789abcdef";
  std::string out = "'";
  for (std::size_t i = 0; i < word.size() && i < kQuotedBytes; ++i) {
    const unsigned char c = static_cast<unsigned char>(word[i]);
    if (c < 32 || c >= 127 || c == '\\') {
      out += "\\x";
      out += digits[c >> 4];
      out += digits[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  // The limit counts bytes of the word, not of the output: 40 escaped bytes give 160 characters,
  // and the dots appear from the 41st byte on.
  if (word.size() > kQuotedBytes) out += "...";
  return out + "'";
}

// A whole word as a decimal integer (an optional "-" and up to 15 digits).
bool ParseWhole(const std::string& word, long long& value) {
  std::size_t i = word.size() > 0 && word[0] == '-' ? 1 : 0;
  // Refuses the empty word and a lone "-", where no digit is left. With at most 15 digits strtoll
  // cannot overflow, so its result needs no errno check.
  if (i == word.size() || word.size() - i > 15) return false;
  for (std::size_t k = i; k < word.size(); ++k)
    if (word[k] < '0' || word[k] > '9') return false;
  value = std::strtoll(word.c_str(), nullptr, 10);
  return true;
}

bool ParseNumber(const std::string& word, float& value) {
  if (word.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(word.c_str(), &end);
  // The whole word must be consumed, so "0.5x" fails at the "x". ERANGE turns away values beyond a
  // double's range, and isfinite turns away "inf" and "nan", which strtod accepts.
  if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
  value = static_cast<float>(v);
  return true;
}

// The name becomes part of a file path in ShotVideo::Flip. Without "/" it cannot lead into another
// folder, and the ban on a leading "." also rules out "..".
bool ValidShotName(const std::string& name) {
  if (name.empty() || name[0] == '.') return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// One row for each command with no argument or a single integer one. With args 0 the range is not
// looked at and the event carries the value 0.
struct Command {
  const char* name;
  Event::Kind kind;
  int args;       // integer arguments
  int low, high;  // range of the first
};
constexpr Command kCommands[] = {
    {"down", Event::KEY_DOWN, 1, 1, 255},    {"up", Event::KEY_UP, 1, 1, 255},
    {"char", Event::CHAR, 1, 1, 255},        {"press", Event::MOUSE_DOWN, 1, 1, 3},
    {"release", Event::MOUSE_UP, 1, 1, 3},   {"joydown", Event::JOY_DOWN, 1, 0, 31},
    {"joyup", Event::JOY_UP, 1, 0, 31},      {"suspend", Event::SUSPEND, 0, 0, 0},
    {"resume", Event::RESUME, 0, 0, 0},      {"close", Event::TERMINATE, 0, 0, 0},
    {"hat", Event::JOY_HAT, 1, 0, 15},
};

// One line that is not blank or a comment; false with the reason.
bool ParseLine(const std::string& line, Script& script, std::string& why) {
  // The line must hold at least one word, since words[0] is read unchecked; ReadLines skips blank
  // lines before it calls.
  const std::vector<std::string> words = Words(line);
  long long time = 0;
  if (!ParseWhole(words[0], time) || time < 0) {
    why = Quoted(words[0]) + " is not a time in milliseconds";
    return false;
  }
  if (time > kMaxScriptTime) {
    why = "the time " + words[0] + " is beyond a day (" + std::to_string(kMaxScriptTime) + " ms)";
    return false;
  }
  if (words.size() < 2) {
    why = "a command is missing after the time";
    return false;
  }
  const std::string& name = words[1];
  const std::size_t args = words.size() - 2;
  // Checks the argument count and fills in the reason itself, so callers only have to return
  // false.
  auto count = [&](std::size_t wanted) {
    if (args == wanted) return true;
    why = Quoted(name) + " takes " + std::to_string(wanted) + " argument" + (wanted == 1 ? "" : "s") + ", not " +
          std::to_string(args);
    return false;
  };
  // Every kind of line counts here, shots and frames too, because a script without "close" ends
  // its run relative to this time.
  script.last_time = std::max<int64_t>(script.last_time, time);
  if (name == "text") {
    // Everything after the one blank that follows the word, as typed bytes.
    const std::size_t at = line.find("text") + 4;
    // Taken from the line rather than from the words, so that blanks inside the typed text
    // survive: "5 text a  b" types four bytes, both blanks included.
    const std::string typed = at < line.size() ? line.substr(at + 1) : "";
    if (typed.empty()) {
      why = "'text' needs something to type";
      return false;
    }
    for (unsigned char c : typed) script.events.push_back({time, Event::CHAR, c, 0, 0.0f});
    return true;
  }
  if (name == "move") {
    if (!count(2)) return false;
    long long x = 0, y = 0;
    // The limit also keeps the casts to int below exact.
    if (!ParseWhole(words[2], x) || !ParseWhole(words[3], y) || std::llabs(x) > 100000 || std::llabs(y) > 100000) {
      why = "'move' needs two whole numbers of pixels";
      return false;
    }
    script.events.push_back({time, Event::MOUSE_MOVE, static_cast<int>(x), static_cast<int>(y), 0.0f});
    return true;
  }
  if (name == "axis") {
    if (!count(2)) return false;
    long long axis = 0;
    float value = 0.0f;
    if (!ParseWhole(words[2], axis) || axis < 0 || axis > 1) {
      why = "the axis must be 0 or 1";
      return false;
    }
    if (!ParseNumber(words[3], value) || value < -1.0f || value > 1.0f) {
      why = "the axis value must be a number from -1 to 1";
      return false;
    }
    script.events.push_back({time, Event::JOY_AXIS, static_cast<int>(axis), 0, value});
    return true;
  }
  if (name == "shot") {
    if (!count(1)) return false;
    if (!ValidShotName(words[2])) {
      why = "a shot's name is letters, digits, '-', '_' and '.', not starting with '.'";
      return false;
    }
    std::string shot = words[2];
    // "title.png" and "title" name the same shot, as Flip adds the extension again.
    if (shot.size() > 4 && shot.compare(shot.size() - 4, 4, ".png") == 0) shot.resize(shot.size() - 4);
    script.shots.push_back({time, shot});
    return true;
  }
  if (name == "frame") {
    if (!count(0)) return false;
    script.frames.push_back(time);
    return true;
  }
  for (const Command& c : kCommands) {
    if (name != c.name) continue;
    if (!count(static_cast<std::size_t>(c.args))) return false;
    long long value = 0;
    // The value is parsed only when the row takes one. "down 256" parses but lies outside 1 to
    // 255, so the error quotes that range.
    if (c.args == 1 && (!ParseWhole(words[2], value) || value < c.low || value > c.high)) {
      why = Quoted(name) + " needs a number from " + std::to_string(c.low) + " to " + std::to_string(c.high);
      return false;
    }
    script.events.push_back({time, c.kind, static_cast<int>(value), 0, 0.0f});
    if (c.kind == Event::TERMINATE) script.closes = true;
    return true;
  }
  why = "unknown command " + Quoted(name);
  return false;
}

}  // namespace

namespace {
// The lines into `script`, up to the first bad one.
bool ReadLines(const std::string& text, Script& script, std::string& error) {
  std::size_t start = 0;
  int number = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without a newline runs to the end of the text; start then passes the size and
    // the loop ends.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    // Lines ending in CR LF are accepted; a "\r" left in place would become part of the last word
    // or of the typed text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Measured before comments are skipped, so an overlong comment is refused as well.
    if (line.size() > kMaxScriptLine) {
      error = "line " + std::to_string(number) + ": longer than " + std::to_string(kMaxScriptLine) + " bytes";
      return false;
    }
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::string why;
    bool parsed = ParseLine(line.substr(first), script, why);
    // Checked after the line has added its events, so the list can pass the limit by what one
    // "text" line types, which the line length bounds.
    if (parsed && script.events.size() > kMaxScriptEvents) {
      why = "more than " + std::to_string(kMaxScriptEvents) + " input events";
      parsed = false;
    }
    if (!parsed) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
  }
  return true;
}
}  // namespace

bool ParseScript(const std::string& text, Script& script, std::string& error) {
  script = Script();
  // The result is held back because the sorting below also has to happen for a script that failed.
  const bool read = ReadLines(text, script, error);
  // In time order, also what came before a bad line.
  std::stable_sort(script.shots.begin(), script.shots.end(),
                   [](const Script::Shot& a, const Script::Shot& b) { return a.time < b.time; });
  // Readings 33, 0, 16, 16 become 0, 16, 33: the clock needs them ascending, and equal ones are a
  // single stop.
  std::sort(script.frames.begin(), script.frames.end());
  script.frames.erase(std::unique(script.frames.begin(), script.frames.end()), script.frames.end());
  return read;
}

bool LoadScript(const std::string& path, Script& script, std::string& error) {
  std::string text;
  if (!ReadWholeFile(path, text, kMaxScriptBytes)) {
    error = path + (FileErrorCode() == FILE_TOO_LARGE
                        ? ": larger than " + std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MB"
                        : ": cannot be read");
    return false;
  }
  if (!ParseScript(text, script, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

void ApplyScript(const Script& script, HeadlessInput& input) {
  // Handed over in time order, each event goes to the end of the input's list: a script out of
  // order costs a sort of its indexes, not an insertion per line.
  std::vector<uint32_t> order(script.events.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
  // Stable, so events of one time keep the order of their lines, such as a "down" before its "up".
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return script.events[a].time < script.events[b].time; });
  for (uint32_t i : order) input.Add(script.events[i]);
  // Without a "close" line the end is set 10 ms past the latest line, after every event of the
  // script.
  if (!script.closes) input.Terminate(script.last_time + 10);
}

// --- Replay clock ------------------------------------------------------------------------------

ReplayClock::ReplayClock(std::vector<int64_t> readings) : readings_(std::move(readings)) {
  if (!readings_.empty()) Set(readings_.front());
}

// With readings 0, 16, 33 and a virtual time of 20, upper_bound finds 33 and the one before it,
// 16, is returned. Past 33 the virtual time is returned as it is.
int64_t ReplayClock::Millisecs() {
  const int64_t now = VirtualClock::Millisecs();
  if (readings_.empty() || now > readings_.back()) return now;
  auto after = std::upper_bound(readings_.begin(), readings_.end(), now);
  return after == readings_.begin() ? now : *(after - 1);
}

// While a later reading exists the length asked for is ignored: at 20 any delay goes to 33, so no
// recorded frame is skipped.
void ReplayClock::Delay(int ms) {
  const int64_t now = VirtualClock::Millisecs();
  auto next = std::upper_bound(readings_.begin(), readings_.end(), now);
  if (next != readings_.end()) {
    Set(*next);
  } else {
    VirtualClock::Delay(ms);
  }
}

// --- Shots -------------------------------------------------------------------------------------

ShotVideo::ShotVideo(std::vector<Script::Shot> shots, std::string folder)
    : shots_(std::move(shots)), folder_(std::move(folder)) {}

void ShotVideo::Flip(int sync) {
  const int64_t now = ::Millisecs();
  // Only the frames near a shot are painted; a shot that comes due in a frame that was not
  // painted waits for the next one.
  while (next_ < shots_.size() && shots_[next_].time <= now && painted_) {
    // Advanced before the write, so a shot that fails is counted once and not tried again.
    const Script::Shot& shot = shots_[next_++];
    Pixmap pixmap;
    const std::string path = (folder_.empty() ? std::string() : folder_ + "/") + shot.name + ".png";
    if (!GrabScreen(pixmap.width, pixmap.height, pixmap.argb) || !SavePng(path, pixmap, false)) {
      std::fprintf(stderr, "Fleecewold: the shot '%s' could not be written\n", path.c_str());
      ++failed_;
    }
  }
  HeadlessVideo::Flip(sync);
  // Decides for the frame drawn next. For a shot at 1000, a flip at 950 turns painting on. If time
  // jumps from 900 to 1010, that frame is unpainted, the shot stays pending, and the next flip
  // writes it.
  painted_ = next_ < shots_.size() && shots_[next_].time <= now + kPaintAhead;
  SetPainting(painted_);
}

// --- Recorder ----------------------------------------------------------------------------------

std::unique_ptr<ScriptRecorder> ScriptRecorder::Open(const std::string& path, std::string& error) {
  const int fd = OpenRecordFile(path);
  if (fd < 0) {
    error = path + ": cannot be written (" + FileError() + ")";
    return nullptr;
  }
  // The recorder owns the descriptor from here on and its destructor closes it. The constructor is
  // private, so make_unique could not call it.
  auto recorder = std::unique_ptr<ScriptRecorder>(new ScriptRecorder(fd, path));
  recorder->Put("# Fleecewold input recording: TIME COMMAND, times in ms from the first frame reading\n");
  return recorder;
}

ScriptRecorder::~ScriptRecorder() { Close(); }

bool ScriptRecorder::Close() {
  if (fd_ >= 0) {
    // What came after the last frame ends the session just after it.
    WritePending(last_frame_ + 1);
    // Tested again because writing the pending lines may have failed, and Fail has then already
    // closed the file.
    if (fd_ >= 0 && close(fd_) != 0) {
      // Cleared before Fail, which would otherwise cut and close a descriptor that close has
      // already been called on.
      fd_ = -1;
      Fail(std::strerror(errno));
    }
    fd_ = -1;
  }
  return !failed_;
}

void ScriptRecorder::Fail(const std::string& why) {
  if (fd_ >= 0) {
    // A line cut by the failed write goes, so that the recording stays a script that plays; a
    // file that cannot be cut keeps the part line, which its reader reports.
    [[maybe_unused]] const int cut = ftruncate(fd_, kept_);
    close(fd_);
    fd_ = -1;
  }
  if (failed_) return;
  failed_ = true;
  std::fprintf(stderr, "Fleecewold: the recording '%s' could not be written (%s): recording stopped\n",
               path_.c_str(), why.c_str());
  std::fflush(stderr);
}

void ScriptRecorder::Put(const std::string& line) {
  if (fd_ < 0) return;
  // Written at once: a session that ends badly keeps what it had.
  if (!WriteAll(fd_, line)) {
    Fail(FileError());
    return;
  }
  // Grows only after the whole line is written, so it marks the length Fail cuts the file back to.
  kept_ += static_cast<long long>(line.size());
}

void ScriptRecorder::Write(int64_t time, const std::string& command) {
  Put(std::to_string(time) + " " + command + "\n");
}

void ScriptRecorder::WritePending(int64_t time) {
  for (const std::string& c : pending_) Write(time, c);
  pending_.clear();
}

// Inside a key wait a change is written at once with the batch's stamp; outside one its time is
// not known until the next frame, so it is held.
void ScriptRecorder::Fed(const std::string& command) {
  if (live_ >= 0) {
    Write(live_, command);
  } else {
    pending_.push_back(command);
  }
}

void ScriptRecorder::Frame(int64_t ms) {
  if (!started_) {
    started_ = true;
    base_ = ms;
  }
  last_frame_ = Relative(ms);
  // Goes ahead of the "frame" line with the same stamp, since this frame is the first to see these
  // changes.
  WritePending(last_frame_);
  Write(last_frame_, "frame");
}

void ScriptRecorder::WaitStarts() {
  // The wait's first look at the events sees these with the frame's own time, as a replay does.
  WritePending(last_frame_);
  // A stamp for changes that arrive before the first batch is announced; being non-negative, it
  // also switches Fed to direct writing.
  live_ = last_frame_ + 1;
}

// Kept at least 1 ms past the frame: with the last frame at 120 and the clock still at 120, the
// batch gets 121 and stays apart from what that frame saw.
void ScriptRecorder::WaitBatch() { live_ = std::max(Relative(::Millisecs()), last_frame_ + 1); }

void ScriptRecorder::WaitEnds() { live_ = -1; }
