// Real input in a real window: xdotool presses keys and clicks into the game's SDL window, and the
// checks look at what the polled input reports (virtual-key codes, the mouse) and at what the
// frame loop's input mapping and the controls make of it (one press, one click).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "events/input_mapping.h"
#include "framework/fontlist.h"
#include "framework/gui.h"
#include "framework/imagelist.h"
#include "framework/options.h"
#include "include/fonts.h"
#include "include/settings.h"
#include "platform/platform.h"
#include "platform/sdl_input.h"
#include "platform/sdl_system.h"
#include "platform/sdl_video.h"
#include "tests/graphics_support.h"
#include "tests/run_command.h"

namespace {

constexpr const char* kTitle = "Fleecewold input test";

using test_support::RunCommand;

int clicks = 0;
void CountClick() { ++clicks; }

class XInput : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool";
    system_.SetWindowTitle(kTitle);
    if (!video_->VideoAvailable()) GTEST_SKIP() << "SDL has no video device here";
    ASSERT_TRUE(video_->OpenDisplay(800, 600, 0, false));
    ASSERT_TRUE(input_.Init());
    SetPlatform({.video = video_.get(), .input = &input_, .system = &system_});
    ResetSettings();
    GUI::Clear();
    GUI::clickOK = 1;
    clicks = 0;
    // The window must be shown and known to X before xdotool can aim at it.
    for (int i = 0; i < 100 && window_id_.empty(); ++i) {
      Pump(20);
      bool ok = false;
      const std::string found = RunCommand(std::string("xdotool search --name '^") + kTitle + "$'", &ok);
      if (ok && !found.empty()) window_id_ = found.substr(0, found.find('\n'));
    }
    ASSERT_FALSE(window_id_.empty()) << "xdotool does not find the window";
    Xdo("windowraise " + window_id_);
    // The pointer onto the window, so that it has the keyboard focus too (no window manager).
    Xdo("mousemove --window " + window_id_ + " 10 10");
    Xdo("windowfocus " + window_id_);
    Pump(100);
  }
  void TearDown() override {
    GUI::Clear();
    ImageList::mImages.Clear();
    FontList::mFonts.Clear();
    input_.Shutdown();
    video_->CloseDisplay();
  }

  static void Xdo(const std::string& args) {
    bool ok = false;
    RunCommand("xdotool " + args + " 2>&1", &ok);
    EXPECT_TRUE(ok) << "xdotool " << args;
  }
  // Takes in SDL's events for a while, as a waiting frame loop would.
  void Pump(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      input_.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Polls until the condition holds or a second has passed; true when it held.
  bool PollUntil(const std::function<bool()>& condition) {
    for (int i = 0; i < 200; ++i) {
      input_.Poll();
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  // One frame as the frame loop runs it (dt 1): input, GUI, drawing. Returns ActionKey as the
  // mapping left it, before the controls saw it.
  int Frame() {
    input_.Poll();
    MapInput(1.0f);
    const int mapped = ActionKey;
    GUI::Update(1.0f);
    video_->Cls();
    GUI::Draw();
    video_->Flip(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return mapped;
  }
  // Runs frames for a while and counts those in which the mapping reported a press.
  int PressedFrames(int frames) {
    int pressed = 0;
    for (int i = 0; i < frames; ++i) pressed += Frame();
    return pressed;
  }
  // The standard button picture, registered from a file of the test.
  void RegisterButtonPicture() {
    Pixmap p;
    p.width = 160;
    p.height = 40;
    p.argb.assign(160 * 40, 0xFFB0B8C0u);
    for (int x = 0; x < 160; ++x) p.argb[x] = p.argb[39 * 160 + x] = 0xFF303030u;
    const std::string path = dir_.File("button.png");
    ASSERT_TRUE(SavePng(path, p));
    ASSERT_EQ(ImageList::AddImage(path, kButtonImage), 1);
  }

  test_support::TempDir dir_;
  std::string window_id_;
  SdlSystem system_;
  SdlInput input_;
  std::unique_ptr<SdlVideo> video_ = std::make_unique<SdlVideo>(&system_);
};

TEST_F(XInput, KeysArriveAsVirtualKeyCodes) {
  struct Case {
    const char* key;  // xdotool's name
    int code;
  } cases[] = {{"space", 32}, {"F5", 116}, {"Left", 37}, {"a", 65}, {"Return", 13}};
  for (const Case& c : cases) {
    Xdo(std::string("keydown ") + c.key);
    EXPECT_TRUE(PollUntil([&] { return input_.KeyDown(c.code); })) << c.key;
    Xdo(std::string("keyup ") + c.key);
    EXPECT_TRUE(PollUntil([&] { return !input_.KeyDown(c.code); })) << c.key << " released";
  }
  // A tap shorter than a frame still counts, once.
  Xdo("key F5");
  EXPECT_TRUE(PollUntil([&] { return input_.KeyDown(116); }));
  Pump(50);
  EXPECT_FALSE(input_.KeyDown(116));
  EXPECT_FALSE(input_.KeyDown(32));
}

TEST_F(XInput, MouseReachesTheCursorGlobals) {
  Xdo("mousemove --window " + window_id_ + " 123 456");
  EXPECT_TRUE(PollUntil([&] { return input_.MouseX() == 123 && input_.MouseY() == 456; }))
      << input_.MouseX() << "," << input_.MouseY();
  Frame();
  EXPECT_EQ(ControlType, 0);
  EXPECT_EQ(MouseXPos, 123);
  EXPECT_EQ(MouseYPos, 456);
}

TEST_F(XInput, OneClickIsOnePressAndOneButtonClick) {
  RegisterButtonPicture();
  auto button = ClickButton::Create(400, 300, "", CountClick);
  GUI::AddControl(button);
  Xdo("mousemove --window " + window_id_ + " 400 300");
  Frame();
  Frame();

  // A quick click: down and up may both arrive before the next frame.
  Xdo("click 1");
  EXPECT_EQ(PressedFrames(40), 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ActionOK, 1) << "released: the latch is armed again";

  // A held press: the button takes it in the first frame; held frames read as no press.
  button->active = 1;
  Xdo("mousedown 1");
  EXPECT_EQ(PressedFrames(30), 1);
  EXPECT_EQ(ActionOK, 0) << "still held";
  Xdo("mouseup 1");
  EXPECT_EQ(PressedFrames(20), 0);
  EXPECT_EQ(ActionOK, 1);
  EXPECT_EQ(clicks, 2);

  // The action key presses like the mouse does.
  button->active = 1;
  Xdo("key space");
  EXPECT_EQ(PressedFrames(40), 1);
  EXPECT_EQ(clicks, 3);
}

TEST_F(XInput, ControlsDrawnInTheRealWindow) {
  RegisterButtonPicture();
  ASSERT_EQ(FontList::AddFont(FONT_PATH, GUITextFont, 16), 1);
  ASSERT_EQ(FontList::AddFont(FONT_PATH, AdventureInfoFont, 16), 1);
  ASSERT_EQ(FontList::AddFont(FONT_PATH, TextButtonFont, 18), 1);
  GUI::AddControl(ClickButton::Create(400, 200, "Play", CountClick));
  GUI::AddControl(Button::Create(400, 260, "Options", CountClick));
  GUI::AddControl(TextButton::Create(340, 320, "Change Profile", CountClick));
  Xdo("mousemove --window " + window_id_ + " 400 200");
  for (int i = 0; i < 20; ++i) Frame();
  video_->Cls();
  video_->SetBlend(SOLIDBLEND);
  video_->SetScale(1, 1);
  video_->SetColor(90, 140, 70);
  video_->DrawRect(0, 0, 800, 600);
  GUI::Draw();
  int w = 0, h = 0;
  std::vector<uint32_t> argb;
  ASSERT_TRUE(video_->GrabScreen(w, h, argb));
  ASSERT_EQ(w, 800);
  ASSERT_EQ(h, 600);
  Pixmap shot;
  shot.width = w;
  shot.height = h;
  shot.argb = argb;
  EXPECT_TRUE(SavePng(std::string(SCREENSHOT_DIR) + "/gui_xvfb_frame.png", shot, false));
  video_->Flip(0);
  // The hovered button at full size: its dark top edge 20 rows above its centre.
  EXPECT_EQ(argb[180 * 800 + 400] & 0xFFFFFFu, 0x303030u);
  // The idle button below it: the face at 248 / 255 of the picture's (176, 184, 192).
  const uint32_t idle = argb[250 * 800 + 400];
  EXPECT_NEAR(static_cast<int>(idle >> 16 & 0xFF), 171, 1);
  EXPECT_NEAR(static_cast<int>(idle >> 8 & 0xFF), 179, 1);
  EXPECT_NEAR(static_cast<int>(idle & 0xFF), 187, 1);
}

}  // namespace
