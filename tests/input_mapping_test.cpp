// The frame loop's input mapping: action input and release latch, directions, control type and
// the virtual cursor, driven through the scripted headless input.
#include <gtest/gtest.h>

#include <optional>

#include "events/input_mapping.h"
#include "include/settings.h"
#include "tests/frame_driver.h"

namespace {

class InputMappingTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  void TearDown() override { ResetSettings(); }

  // A new scripted input and the settings at their defaults.
  void Fresh() {
    p.emplace(test_support::FramePlatform::Fresh());
    in = &p->input;
    ResetSettings();
  }
  // Polls and maps one frame of dt ticks, as the frame loop does before the screen's Update.
  void Map(float dt = 1.0f) {
    p->clock.Advance(static_cast<int64_t>(dt * 10));
    in->Poll();
    MapInput(dt);
  }

  std::optional<test_support::FramePlatform> p;
  HeadlessInput* in = nullptr;
};

TEST_F(InputMappingTest, EachActionSourceCounts) {
  struct Case {
    const char* what;
    void (*press)(HeadlessInput&);
    int action_key;
  };
  const Case cases[] = {
      {"left mouse button", [](HeadlessInput& i) { i.PressMouse(1); }, 1},
      {"right mouse button", [](HeadlessInput& i) { i.PressMouse(2); }, 0},
      {"the bound action key", [](HeadlessInput& i) { i.PressKey(ActionKeyOK); }, 1},
      {"another key", [](HeadlessInput& i) { i.PressKey(13); }, 0},
      {"joystick button 0", [](HeadlessInput& i) { i.PressJoy(0); }, 1},
      {"joystick button 1", [](HeadlessInput& i) { i.PressJoy(1); }, 0},
  };
  for (const Case& c : cases) {
    Fresh();
    c.press(*in);
    Map();
    EXPECT_EQ(ActionKey, c.action_key) << c.what;
    EXPECT_EQ(ActionOK, 1) << c.what;
  }
  // A rebound action key.
  Fresh();
  ActionKeyOK = 65;
  in->PressKey(32);
  Map();
  EXPECT_EQ(ActionKey, 0);
  in->PressKey(65);
  Map();
  EXPECT_EQ(ActionKey, 1);
}

TEST_F(InputMappingTest, ReleaseLatch) {
  struct Step {
    const char* what;
    bool down;
    bool consume;  // a control takes the press after the mapping
    int action_key, action_ok;  // as the mapping leaves them
  };
  const Step steps[] = {
      {"up", false, false, 0, 1},
      {"pressed: counts at once", true, false, 1, 1},
      {"held, nobody consumed it: still counts", true, true, 1, 1},
      {"held after a consumer cleared both", true, false, 0, 0},
      {"still held", true, false, 0, 0},
      {"released for one frame re-arms", false, false, 0, 1},
      {"the next press counts", true, false, 1, 1},
  };
  for (const Step& s : steps) {
    if (s.down) in->PressMouse(1); else in->ReleaseMouse(1);
    Map();
    EXPECT_EQ(ActionKey, s.action_key) << s.what;
    EXPECT_EQ(ActionOK, s.action_ok) << s.what;
    if (s.consume) ActionKey = ActionOK = 0;
  }
}

TEST_F(InputMappingTest, ShortClickBetweenTwoFramesIsOnePressForOneFrame) {
  in->Button(3, 1, true);
  in->Button(5, 1, false);
  Map();
  EXPECT_EQ(ActionKey, 1);
  ActionKey = ActionOK = 0;  // a button took it
  Map();
  EXPECT_EQ(ActionKey, 0);
  EXPECT_EQ(ActionOK, 1) << "already released: re-armed";
  Map();
  EXPECT_EQ(ActionKey, 0);
}

