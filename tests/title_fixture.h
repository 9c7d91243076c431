// The title screen on the headless platform: real fonts and plain pictures of the title's sizes,
// a temporary working folder with the quest list and the messages, a temporary data folder,
// the end of the program caught, and frames run as the frame loop runs them.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "events/cheats.h"
#include "events/title.h"
#include "framework/audiolist.h"
#include "framework/fatal.h"
#include "framework/gui.h"
#include "framework/messagelist.h"
#include "framework/options.h"
#include "framework/particlelist.h"
#include "include/settings.h"
#include "platform/headless_system.h"
#include "profile/profile.h"
#include "tests/overlay_driver.h"
#include "tests/profile_fixture.h"
#include "tests/sound_fixtures.h"
#include "tests/temp_dir.h"

namespace title_test {

using overlay_test::RegisterPicture;
using test_support::Filled;

// Three quests: an open one, one behind secret 3 and one behind a secret no player can hold.
constexpr const char* kQuests =
    "<?xml version=\"1.0\"?>\r\n<quests>\r\n"
    "  <quest id=\"1\" name=\"Green\" filename=\"Data/Q1.xml\" image=\"2001\" info=\"First|quest\"/>\r\n"
    "  <quest id=\"2\" name=\"Wood\" filename=\"Data/Q2.xml\" image=\"2001\" info=\"Second\" secret=\"3\"/>\r\n"
    "  <quest id=\"3\" name=\"Peak\" filename=\"Data/Q3.xml\" image=\"2001\" info=\"Third\" secret=\"40\"/>\r\n"
    "</quests>\r\n";

class TitleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_.Path();
    old_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(root_);
    ResetSettings();
    profile_test::ResetPlayerState();
    DataDir = root_ + "/data";
    LogFile = DataDir + "/Fleecewold.log";
    ASSERT_TRUE(CreateDir(DataDir));
    ASSERT_TRUE(CreateDir(root_ + "/Data"));
    profile_test::WriteBytes(root_ + "/Data/messages.xml", profile_test::kMessages);
    profile_test::WriteBytes(root_ + "/Data/quests.xml", kQuests);
    ASSERT_EQ(MessageList::Load("Data/messages.xml"), 1);
    SetPlatform({.system = &system_});
    SetExitHook([this](int status) {
      exits_.push_back(status);
      Running = 0;
    });
    overlay_test::RegisterResources();
    RegisterPicture(2017, Filled(200, 68, 0xFF806040u));  // the quests' list button
    RegisterPicture(Title::kLockedQuestImage, Filled(200, 68, 0xFF808080u));
    for (int k = 0; k < 4; ++k) RegisterPicture(Title::kBarImage + k, Filled(32, 32, 0xFF40C040u));
    AudioList::mSounds.Clear();
    for (int id : {Title::kConfirmSound, Title::kLetterThud, Title::kTitleMusic}) {
      const std::string path = root_ + "/sound" + std::to_string(id) + ".wav";
      // The music outlasts every test's frames (20 s), so that its end is the title stopping it.
      const std::size_t samples = id == Title::kTitleMusic ? 882000 : 4410;
      profile_test::WriteBytes(path, fixtures::Wav16(std::vector<int16_t>(samples, 1000)));
      ASSERT_EQ(AudioList::AddSound(path, id, 0, 1.0f), 1);
    }
    ResetTitle();
  }

  void TearDown() override {
    CurrentEvent = nullptr;
    ResetTitle();
    AudioList::mSounds.Clear();
    overlay_test::ClearResources();
    SetExitHook(nullptr);
    std::filesystem::current_path(old_cwd_);
    ResetSettings();
    profile_test::ResetPlayerState();
  }

  static void ResetTitle() {
    GUI::Clear();
    ParticleList::Clear();
    Title::title_state = Title::kMainMenu;
    Title::title_counter = 0.0f;
    Title::quest_list = nullptr;
    Title::profile_string.clear();
    Title::profile_list = nullptr;
    Title::ExtraCallback = nullptr;
    LastCheat = -1;
    LastPos = 0;
    Options::status = 0;
    Options::alpha = Interpolation::Create(0.0f);
    Options::Callback = nullptr;
    Options::Control_Waiting = 0;
    MessageList::message = nullptr;
    MessageList::status = 0;
    MessageList::alpha = Interpolation::Create(0.0f);
    MessageList::Callback = nullptr;
  }

  // A stored player with that many tokens of quest 1 out of `total`.
  static void StorePlayer(const std::string& name, int tokens = 0, int total = 0) {
    Profile::NewProfile(name);
    if (total > 0) {
      Profile::SetCurrentQuest(1);
      Profile::SetQuestTotalTokens(total);
      Profile::AddQuestTokens(tokens);
    }
    ASSERT_EQ(Profile::Save(), 1);
  }

  // The title made current with the given player loaded (none: the first start).
  std::shared_ptr<Title> Start(const std::string& player = "") {
    if (!player.empty()) {
      EXPECT_EQ(Profile::Load(player), 1);
    }
    title_ = Title::Create();
    return title_;
  }

  // Types the text in the next frame; the title takes one character a frame.
  void Type(const std::string& text) {
    platform_.input.Type(platform_.clock.Millisecs() + 10, text);
    driver_.Frames(static_cast<int>(text.size()) + 1);
  }
  void Escape() {
    const int64_t now = platform_.clock.Millisecs();
    platform_.input.Key(now + 10, 27, true);
    platform_.input.Key(now + 20, 27, false);
    driver_.Frames(2);
  }
  template <class C>
  void Click(const C& control) {
    driver_.Click(control);
  }

  std::vector<int> PlayedSounds() { return test_support::TakePlayedSounds(platform_.mixer); }
  std::string ProfileFile(const std::string& name) const {
    return profile_test::ReadBytes(DataDir + "/Profiles/" + name + ".usr");
  }
  std::vector<ControlPtr> Controls() const {
    std::vector<ControlPtr> controls;
    for (const ControlPtr& c : GUI::mControls) controls.push_back(c);
    return controls;
  }
  static std::vector<TitleQuestPtr> Quests() {
    std::vector<TitleQuestPtr> quests;
    if (Title::quest_list)
      for (const TitleQuestPtr& q : *Title::quest_list) quests.push_back(q);
    return quests;
  }

  TempDir dir_;
  std::string root_;
  std::filesystem::path old_cwd_;
  HeadlessSystem system_;
  std::vector<int> exits_;
  test_support::FramePlatform platform_ = test_support::FramePlatform::Fresh();
  overlay_test::OverlayDriver driver_{platform_};
  std::shared_ptr<Title> title_;
};

}  // namespace title_test
