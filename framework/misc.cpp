#include "framework/misc.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "platform/platform.h"
#include "platform/video.h"

std::shared_ptr<Interpolation> Interpolation::Create(float value) {
  auto i = std::make_shared<Interpolation>();
  i->value = value;
  i->target = value;
  i->step = 0.0f;
  return i;
}

void Interpolation::SetDelta(float new_target, float speed) {
  target = new_target;
  step = value <= target ? speed : -speed;
}

void Interpolation::Set(float new_target, int ticks) {
  target = new_target;
  if (ticks == 0) {
    // Arriving in no time is arriving now. The quotient would be an infinite step (or NaN at
    // the target), which an Update with dt 0 turns into a NaN value for good.
    value = target;
    step = 0.0f;
    return;
  }
  const float difference = target - value;
  step = difference / static_cast<float>(ticks);
}

void Interpolation::Update(float dt) {
  if (value < target) {
    value += step * dt;
    if (value >= target) {
      value = target;
      step = 0.0f;
    }
  } else if (value > target) {
    value += step * dt;
    if (value <= target) {
      value = target;
      step = 0.0f;
    }
  }
}

namespace {
// 32-bit sums that wrap like the game's Ints instead of overflowing.
int Sum(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b)); }
}  // namespace

int Overlap(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2) {
  if ((y1 >= Sum(y2, h2)) == (Sum(y1, h1) >= y2)) return 0;
  if ((x1 >= Sum(x2, w2)) == (Sum(x1, w1) >= x2)) return 0;
  return 1;
}

void Logging::ResetLog(const std::string& path) { DeleteFile(path); }

void Logging::LogMessage(const std::string& message, const std::string& path) {
  if (FileSize(path) == -1) CreateFile(path);
  auto stream = Stream::Open(path, Stream::READ_WRITE);
  if (!stream) return;
  stream->Seek(stream->Size());
  stream->WriteLine(message);
  stream->Close();
}

std::string CutDataText(const std::string& text, const std::string& what, const std::string& log) {
  if (text.size() <= kMaxDataText) return text;
  Logging::LogMessage("# " + what + " is cut to " + std::to_string(kMaxDataText) + " of " +
                          std::to_string(text.size()) + " bytes",
                      log);
  return text.substr(0, kMaxDataText);
}

namespace {
std::string user_data_note;

// An absolute folder from an environment variable, without trailing slashes; empty otherwise.
std::string AbsoluteFromEnv(const char* name, const char* suffix) {
  const char* v = std::getenv(name);
  if (!v || v[0] != '/') return "";
  std::string path = std::string(v) + suffix;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}
}  // namespace

std::string GetUserDataFolder() {
  user_data_note.clear();
  std::string folder = AbsoluteFromEnv("XDG_DATA_HOME", "");
  if (folder.empty()) folder = AbsoluteFromEnv("HOME", "/.local/share");
  if (!folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (FileType(folder) == FILE_DIR) return folder;
  }
  // Without a user data folder the data folder would land in the file system's root, which is
  // not ours to write: keep it in the working directory instead.
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  const std::string cwd = ec || here.empty() ? std::string(".") : here.string();
  user_data_note = "# No user data folder found, using '" + cwd + "'";
  return cwd;
}

std::string UserDataFolderNote() { return user_data_note; }

namespace {
// Measures and draws with the installed video service; nothing without one.
class VideoTextPainter : public TextPainter {
 public:
  int Width(const std::string& line) override {
    return GetPlatform().video ? Gfx().TextWidth(line) : 0;
  }
  int Height(const std::string& line) override {
    return GetPlatform().video ? Gfx().TextHeight(line) : 0;
  }
  void Draw(const std::string& line, float x, float y) override {
    if (GetPlatform().video) Gfx().DrawText(line, x, y);
  }
};

VideoTextPainter video_text_painter;
TextPainter* text_painter = &video_text_painter;

// The line without its leading centring sign.
std::string Uncentred(const std::string& line) {
  return !line.empty() && line[0] == kCentreSign ? line.substr(1) : line;
}
}  // namespace

void SetTextPainter(TextPainter* painter) { text_painter = painter ? painter : &video_text_painter; }

std::vector<std::string> SplitTextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '|') {
      lines.push_back(line);
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

int MultiTextLines(const std::string& text) { return static_cast<int>(SplitTextLines(text).size()); }

int MultiTextWidth(const std::string& text) {
  int widest = 0;
  for (const auto& line : SplitTextLines(text)) widest = std::max(widest, text_painter->Width(Uncentred(line)));
  return widest;
}

int MultiTextHeight(const std::string& text) {
  int tallest = 0;
  for (const auto& line : SplitTextLines(text)) tallest = std::max(tallest, text_painter->Height(Uncentred(line)));
  return tallest;
}

void MultiDrawText(const std::string& text, int x, int y, int lineStep, int width) {
  for (const auto& line : SplitTextLines(text)) {
    const std::string shown = Uncentred(line);
    int left = x;
    if (shown.size() != line.size()) left = x + (width - text_painter->Width(shown)) / 2;
    if (!shown.empty()) text_painter->Draw(shown, static_cast<float>(left), static_cast<float>(y));
    y += lineStep;
  }
}
