// The whole program, run headless: start-up, the loading screen up to the title, the shutdown,
// and every way a start can fail.
#include <cctype>
#include <csignal>

#include "events/loading.h"
#include "events/title.h"
#include "framework/fatal.h"
#include "platform/backends.h"
#include "platform/sdl_video.h"
#include "program_fixture.h"
#include "tests/frozen_dir.h"
#include "profile/profile.h"
#include "scoped_env.h"

namespace program_test {
namespace {

constexpr const char* kDriverLine = " - Using OpenGL driver (800x600 Windowed)";

// "# Fleecewold started " and a date and time like "05 Mar 2024 17:08:09".
bool IsStartedLine(const std::string& line) {
  const std::string head = "# Fleecewold started ";
  const std::string shape = "00 Aaa 0000 00:00:00";  // 0 a digit, A upper case, a lower case
  if (line.size() != head.size() + shape.size() || line.compare(0, head.size(), head) != 0) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const unsigned char c = line[head.size() + i];
    const bool fits = shape[i] == '0'   ? std::isdigit(c) != 0
                      : shape[i] == 'A' ? std::isupper(c) != 0
                      : shape[i] == 'a' ? std::islower(c) != 0
                                        : c == static_cast<unsigned char>(shape[i]);
    if (!fits) return false;
  }
  return true;
}

// A frame that shows the loading screen, and one that shows the title.
const std::vector<int> kLoadingPictures = {kTitlePictureId, kLoadingPictureId};
const std::vector<int> kTitlePicture = {kTitlePictureId};

TEST_F(ProgramTest, StartsWithoutAnOptionsFileAndWritesItAtExit) {
  std::filesystem::create_directories(data_);
  WriteBytes(data_ + "/Results.log", "old");
  // Stale lines of an earlier run go: the log holds only this run.
  WriteBytes(data_ + "/Fleecewold.log", "# an earlier run\r\n");
  rig_->input.Tap(1500, 27);  // Escape at the title

  EXPECT_EQ(Run(), kExitOK);

  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 3u) << Log();
  EXPECT_TRUE(IsStartedLine(lines[0])) << lines[0];
  EXPECT_EQ(lines[1], "# Setting up screen");
  EXPECT_EQ(lines[2], kDriverLine);
  EXPECT_EQ(FileType(data_ + "/Results.log"), FILE_NONE);
  EXPECT_EQ(ReadBytes(OptionsPath()), DefaultOptions());
  EXPECT_TRUE(rig_->system.boxes.empty());
  EXPECT_EQ(rig_->system.WindowTitle(), "Fleecewold");
  EXPECT_EQ(rig_->video.DisplayLog(), (std::vector<std::string>{"open 800x600x0 window", "close"}));
  EXPECT_EQ(rig_->video.LastSync(), 0);  // presented without waiting for the vertical blank
  EXPECT_EQ(ScreenWidth, 800);
  EXPECT_EQ(Fullscreen, 0);
  EXPECT_EQ(SoundVolume->Get(), 1.0f);
  EXPECT_EQ(MusicVolume->Get(), 1.0f);
  EXPECT_EQ(CurrentEvent, nullptr);  // the last screen is released with the run
}

