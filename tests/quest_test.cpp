// The quest map on the headless platform: the quest file read against the profile, the level
// buttons by state, buying a level with tokens, the secret stages, the scrolling map, the level
// windows, the dog's statistics, the leaves, the files that end the program, and the credits.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "events/adventure.h"
#include "events/credits.h"
#include "events/quest.h"
#include "framework/animationlist.h"
#include "tests/title_fixture.h"

namespace {

using overlay_test::FindText;
using overlay_test::RegisterPicture;
using test_support::Filled;

constexpr const char* kQuestFile =
    "<?xml version=\"1.0\"?>\r\n<quest level_music=\"71\" quest_music=\"64\">\r\n"
    "  <level id=\"1\" name=\"Meadow\" filename=\"Data/L1.xml\" x=\"200\" y=\"300\" info=\"Easy\"/>\r\n"
    "  <level id=\"2\" name=\"Orchard\" filename=\"Data/L2.xml\" x=\"330\" y=\"260\" cost=\"3\"/>\r\n"
    "  <level id=\"3\" name=\"Wood\" filename=\"Data/L3.xml\" x=\"460\" y=\"380\" secret=\"1\"/>\r\n"
    "  <level id=\"4\" name=\"Peak\" filename=\"Data/L4.xml\" x=\"700\" y=\"330\" cost=\"2\" secret=\"2\" additional_secret=\"4\"/>\r\n"
    "  <secret id=\"40\" tokens=\"8\"/>\r\n"
    "</quest>\r\n";

// 3 first tokens, 31 a level's end message that opens secret 4, 40 the secret stage (secret 2).
constexpr const char* kQuestMessages =
    "<?xml version=\"1.0\"?>\r\n<messages>\r\n"
    "  <message id=\"3\" title=\"Tokens\" text=\"Spend them\"/>\r\n"
    "  <message id=\"31\" title=\"A trail\" text=\"Found a path\" powerup=\"67\"/>\r\n"
    "  <message id=\"40\" title=\"High pasture\" text=\"A secret stage\" powerup=\"65\"/>\r\n"
    "</messages>\r\n";

// The animation of each level-button state and the picture of its frames.
constexpr int kButtonFrames[][2] = {{3000, 3009}, {3001, 3003}, {3002, 3000}, {3003, 3024}, {0, 3018}};

class QuestTest : public title_test::TitleTest {
 protected:
  void SetUp() override {
    TitleTest::SetUp();
    profile_test::WriteBytes(root_ + "/Data/messages.xml", kQuestMessages);
    ASSERT_EQ(MessageList::Load("Data/messages.xml"), 1);
    profile_test::WriteBytes(root_ + "/Data/Q.xml", kQuestFile);
    AnimationList::mAnimations.Clear();
    for (const auto& [animation, image] : kButtonFrames) {
      RegisterPicture(image, Filled(48, 48, 0xFF30A030u));
      AnimationList::AddFrame(animation, image, 20);
      AnimationList::SetCyclic(animation, 1);
    }
    RegisterPicture(Quest::kStarImage, Filled(20, 20, 0xFFFFFF80u));
    RegisterPicture(Quest::kBarImage, Filled(128, 24, 0xFF40C040u));
    RegisterPicture(Quest::kDogImage, Filled(64, 64, 0xFF805020u));
    RegisterPicture(2002, Filled(800, 600, 0xFF60A060u));
    ResetQuest();
    Profile::NewProfile("Anna");
    NoProfile = 0;
    Profile::SetCurrentQuest(1);
    CurrentQuest = "Data/Q.xml";
    CurrentQuestName = "Green";
    CurrentQuestMap = 2002;
  }
  void TearDown() override {
    CurrentEvent = nullptr;
    ResetQuest();
    AnimationList::mAnimations.Clear();
    CurrentQuest.clear();
    CurrentLevelMusic = 0;
    TitleTest::TearDown();
  }
  static void ResetQuest() {
    Quest::quest_state = 0;
    Quest::quest_counter = 0.0f;
    Quest::next_level = nullptr;
    Quest::music = 0;
    Quest::level_list = nullptr;
    Quest::selected_filename.clear();
    Quest::mouse_clicked = 0;
  }