TEST_F(InputMappingTest, APressItsFrameDidNotAskAboutIsGoneInLaterFrames) {
  // Pressed and released before a frame that did not ask about it: no later frame sees it.
  struct Case {
    const char* what;
    void (*tap)(HeadlessInput&);
    void (*later)();  // what changes before the next frame, making the press matter
  };
  const Case cases[] = {
      {"a key that becomes the action key", [](HeadlessInput& i) { i.PressKey(65); i.ReleaseKey(65); },
       [] { ActionKeyOK = 65; }},
      {"the action key while the mouse button is held",
       [](HeadlessInput& i) { i.PressMouse(1); i.PressKey(ActionKeyOK); i.ReleaseKey(ActionKeyOK); }, nullptr},
      {"joystick button 0 while the mouse button is held",
       [](HeadlessInput& i) { i.PressMouse(1); i.PressJoy(0); i.ReleaseJoy(0); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    c.tap(*in);
    Map();
    in->ReleaseMouse(1);
    if (c.later) c.later();
    Map();
    EXPECT_EQ(ActionKey, 0);
  }
}

TEST_F(InputMappingTest, DirectionsFromKeysOrJoystick) {
  struct Case {
    const char* what;
    int key;  // 0 none
    float joy_x, joy_y;
    int left, right, up, down;
  };
  const Case cases[] = {
      {"nothing", 0, 0, 0, 0, 0, 0, 0},
      {"left key", 37, 0, 0, 1, 0, 0, 0},
      {"down key", 40, 0, 0, 0, 0, 0, 1},
      {"axes beyond the threshold", 0, -0.11f, 0.5f, 1, 0, 0, 1},
      {"axes beyond the threshold the other way", 0, 1.0f, -0.2f, 0, 1, 1, 0},
      {"axes exactly at the threshold give nothing", 0, -0.1f, 0.1f, 0, 0, 0, 0},
      {"axes at the other threshold", 0, 0.1f, -0.1f, 0, 0, 0, 0},
      {"key and axis together", 39, -1.0f, 0, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    Fresh();
    if (c.key) in->PressKey(c.key);
    in->SetJoyAxis(0, c.joy_x);
    in->SetJoyAxis(1, c.joy_y);
    Map();
    EXPECT_EQ(ActionLeft, c.left) << c.what;
    EXPECT_EQ(ActionRight, c.right) << c.what;
    EXPECT_EQ(ActionUp, c.up) << c.what;
    EXPECT_EQ(ActionDown, c.down) << c.what;
    EXPECT_EQ(ControlType, c.left | c.right | c.up | c.down) << c.what;
  }
  // Rebound keys.
  Fresh();
  ActionKeyUp = 87;
  in->PressKey(38);
  in->PressKey(87);
  Map();
  EXPECT_EQ(ActionUp, 1);
  in->ReleaseKey(87);
  Map();
  EXPECT_EQ(ActionUp, 0) << "the cursor key is no longer bound";
}

TEST_F(InputMappingTest, CursorFollowsTheMouseUntilADirectionIsHeld) {
  in->SetMousePosition(100, 200);
  Map();
  EXPECT_EQ(ControlType, 0);
  EXPECT_EQ(MouseXPos, 100);
  EXPECT_EQ(MouseYPos, 200);

  // Left and right together with dt 1.1: Int(95.6) = 95, then Int(99.4) = 99.
  in->PressKey(37);
  in->PressKey(39);
  Map(1.1f);
  EXPECT_EQ(ControlType, 1);
  EXPECT_EQ(MouseXPosBackup, 100);
  EXPECT_EQ(MouseYPosBackup, 200);
  EXPECT_EQ(MouseXPos, 99);
  EXPECT_EQ(MouseYPos, 200);
  in->ReleaseKey(39);
  in->PressKey(38);
  Map(2.5f);
  EXPECT_EQ(MouseXPos, 89);
  EXPECT_EQ(MouseYPos, 190);
  in->ReleaseKey(37);
  in->ReleaseKey(38);
  Map();
  EXPECT_EQ(ControlType, 1) << "released directions keep key control";
  EXPECT_EQ(MouseXPos, 89);

  // One pixel of real mouse movement gives the cursor back; the pointer jumps to it.
  in->SetMousePosition(101, 200);
  Map();
  EXPECT_EQ(ControlType, 0);
  EXPECT_EQ(in->MouseX(), 89);
  EXPECT_EQ(in->MouseY(), 190);
  EXPECT_EQ(MouseXPos, 89);
  EXPECT_EQ(MouseYPos, 190);
}

TEST_F(InputMappingTest, KeyControlStaysOnTheScreen) {
  in->SetMousePosition(798, 1);
  Map();
  in->PressKey(39);
  in->PressKey(38);
  Map();
  EXPECT_EQ(MouseXPos, 799);
  EXPECT_EQ(MouseYPos, 0);
  Map(300.0f);  // the frame after a stall of three seconds
  EXPECT_EQ(MouseXPos, ScreenWidth - 1);
  EXPECT_EQ(MouseYPos, 0);
  in->ReleaseKey(39);
  in->ReleaseKey(38);
  in->PressKey(37);
  in->PressKey(40);
  Map(1.0e9f);
  EXPECT_EQ(MouseXPos, 0);
  EXPECT_EQ(MouseYPos, ScreenHeight - 1);
}

}  // namespace