TEST_F(ProgramTest, ASilentSoundOutputIsLoggedOnceWithItsReason) {
  class SilentMixer : public Mixer {
   public:
    std::string SilenceReason() const override { return "no sound device could be opened (none here)"; }
  } silent;
  const struct {
    const char* what;
    Audio* audio;
    std::vector<std::string> after_start;  // the log lines between the start line and the set-up
  } cases[] = {
      {"sound heard", &rig_->audio, {}},
      {"sound off", &silent, {"# Sound is off: no sound device could be opened (none here)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetProgramState();
    rig_->input.Tap(rig_->clock.Millisecs() + 1500, 27);  // Escape at the title
    Platform platform = rig_->Services();
    platform.audio = c.audio;
    ASSERT_EQ(RunProgram(platform, {}), kExitOK);
    std::vector<std::string> lines = LogLines();
    ASSERT_GE(lines.size(), 3u) << Log();
    EXPECT_TRUE(IsStartedLine(lines[0])) << lines[0];
    const std::vector<std::string> between(lines.begin() + 1, lines.end() - 2);
    EXPECT_EQ(between, c.after_start);
    EXPECT_EQ(lines[lines.size() - 2], "# Setting up screen");
  }
}

TEST_F(ProgramTest, LoadsOneEntryPerFrameAndHandsOverToTheTitle) {
  rig_->input.Tap(1200, 27);
  ASSERT_EQ(Run(), kExitOK);
  const std::vector<FrameShot>& frames = rig_->video.frames;
  // 50 ticks of waiting, one frame per entry, one that finds the list empty, 50 ticks of fading
  // out: the title is drawn in frame 101 + n. Escape in frame 120 starts the quit, whose 60
  // ticks (the first counted in that frame) end the run in frame 179.
  constexpr int kTitleFrame = 101 + kManifestEntries;
  ASSERT_EQ(frames.size(), 179u);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    const int frame = static_cast<int>(i) + 1;
    EXPECT_EQ(frames[i].time, 10 * frame);  // dt 1.0 on the virtual clock
    EXPECT_EQ(frames[i].images, frame < kTitleFrame ? kLoadingPictures : kTitlePicture);
    const int loaded = std::clamp(frame - 50, 0, kManifestEntries);
    EXPECT_EQ(frames[i].registered, 2 + loaded);
    // The animation table is built once, after every entry, in the frame that makes the title.
    EXPECT_EQ(frames[i].animations > 0, frame >= kTitleFrame);
  }
  EXPECT_EQ(frames[0].tint, 12.75f);  // the screen comes up from black over 20 ticks
  EXPECT_EQ(frames[19].tint, 255.0f);
  EXPECT_EQ(frames.back().animations, static_cast<int>(AnimationList::mAnimations.Count()));
  EXPECT_NE(ImageList::GetImageContainer(22), nullptr);  // the strip answers 20 to 22
  ASSERT_NE(AudioList::GetAudioContainer(6), nullptr);
  EXPECT_EQ(AudioList::GetAudioContainer(6)->base_volume, 0.5f);
  EXPECT_NE(FontList::GetFontContainer(1), nullptr);
  EXPECT_TRUE(FileLoader::FileList.Empty());
  EXPECT_EQ(LogLines().size(), 3u) << Log();
}

TEST_F(ProgramTest, TheTitleQuitsAfterItsFadeAndTheWindowEndsAnyScreen) {
  struct Case {
    const char* what;
    void (*script)(HeadlessInput&);
    std::size_t frames;
  } cases[] = {
      // A click on the first start's name entry does nothing; Escape quits, 60 ticks later.
      {"Escape at the title", [](HeadlessInput& in) { in.Button(1200, 1, true); in.Tap(1300, 27); }, 189},
      // The pass that sees the request runs no frame (it is 5 ms early) and the loop ends.
      {"closed window while loading", [](HeadlessInput& in) { in.Terminate(305); }, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    c.script(rig_->input);
    EXPECT_EQ(Run(), kExitOK);
    EXPECT_EQ(rig_->video.frames.size(), c.frames);
    EXPECT_EQ(ReadBytes(OptionsPath()), DefaultOptions());
    EXPECT_EQ(LogLines().size(), 3u) << Log();
  }
}

TEST_F(ProgramTest, AnInvalidOptionsFileIsLoggedAndTheStartGoesOn) {
  const std::string kNotValid = "# Options file not valid. Creating new settings.";
  struct Case {
    const char* what;
    const char* bytes;  // null: a folder of that name
    std::string written;
  } cases[] = {
      {"does not parse", "<options><audio sound_volume=\"0.5\"></options>", DefaultOptions()},
      // What came before the unknown element stays applied and is written back.
      {"unknown element", "<options><audio sound_volume=\"0.5\"/><bogus/></options>",
       CrLf({"<?xml version=\"1.0\"?>", "<options>",
             "  <audio sound_volume=\"0.50000000000000000\" music_volume=\"1.0000000000000000\"/>",
             "  <graphics renderer=\"1\" fullscreen=\"0\"/>", "</options>"})},
      {"a folder", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    std::filesystem::create_directories(data_);
    if (c.bytes) {
      WriteBytes(OptionsPath(), c.bytes);
    } else {
      ASSERT_TRUE(CreateDir(OptionsPath()));
    }
    rig_->input.Terminate(100);
    const int status = Run();
    const std::vector<std::string> lines = LogLines();
    ASSERT_GE(lines.size(), 4u) << Log();
    EXPECT_EQ(lines[1], kNotValid);
    EXPECT_EQ(lines[2], "# Setting up screen");
    EXPECT_EQ(lines[3], kDriverLine);
    EXPECT_EQ(rig_->video.frames.size(), 10u);  // the start went on
    if (c.bytes) {
      EXPECT_EQ(status, kExitOK);
      EXPECT_EQ(lines.size(), 4u) << Log();
      EXPECT_EQ(ReadBytes(OptionsPath()), c.written);
      EXPECT_TRUE(rig_->system.boxes.empty());
    } else {
      // The folder cannot be replaced by the file: the save at exit fails like any write.
      const std::string write = "Could not write file '" + OptionsPath() + "'!";
      EXPECT_EQ(status, kFatalExitStatus);
      ASSERT_EQ(rig_->system.boxes.size(), 1u);
      EXPECT_EQ(rig_->system.boxes[0].text, "Error: " + write);
      EXPECT_EQ(lines.back(), "# " + write);
      EXPECT_EQ(FileType(OptionsPath()), FILE_DIR);
    }
  }
}

TEST_F(ProgramTest, TheWindowSwitchOverridesAFullScreenOptionsFile) {
  struct Case {
    std::vector<std::string> args;
    const char* opened;
    const char* driver_line;
    const char* written;
  } cases[] = {
      {{}, "open 800x600x32 fullscreen", " - Using OpenGL driver (800x600x32 Fullscreen)", "1"},
      {{"-w"}, "open 800x600x0 window", kDriverLine, "0"},
      {{"-w", "-x"}, "open 800x600x0 window", kDriverLine, "0"},
      // Only an exact first argument counts.
      {{"-x", "-w"}, "open 800x600x32 fullscreen", " - Using OpenGL driver (800x600x32 Fullscreen)", "1"},
      {{"-W"}, "open 800x600x32 fullscreen", " - Using OpenGL driver (800x600x32 Fullscreen)", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? std::string("no argument") : c.args[0]);
    TearDown();
    SetUp();
    std::filesystem::create_directories(data_);
    WriteBytes(OptionsPath(), DefaultOptions("1"));
    rig_->input.Terminate(100);
    EXPECT_EQ(Run(c.args), kExitOK);
    ASSERT_FALSE(rig_->video.DisplayLog().empty());
    EXPECT_EQ(rig_->video.DisplayLog()[0], c.opened);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{LogLines()[0], "# Setting up screen", c.driver_line}));
    EXPECT_EQ(ReadBytes(OptionsPath()), DefaultOptions(c.written));
  }
}

TEST_F(ProgramTest, AMissingOrInvalidManifestOrMessagesFileEndsTheStart) {
  struct Case {
    const char* file;
    const char* bytes;  // null: missing
    const char* box;
    const char* line;
  } cases[] = {
      {"files.xml", nullptr, "Error: 'files.xml' invalid!", "# File 'files.xml' not valid!"},
      {"files.xml", "<files><image id=\"1\" path=\"a.png\"></files>", "Error: 'files.xml' invalid!",
       "# File 'files.xml' not valid!"},
      {"Data/messages.xml", nullptr, "Error: 'Data/messages.xml' invalid!",
       "# File 'Data/messages.xml' not valid!"},
      {"Data/messages.xml", "<m><message id=\"1\" text=\"no title\"/></m>",
       "Error: 'Data/messages.xml' invalid!", "# File 'Data/messages.xml' not valid!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.bytes ? " invalid" : " missing"));
    TearDown();
    SetUp();
    if (c.bytes) {
      WriteBytes(game_ + "/" + c.file, c.bytes);
    } else {
      std::filesystem::remove(game_ + "/" + c.file);
    }
    std::filesystem::create_directories(data_);
    const std::string options = DefaultOptions("1");
    WriteBytes(OptionsPath(), options);
    WriteBytes(data_ + "/Fleecewold.log", "# an earlier run\r\n");

    EXPECT_EQ(Run(), kFatalExitStatus);

    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 2u) << Log();
    EXPECT_TRUE(IsStartedLine(lines[0])) << lines[0];
    EXPECT_EQ(lines[1], c.line);
    // The box is shown first; its line is written once it was closed.
    ASSERT_EQ(rig_->system.boxes.size(), 1u);
    EXPECT_EQ(rig_->system.boxes[0], (Box{c.box, lines[0] + "\r\n"}));
    EXPECT_EQ(ReadBytes(OptionsPath()), options);
    EXPECT_TRUE(rig_->video.DisplayLog().empty());
  }
}

TEST_F(ProgramTest, ADisplayThatCannotBeOpenedEndsTheStart) {
  std::filesystem::create_directories(data_);
  WriteBytes(OptionsPath(), "<options/>");
  rig_->video.SetOpenFails(true);

  EXPECT_EQ(Run(), kFatalExitStatus);

  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 3u) << Log();
  EXPECT_EQ(lines[1], "# Setting up screen");
  EXPECT_EQ(lines[2], " - Failed to select a graphics driver!");
  ASSERT_EQ(rig_->system.boxes.size(), 1u);
  EXPECT_EQ(rig_->system.boxes[0].text, "Error: Failed to select a graphics driver!");
  EXPECT_EQ(rig_->system.boxes[0].log_then, lines[0] + "\r\n" + lines[1] + "\r\n");
  EXPECT_EQ(ReadBytes(OptionsPath()), "<options/>");
  EXPECT_TRUE(rig_->video.frames.empty());
}