  std::shared_ptr<Quest> Enter() {
    quest_ = Quest::Create();
    driver_.Frame();
    return quest_;
  }
  std::vector<LevelInfoPtr> Levels() const {
    std::vector<LevelInfoPtr> levels;
    for (const LevelInfoPtr& l : *Quest::level_list) levels.push_back(l);
    return levels;
  }
  LevelInfoPtr Level(int id) const {
    for (const LevelInfoPtr& l : Levels())
      if (l->id == id) return l;
    return nullptr;
  }
  static int AnimationOf(const LevelInfo& l) { return l.button->animation->id; }
  // A won level of the current quest.
  static void Won(int id, int score, int stars) {
    Profile::SetCurrentLevel(id);
    Profile::GetLevel(id)->score = score;
    Profile::GetLevel(id)->rank = stars;
  }
  void MoveTo(int x, int y) {
    platform_.input.Mouse(platform_.clock.Millisecs() + 10, x + 1, y);
    platform_.input.Mouse(platform_.clock.Millisecs() + 20, x, y);
    driver_.Frames(40);
  }
  int AnimatedButtons() const {
    int n = 0;
    for (const ControlPtr& c : GUI::mControls) n += std::dynamic_pointer_cast<AnimatedButton>(c) != nullptr;
    return n;
  }
  std::string Log() const { return profile_test::ReadBytes(LogFile); }

  std::shared_ptr<Quest> quest_;
};

TEST_F(QuestTest, TheQuestFileIsReadAgainstTheProfile) {
  Won(2, 500, 0);  // bought earlier: a record of the level without a win
  Profile::secret_status[0] = 1;
  ASSERT_EQ(Quest::LoadQuest("Data/Q.xml"), 1);
  struct Expected {
    int id, cost, unlocked, secret, additional_secret;
  };
  const Expected expected[] = {{1, 0, 1, 0, 0}, {2, 0, 1, 0, 0}, {3, 0, 1, 0, 0}, {4, 2, 0, 2, 4}};
  ASSERT_EQ(Levels().size(), 4u);
  for (const Expected& e : expected) {
    const LevelInfoPtr l = Level(e.id);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->cost, e.cost) << e.id;
    EXPECT_EQ(l->unlocked, e.unlocked) << e.id;
    EXPECT_EQ(l->secret, e.secret) << e.id;
    EXPECT_EQ(l->additional_secret, e.additional_secret) << e.id;
  }
  EXPECT_EQ(Level(1)->info, "Easy");
  EXPECT_EQ(Level(4)->x, 700);
  EXPECT_EQ(Quest::secret_id, 40);
  EXPECT_EQ(Quest::secret_tokens, 8);
  EXPECT_EQ(CurrentLevelMusic, 71);
  EXPECT_EQ(Profile::GetQuest(1)->total_tokens, 20);

  // Read again: the list is replaced. Prices below 0 cost nothing and secrets below 1 lock
  // nothing; a root without music keeps the music it had; an incomplete secret stage is ignored.
  profile_test::WriteBytes(root_ + "/Data/Q.xml",
                           "<q><level id=\"7\" name=\"N\" filename=\"f\" x=\"1\" y=\"2\" cost=\"-5\" secret=\"-2\" "
                           "additional_secret=\"-3\"/><secret id=\"9\"/><other/></q>");
  ASSERT_EQ(Quest::LoadQuest("Data/Q.xml"), 1);
  ASSERT_EQ(Levels().size(), 1u);
  EXPECT_EQ(Levels()[0]->cost, 0);
  EXPECT_EQ(Levels()[0]->unlocked, 0);
  EXPECT_EQ(Levels()[0]->secret, 0);
  EXPECT_EQ(Levels()[0]->additional_secret, 0);
  EXPECT_EQ(CurrentLevelMusic, 71);
  EXPECT_EQ(Quest::secret_id, 40);
  EXPECT_EQ(Profile::GetQuest(1)->total_tokens, 5);

