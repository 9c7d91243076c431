// Scripts of input: the reader and its errors, the clock that replays recorded frames, the
// recorder, and whole runs of the real program played by a script on the headless backend.
#include <memory>

#include "events/title.h"
#include "framework/xml.h"
#include "platform/backends.h"
#include "platform/script.h"
#include "program_fixture.h"

namespace program_test {
namespace {

using Event = HeadlessInput::Event;

TEST(Script, ReadsEveryCommandIntoEventsShotsAndFrames) {
  Script s;
  std::string error;
  ASSERT_TRUE(ParseScript("# a comment\r\n\r\n  30 down 27\n10 text Ab c\n40 up 27\n50 char 13\n"
                          "60 move 400 300\n70 press 1\n80 release 1\n90 axis 1 -0.5\n100 joydown 3\n"
                          "110 joyup 3\n120 suspend\n130 resume\n140 shot first.png\n20 frame\n10 frame\n"
                          "150 hat 9\n200 close\n",
                          s, error))
      << error;
  const std::vector<Event::Kind> kinds = {
      Event::KEY_DOWN, Event::CHAR,     Event::CHAR,   Event::CHAR,    Event::CHAR,     Event::KEY_UP,
      Event::CHAR,     Event::MOUSE_MOVE, Event::MOUSE_DOWN, Event::MOUSE_UP, Event::JOY_AXIS, Event::JOY_DOWN,
      Event::JOY_UP,   Event::SUSPEND,  Event::RESUME, Event::JOY_HAT, Event::TERMINATE};
  ASSERT_EQ(s.events.size(), kinds.size());
  for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(s.events[i].kind, kinds[i]) << i;
  EXPECT_EQ(s.events[1].a, 'A');
  EXPECT_EQ(s.events[3].a, ' ');  // "text" types every byte after its blank, blanks too
  EXPECT_EQ(s.events[7].a, 400);
  EXPECT_EQ(s.events[7].b, 300);
  EXPECT_EQ(s.events[10].value, -0.5f);
  EXPECT_EQ(s.events[15].a, Input::kHatUp | Input::kHatLeft);
  ASSERT_EQ(s.shots.size(), 1u);
  EXPECT_EQ(s.shots[0].name, "first");
  EXPECT_EQ(s.frames, (std::vector<int64_t>{10, 20}));
  EXPECT_EQ(s.last_time, 200);
  EXPECT_TRUE(s.closes);
}

TEST(Script, AMalformedLineIsNamedByItsNumber) {
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"soon down 27", "line 2: 'soon' is not a time in milliseconds"},
      {"-5 down 27", "line 2: '-5' is not a time in milliseconds"},
      {"10", "line 2: a command is missing after the time"},
      {"10 jump", "line 2: unknown command 'jump'"},
      {"10 down", "line 2: 'down' takes 1 argument, not 0"},
      {"10 down 256", "line 2: 'down' needs a number from 1 to 255"},
      {"10 press 4", "line 2: 'press' needs a number from 1 to 3"},
      {"10 move 3", "line 2: 'move' takes 2 arguments, not 1"},
      {"10 move a b", "line 2: 'move' needs two whole numbers of pixels"},
      {"10 axis 2 0.5", "line 2: the axis must be 0 or 1"},
      {"10 axis 0 1.5", "line 2: the axis value must be a number from -1 to 1"},
      {"10 text", "line 2: 'text' needs something to type"},
      {"10 shot ../x", "line 2: a shot's name is letters, digits, '-', '_' and '.', not starting with '.'"},
      {"10 close now", "line 2: 'close' takes 0 arguments, not 1"},
      {"10 hat 16", "line 2: 'hat' needs a number from 0 to 15"},
  };
  for (const Case& c : cases) {
    Script s;
    std::string error;
    EXPECT_FALSE(ParseScript(std::string("5 down 27\n") + c.line + "\n20 up 27\n", s, error)) << c.line;
    EXPECT_EQ(error, c.error);
  }
  Script s;
  std::string error;
  EXPECT_FALSE(LoadScript("/nonexistent/x.script", s, error));
  EXPECT_EQ(error, "/nonexistent/x.script: cannot be read");
}