TEST_F(ProgramTest, AFixedPictureThatFailsEndsThroughTheNormalShutdown) {
  const std::string title_box = "Error: Failed to load 'Data\\Title1.png'!";
  const std::string loading_box = "Error: Failed to load 'Data\\Loading.png'!";
  struct Case {
    std::vector<const char*> missing;
    std::vector<std::string> boxes;
  } cases[] = {
      {{"Data/Title1.png"}, {title_box}},
      {{"Data/Loading.png"}, {loading_box}},
      {{"Data/Title1.png", "Data/Loading.png"}, {title_box, loading_box}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boxes.size() == 2 ? "both" : c.missing[0]);
    TearDown();
    SetUp();
    for (const char* m : c.missing) std::filesystem::remove(game_ + "/" + m);

    EXPECT_EQ(Run(), kExitOK);

    EXPECT_EQ(rig_->system.messages, c.boxes);
    std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 3 + c.boxes.size()) << Log();
    for (std::size_t i = 0; i < c.boxes.size(); ++i)
      EXPECT_EQ(lines[3 + i], "# " + c.boxes[i].substr(7));  // the box's text without "Error: "
    EXPECT_TRUE(rig_->video.frames.empty());  // the loop runs no frame at all
    EXPECT_EQ(ReadBytes(OptionsPath()), DefaultOptions());
  }
}