  // A level without one of its five required attributes makes the file invalid. What came
  // before it stays read: the level and the secret stage; what follows it is not read.
  for (const char* missing : {"id", "name", "filename", "x", "y"}) {
    std::string level = "<level id=\"1\" name=\"N\" filename=\"f\" x=\"1\" y=\"2\"/>";
    const std::size_t at = level.find(std::string(" ") + missing + "=");
    level.erase(at, level.find('"', level.find('"', at) + 1) + 1 - at);
    profile_test::WriteBytes(root_ + "/Data/Q.xml", "<q><level id=\"5\" name=\"A\" filename=\"a\" x=\"1\" y=\"1\"/>"
                                                    "<secret id=\"12\" tokens=\"34\"/>" + level +
                                                    "<secret id=\"56\" tokens=\"78\"/></q>");
    Quest::secret_id = Quest::secret_tokens = 0;
    EXPECT_EQ(Quest::LoadQuest("Data/Q.xml"), 0) << missing;
    EXPECT_EQ(Levels().size(), 1u) << missing;
    EXPECT_EQ(Quest::secret_id, 12) << missing;
    EXPECT_EQ(Quest::secret_tokens, 34) << missing;
  }
  EXPECT_EQ(Quest::LoadQuest("Data/none.xml"), 0);
}

TEST_F(QuestTest, EachLevelButtonShowsItsState) {
  profile_test::WriteBytes(root_ + "/Data/Q.xml",
                           "<q><level id=\"1\" name=\"A\" filename=\"a\" x=\"100\" y=\"300\"/>"
                           "<level id=\"2\" name=\"B\" filename=\"b\" x=\"200\" y=\"300\"/>"
                           "<level id=\"3\" name=\"C\" filename=\"c\" x=\"300\" y=\"300\" cost=\"4\"/>"
                           "<level id=\"4\" name=\"D\" filename=\"d\" x=\"400\" y=\"300\"/>"
                           "<level id=\"5\" name=\"E\" filename=\"e\" x=\"500\" y=\"300\"/>"
                           "<level id=\"6\" name=\"F\" filename=\"f\" x=\"600\" y=\"300\" cost=\"1\" secret=\"9\"/></q>");
  Won(1, 900, 5);
  Won(2, 400, 3);
  Enter();
  const int expected[] = {Quest::kAnimFiveStars, Quest::kAnimOpen, Quest::kAnimForSale, Quest::kAnimNext,
                          Quest::kAnimOpen, Quest::kAnimSecret};
  const std::vector<LevelInfoPtr> levels = Levels();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    ASSERT_NE(levels[i]->button, nullptr);
    EXPECT_EQ(AnimationOf(*levels[i]), expected[i]) << i;
    EXPECT_EQ(levels[i]->button->callback == Quest::CallbackLevel, i != 2 && i != 5) << i;
    EXPECT_EQ(levels[i]->button->x + levels[i]->button->width / 2, levels[i]->x);
  }
  EXPECT_EQ(Quest::next_level, levels[3]);
  // "Next >>" starts the next level after the leave countdown.
  Click(*Quest::Control_Next);
  EXPECT_EQ(Quest::quest_state, Quest::kToLevel);
  EXPECT_EQ(Quest::selected_filename, "d");
  EXPECT_EQ(Profile::current_level, 4);
}

