// A stand-in for the screens that carry the two overlays (the title and level screens), a
// driver that runs frames as the frame loop does, key capture included, and the fixture of the
// tests of the message window and the Options dialog.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "framework/audiolist.h"
#include "framework/event.h"
#include "framework/gui.h"
#include "framework/imagelist.h"
#include "framework/messagelist.h"
#include "framework/options.h"
#include "include/settings.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless_input.h"
#include "platform/headless_video.h"
#include "tests/frame_driver.h"
#include "tests/overlay_support.h"

namespace overlay_test {

// A screen with one button of its own ("Options", which opens the dialog with the screen's
// continuation). It drives the overlays the way the title and level screens do: the GUI first,
// then the dialog's pair while the dialog is open or closing, else the message window's, and
// Escape closes an open dialog: after the dialog's update as the level screen does, or before
// the GUI as the title does.
class OverlayScreen : public Event {
 public:
  static constexpr int kBackgroundImage = 32;
  static inline int continuations = 0;  // calls of the screen's continuation
  static inline ClickButtonPtr options_button;
  static inline bool escape_first = false;  // the title's order
  // A host that updates and draws the dialog only while it is Active(), not while it fades out.
  static inline bool dialog_only_while_active = false;

  static std::shared_ptr<OverlayScreen> Create() {
    auto screen = std::make_shared<OverlayScreen>();
    InitGUI();
    CurrentEvent = screen;
    return screen;
  }
  // Builds the screen's own controls anew, as a screen's continuation does.
  static void InitGUI() {
    GUI::Clear();
    options_button = ClickButton::Create(100, 560, "Options", CallbackOptions);
    options_button->tinted = 1;
    GUI::AddControl(options_button);
  }
  static void Continuation() {
    ++continuations;
    InitGUI();
  }
  static void CallbackOptions() {
    options_button->alpha.Set(0.0f, 20);
    Options::Activate(Continuation);
  }

  void Update(float dt) override {
    if (escape_first) CheckEscape();
    GUI::Update(dt);
    if (DialogShown()) {
      Options::Update(dt);
    } else {
      MessageList::Update(dt);
    }
    if (!escape_first) CheckEscape();
  }
  void Draw() override {
    Gfx().Cls();
    DrawBackground();
    if (DialogShown()) {
      Options::Draw();
    } else {
      MessageList::Draw();
    }
    GUI::Draw();
  }

 private:
  static bool DialogShown() {
    return dialog_only_while_active ? Options::Active() != 0 : Options::Shown() != 0;
  }
  static void CheckEscape() {
    if (Options::Active() && Keys().KeyDown(27)) Options::CallbackOK();
  }
  // The level background picture (32) when it is registered, else coloured stripes; both in
  // the screen tint, so that the dimming shows.
  static void DrawBackground() {
    Video& video = Gfx();
    video.SetBlend(SOLIDBLEND);
    video.SetAlpha(1.0f);
    video.SetScale(1.0f, 1.0f);
    if (ImageList::GetImageContainer(kBackgroundImage)) {
      video.SetColor(static_cast<int>(ScreenColorR->Get()), static_cast<int>(ScreenColorG->Get()),
                     static_cast<int>(ScreenColorB->Get()));
      ImageList::DrawSimple(kBackgroundImage, 400, 300);
      return;
    }
    for (int i = 0; i < 8; ++i) {
      const int r = 60 + 20 * i, g = 160 - 10 * i, b = 90 + 15 * (i % 3);
      video.SetColor(static_cast<int>(r * ScreenColorR->Get() / 255.0f),
                     static_cast<int>(g * ScreenColorG->Get() / 255.0f),
                     static_cast<int>(b * ScreenColorB->Get() / 255.0f));
      video.DrawRect(static_cast<float>(i * 100), 0.0f, 100.0f, 600.0f);
    }
  }
};

// Frames as the frame loop runs them: the clock moves on, a pending key capture is served with
// the blocking key wait, the input is polled and mapped, the tint advances, and the current
// screen updates and draws. The draw calls of the last frame stay recorded.
class OverlayDriver {
 public:
  // `recorder`, when given, has its draw calls cleared before each frame's drawing.
  OverlayDriver(VirtualClock& clock, HeadlessInput& input, HeadlessVideo* recorder)
      : clock_(clock), input_(input), recorder_(recorder) {}
  explicit OverlayDriver(const test_support::FramePlatform& platform)
      : OverlayDriver(platform.clock, platform.input, &platform.video) {}

