#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/misc.h"
#include "platform/platform.h"
#include "platform/video.h"
#include "tests/temp_dir.h"

namespace {

TEST(Interpolation, FadeArrivesExactlyOnTheTarget) {
  auto i = Interpolation::Create(255);
  EXPECT_EQ(i->Get(), 255.0f);
  EXPECT_EQ(i->step, 0.0f);
  i->Set(0, 51);
  for (int k = 1; k <= 51; ++k) {
    i->Update(1);
    ASSERT_EQ(i->Get(), 255.0f - 5.0f * k) << k;
  }
  EXPECT_EQ(i->step, 0.0f);
  i->Update(1);
  EXPECT_EQ(i->Get(), 0.0f);
}

TEST(Interpolation, SetDeltaClampsOnTheTargetWhateverTheDt) {
  auto i = Interpolation::Create(0);
  i->SetDelta(1.0f, 0.25f);
  for (float expected : {0.25f, 0.5f, 0.75f, 1.0f}) {
    i->Update(1);
    EXPECT_EQ(i->Get(), expected);
  }
  EXPECT_EQ(i->step, 0.0f);

  auto j = Interpolation::Create(0);
  j->SetDelta(1.0f, 0.25f);
  j->Update(3);
  EXPECT_EQ(j->Get(), 0.75f);
  j->Update(3);
  EXPECT_EQ(j->Get(), 1.0f);  // never 1.5

  // Falling, and a long pause: stops on the target.
  auto k = Interpolation::Create(200);
  k->Set(100, 100);
  k->Update(1);
  EXPECT_EQ(k->Get(), 199.0f);
  k->Update(1000);
  EXPECT_EQ(k->Get(), 100.0f);
  EXPECT_EQ(k->step, 0.0f);
}

TEST(Interpolation, DegenerateRamps) {
  // A target equal to the value: the step is +speed, but nothing moves.
  auto i = Interpolation::Create(0.5f);
  i->SetDelta(0.5f, 0.1f);
  EXPECT_EQ(i->step, 0.1f);
  i->Update(1);
  EXPECT_EQ(i->Get(), 0.5f);

  // Set with 0 ticks arrives at once and rests there, whatever the next Update's dt (a level's
  // first frame runs with dt 0), also from the target itself.
  struct ZeroTicks {
    float from, to, dt;
  };
  for (const ZeroTicks& c : {ZeroTicks{0, 255, 1}, ZeroTicks{0, 255, 0}, ZeroTicks{255, 0, 0},
                             ZeroTicks{255, 255, 0}, ZeroTicks{255, 255, 1}}) {
    auto j = Interpolation::Create(c.from);
    j->Set(c.to, 0);
    EXPECT_EQ(j->Get(), c.to) << c.from << " to " << c.to;
    EXPECT_EQ(j->step, 0.0f) << c.from << " to " << c.to;
    j->Update(c.dt);
    EXPECT_EQ(j->Get(), c.to) << c.from << " to " << c.to << ", dt " << c.dt;
  }

  // A step pointing away from the target moves the value away without end.
  auto k = Interpolation::Create(0);
  k->SetDelta(1.0f, -0.5f);
  k->Update(1);
  k->Update(1);
  EXPECT_EQ(k->Get(), -1.0f);

  // The step is computed in single precision: the difference is a float before the division.
  auto m = Interpolation::Create(0.1f);
  m->Set(0.3f, 9);
  const float difference = 0.3f - 0.1f;
  EXPECT_EQ(m->step, difference / 9.0f);
  EXPECT_NE(m->step, static_cast<float>((static_cast<double>(0.3f) - 0.1f) / 9.0));
}

TEST(Overlap, EdgesCountOnOneSideOnly) {
  struct Case {
    int b[8];
    int expected;
  } cases[] = {
      {{0, 0, 10, 10, 5, 5, 10, 10}, 1},    // crossing
      {{0, 0, 10, 10, 2, 2, 3, 3}, 1},      // containing
      {{0, 0, 10, 10, 20, 0, 10, 10}, 0},   // apart
      {{0, 0, 10, 10, 10, 0, 10, 10}, 1},   // right edge on the other's left edge
      {{10, 0, 10, 10, 0, 0, 10, 10}, 0},   // left edge on the other's right edge
      {{0, 0, 10, 10, 0, 10, 10, 10}, 1},   // bottom edge on the other's top edge
      {{0, 10, 10, 10, 0, 0, 10, 10}, 0},   // top edge on the other's bottom edge
      {{0, 0, 10, 10, 10, 10, 10, 10}, 1},  // corner on corner
      {{5, 5, 0, 0, 5, 5, 0, 0}, 0},        // two empty boxes at one point
      {{0, 0, 10, 10, 0, 20, 10, 10}, 0},   // overlapping in x only
      {{0, 0, 10, 10, 20, 0, 10, 10}, 0},   // overlapping in y only
      // Sums wrap around like 32-bit Ints: x2 + w2 becomes negative.
      {{0, 0, 10, 10, INT_MAX - 5, 0, 10, 10}, 1},
  };
  for (const auto& c : cases) {
    const int* b = c.b;
    EXPECT_EQ(Overlap(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]), c.expected)
        << b[0] << "," << b[1] << "," << b[2] << "," << b[3] << " / " << b[4] << "," << b[5] << ","
        << b[6] << "," << b[7];
  }
}