TEST_F(QuestTest, ALevelIsBoughtWithTokensAndTheSamePressDoesNotStartIt) {
  Profile::tokens = 2;  // one token less than the price
  Enter();
  const LevelInfoPtr orchard = Level(2);
  Click(*orchard->button);
  EXPECT_EQ(orchard->unlocked, 0);
  EXPECT_EQ(Profile::tokens, 2);
  EXPECT_EQ(orchard->button->active, 1);
  PlayedSounds();

  Profile::tokens = 3;
  Click(*orchard->button);
  EXPECT_EQ(orchard->unlocked, 1);
  EXPECT_EQ(orchard->cost, 0);
  EXPECT_EQ(Profile::tokens, 0);
  EXPECT_EQ(PlayedSounds(), std::vector<int>{Title::kConfirmSound});
  ASSERT_NE(Profile::GetLevel(2), nullptr);  // the purchase is kept in the profile
  EXPECT_EQ(Profile::GetLevel(2)->rank, 0);
  EXPECT_EQ(Quest::quest_state, Quest::kOnMap);  // bought, not started
  EXPECT_EQ(AnimationOf(*orchard), Quest::kAnimOpen);  // level 1 is still the next one
  EXPECT_EQ(orchard->button->callback, Quest::CallbackLevel);
  Click(*orchard->button);
  EXPECT_EQ(Quest::quest_state, Quest::kToLevel);
  EXPECT_EQ(Quest::selected_filename, "Data/L2.xml");

  // Read again, the bought level is open; a level locked by a secret cannot be bought.
  Profile::tokens = 50;
  Enter();
  EXPECT_EQ(Level(2)->unlocked, 1);
  Click(*Level(4)->button);
  EXPECT_EQ(Level(4)->unlocked, 0);
  EXPECT_EQ(Profile::tokens, 50);
}

// The press that buys a level never starts it, whatever the controls make of a held press: the
// quest map itself holds the level back until the action input is released. Here the GUI takes
// the held press as a new click on every frame.
TEST_F(QuestTest, APressHeldAfterBuyingALevelDoesNotStartItUntilReleased) {
  Profile::tokens = 3;
  Enter();
  const LevelInfoPtr orchard = Level(2);
  MoveTo(orchard->button->x + orchard->button->width / 2, orchard->button->y + orchard->button->height / 2);
  platform_.input.Button(platform_.clock.Millisecs() + 10, 1, true);
  for (int i = 0; i < 20; ++i) {
    GUI::clickOK = 1;
    driver_.Frame();
  }
  EXPECT_EQ(orchard->unlocked, 1);
  EXPECT_EQ(Profile::tokens, 0);
  EXPECT_EQ(Quest::quest_state, 1);
  EXPECT_EQ(Quest::selected_filename, "");
  // Released, the next press starts it.
  platform_.input.Button(platform_.clock.Millisecs() + 10, 1, false);
  driver_.Frames(2);
  EXPECT_EQ(Quest::quest_state, 1);
  platform_.input.Button(platform_.clock.Millisecs() + 10, 1, true);
  driver_.Frames(2);
  EXPECT_EQ(Quest::quest_state, 2);
  EXPECT_EQ(Quest::selected_filename, "Data/L2.xml");
}

TEST_F(QuestTest, ABoughtLevelBecomesTheNextLevelByItsId) {
  // Level 1 won: none is next. Buying 2 makes it the next level.
  Won(1, 100, 2);
  Profile::tokens = 10;
  Enter();
  EXPECT_EQ(Quest::next_level, nullptr);
  Click(*Quest::Control_Next);  // does nothing and stays clickable
  EXPECT_EQ(Quest::quest_state, Quest::kOnMap);
  EXPECT_EQ(Quest::Control_Next->active, 1);
  Click(*Level(2)->button);
  EXPECT_EQ(Quest::next_level, Level(2));
  EXPECT_EQ(AnimationOf(*Level(2)), Quest::kAnimNext);
  // A level of lower id bought later takes the place of a next level of higher id.
  profile_test::WriteBytes(root_ + "/Data/Q.xml",
                           "<q><level id=\"5\" name=\"A\" filename=\"a\" x=\"100\" y=\"300\"/>"
                           "<level id=\"3\" name=\"B\" filename=\"b\" x=\"300\" y=\"300\" cost=\"1\"/></q>");
  Enter();
  ASSERT_EQ(Quest::next_level, Level(5));
  Click(*Level(3)->button);
  EXPECT_EQ(Quest::next_level, Level(3));
  EXPECT_EQ(AnimationOf(*Level(3)), Quest::kAnimNext);
  EXPECT_EQ(AnimationOf(*Level(5)), Quest::kAnimOpen);
}