  void Frame(int64_t ms = 10) {
    clock_.Advance(ms);
    const float dt = static_cast<float>(ms) / 10.0f;
    ServeKeyCapture();
    input_.Poll();
    MapInput(dt);
    ScreenColorR->Update(dt);
    ScreenColorG->Update(dt);
    ScreenColorB->Update(dt);
    if (recorder_) recorder_->ClearCalls();
    RunCurrentEvent(dt);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Moves the mouse onto (x, y) over the next three frames, presses the left button in the
  // frame after and releases it two frames later; runs those six frames. The moves first take
  // the cursor back from keys that held a direction, which puts the pointer onto the virtual
  // cursor.
  void Click(int x, int y) {
    const int64_t now = clock_.Millisecs();
    input_.Mouse(now + 10, x + 1, y);
    input_.Mouse(now + 20, x, y);
    input_.Mouse(now + 30, x, y);
    input_.Button(now + 40, 1, true);
    input_.Button(now + 60, 1, false);
    Frames(6);
  }
  template <class C>
  void Click(const C& control) {
    Click(control.x + control.width / 2, control.y + control.height / 2);
  }

 private:
  VirtualClock& clock_;
  HeadlessInput& input_;
  HeadlessVideo* recorder_;
};

// The tests of the overlays: the pictures and fonts of overlay_support.h, both overlays closed,
// the messages of `messages` loaded from a file, the screen current and one frame run.
class OverlayTest : public ::testing::Test {
 protected:
  explicit OverlayTest(const char* messages) : messages_(messages) {}

  void SetUp() override {
    ResetSettings();
    RegisterResources();
    CloseOverlays();
    *MusicVolume = *Interpolation::Create(1.0f);
    *SoundVolume = *Interpolation::Create(0.5f);
    auto s = Stream::Open(MessagesFile(), Stream::WRITE);
    ASSERT_TRUE(s && s->Write(messages_) && s->Close());
    ASSERT_EQ(MessageList::Load(MessagesFile()), 1);
    OverlayScreen::continuations = 0;
    OverlayScreen::escape_first = false;
    OverlayScreen::dialog_only_while_active = false;
    screen = OverlayScreen::Create();
    driver.Frame();
  }
  void TearDown() override {
    CurrentEvent = nullptr;
    CloseOverlays();
    *MusicVolume = *Interpolation::Create(1.0f);
    *SoundVolume = *Interpolation::Create(1.0f);
    ClearResources();
    ResetSettings();
  }
  static void CloseOverlays() {
    GUI::Clear();
    MessageList::message = nullptr;
    MessageList::status = 0;
    MessageList::alpha = Interpolation::Create(0.0f);
    MessageList::Callback = nullptr;
    MessageList::Control_OK = nullptr;
    Options::status = 0;
    Options::alpha = Interpolation::Create(0.0f);
    Options::Callback = nullptr;
    Options::Control_Waiting = 0;
  }

  std::string MessagesFile() const { return dir.File("messages.xml"); }
  bool InGui(const ControlPtr& c) const { return GUI::mControls.Contains(c.get()); }

  const char* messages_;
  test_support::TempDir dir;
  test_support::FramePlatform platform = test_support::FramePlatform::Fresh();
  OverlayDriver driver{platform};
  std::shared_ptr<OverlayScreen> screen;
};

}  // namespace overlay_test
