// The frame loop pass by pass on the virtual clock: dt, the running clock, suspension, display
// set-ups, the key capture, screen switches, and the mapping of mouse, keys and joystick into the
// action and cursor globals.
#include <functional>

#include "framework/fatal.h"
#include "program_fixture.h"
#include "profile/fatalsave.h"
#include "profile/optionsfile.h"
#include "profile/profile.h"

namespace program_test {
namespace {

// A screen that records what it saw in each Update and counts its other calls.
class Probe : public Event {
 public:
  struct Seen {
    float dt = 0.0f;
    int key = 0, ok = 0;                      // ActionKey, ActionOK
    int left = 0, right = 0, up = 0, down = 0;
    int control = 0, x = 0, y = 0;            // ControlType, MouseXPos, MouseYPos
    float tint = 0.0f;
  };
  void Update(float dt) override {
    seen.push_back({dt, ActionKey, ActionOK, ActionLeft, ActionRight, ActionUp, ActionDown,
                    ControlType, MouseXPos, MouseYPos, ScreenColorR->Get()});
    if (consume && ActionKey) ActionKey = ActionOK = 0;  // as a clicked button does
    if (on_update) on_update();
  }
  void Draw() override { ++draws; }
  void Pause() override { ++pauses; }
  void Resume() override { ++resumes; }

  std::vector<Seen> seen;
  int draws = 0, pauses = 0, resumes = 0;
  bool consume = false;
  std::function<void()> on_update;
};

class FrameLoopTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    std::filesystem::create_directories(data_);
    DataDir = data_;
    LogFile = data_ + "/Fleecewold.log";
    scope_ = std::make_unique<ProgramScope>(rig_->Services());
    ASSERT_EQ(SetupDisplay(), 1);
    DeleteFile(LogFile);
    probe_ = std::make_shared<Probe>();
    CurrentEvent = probe_;
    FrameClock = 0;
  }
  void TearDown() override {
    CurrentEvent = nullptr;
    probe_ = nullptr;
    scope_ = nullptr;
    ProgramTest::TearDown();
  }
  // One pass with the clock at t; true when it ran a frame.
  bool PassAt(int64_t t) {
    rig_->clock.Set(t);
    const std::size_t before = probe_->seen.size();
    FramePass();
    return probe_->seen.size() > before;
  }
  // A frame `ms` after the last one; what the screen saw in it.
  Probe::Seen Frame(int64_t ms = 10) {
    EXPECT_TRUE(PassAt(FrameClock + ms));
    return probe_->seen.empty() ? Probe::Seen{} : probe_->seen.back();
  }

  std::unique_ptr<ProgramScope> scope_;
  std::shared_ptr<Probe> probe_;
};

TEST_F(FrameLoopTest, DtCountsTheMillisecondsSinceTheLastFrameInTicks) {
  EXPECT_FALSE(PassAt(9));  // too early: sleeps 1 ms
  EXPECT_EQ(rig_->clock.Millisecs(), 10);
  struct Step {
    int64_t at;
    float dt;
  } steps[] = {{10, 1.0f}, {35, 2.5f}, {3035, 300.0f}, {3046, 1.1f}};
  float running = 0.0f;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at);
    ASSERT_TRUE(PassAt(s.at));
    EXPECT_EQ(probe_->seen.back().dt, s.dt);
    running += s.dt;
    EXPECT_EQ(RunningTime, running);
  }
  // A clock that went back restarts the frame clock there; the next frame follows 10 ms later.
  EXPECT_FALSE(PassAt(100));
  EXPECT_FALSE(PassAt(109));
  ASSERT_TRUE(PassAt(110));
  EXPECT_EQ(probe_->seen.back().dt, 1.0f);
  EXPECT_EQ(probe_->draws, 5);
  EXPECT_EQ(rig_->video.Flips(), 5);
  EXPECT_EQ(rig_->video.LastSync(), 0);
}

TEST_F(FrameLoopTest, TheTintMovesBeforeTheScreensUpdate) {
  ScreenColorR->Set(0.0f, 10);
  EXPECT_EQ(Frame(20).tint, 204.0f);  // 255 - 2 ticks of 25.5
}

