// The level screen on the headless platform with the whole demo data set: its pictures, fonts,
// sounds (on the silent mixer of the virtual clock, so they end when they would in play),
// animations and messages, run from the demo data folder with a temporary data folder for the
// profile files. Frames run as the frame loop runs them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "events/adventure.h"
#include "framework/animationlist.h"
#include "game/animations.h"
#include "game/character.h"
#include "game/sheep.h"
#include "platform/platform.h"
#include "tests/demo_resources.h"
#include "tests/title_fixture.h"

namespace adventure_test {

class AdventureTest : public title_test::TitleTest {
 protected:
  void SetUp() override {
    saved_platform_ = GetPlatform();
    TitleTest::SetUp();
    std::filesystem::current_path(DEMO_DATA_DIR);
    std::string failed;
    ASSERT_TRUE(demo_test::RegisterDemoResources(&failed)) << failed;
    AnimationList::mAnimations.Clear();
    InitAnimations();
    ASSERT_EQ(MessageList::Load("Data/messages.xml"), 1);
    Profile::NewProfile("Tester");
    ResetLevel();
  }
  void TearDown() override {
    CurrentEvent = nullptr;
    ResetLevel();
    game_map = nullptr;
    CharacterList = nullptr;
    AnimationList::mAnimations.Clear();
    ImageList::mImages.Clear();
    FontList::mFonts.Clear();
    TitleTest::TearDown();
    // The title's fixture leaves its message-box recorder installed, which goes with the test.
    ReplacePlatform(saved_platform_);
  }
  static void ResetLevel() {
    Adventure::game_state = Adventure::quit_state = 0;
    Adventure::quit_time = 0.0f;
    Adventure::message = 0;
    Adventure::Control_Menu = Adventure::Control_Continue = nullptr;
    Adventure::Control_Options = Adventure::Control_GiveUp = nullptr;
    Paused = 0;
  }

  // Every message shown from now on counts as seen already, except those listed.
  static void SeeAllMessagesBut(const std::vector<int>& unseen) {
    std::vector<int> ids;
    for (const MessageContainerPtr& m : *MessageList::message_list) ids.push_back(m->id);
    for (int id : ids)
      if (std::find(unseen.begin(), unseen.end(), id) == unseen.end()) MessageList::RemoveMessage(id);
  }

  // Enters a level ("Data/Quest1/level1.xml" of the demo data, or a written one) as level 1 of
  // quest 1, as the quest map does.
  std::shared_ptr<Adventure> Enter(const std::string& level) {
    // The quest map the level returns to.
    CurrentQuest = "Data/Quest1/quest.xml";
    CurrentQuestName = "The Green Hills";
    CurrentQuestMap = 2001;
    Profile::SetCurrentQuest(1);
    Profile::SetCurrentLevel(1);
    screen_ = Adventure::Create(level);
    return screen_;
  }
  // Writes a level file into the temporary folder; its path.
  std::string WriteLevel(const std::string& attributes, const std::string& children) {
    const std::string path = root_ + "/level" + std::to_string(++levels_written_) + ".xml";
    profile_test::WriteBytes(path, "<?xml version=\"1.0\"?>\r\n<level " + attributes + ">\r\n" +
                                       children + "</level>\r\n");
    return path;
  }
  // A win rule that holds at once (no sheep needed).
  static constexpr const char* kWinAtOnce = "  <win id=\"1\" type=\"100\" number=\"0\"/>\r\n";

  // The level sounds cued since the last call, in order (the characters' own left out).
  std::vector<int> LevelSounds() {
    std::vector<int> level;
    for (int id : PlayedSounds())
      for (int mine : {Adventure::kCountdownSound, Adventure::kLostSound, Adventure::kWonSound,
                       Adventure::kCountSound, Adventure::kCountDoneSound})
        if (id == mine) level.push_back(id);
    return level;
  }
  // Runs the end sequence to its hand-over: until another screen is current.
  void RunToTheEnd() {
    ASSERT_TRUE(RunUntil([this] { return CurrentEvent != screen_ || MessageList::Active(); }));
    ConfirmMessages();
    ASSERT_TRUE(RunUntil([this] { return CurrentEvent != screen_; }));
  }
  // How many times the star picture was drawn in the last frame.
  int StarsDrawn() const {
    const auto star = ImageList::GetImageContainer(Adventure::kStarImage);
    int n = 0;
    for (const auto& call : platform_.video.Calls())
      if (call.kind == HeadlessVideo::DRAW_IMAGE && call.image == star->image.get()) ++n;
    return n;
  }

  // Runs frames until the condition holds, at most `limit` frames; false when it never did.
  template <class F>
  bool RunUntil(F condition, int limit = 20000) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      driver_.Frame();
    }
    return condition();
  }
  // A press and release of the action key (Space) over the next frames.
  void PressAction() {
    const int64_t now = platform_.clock.Millisecs();
    platform_.input.Key(now + 10, 32, true);
    platform_.input.Key(now + 30, 32, false);
    driver_.Frames(3);
  }
  // Clicks OK on every message that opens until none is open.
  void ConfirmMessages() {
    while (MessageList::Active() || MessageList::status != 0) {
      if (MessageList::status == 1 && MessageList::Control_OK && MessageList::Control_OK->alpha.Get() == 1.0f) {
        Click(*MessageList::Control_OK);
      } else {
        driver_.Frame();
      }
    }
  }
  // Through the messages and the intro into play (state 100, or already decided).
  void IntoPlay() {
    ConfirmMessages();
    ASSERT_TRUE(RunUntil([] { return Adventure::game_state == Adventure::kIntroShown; }));
    PressAction();
    ASSERT_TRUE(RunUntil([] { return !Adventure::InIntro(); }));
  }

  // The sheep of the level.
  static std::vector<CharacterPtr> Sheep() {
    std::vector<CharacterPtr> sheep;
    if (CharacterList)
      for (const CharacterPtr& c : *CharacterList)
        if (c->kind == kinds::kSheep) sheep.push_back(c);
    return sheep;
  }
  // Puts every sheep into the centre of the first area of the level's first win rule.
  static void PenTheSheep() {
    auto goal = std::dynamic_pointer_cast<AreaCondition>(game_map->win_conditions->First());
    ASSERT_TRUE(goal);
    const auto pen = goal->areas->First();
    for (const CharacterPtr& s : Sheep()) {
      s->x = static_cast<float>(pen->x + pen->width / 2);
      s->y = static_cast<float>(pen->y + pen->height / 2);
    }
  }

  std::shared_ptr<Adventure> screen_;
  int levels_written_ = 0;
  Platform saved_platform_;
};

}  // namespace adventure_test