TEST_F(ProgramTest, AManifestEntryThatFailsEndsAfterItsFrame) {
  struct Case {
    const char* what;
    const char* entry;  // put in place of the sound, the fourth entry
    const char* path;
  } cases[] = {
      {"missing file", "<image id=\"30\" path=\"Data\\Nothing.png\"/>", "Data\\Nothing.png"},
      {"id of a fixed picture", "<image id=\"5000\" path=\"Data/Sheep.png\"/>", "Data/Sheep.png"},
      {"id inside the strip", "<image id=\"21\" path=\"Data/Sheep.png\"/>", "Data/Sheep.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    std::string manifest = TinyManifest();
    const std::size_t at = manifest.find("<audio");
    manifest.replace(at, manifest.find("\r\n", at) - at, c.entry);
    // One more entry after it, which is never loaded.
    manifest.insert(manifest.find("</files>"), "  <image id=\"40\" path=\"Data/Sheep.png\"/>\r\n");
    WriteBytes(game_ + "/files.xml", manifest);

    EXPECT_EQ(Run(), kExitOK);

    const std::string failed = std::string("Failed to load '") + c.path + "'!";
    EXPECT_EQ(rig_->system.messages, std::vector<std::string>{"Error: " + failed});
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 4u) << Log();
    EXPECT_EQ(lines[3], "# " + failed);
    // Loaded in frame 54; that frame is still drawn, then the loop ends.
    ASSERT_EQ(rig_->video.frames.size(), 54u);
    EXPECT_EQ(rig_->video.frames.back().images, kLoadingPictures);
    EXPECT_EQ(ImageList::GetImageContainer(40), nullptr);
    EXPECT_EQ(FileLoader::FileList.Count(), 1u);  // the failed entry is gone, the next one waits
    EXPECT_TRUE(AnimationList::mAnimations.Empty());
    EXPECT_EQ(ReadBytes(OptionsPath()), DefaultOptions());
  }
}