TEST(Logging, LinesAreTheMessageAndCrLfAppendedToTheEnd) {
  TempDir dir;
  const std::string log = dir / "Fleecewold.log";
  Logging::ResetLog(log);  // no file yet: no error
  Logging::LogMessage("a", log);
  EXPECT_EQ(dir.Read("Fleecewold.log"), "a\r\n");
  Logging::LogMessage("b", log);
  Logging::LogMessage("", log);
  Logging::LogMessage("\xA7 \xE9", log);  // bytes above 127 stay single bytes
  EXPECT_EQ(dir.Read("Fleecewold.log"), "a\r\nb\r\n\r\n\xA7 \xE9\r\n");

  Logging::ResetLog(log);
  EXPECT_EQ(dir.Read("Fleecewold.log"), "<missing>");
  dir.Write("Fleecewold.log", "old");
  Logging::LogMessage("new", log);
  EXPECT_EQ(dir.Read("Fleecewold.log"), "oldnew\r\n");
}

TEST(Logging, AMissingFolderDropsTheLineSilently) {
  TempDir dir;
  Logging::LogMessage("lost", dir / "missing/Fleecewold.log");
  EXPECT_EQ(FileType(dir / "missing"), FILE_NONE);
  Logging::LogMessage("lost", dir.Path());  // a folder is no log file
  EXPECT_EQ(FileType(dir.Path()), FILE_DIR);
  Logging::ResetLog(dir / "missing/Fleecewold.log");
}