TEST_F(QuestTest, TheSecretStageOpensAtTheTokenThreshold) {
  for (int total : {7, 8}) {
    SCOPED_TRACE(total);
    ASSERT_EQ(MessageList::Load("Data/messages.xml"), 1);  // every message showable again
    Profile::secret_status.fill(0);
    Profile::old_total = Profile::total_tokens = total;
    Enter();
    driver_.Frames(2);
    const bool reached = total == 8;
    ASSERT_EQ(MessageList::Active(), reached ? 1 : 0);
    EXPECT_EQ(FindText(platform_.video, "To unlock last stage: 8") != nullptr, !reached);
    if (!reached) {
      EXPECT_EQ(AnimatedButtons(), 4);
      continue;
    }
    EXPECT_EQ(AnimatedButtons(), 0);  // the buttons wait for the message
    PlayedSounds();
    driver_.Frames(30);
    Click(*MessageList::Control_OK);
    EXPECT_EQ(Profile::CheckSecret(2), 1);  // the message's power-up
    EXPECT_EQ(PlayedSounds().front(), Title::kConfirmSound);
    EXPECT_EQ(AnimatedButtons(), 4);
    EXPECT_EQ(Level(4)->secret, 0);  // opened on the same visit
    EXPECT_EQ(Level(4)->additional_secret, 4);
    EXPECT_EQ(Level(4)->button->alpha.target, 1.0f);  // fading in
  }
}

TEST_F(QuestTest, AWonLevelOpensASecretWithItsEndSecretAndItsMessage) {
  // As the level screen leaves a won level: its end secret 1 and its end message, which opens 4.
  Profile::AddPowerup(64);
  MessageList::SetMessage(31);
  Profile::secret_status[1] = 1;  // the secret stage was found earlier
  Enter();
  EXPECT_EQ(AnimatedButtons(), 0);
  EXPECT_EQ(Level(3)->secret, 0);
  driver_.Frames(30);
  Click(*MessageList::Control_OK);
  EXPECT_EQ(Profile::CheckSecret(4), 1);
  ASSERT_EQ(AnimatedButtons(), 4);
  EXPECT_EQ(AnimationOf(*Level(3)), Quest::kAnimOpen);
  EXPECT_EQ(AnimationOf(*Level(4)), Quest::kAnimForSale);  // both secrets open, still for sale
}

TEST_F(QuestTest, TheMapOverlayScrollsAndWraps) {
  struct Case {
    int map;
    float scroll, drift, dt, scroll_after, drift_after;
  };
  const Case cases[] = {
      {2002, 3199.0f, 0.0f, 1.0f, 3200.0f, 0.0f},  // 3200 itself stays
      {2002, 3200.0f, 0.0f, 0.5f, 0.5f, 0.0f},
      {2001, 383.0f, 2047.0f, 1.0f, 0.0f, 0.0f},
      {2001, 100.0f, 10.0f, 2.0f, 102.0f, 12.0f},
  };
  for (const Case& c : cases) {
    CurrentQuestMap = c.map;
    Enter();
    quest_->scroll_phase = c.scroll;
    quest_->drift_phase = c.drift;
    driver_.Frame(static_cast<int64_t>(c.dt * 10.0f));
    EXPECT_FLOAT_EQ(quest_->scroll_phase, c.scroll_after) << c.map << " " << c.scroll;
    EXPECT_FLOAT_EQ(quest_->drift_phase, c.drift_after) << c.map << " " << c.scroll;
  }
  // Two copies of the clouds 800 px apart, moving left a quarter pixel per tick.
  RegisterPicture(Quest::kCloudOverlay, Filled(800, 200, 0x80FFFFFFu));
  CurrentQuestMap = 2002;
  Enter();
  quest_->scroll_phase = 399.0f;
  driver_.Frame();
  const Image* clouds = ImageList::GetImageContainer(Quest::kCloudOverlay)->image.get();
  std::vector<float> xs;
  for (const auto& call : platform_.video.Calls())
    if (call.image == clouds) xs.push_back(call.x);  // the centre
  EXPECT_EQ(xs, (std::vector<float>{300.0f, 1100.0f}));
}

