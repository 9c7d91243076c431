// A temporary data folder for the tests of the player's files: DataDir and LogFile point into it,
// the working directory holds "Data/messages.xml", and the end of the program is caught.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/temp_dir.h"
#include "framework/audiolist.h"
#include "framework/fatal.h"
#include "framework/messagelist.h"
#include "include/settings.h"
#include "platform/files.h"
#include "profile/profile.h"

namespace profile_test {

inline std::string ReadBytes(const std::string& path) {
  std::string bytes;
  ReadWholeFile(path, bytes);
  return bytes;
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  auto s = Stream::Open(path, Stream::WRITE);
  ASSERT_TRUE(s) << path;
  s->Write(bytes);
  ASSERT_TRUE(s->Close());
}

// Joins lines with CR LF after each, as the game writes its files.
inline std::string CrLf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& l : lines) bytes += l + "\r\n";
  return bytes;
}

// Every piece of player state back to the start of a run (the paths stay).
inline void ResetPlayerState() {
  Profile::name.clear();
  Profile::current_quest = Profile::current_level = 0;
  Profile::quest_list = nullptr;
  Profile::current_score = Profile::old_total = Profile::total_tokens = Profile::tokens = 0;
  Profile::won = Profile::credits = 0;
  Profile::dog_range = Profile::dog_speed = 1;
  Profile::powerup_status.fill(0);
  Profile::secret_status.fill(0);
  MessageList::message_list = std::make_shared<MessageContainerList>();
  MessageList::removed_messages_list = std::make_shared<MessageContainerList>();
  MessageList::unmatched_shown_ids.clear();
  MessageList::message = nullptr;
  MessageList::status = 0;
  *SoundVolume = *Interpolation::Create(1.0f);
  *MusicVolume = *Interpolation::Create(1.0f);
  NoProfile = 1;
  ActionKeyLeft = kDefaultKeyLeft;
  ActionKeyRight = kDefaultKeyRight;
  ActionKeyUp = kDefaultKeyUp;
  ActionKeyDown = kDefaultKeyDown;
  ActionKeyOK = kDefaultKeyOK;
}

// Three messages, 1 to 3, as "Data/messages.xml".
constexpr const char* kMessages =
    "<?xml version=\"1.0\"?>\r\n<messages>\r\n"
    "  <message id=\"1\" title=\"Welcome\" text=\"Herd them all\"/>\r\n"
    "  <message id=\"2\" title=\"Tokens\" text=\"Spend them\" powerup=\"70\"/>\r\n"
    "  <message id=\"3\" title=\"Wolves\" text=\"Bark!\" next=\"1\"/>\r\n"
    "</messages>\r\n";

class PlayerFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::make_unique<TempDir>();
    ASSERT_FALSE(dir_->Path().empty());
    root_ = dir_->Path();
    old_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(root_);
    ResetSettings();
    ResetPlayerState();
    DataDir = root_ + "/data";
    LogFile = DataDir + "/Fleecewold.log";
    ASSERT_TRUE(CreateDir(DataDir));
    ASSERT_TRUE(CreateDir(root_ + "/Data"));
    WriteBytes(root_ + "/Data/messages.xml", kMessages);
    SetExitHook([this](int status) { exits_.push_back(status); });
  }

  void TearDown() override {
    SetExitHook(nullptr);
    std::filesystem::current_path(old_cwd_);
    dir_.reset();
    ResetSettings();
    ResetPlayerState();
  }

  std::string ProfilesDir() const { return DataDir + "/Profiles"; }
  std::string Log() const { return ReadBytes(LogFile); }
  // Every file and folder under the temporary root, as paths relative to it.
  std::vector<std::string> Tree() const {
    std::vector<std::string> paths;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root_))
      paths.push_back(std::filesystem::relative(e.path(), root_).string());
    std::sort(paths.begin(), paths.end());
    return paths;
  }

  std::unique_ptr<TempDir> dir_;  // a fresh one for every SetUp, removed in TearDown
  std::string root_;
  std::filesystem::path old_cwd_;
  std::vector<int> exits_;  // statuses the program would have ended with
};

}  // namespace profile_test