// The log of a run whose final save failed in the locked folder "Profiles" of `data`: the line
// naming the obstacle, then the failure `write`.
void ExpectTheSaveFailureLogged(const std::vector<std::string>& lines, const std::string& data,
                                const std::string& write) {
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.back(), "# " + write);
  EXPECT_EQ(lines[lines.size() - 2].rfind("# Could not create a file in '" + data + "/Profiles': ", 0), 0u)
      << lines[lines.size() - 2];
}

TEST_F(ProgramTest, AProfileThatCannotBeSavedEndsWithTheFatalStatusAndKeepsTheOptions) {
  // A player from an earlier run, named in the options file.
  DataDir = data_;
  std::filesystem::create_directories(data_);
  Profile::NewProfile("Player");
  ASSERT_EQ(Profile::Save(), 1);
  ResetProgramState();
  const std::string options = CrLf({"<options>", "  <profile name=\"Player\"/>", "</options>"});
  WriteBytes(OptionsPath(), options);
  const std::string profile = data_ + "/Profiles/Player.usr";
  const std::string old_profile = ReadBytes(profile);
  rig_->input.Terminate(100);
  {
    FrozenDir frozen(data_ + "/Profiles");  // the save's temporary file cannot be made
    if (!frozen.Holds()) GTEST_SKIP() << "no folder can be locked here";
    EXPECT_EQ(Run(), kFatalExitStatus);
  }

  EXPECT_EQ(Profile::name, "Player");
  const std::string write = "Could not write file '" + profile + "'!";
  ASSERT_EQ(rig_->system.boxes.size(), 1u);
  EXPECT_EQ(rig_->system.boxes[0].text, "Error: " + write);
  ExpectTheSaveFailureLogged(LogLines(), data_, write);
  EXPECT_EQ(ReadBytes(profile), old_profile);
  EXPECT_EQ(ReadBytes(OptionsPath()), options);  // the options are not saved after it
}