TEST(Script, TheReplayClockStopsAtTheRecordedReadingsThenRunsOn) {
  ReplayClock clock({5, 18, 40});
  EXPECT_EQ(clock.Millisecs(), 5);
  clock.Delay(1);
  EXPECT_EQ(clock.Millisecs(), 18);
  clock.Set(30);  // a key wait moved the time on: the clock still reads the last frame
  EXPECT_EQ(clock.Millisecs(), 18);
  clock.Delay(1);
  EXPECT_EQ(clock.Millisecs(), 40);
  clock.Delay(1);
  EXPECT_EQ(clock.Millisecs(), 41);
  ReplayClock plain({});
  plain.Delay(3);
  EXPECT_EQ(plain.Millisecs(), 3);
}

TEST(Script, TheRecorderStampsChangesWithTheFrameThatSeesThem) {
  TempDir dir;
  VirtualClock clock;
  SetClock(&clock);
  {
    auto recorder = ScriptRecorder::Open(dir.File("rec.script"));
    ASSERT_TRUE(recorder);
    HeadlessInput input;
    input.SetRecorder(recorder.get());
    clock.Set(1000);
    input.FrameTime(1000);  // the loop's start
    input.PressKey(65);
    input.SetJoyHat(Input::kHatDown);
    input.SetJoyHat(Input::kHatDown);  // no change, no line
    input.TypeChar('a');
    input.SetMousePosition(10, 20);
    input.SetMousePosition(10, 20);  // no change, no line
    input.FrameTime(1012);
    input.MoveMouse(50, 50);  // the game's own move is not recorded
    input.ReleaseKey(65);
    recorder->WaitStarts();  // a key wait: its own events carry the time they came in
    clock.Set(1030);
    recorder->WaitBatch();
    input.PressKey(40);
    recorder->WaitEnds();
    input.ReleaseKey(40);
    input.FrameTime(1040);
    input.RequestTerminate();
  }
  SetClock(nullptr);
  EXPECT_EQ(dir.Read("rec.script"),
            "# Fleecewold input recording: TIME COMMAND, times in ms from the first frame reading\n"
            "0 frame\n"
            "12 down 65\n12 hat 4\n12 char 97\n12 move 10 20\n12 frame\n"
            "12 up 65\n30 down 40\n"
            "40 up 40\n40 frame\n"
            "41 close\n");
  Script s;
  std::string error;
  EXPECT_TRUE(ParseScript(dir.Read("rec.script"), s, error)) << error;
}

// The tiny data set of the program tests, with the fonts, the button and the quest button the
// title needs, and a quest list of one quest.
class ScriptedRunTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(SavePng(game_ + "/Data/Button.png", Filled(120, 48, 0xFFC08040), false));
    ASSERT_TRUE(SavePng(game_ + "/Data/Quest.png", Filled(200, 68, 0xFF30A050), false));
    std::string manifest = TinyManifest();
    std::string more = "  <image id=\"16\" path=\"Data/Button.png\"/>\r\n"
                       "  <image id=\"2017\" path=\"Data/Quest.png\"/>\r\n";
    for (int font : {2, 4, 5, 6, 7})
      more += "  <font id=\"" + std::to_string(font) + "\" path=\"" + kFontPath + "\" size=\"20\"/>\r\n";
    manifest.insert(manifest.find("</files>"), more);
    WriteBytes(game_ + "/files.xml", manifest);
    WriteBytes(game_ + "/Data/quests.xml",
               "<quests><quest id=\"1\" name=\"Green\" filename=\"Data/Q1.xml\" image=\"2001\" info=\"i\"/></quests>");
    shots_ = root_ + "/shots";
    std::filesystem::create_directories(shots_);
  }

  int RunScript(const std::string& text) {
    Script script;
    std::string error;
    EXPECT_TRUE(ParseScript(text, script, error)) << error;
    auto backend = MakeScriptedBackend(script, shots_);
    return RunProgram(backend->Services(), {});
  }
  std::string Profile(const std::string& name) const { return ReadBytes(data_ + "/Profiles/" + name + ".usr"); }
  // The name a stored profile file gives its player ("" when the file is missing or unreadable).
  std::string StoredName(const std::string& name) const {
    const xmlNodePtr root = xmlNode::Parse(Profile(name));
    const xmlAttributePtr attribute = root && root->name == "profile" ? root->Attribute("name") : nullptr;
    return attribute ? attribute->value : "";
  }

  std::string shots_;
};