TEST_F(QuestTest, TheLevelWindowTellsHighScoreRankOrPrice) {
  Won(1, 1234, 3);
  Profile::tokens = 3;
  Enter();
  MoveTo(200, 300);
  const auto* score = FindText(platform_.video, "High score: 1234");
  ASSERT_NE(score, nullptr);
  const Image* star = ImageList::GetImageContainer(Quest::kStarImage)->image.get();
  std::vector<float> stars;
  for (const auto& call : platform_.video.Calls())
    if (call.image == star && call.y < 500.0f) stars.push_back(call.x);
  ASSERT_EQ(stars.size(), 3u);
  EXPECT_EQ(stars[1] - stars[0], 21.0f);
  EXPECT_EQ(stars[2] - stars[1], 21.0f);

  // A level for sale: its price, and how to buy it while the tokens suffice.
  MoveTo(330, 260);
  EXPECT_NE(FindText(platform_.video, "3 tokens needed to"), nullptr);
  EXPECT_NE(FindText(platform_.video, "Press left mouse button"), nullptr);
  Profile::tokens = 2;
  driver_.Frame();
  EXPECT_EQ(FindText(platform_.video, "Press left mouse button"), nullptr);

  // A window that would leave the screen on the right flips to the left of its button.
  Profile::secret_status.fill(1);
  Enter();
  MoveTo(700, 330);
  const auto* name = FindText(platform_.video, "Peak");
  ASSERT_NE(name, nullptr);
  EXPECT_LT(name->x, 700.0f);
  EXPECT_NE(FindText(platform_.video, "2 tokens needed to"), nullptr);
  Profile::secret_status.fill(0);
  Enter();
  MoveTo(700, 330);
  EXPECT_NE(FindText(platform_.video, "This level is locked!"), nullptr);
}

TEST_F(QuestTest, TheLevelWindowDrawsAtMostFiveStars) {
  for (const auto& [rank, drawn] : {std::pair{1000, 5}, std::pair{4, 4}}) {
    Won(1, 1234, rank);  // as no file can hold it: the window still draws 0 to 5 stars
    Enter();
    MoveTo(200, 300);
    const Image* star = ImageList::GetImageContainer(Quest::kStarImage)->image.get();
    int stars = 0;
    for (const auto& call : platform_.video.Calls()) stars += call.image == star && call.y < 500.0f;
    EXPECT_EQ(stars, drawn) << rank;
  }
}

TEST_F(QuestTest, TheDogStatisticsShowTheUpgradeLevels) {
  for (auto [level, width] : {std::pair{9, 104}, {1, 11}, {5, 57}}) {
    Profile::dog_speed = level;
    Profile::dog_range = 10 - level;
    Enter();
    const Image* bar = ImageList::GetImageContainer(Quest::kBarImage)->image.get();
    std::vector<int> clips;
    for (const auto& call : platform_.video.Calls())
      if (call.image == bar && call.state.viewport_w < ScreenWidth) clips.push_back(call.state.viewport_w);
    ASSERT_EQ(clips.size(), 2u) << level;
    EXPECT_EQ(clips[0], width) << level;
    EXPECT_EQ(clips[1], static_cast<int>(static_cast<float>(10 - level) / 9.0f * 104.0f)) << level;
  }
  EXPECT_NE(FindText(platform_.video, "Dog Statistics"), nullptr);
}