// How a run is asked to end: its window is closed, or a terminate signal comes while the frames
// run (the rig's input knows nothing of it).
struct End {
  const char* name;
  int signal;  // 0: the window is closed
};
constexpr End kEnds[] = {{"closed window", 0}, {"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};

// The rig's video, which raises a signal as the 20th frame is presented.
class SignalAtFrame : public FrameRecorder {
 public:
  explicit SignalAtFrame(int signal) : signal_(signal) {}
  void Flip(int sync) override {
    FrameRecorder::Flip(sync);
    if (frames.size() == 20) raise(signal_);
  }

 private:
  int signal_;
};

// The rig's services for a run that `end` ends: its window closes at 200 ms, or `video` raises
// the signal.
Platform EndedBy(const End& end, HeadlessRig& rig, SignalAtFrame& video) {
  Platform services = rig.Services();
  if (end.signal != 0) {
    services.video = &video;
  } else {
    rig.input.Terminate(200);
  }
  return services;
}

// A player from an earlier run, named in the options file, whose profile file the next save
// rewrites (it lacks its key bindings); the file that save writes.
std::string PlayerFromAnEarlierRun(const std::string& data, const std::string& options_path) {
  DataDir = data;
  std::filesystem::create_directories(data);
  Profile::NewProfile("Player");
  EXPECT_EQ(Profile::Save(), 1);
  ResetProgramState();
  const std::string path = data + "/Profiles/Player.usr";
  const std::string saved = ReadBytes(path);
  std::string older = saved;
  older.erase(older.find("  <control"), older.find("\r\n", older.find("  <control")) + 2 - older.find("  <control"));
  WriteBytes(path, older);
  WriteBytes(options_path, CrLf({"<options>", "  <profile name=\"Player\"/>", "</options>"}));
  return saved;
}

// The names in a folder that a save cut short would leave: "<name>.tmp." and more.
std::vector<std::string> TemporaryFiles(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().find(".tmp.") != std::string::npos) names.push_back(entry.path().string());
  return names;
}

TEST_F(ProgramTest, ATerminateSignalEndsTheRunInOrderAsAClosedWindowDoes) {
  for (const End& end : kEnds) {
    SCOPED_TRACE(end.name);
    TearDown();
    SetUp();
    const std::string saved = PlayerFromAnEarlierRun(data_, OptionsPath());
    SignalAtFrame video(end.signal);
    const Platform services = EndedBy(end, *rig_, video);

    EXPECT_EQ(RunProgram(services, {}), kExitOK);

    EXPECT_EQ(ReadBytes(data_ + "/Profiles/Player.usr"), saved) << "the final save ran";
    EXPECT_EQ(ReadBytes(OptionsPath()), CrLf({"<?xml version=\"1.0\"?>", "<options>", "  <profile name=\"Player\"/>",
                                                "  <audio sound_volume=\"1.0000000000000000\" music_volume=\"1.0000000000000000\"/>",
                                                "  <graphics renderer=\"1\" fullscreen=\"0\"/>", "</options>"}));
    EXPECT_EQ(TemporaryFiles(data_ + "/Profiles"), std::vector<std::string>{});
    EXPECT_EQ(TemporaryFiles(data_), std::vector<std::string>{});
    EXPECT_TRUE(rig_->system.boxes.empty());
    EXPECT_EQ(LogLines().size(), 3u) << Log();
  }
}

// A final save that fails shows its box when the window was closed; after a terminate signal
// (a service manager that asks once) no box waits for a click: its text goes to standard error
// and the run ends with the fatal status. Either way the reason of the failure is on standard
// error as well as in the log.
TEST_F(ProgramTest, AFinalSaveThatFailsAfterATerminateSignalShowsNoBox) {
  for (const End& end : kEnds) {
    SCOPED_TRACE(end.name);
    TearDown();
    SetUp();
    PlayerFromAnEarlierRun(data_, OptionsPath());
    const std::string profile = data_ + "/Profiles/Player.usr";
    const std::string old_profile = ReadBytes(profile), options = ReadBytes(OptionsPath());
    SignalAtFrame video(end.signal);
    const Platform services = EndedBy(end, *rig_, video);
    std::string err;
    {
      FrozenDir frozen(data_ + "/Profiles");  // the save's temporary file cannot be made
      if (!frozen.Holds()) GTEST_SKIP() << "no folder can be locked here";
      testing::internal::CaptureStderr();
      EXPECT_EQ(RunProgram(services, {}), kFatalExitStatus);
      err = testing::internal::GetCapturedStderr();
    }

    const std::string write = "Could not write file '" + profile + "'!";
    if (end.signal == 0) {
      EXPECT_EQ(rig_->system.boxes.size(), 1u);
    } else {
      EXPECT_TRUE(rig_->system.boxes.empty());
      EXPECT_NE(err.find("Error: " + write + "\n"), std::string::npos) << err;
    }
    const std::string reason = "Fleecewold: Could not create a file in '" + data_ + "/Profiles': ";
    EXPECT_NE(err.find(reason), std::string::npos) << err;
    ExpectTheSaveFailureLogged(LogLines(), data_, write);
    EXPECT_EQ(ReadBytes(profile), old_profile);
    EXPECT_EQ(ReadBytes(OptionsPath()), options);
  }
}

TEST_F(ProgramTest, WithoutAUserDataFolderTheDataFolderGoesIntoTheWorkingDirectory) {
  const char* home = getenv("HOME");
  const std::optional<std::string> old_home = home ? std::optional<std::string>(home) : std::nullopt;
  setenv("XDG_DATA_HOME", "relative/path", 1);  // only absolute paths count
  unsetenv("HOME");
  rig_->input.Terminate(100);
  const int status = Run();
  if (old_home) setenv("HOME", old_home->c_str(), 1);
  EXPECT_EQ(status, kExitOK);
  const std::string cwd = std::filesystem::current_path().string();
  EXPECT_EQ(DataDir, cwd + "/Fleecewold");
  data_ = DataDir;
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 4u) << Log();
  EXPECT_TRUE(IsStartedLine(lines[0])) << lines[0];
  EXPECT_EQ(lines[1], "# No user data folder found, using '" + cwd + "'");
  EXPECT_EQ(ReadBytes(OptionsPath()), DefaultOptions());
}