TEST_F(FrameLoopTest, WhileSuspendedFramesGoOnButTheRunningClockStands) {
  rig_->input.SetSuspended(true);
  Frame();
  Frame();
  EXPECT_EQ(probe_->pauses, 1);
  EXPECT_EQ(Active, 0);
  EXPECT_EQ(probe_->draws, 2);
  EXPECT_EQ(RunningTime, 0.0f);

  rig_->input.SetSuspended(false);
  Frame(30);
  EXPECT_EQ(probe_->resumes, 1);
  EXPECT_EQ(Active, 1);
  EXPECT_EQ(RunningTime, 3.0f);
  EXPECT_EQ(rig_->video.DisplayLog().size(), 1u);  // the graphics stayed valid

  // Coming back with graphics that are gone sets the display up again.
  rig_->input.SetSuspended(true);
  Frame();
  OldGraphicsType = 0;
  rig_->input.SetSuspended(false);
  EXPECT_FALSE(PassAt(FrameClock + 10));  // the set-up restarts the frame clock
  EXPECT_EQ(probe_->resumes, 2);
  EXPECT_EQ(rig_->video.DisplayLog().back(), "open 800x600x0 window");
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"# Setting up screen", " - Using OpenGL driver (800x600 Windowed)"}));
}

TEST_F(FrameLoopTest, TheTimeOfADisplaySetUpDoesNotCountIntoDt) {
  Frame();
  rig_->video.open_ms = 500;
  Initialize = 1;
  EXPECT_FALSE(PassAt(20));  // the set-up takes until 520, where the frame clock starts anew
  EXPECT_EQ(Initialize, 0);
  EXPECT_EQ(FrameClock, 520);
  EXPECT_EQ(Frame().dt, 1.0f);
  EXPECT_EQ(rig_->video.DisplayLog().size(), 3u);  // open, close, open
}

TEST_F(FrameLoopTest, AFailedSetUpInTheLoopIsFatal) {
  rig_->video.SetOpenFails(true);
  Initialize = 1;
  EXPECT_FALSE(PassAt(10));
  EXPECT_EQ(scope_->Status(), kFatalExitStatus);
  EXPECT_EQ(Running, 0);
  EXPECT_EQ(rig_->system.messages, std::vector<std::string>{"Error: Failed to select a graphics driver!"});
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"# Setting up screen", " - Failed to select a graphics driver!"}));
}

