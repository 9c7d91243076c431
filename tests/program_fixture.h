// The whole program on the headless platform: a virtual clock, recorded drawing with a snapshot
// of every presented frame, a silent mixer on that clock, scripted input and recorded message
// boxes. The data folder lives in a temporary XDG_DATA_HOME and the working directory is a
// temporary game folder holding a tiny data set made here.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/temp_dir.h"
#include "events/program.h"
#include "framework/animationlist.h"
#include "framework/audiolist.h"
#include "framework/event.h"
#include "framework/fileloader.h"
#include "framework/fontlist.h"
#include "framework/imagelist.h"
#include "framework/screen.h"
#include "include/settings.h"
#include "platform/clock.h"
#include "platform/headless_audio.h"
#include "platform/headless_input.h"
#include "platform/headless_system.h"
#include "platform/headless_video.h"
#include "platform/image.h"
#include "platform/mixer.h"
#include "graphics_support.h"
#include "profile_fixture.h"
#include "sound_fixtures.h"

namespace program_test {

using profile_test::ReadBytes;
using profile_test::WriteBytes;
using profile_test::CrLf;

// One message box and the log as it stood while the box was open.
struct Box {
  std::string text;
  std::string log_then;
  bool operator==(const Box&) const = default;
};

class BoxRecorder : public HeadlessSystem {
 public:
  void MessageBox(const std::string& text) override {
    HeadlessSystem::MessageBox(text);
    boxes.push_back({text, ReadBytes(LogFile)});
  }
  std::vector<Box> boxes;
};

// What a presented frame showed and what was registered by then.
struct FrameShot {
  int64_t time = 0;
  std::vector<int> images;  // first ids of the images drawn, in drawing order
  int registered = 0;       // images + fonts + sounds in their registries
  int animations = 0;       // animations registered
  float tint = 0.0f;        // ScreenColorR
  bool operator==(const FrameShot&) const = default;
};

class FrameRecorder : public HeadlessVideo {
 public:
  // How long opening a display takes on the virtual clock.
  int64_t open_ms = 0;
  bool OpenDisplay(int width, int height, int depth, bool fullscreen) override {
    if (auto* clock = dynamic_cast<VirtualClock*>(&GetClock())) clock->Advance(open_ms);
    return HeadlessVideo::OpenDisplay(width, height, depth, fullscreen);
  }
  void Flip(int sync) override {
    HeadlessVideo::Flip(sync);
    FrameShot shot;
    shot.time = Millisecs();
    for (const DrawCall& call : Calls()) {
      if (call.kind != DRAW_IMAGE) continue;
      for (const auto& c : ImageList::mImages)
        if (c->image.get() == call.image) shot.images.push_back(c->first_id);
    }
    shot.registered = static_cast<int>(ImageList::mImages.Count() + FontList::mFonts.Count() +
                                       AudioList::mSounds.Count());
    shot.animations = static_cast<int>(AnimationList::mAnimations.Count());
    shot.tint = ScreenColorR->Get();
    frames.push_back(shot);
    ClearCalls();
  }
  std::vector<FrameShot> frames;
};

struct HeadlessRig {
  VirtualClock clock;
  FrameRecorder video;
  HeadlessAudio audio;
  HeadlessInput input;
  BoxRecorder system;
  Platform Services() { return {&clock, &video, &audio, &input, &system}; }
};

// Every piece of program state back to the start of a run.
inline void ResetProgramState() {
  ResetSettings();
  profile_test::ResetPlayerState();
  CurrentEvent = nullptr;
  FileLoader::FileList.Clear();
  ImageList::mImages.Clear();
  FontList::mFonts.Clear();
  AudioList::mSounds.Clear();
  AnimationList::mAnimations.Clear();
  FrameClock = 0;
  OldGraphicsType = 0;
}

using test_support::Filled;
using test_support::kFontPath;

// The tiny data set's manifest: a picture, a strip of 3, a font and a sound.
constexpr int kManifestEntries = 4;
inline std::string TinyManifest() {
  return CrLf({"<?xml version=\"1.0\"?>", "<files>",
               "  <image id=\"10\" path=\"Data\\Sheep.png\"/>",
               "  <image id=\"20\" path=\"Data/Strip.png\" size_x=\"4\" size_y=\"4\" number=\"3\"/>",
               std::string("  <font id=\"1\" path=\"") + kFontPath + "\" size=\"14\"/>",
               "  <audio id=\"6\" path=\"Data/Click.wav\" volume=\"0.5\"/>", "</files>"});
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::make_unique<TempDir>();
    ASSERT_FALSE(dir_->Path().empty());
    root_ = dir_->Path();
    game_ = root_ + "/game";
    data_ = root_ + "/xdg/Fleecewold";
    std::filesystem::create_directories(game_ + "/Data");
    if (const char* old = getenv("XDG_DATA_HOME")) old_xdg_ = old;
    setenv("XDG_DATA_HOME", (root_ + "/xdg").c_str(), 1);
    old_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(game_);
    ResetProgramState();
    rig_ = std::make_unique<HeadlessRig>();
    MakeTinyDataSet();
    // A safety net: a run that never ends by itself ends as a closed window.
    rig_->input.Terminate(600000);
  }

  void TearDown() override {
    ResetProgramState();
    std::filesystem::current_path(old_cwd_);
    if (old_xdg_) {
      setenv("XDG_DATA_HOME", old_xdg_->c_str(), 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
    dir_.reset();
  }

  void MakeTinyDataSet() {
    ASSERT_TRUE(SavePng(game_ + "/Data/Title1.png", Filled(800, 600, 0xFF2060A0), false));
    ASSERT_TRUE(SavePng(game_ + "/Data/Loading.png", Filled(200, 50, 0xC0FFFFFF)));
    ASSERT_TRUE(SavePng(game_ + "/Data/Sheep.png", Filled(8, 8, 0xFFFFFFFF)));
    ASSERT_TRUE(SavePng(game_ + "/Data/Strip.png", Filled(12, 4, 0xFF808080)));
    WriteBytes(game_ + "/Data/Click.wav", fixtures::Wav16(std::vector<int16_t>(64, 1000)));
    WriteBytes(game_ + "/files.xml", TinyManifest());
    WriteBytes(game_ + "/Data/messages.xml", profile_test::kMessages);
  }

  int Run(const std::vector<std::string>& args = {}) { return RunProgram(rig_->Services(), args); }

  std::string OptionsPath() const { return data_ + "/Fleecewold.ini"; }
  std::string Log() const { return ReadBytes(data_ + "/Fleecewold.log"); }
  // The log's lines without their CR LF.
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    const std::string log = Log();
    std::size_t start = 0;
    while (start < log.size()) {
      const std::size_t end = log.find("\r\n", start);
      if (end == std::string::npos) {
        lines.push_back(log.substr(start) + "<no CR LF>");
        break;
      }
      lines.push_back(log.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }
  // The options file a run writes with the default settings.
  static std::string DefaultOptions(const std::string& fullscreen = "0") {
    return CrLf({"<?xml version=\"1.0\"?>", "<options>",
                 "  <audio sound_volume=\"1.0000000000000000\" music_volume=\"1.0000000000000000\"/>",
                 "  <graphics renderer=\"1\" fullscreen=\"" + fullscreen + "\"/>", "</options>"});
  }

  std::unique_ptr<HeadlessRig> rig_;
  std::unique_ptr<TempDir> dir_;  // a fresh one for every SetUp, removed in TearDown
  std::string root_, game_, data_;
  std::optional<std::string> old_xdg_;
  std::filesystem::path old_cwd_;
};

}  // namespace program_test