// Sets environment variables for one test and puts the old values back afterwards.
class Environment {
 public:
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  void Set(const std::string& name, const char* value) {
    const char* old = std::getenv(name.c_str());
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value) {
      setenv(name.c_str(), value, 1);
    } else {
      unsetenv(name.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(UserDataFolder, XdgDataHomeComesFirst) {
  TempDir dir;
  Environment env;
  env.Set("XDG_DATA_HOME", (dir.Path() + "/").c_str());
  env.Set("HOME", "/nonexistent-home");
  EXPECT_EQ(GetUserDataFolder(), dir.Path());
  EXPECT_EQ(UserDataFolderNote(), "");
}

TEST(UserDataFolder, HomeLocalShareIsMadeWhenMissing) {
  TempDir dir;
  Environment env;
  env.Set("XDG_DATA_HOME", "relative/ignored");
  env.Set("HOME", dir.Path().c_str());
  EXPECT_EQ(GetUserDataFolder(), dir.Path() + "/.local/share");
  EXPECT_EQ(FileType(dir / ".local/share"), FILE_DIR);
  EXPECT_EQ(UserDataFolderNote(), "");
}

TEST(UserDataFolder, FallsBackToTheWorkingDirectoryAndSaysSo) {
  TempDir dir;
  const std::string cwd = std::filesystem::current_path().string();
  for (const char* home : {static_cast<const char*>(nullptr), "", "/dev/null"}) {
    Environment env;
    env.Set("XDG_DATA_HOME", nullptr);
    env.Set("HOME", home);
    EXPECT_EQ(GetUserDataFolder(), cwd) << (home ? home : "(unset)");
    EXPECT_EQ(UserDataFolderNote(), "# No user data folder found, using '" + cwd + "'");
  }
  // A folder found again clears the note.
  Environment env;
  env.Set("XDG_DATA_HOME", dir.Path().c_str());
  GetUserDataFolder();
  EXPECT_EQ(UserDataFolderNote(), "");
}

// A fixed-width font: 7 pixels a character, lines 20 pixels high plus one per character.
class FakePainter : public TextPainter {
 public:
  struct Drawn {
    std::string text;
    float x, y;
    bool operator==(const Drawn& o) const { return text == o.text && x == o.x && y == o.y; }
  };
  FakePainter() { SetTextPainter(this); }
  ~FakePainter() override { SetTextPainter(nullptr); }
  int Width(const std::string& line) override { return 7 * static_cast<int>(line.size()); }
  int Height(const std::string& line) override { return 20 + static_cast<int>(line.size()); }
  void Draw(const std::string& line, float x, float y) override { drawn.push_back({line, x, y}); }
  std::vector<Drawn> drawn;
};

void PrintTo(const FakePainter::Drawn& d, std::ostream* os) { *os << '"' << d.text << "\" at " << d.x << "," << d.y; }

TEST(MultiText, LinesWidthAndHeight) {
  FakePainter painter;
  struct Case {
    std::string text;
    int lines, width, height;
  } cases[] = {
      {"", 0, 0, 0},
      {"x", 1, 7, 21},
      {"|x", 2, 7, 21},
      {"ab|", 1, 14, 22},
      {"|ab", 2, 14, 22},
      {"|", 1, 0, 20},
      {"a||b", 3, 7, 21},
      {"abc|\xA7xyzw|ab", 3, 28, 24},  // the centring sign is not measured
      {"a\xA7" "b", 1, 21, 23},       // a sign inside a line is an ordinary character
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MultiTextLines(c.text), c.lines) << '"' << c.text << '"';
    EXPECT_EQ(MultiTextWidth(c.text), c.width) << '"' << c.text << '"';
    EXPECT_EQ(MultiTextHeight(c.text), c.height) << '"' << c.text << '"';
  }
  EXPECT_EQ(SplitTextLines("a||b"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(MultiText, DrawsLineByLineAndCentresMarkedLines) {
  FakePainter painter;
  // Widths: "cde" 21 -> (100 - 21) / 2 = 39; 15 characters 105 -> (100 - 105) / 2 = -2 (toward 0).
  MultiDrawText("ab|\xA7" "cde||\xA7" "abcdefghijklmno|x\xA7y|\xA7", 100, 50, 20, 100);
  const std::vector<FakePainter::Drawn> expected = {
      {"ab", 100, 50},
      {"cde", 139, 70},
      {"abcdefghijklmno", 98, 110},  // after an empty line, which still took its step
      {"x\xA7y", 100, 130},
  };
  EXPECT_EQ(painter.drawn, expected);

  painter.drawn.clear();
  MultiDrawText("", 0, 0, 20, 100);
  MultiDrawText("|", 0, 0, 20, 100);
  EXPECT_TRUE(painter.drawn.empty());
}

// A display that records the texts drawn; it has no font, so texts measure 0.
class RecordingVideo : public Video {
 public:
  bool OpenDisplay(int, int, int, bool) override { return true; }
  void CloseDisplay() override {}
  bool DisplayOpen() const override { return true; }
  void Flip(int) override {}
  void ShowPointer(bool) override {}
  void Cls() override {}
  void DrawImage(const Image&, float, float, int) override {}
  void DrawRect(float, float, float, float) override {}
  void DrawOval(float, float, float, float) override {}
  void DrawText(const std::string& text, float x, float y) override { drawn.push_back({text, x, y}); }
  bool GrabScreen(int&, int&, std::vector<uint32_t>&) override { return false; }
  std::vector<FakePainter::Drawn> drawn;
};

TEST(MultiText, ByDefaultGoesThroughTheInstalledVideo) {
  static RecordingVideo video;  // stays installed after the test
  video.drawn.clear();
  Platform p;
  p.video = &video;
  SetPlatform(p);
  MultiDrawText("one|\xA7two", 10, 20, 30, 40);
  const std::vector<FakePainter::Drawn> expected = {{"one", 10, 20}, {"two", 30, 50}};
  EXPECT_EQ(video.drawn, expected);
  EXPECT_EQ(MultiTextWidth("one|two"), 0);
  EXPECT_EQ(MultiTextHeight("one|two"), 0);
}

}  // namespace