TEST_F(QuestTest, MenuAndEscapeLeaveForTheTitle) {
  Enter();
  Click(*Quest::Control_Back);
  EXPECT_EQ(Quest::quest_state, Quest::kToTitle);
  driver_.Frames(52);
  EXPECT_EQ(CurrentEvent, quest_);
  driver_.Frames(10);
  EXPECT_NE(std::dynamic_pointer_cast<Title>(CurrentEvent), nullptr);
  // Escape during the countdown to a level goes to the title instead.
  Enter();
  Click(*Level(1)->button);
  ASSERT_EQ(Quest::quest_state, Quest::kToLevel);
  Escape();
  EXPECT_EQ(Quest::quest_state, Quest::kToTitle);
  driver_.Frames(60);
  EXPECT_NE(std::dynamic_pointer_cast<Title>(CurrentEvent), nullptr);
}

TEST_F(QuestTest, AMessageConfirmedAfterEscapeGrantsItsPowerUpButBuildsNoButtonsOnTheTitle) {
  MessageList::SetMessage(31);
  Profile::old_total = Profile::total_tokens = 8;  // the secret stage is due as well
  Enter();
  Escape();
  driver_.Frames(60);
  ASSERT_NE(std::dynamic_pointer_cast<Title>(CurrentEvent), nullptr);
  driver_.Frames(30);
  ASSERT_EQ(MessageList::Active(), 1);
  Click(*MessageList::Control_OK);
  driver_.Frames(30);
  EXPECT_EQ(Profile::CheckSecret(4), 1);
  EXPECT_EQ(AnimatedButtons(), 0);
  EXPECT_NE(std::dynamic_pointer_cast<Title>(CurrentEvent), nullptr);
  // The secret stage waits for the next visit of the map.
  EXPECT_EQ(MessageList::Active(), 0);
  EXPECT_NE(MessageList::GetMessageContainer(40), nullptr);
}

TEST_F(QuestTest, AQuestFileThatCannotBeReadEndsTheProgramAfterSaving) {
  Profile::tokens = 9;  // this run's progress
  profile_test::WriteBytes(root_ + "/Data/Q.xml", "<q><level id=\"1\"/></q>");
  EXPECT_EQ(Quest::Create(), nullptr);
  EXPECT_EQ(exits_, std::vector<int>{kFatalExitStatus});
  EXPECT_EQ(system_.messages, std::vector<std::string>{"Error: 'Data/Q.xml' invalid!"});
  EXPECT_NE(Log().find("# File 'Data/Q.xml' not valid!\r\n"), std::string::npos);
  EXPECT_NE(ProfileFile("Anna").find("tokens=\"9\""), std::string::npos);
  EXPECT_NE(profile_test::ReadBytes(DataDir + "/Fleecewold.ini").find("<profile name=\"Anna\"/>"),
            std::string::npos);
}

TEST_F(QuestTest, ALevelOutsideTheGamesFolderEndsTheProgramAfterSaving) {
  int tokens = 7;
  for (const std::string path : {"../../etc/passwd", "/etc/passwd", "Data\\..\\..\\x.xml"}) {
    SCOPED_TRACE(path);
    exits_.clear();
    system_.messages.clear();
    profile_test::WriteBytes(root_ + "/Data/Q.xml",
                             "<q><level id=\"1\" name=\"A\" filename=\"" + path + "\" x=\"100\" y=\"300\"/></q>");
    Profile::tokens = ++tokens;  // this run's progress
    Enter();
    Click(*Level(1)->button);
    driver_.Frames(60);
    EXPECT_EQ(exits_, std::vector<int>{kFatalExitStatus});
    EXPECT_EQ(system_.messages, std::vector<std::string>{"Error: '" + path + "' invalid!"});
    EXPECT_NE(Log().find("# File '" + path + "' not valid!\r\n"), std::string::npos);
    EXPECT_NE(ProfileFile("Anna").find("tokens=\"" + std::to_string(tokens) + "\""), std::string::npos);
    EXPECT_EQ(std::dynamic_pointer_cast<Adventure>(CurrentEvent), nullptr);
    Running = 1;
  }
}

