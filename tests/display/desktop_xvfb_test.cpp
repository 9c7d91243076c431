// The real backend on a desktop without a window manager: the game's mouse where the X pointer is
// when no motion tells (after a display set-up, a window moved under a still pointer), and the
// suspension when another window takes the focus the game's window had.
#include <gtest/gtest.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/backends.h"
#include "platform/sdl_input.h"
#include "platform/sdl_video.h"
#include "platform/system.h"
#include "tests/run_command.h"

namespace {

constexpr const char* kTitle = "Fleecewold desktop test";

using test_support::RunCommand;

class RealDesktop : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool";
    backend_ = MakeSdlBackend();
    const Platform services = backend_->Services();
    video_ = static_cast<SdlVideo*>(services.video);
    input_ = static_cast<SdlInput*>(services.input);
    services.system->SetWindowTitle(kTitle);
    if (!video_->VideoAvailable()) GTEST_SKIP() << "SDL has no video device here";
  }
  void TearDown() override { backend_.reset(); }

  // Opens the game's window and waits until X knows it; its X id.
  std::string Open() {
    EXPECT_TRUE(video_->OpenDisplay(800, 600, 0, false));
    std::string id;
    PollUntil([&] {
      bool ok = false;
      const std::string found = RunCommand(std::string("xdotool search --name '^") + kTitle + "$'", &ok);
      if (ok && !found.empty()) id = found.substr(0, found.find('\n'));
      return !id.empty();
    });
    EXPECT_FALSE(id.empty()) << "xdotool does not find the window";
    return id;
  }
  // The window's top left corner on the X screen, as X has it.
  static void Origin(const std::string& id, int& x, int& y) {
    const std::string geometry = RunCommand("xdotool getwindowgeometry --shell " + id);
    x = y = -100000;
    std::sscanf(geometry.c_str() + geometry.find("X="), "X=%d", &x);
    std::sscanf(geometry.c_str() + geometry.find("Y="), "Y=%d", &y);
  }
  static void Xdo(const std::string& args) {
    bool ok = false;
    RunCommand("xdotool " + args + " 2>&1", &ok);
    EXPECT_TRUE(ok) << "xdotool " << args;
  }
  // Runs frames as the frame loop does until the condition holds or two seconds have passed.
  bool PollUntil(const std::function<bool()>& condition) {
    for (int i = 0; i < 200; ++i) {
      input_->Poll();
      video_->Cls();
      video_->Flip(0);
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // The canvas point under the X pointer at (px, py) for a window at (wx, wy), kept on the screen.
  static std::pair<int, int> Expected(int px, int py, int wx, int wy) {
    return {std::clamp(px - wx, 0, 799), std::clamp(py - wy, 0, 599)};
  }
  std::pair<int, int> Mouse() const { return {input_->MouseX(), input_->MouseY()}; }

  std::unique_ptr<Backend> backend_;
  SdlVideo* video_ = nullptr;
  SdlInput* input_ = nullptr;
};

TEST_F(RealDesktop, TheMouseIsWhereThePointerIsThoughItDidNotMove) {
  struct Case {
    const char* what;
    int px, py;         // the X pointer, put there before the window opens
    bool move_window;   // then the window moves under it
  } cases[] = {
      {"beside the window when it opens", 1000, 400, false},
      {"in the window when it moves", 500, 380, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    video_->CloseDisplay();
    SDL_WarpMouseGlobal(c.px, c.py);
    const std::string id = Open();
    ASSERT_FALSE(id.empty());
    int wx = 0, wy = 0;
    Origin(id, wx, wy);
    if (c.move_window) {
      ASSERT_TRUE(PollUntil([&] { return Mouse() == Expected(c.px, c.py, wx, wy); }));
      const int to_x = wx - 60, to_y = wy - 50;
      Xdo("windowmove " + id + " " + std::to_string(to_x) + " " + std::to_string(to_y));
      ASSERT_TRUE(PollUntil([&] {
        Origin(id, wx, wy);
        return wx == to_x && wy == to_y;
      }));
    }
    EXPECT_TRUE(PollUntil([&] { return Mouse() == Expected(c.px, c.py, wx, wy); }))
        << "the mouse at " << Mouse().first << ", " << Mouse().second << " for the pointer at "
        << Expected(c.px, c.py, wx, wy).first << ", " << Expected(c.px, c.py, wx, wy).second;
  }
}

TEST_F(RealDesktop, FocusTakenByAnotherWindowSuspendsUntilItComesBack) {
  const std::string game = Open();
  ASSERT_FALSE(game.empty());
  SDL_Window* other = SDL_CreateWindow("Fleecewold other window", 0, 0, 100, 100, 0);
  ASSERT_TRUE(other);
  Xdo("windowfocus " + game);
  EXPECT_TRUE(PollUntil([&] { return !input_->Suspended(); }));
  // The other window takes the focus: the game stands still until it has it back.
  Xdo("search --name '^Fleecewold other window$' windowfocus");
  EXPECT_TRUE(PollUntil([&] { return input_->Suspended(); })) << "focus lost";
  Xdo("windowfocus " + game);
  EXPECT_TRUE(PollUntil([&] { return input_->Suspended() == false; })) << "focus back";
  SDL_DestroyWindow(other);

  // A display set-up closes the focused window, whose focus goes with it (SDL tells at once): the
  // new one, never focused, is not suspended.
  const std::string again = Open();
  ASSERT_FALSE(again.empty());
  EXPECT_FALSE(input_->Suspended());
}

}  // namespace