TEST_F(FrameLoopTest, AFatalEndInAScreenLeavesTheFrameForGood) {
  // The data folder is made anew for every case; its path is put in where the texts name it.
  const std::string blocked = "Could not write file '{profile}'!";
  struct Case {
    const char* what;
    bool after_save;       // FatalErrorAfterSave instead of FatalError
    bool profile_blocked;  // the profile cannot be written
    std::vector<std::string> boxes, log;
    bool saved;            // the profile and the options were written
  } cases[] = {
      {"fatal error", false, false, {"Error: Gone!"}, {"# Gone!"}, false},
      {"after saving", true, false, {"Error: Gone!"}, {"# Gone!"}, true},
      // The save's own end is shown, then the one asked for; the options are left alone.
      {"after a save that fails", true, true, {"Error: " + blocked, "Error: Gone!"},
       {"# Could not create a file in '{folder}': Not a directory", "# " + blocked, "# Gone!"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    const std::string profile = data_ + "/Profiles/Player.usr";
    auto placed = [&](std::vector<std::string> texts) {
      for (std::string& t : texts) {
        if (const std::size_t at = t.find("{profile}"); at != std::string::npos)
          t.replace(at, 9, profile);
        if (const std::size_t at = t.find("{folder}"); at != std::string::npos)
          t.replace(at, 8, data_ + "/Profiles");
      }
      return texts;
    };
    Profile::NewProfile("Player");
    Profile::tokens = 7;
    if (c.profile_blocked) WriteBytes(data_ + "/Profiles", "a file where the folder belongs");
    bool went_on = false;
    probe_->on_update = [&] {
      if (c.after_save) {
        FatalErrorAfterSave("Error: Gone!", "# Gone!");
      } else {
        FatalError("Error: Gone!", "# Gone!");
      }
      went_on = true;
    };

    PassAt(10);

    EXPECT_FALSE(went_on);
    EXPECT_EQ(probe_->draws, 0);
    EXPECT_EQ(rig_->video.Flips(), 0);
    EXPECT_EQ(scope_->Status(), kFatalExitStatus);
    EXPECT_EQ(Running, 0);
    EXPECT_EQ(rig_->system.messages, placed(c.boxes));
    EXPECT_EQ(LogLines(), placed(c.log));
    EXPECT_EQ(ReadBytes(profile).find("tokens=\"7\"") != std::string::npos, c.saved);
    EXPECT_EQ(FileType(OptionsPath()), c.saved ? FILE_NORMAL : FILE_NONE);
    probe_->on_update = nullptr;
  }
}

TEST_F(FrameLoopTest, TheKeyCaptureWaitsAndItsTimeCountsIntoTheNextFrame) {
  rig_->input.Tap(500, 70);
  ActionKeyWaiting = 2;
  EXPECT_EQ(Frame().dt, 1.0f);  // the frame at 10 waits until the key at 500
  EXPECT_EQ(ActionKeyPressed, 70);
  EXPECT_EQ(ActionKeyWaiting, 0);
  EXPECT_EQ(rig_->clock.Millisecs(), 500);
  ASSERT_TRUE(PassAt(500));
  EXPECT_EQ(probe_->seen.back().dt, 49.0f);
}

TEST_F(FrameLoopTest, TheCaptureTakesTheKeysPressSoItDoesNotActAsItsNewBinding) {
  // The dialog makes the captured key a binding in that frame's update; held on for 200 ms, it
  // must not steer (nor hand the cursor to the keys) in the frames after.
  rig_->input.Tap(500, 70, 200);
  probe_->on_update = [] {
    if (ActionKeyPressed == 70) ActionKeyLeft = 70;
  };
  ActionKeyWaiting = 1;
  Frame();
  ASSERT_EQ(ActionKeyPressed, 70);
  ASSERT_EQ(rig_->clock.Millisecs(), 500);
  ASSERT_TRUE(PassAt(500));
  EXPECT_EQ(probe_->seen.back().left, 0);
  while (FrameClock < 760) {
    const Probe::Seen seen = Frame();
    EXPECT_EQ(seen.left, 0) << "at " << FrameClock;
    EXPECT_EQ(seen.control, 0) << "at " << FrameClock;
  }
  // Pressed again, it is the left key.
  rig_->input.Key(FrameClock + 10, 70, true);
  EXPECT_EQ(Frame().left, 1);
}

TEST_F(FrameLoopTest, ATerminateRequestEndsTheLoopAfterItsPass) {
  rig_->input.RequestTerminate();
  Frame();
  EXPECT_EQ(Running, 0);
  EXPECT_EQ(probe_->draws, 1);  // that pass's frame still ran
}

TEST_F(FrameLoopTest, AScreenMadeCurrentDuringAnUpdateIsDrawnInThatFrame) {
  auto next = std::make_shared<Probe>();
  probe_->on_update = [&] { CurrentEvent = next; };
  Frame();
  EXPECT_EQ(probe_->draws, 0);
  EXPECT_EQ(next->draws, 1);
  EXPECT_TRUE(next->seen.empty());
  probe_->on_update = nullptr;
}

TEST_F(FrameLoopTest, TheActionInputCountsOncePerPressWhenConsumed) {
  struct Source {
    const char* what;
    std::function<void(Input&, bool)> set;
  } sources[] = {
      {"left mouse button", [](Input& in, bool down) { down ? in.PressMouse(1) : in.ReleaseMouse(1); }},
      {"bound action key", [](Input& in, bool down) { down ? in.PressKey(65) : in.ReleaseKey(65); }},
      {"joystick button 0", [](Input& in, bool down) { down ? in.PressJoy(0) : in.ReleaseJoy(0); }},
  };
  for (const Source& s : sources) {
    SCOPED_TRACE(s.what);
    TearDown();
    SetUp();
    ActionKeyOK = 65;
    Input& in = rig_->input;
    probe_->consume = true;
    s.set(in, true);
    EXPECT_EQ(Frame().key, 1);  // the first press of the run counts at once
    Probe::Seen held = Frame();
    EXPECT_EQ(held.key, 0);  // consumed: the held input counts for nothing
    EXPECT_EQ(held.ok, 0);
    s.set(in, false);
    Probe::Seen up = Frame();
    EXPECT_EQ(up.key, 0);
    EXPECT_EQ(up.ok, 1);  // up for a frame: armed again
    s.set(in, true);
    EXPECT_EQ(Frame().key, 1);
    // Not consumed, a held input counts in every frame.
    probe_->consume = false;
    s.set(in, false);
    Frame();
    s.set(in, true);
    EXPECT_EQ(Frame().key, 1);
    EXPECT_EQ(Frame().key, 1);
    // A press released between two frames still counts, once.
    s.set(in, false);
    Frame();
    s.set(in, true);
    s.set(in, false);
    EXPECT_EQ(Frame().key, 1);
    EXPECT_EQ(Frame().key, 0);
  }
  // Space is not the action key once another key is bound.
  rig_->input.PressKey(32);
  EXPECT_EQ(Frame().key, 0);
}

TEST_F(FrameLoopTest, DirectionsComeFromTheBoundKeysOrTheJoystickBeyondItsDeadZone) {
  struct Case {
    const char* what;
    std::function<void(Input&)> set;
    int left, right, up, down;
  } cases[] = {
      {"left key", [](Input& in) { in.PressKey(37); }, 1, 0, 0, 0},
      {"right key", [](Input& in) { in.PressKey(39); }, 0, 1, 0, 0},
      {"up key", [](Input& in) { in.PressKey(38); }, 0, 0, 1, 0},
      {"down key", [](Input& in) { in.PressKey(40); }, 0, 0, 0, 1},
      {"left and up keys", [](Input& in) { in.PressKey(37); in.PressKey(38); }, 1, 0, 1, 0},
      {"rebound left key", [](Input& in) { ActionKeyLeft = 90; in.PressKey(90); }, 1, 0, 0, 0},
      {"old left key after rebinding", [](Input& in) { ActionKeyLeft = 90; in.PressKey(37); }, 0, 0, 0, 0},
      {"stick left", [](Input& in) { in.SetJoyAxis(0, -0.11f); }, 1, 0, 0, 0},
      {"stick right", [](Input& in) { in.SetJoyAxis(0, 1.0f); }, 0, 1, 0, 0},
      {"stick up", [](Input& in) { in.SetJoyAxis(1, -0.5f); }, 0, 0, 1, 0},
      {"stick down", [](Input& in) { in.SetJoyAxis(1, 0.5f); }, 0, 0, 0, 1},
      {"stick at -0.1", [](Input& in) { in.SetJoyAxis(0, -0.1f); in.SetJoyAxis(1, -0.1f); }, 0, 0, 0, 0},
      {"stick at 0.1", [](Input& in) { in.SetJoyAxis(0, 0.1f); in.SetJoyAxis(1, 0.1f); }, 0, 0, 0, 0},
      {"hat left", [](Input& in) { in.SetJoyHat(Input::kHatLeft); }, 1, 0, 0, 0},
      {"hat down and right", [](Input& in) { in.SetJoyHat(Input::kHatDown | Input::kHatRight); }, 0, 1, 0, 1},
      {"hat up over a stick held down", [](Input& in) { in.SetJoyAxis(1, 1.0f); in.SetJoyHat(Input::kHatUp); }, 0, 0, 1, 0},
      {"hat centred, stick right", [](Input& in) { in.SetJoyHat(0); in.SetJoyAxis(0, 0.5f); }, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    c.set(rig_->input);
    const Probe::Seen seen = Frame();
    EXPECT_EQ(seen.left, c.left);
    EXPECT_EQ(seen.right, c.right);
    EXPECT_EQ(seen.up, c.up);
    EXPECT_EQ(seen.down, c.down);
    EXPECT_EQ(seen.control, c.left + c.right + c.up + c.down > 0 ? 1 : 0);
  }
}

TEST_F(FrameLoopTest, TheCursorFollowsTheMouseOrTheDirections) {
  Input& in = rig_->input;
  struct Step {
    const char* what;
    std::function<void()> act;
    int64_t ms;
    int control, x, y;
  } steps[] = {
      {"the mouse moves the cursor", [&] { in.SetMousePosition(300, 200); }, 10, 0, 300, 200},
      // The frame that hands over keeps the pointer's place as the backup and already moves.
      {"right key held", [&] { in.PressKey(39); }, 10, 1, 304, 200},
      {"held on", [] {}, 25, 1, 314, 200},
      {"left and right, dt 1.1", [&] { MouseXPos = 100; in.PressKey(37); }, 11, 1, 99, 200},
      {"right edge", [&] { MouseXPos = 798; in.ReleaseKey(37); }, 10, 1, 799, 200},
      {"a long stall stops at the edge", [] {}, 3000, 1, 799, 200},
      {"left edge", [&] { MouseXPos = 2; in.ReleaseKey(39); in.PressKey(37); }, 10, 1, 0, 200},
      {"up to the top", [&] { MouseYPos = 3; in.ReleaseKey(37); in.PressKey(38); }, 10, 1, 0, 0},
      {"down to the bottom", [&] { MouseYPos = 597; in.ReleaseKey(38); in.PressKey(40); }, 10, 1, 0, 599},
      {"stick moves it too", [&] { MouseXPos = 400; in.ReleaseKey(40); in.SetJoyAxis(0, 0.5f); }, 20, 1, 408, 599},
      {"nothing held: it stays", [&] { in.SetJoyAxis(0, 0.0f); }, 10, 1, 408, 599},
      // One pixel of real mouse movement gives the cursor back to the mouse; the system pointer
      // jumps to where the virtual cursor is.
      {"the mouse moves one pixel", [&] { in.SetMousePosition(301, 200); }, 10, 0, 408, 599},
      {"the mouse moves on", [&] { in.SetMousePosition(10, 20); }, 10, 0, 10, 20},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    const Probe::Seen seen = Frame(s.ms);
    EXPECT_EQ(seen.control, s.control);
    EXPECT_EQ(seen.x, s.x);
    EXPECT_EQ(seen.y, s.y);
    if (std::string(s.what) == "right key held") {
      EXPECT_EQ(MouseXPosBackup, 300);
      EXPECT_EQ(MouseYPosBackup, 200);
    }
  }
  EXPECT_EQ(in.MouseX(), 10);
}

}  // namespace
}  // namespace program_test