TEST_F(QuestTest, TheCreditsLeadBackToTheTitle) {
  // Escape: the fade takes 200 ticks, then the title.
  Credits::Create();
  driver_.Frame();
  Escape();
  auto credits = std::dynamic_pointer_cast<Credits>(CurrentEvent);
  ASSERT_NE(credits, nullptr);
  EXPECT_EQ(credits->leaving, 1);
  driver_.Frames(195);
  EXPECT_EQ(CurrentEvent, credits);
  driver_.Frames(10);
  EXPECT_NE(std::dynamic_pointer_cast<Title>(CurrentEvent), nullptr);

  // Left alone, the text scrolls past and the fade starts once "The End" has left the top.
  Credits::Create();
  credits = std::dynamic_pointer_cast<Credits>(CurrentEvent);
  const int h = overlay_test::Height(AdventureInfoFont);
  const float end = 6.0f * static_cast<float>(ScreenHeight + Credits::kLineCount * h + 1);
  credits->time = end - 20.0f;
  driver_.Frame();
  EXPECT_EQ(credits->leaving, 0);
  EXPECT_NE(FindText(platform_.video, "The End"), nullptr);
  driver_.Frames(25);
  EXPECT_EQ(credits->leaving, 1);
  driver_.Frames(220);
  EXPECT_NE(std::dynamic_pointer_cast<Title>(CurrentEvent), nullptr);
}

TEST_F(QuestTest, TheActionInputEndsTheCreditsAsEscapeDoes) {
  struct Input {
    const char* name;
    std::function<void(int64_t, bool)> set;
  };
  const Input inputs[] = {
      {"a click", [this](int64_t t, bool down) { platform_.input.Button(t, 1, down); }},
      {"the action key", [this](int64_t t, bool down) { platform_.input.Key(t, ActionKeyOK, down); }},
      {"the joystick's button", [this](int64_t t, bool down) { platform_.input.JoyButton(t, 0, down); }},
  };
  for (const Input& input : inputs) {
    SCOPED_TRACE(input.name);
    const std::shared_ptr<Credits> credits = Credits::Create();
    driver_.Frame();
    const int64_t now = platform_.clock.Millisecs();
    input.set(now + 10, true);
    input.set(now + 20, false);
    driver_.Frames(2);
    EXPECT_EQ(credits->leaving, 1);
    driver_.Frames(195);
    EXPECT_EQ(CurrentEvent, credits);
    driver_.Frames(10);
    EXPECT_NE(std::dynamic_pointer_cast<Title>(CurrentEvent), nullptr);
  }
}

TEST_F(QuestTest, ACreditsSheepThatLeavesOnTheRightComesBackOnTheLeft) {
  auto credits = Credits::Create();
  credits->sheep[0]->x = static_cast<float>(ScreenWidth + 64);
  credits->sheep[0]->speed = 5.0f;
  const Character* old = credits->sheep[0].get();
  driver_.Frame();
  bool renewed = true;
  for (const auto& s : credits->sheep) {
    renewed = renewed && s.get() != old;
    EXPECT_LE(s->x, static_cast<float>(ScreenWidth + 64));
  }
  EXPECT_TRUE(renewed);
  for (std::size_t i = 1; i < credits->sheep.size(); ++i) EXPECT_LE(credits->sheep[i - 1]->y, credits->sheep[i]->y);
}

}  // namespace