// The title is current from 1.1 s on (50 ticks, 11 entries, 50 ticks).
constexpr const char* kTitleSession =
    "# First start: a name and Return make the first player.\n"
    "1200 text Anna\n"
    "1300 char 13\n"
    "# Change Profile, New, a second player.\n"
    "1500 move 640 498\n1550 press 1\n1600 release 1\n"
    "1800 move 316 396\n1850 press 1\n1900 release 1\n"
    "2000 text Bert\n"
    "2100 char 13\n"
    "# Change Profile again and the first row: back to Anna.\n"
    "2300 move 640 498\n2350 press 1\n2400 release 1\n"
    "2600 move 240 206\n2650 press 1\n2700 release 1\n"
    "# Play shows the quest list.\n"
    "2900 move 280 320\n2950 press 1\n3000 release 1\n"
    "3100 move 324 220\n"
    "3700 shot quests\n"
    "# Escape to the menu, Escape to quit.\n"
    "3800 down 27\n3850 up 27\n3900 down 27\n3950 up 27\n";

TEST_F(ScriptedRunTest, AScriptPlaysTheTitleThroughTheWholeProgram) {
  EXPECT_EQ(RunScript(kTitleSession), kExitOK);

  EXPECT_EQ(StoredName("Anna"), "Anna");
  EXPECT_EQ(StoredName("Bert"), "Bert");
  // The run ended with Anna, who was switched back to: the options name her.
  EXPECT_NE(ReadBytes(OptionsPath()).find("<profile name=\"Anna\"/>"), std::string::npos) << ReadBytes(OptionsPath());
  EXPECT_EQ(Title::title_state, Title::kQuitting);
  EXPECT_EQ(LogLines().size(), 3u) << Log();
  // The shot shows the quest list: the quest's button at its place, the background dimmed.
  Pixmap shot;
  bool alpha = false;
  ASSERT_TRUE(LoadPng(shots_ + "/quests.png", shot, alpha));
  ASSERT_EQ(shot.width, 800);
  EXPECT_EQ(shot.At(324, 250 - 76 / 2 + 2) & 0xFFFFFF, 0x30A050u);
  EXPECT_EQ(shot.At(700, 590) & 0xFFFFFF, 0x103050u);  // 0x2060A0 at half brightness
}

TEST_F(ScriptedRunTest, ARecordedSessionReplaysToTheSameFiles) {
  // The session is played once with a recorder on, with frames of uneven length...
  Script script;
  std::string error;
  ASSERT_TRUE(ParseScript(kTitleSession, script, error)) << error;
  for (int64_t t = 0; t <= 4600; t += 10 + (t / 10) % 7) script.frames.push_back(t);
  const std::string recording = root_ + "/session.script";
  {
    auto recorder = ScriptRecorder::Open(recording);
    ASSERT_TRUE(recorder);
    auto backend = MakeScriptedBackend(script, shots_);
    Platform services = backend->Services();
    services.input->SetRecorder(recorder.get());
    ASSERT_EQ(RunProgram(services, {}), kExitOK);
    services.input->SetRecorder(nullptr);
  }
  const std::string anna = Profile("Anna"), bert = Profile("Bert"), options = ReadBytes(OptionsPath());
  ASSERT_EQ(StoredName("Anna"), "Anna");
  ASSERT_EQ(StoredName("Bert"), "Bert");
  const float running = RunningTime;  // the sum of every frame's dt
  // ...then its recording alone replays in a fresh data folder to the same profiles and options.
  std::filesystem::remove_all(data_);
  ResetProgramState();
  std::string text = ReadBytes(recording);
  EXPECT_EQ(RunScript(text), kExitOK);
  EXPECT_EQ(Profile("Anna"), anna);
  EXPECT_EQ(Profile("Bert"), bert);
  EXPECT_EQ(ReadBytes(OptionsPath()), options);
  EXPECT_EQ(RunningTime, running);  // every frame ran again with its own dt
}

TEST(ScriptBackend, AnUnreadableScriptOrRecordingIsAnErrorFromTheEnvironment) {
  TempDir dir;
  const std::string bad = dir.Write("bad.script", "10 down 27\n20 dance\n");
  setenv("FLEECEWOLD_HEADLESS", "1", 1);
  setenv("FLEECEWOLD_SCRIPT", bad.c_str(), 1);
  std::string error;
  EXPECT_EQ(MakeBackendFromEnvironment(error), nullptr);
  EXPECT_EQ(error, bad + ": line 2: unknown command 'dance'");
  unsetenv("FLEECEWOLD_SCRIPT");
  EXPECT_NE(MakeBackendFromEnvironment(error), nullptr);
  unsetenv("FLEECEWOLD_HEADLESS");
}

}  // namespace
}  // namespace program_test