TEST_F(ProgramTest, WithoutASystemServiceAFatalBoxGoesToStandardError) {
  Platform services = rig_->Services();
  services.system = nullptr;
  std::filesystem::remove(game_ + "/files.xml");
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunProgram(services, {}), kFatalExitStatus);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: 'files.xml' invalid!\n");
  EXPECT_EQ(LogLines().back(), "# File 'files.xml' not valid!");
}

TEST_F(ProgramTest, WithoutFilesXmlInTheWorkingDirectoryTheDataBesideTheProgramIsUsed) {
  // A decoy beside the program that would fail the start if it were read.
  std::filesystem::create_directories(root_ + "/bin/game");
  WriteBytes(root_ + "/bin/files.xml", "<files><image id=\"1\"></files>");
  struct Case {
    const char* what;
    std::string cwd, program;
    std::string used;  // the game folder that was used; empty: the start fails
  } cases[] = {
      {"in the working directory", "game", "bin", "game"},
      {"beside the program", "", "game", "game"},
      {"in the folder game beside the program", "", "", "game"},
      {"nowhere", "bin/game", "bin/game", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string cwd = c.cwd.empty() ? root_ : root_ + "/" + c.cwd;
    const std::string program = c.program.empty() ? root_ : root_ + "/" + c.program;
    const std::string used = root_ + "/" + c.used;
    std::filesystem::current_path(cwd);
    rig_ = std::make_unique<HeadlessRig>();
    rig_->input.Terminate(100);
    ResetProgramState();

    const int status = RunProgram(rig_->Services(), {}, program);

    std::vector<std::string> lines = LogLines();
    ASSERT_GE(lines.size(), 2u) << Log();
    lines.erase(lines.begin());  // the start line
    if (c.used.empty()) {
      EXPECT_EQ(status, kFatalExitStatus);
      EXPECT_EQ(lines, std::vector<std::string>{"# File 'files.xml' not valid!"});
      EXPECT_EQ(std::filesystem::current_path().string(), cwd);
      continue;
    }
    EXPECT_EQ(status, kExitOK);
    std::vector<std::string> expected = {"# Setting up screen", kDriverLine};
    if (cwd != used)
      expected.insert(expected.begin(), "# No 'files.xml' in the working directory, using '" + used + "'");
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(std::filesystem::current_path().string(), used);
    EXPECT_TRUE(rig_->system.boxes.empty());
  }
}

// The real backend where there is no display: SDL's drivers that draw nowhere are refused, and the
// start ends as for any display that cannot be had, with the box on standard error, after one
// line there and in the log that says what is missing.
TEST_F(ProgramTest, WithoutADisplayTheRealBackendEndsAtTheDisplaySetUpSayingWhatIsMissing) {
  struct Case {
    const char* display;  // DISPLAY; null: unset
    std::string missing;
  } cases[] = {
      {nullptr, "no X display: DISPLAY is not set"},
      {":7391", "no X display: the display ':7391' named in DISPLAY could not be opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display ? c.display : "unset");
    std::filesystem::remove_all(data_);
    test_support::ScopedEnv x("DISPLAY", c.display), no_wayland("WAYLAND_DISPLAY", nullptr),
        no_choice("SDL_VIDEODRIVER", nullptr), quiet("SDL_AUDIODRIVER", "dummy");
    // Checked first: with an invisible driver taken the run below would never end.
    ASSERT_FALSE(SdlVideo().VideoAvailable());
    auto backend = MakeSdlBackend();
    testing::internal::CaptureStderr();
    const int status = RunProgram(backend->Services(), {"-w"});
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, kFatalExitStatus);
    EXPECT_NE(written.find("Fleecewold: " + c.missing + "\n"), std::string::npos) << written;
    EXPECT_NE(written.find("Error: Failed to select a graphics driver!\n"), std::string::npos) << written;
    const std::vector<std::string> lines = LogLines();
    ASSERT_GE(lines.size(), 2u) << Log();
    EXPECT_EQ(lines[lines.size() - 2], " - " + c.missing);
    EXPECT_EQ(lines.back(), " - Failed to select a graphics driver!");
    EXPECT_EQ(FileType(OptionsPath()), FILE_NONE);
  }
}

// The demo data set that the build makes: every entry loads, quickly, and the title follows.
TEST_F(ProgramTest, TheDemoDataLoadsCompletely) {
  const std::string demo = DEMO_DATA_DIR;
  if (FileType(demo + "/files.xml") != FILE_NORMAL) GTEST_SKIP() << "no demo data at " << demo;
  // Without its messages the game stops at its start, as the tests above show.
  if (FileType(demo + "/Data/messages.xml") != FILE_NORMAL)
    GTEST_SKIP() << "the demo data has no Data/messages.xml yet";
  std::filesystem::current_path(demo);
  FileLoader::LoadXML("files.xml");
  const std::size_t entries = FileLoader::FileList.Count();
  FileLoader::FileList.Clear();
  EXPECT_GT(entries, 0u);
  EXPECT_LE(entries, 500u);  // one entry a frame: a few seconds at most
  const int64_t title_time = 10 * (101 + static_cast<int64_t>(entries));
  rig_->input.Tap(title_time + 100, 27);

  EXPECT_EQ(Run(), kExitOK);

  EXPECT_TRUE(rig_->system.messages.empty()) << rig_->system.messages[0];
  EXPECT_EQ(LogLines().size(), 3u) << Log();
  ASSERT_FALSE(rig_->video.frames.empty());
  ASSERT_FALSE(rig_->video.frames.back().images.empty());
  EXPECT_EQ(rig_->video.frames.back().images.front(), kTitlePictureId);
  EXPECT_FALSE(AnimationList::mAnimations.Empty());
  EXPECT_TRUE(FileLoader::FileList.Empty());
}

}  // namespace
}  // namespace program_test
