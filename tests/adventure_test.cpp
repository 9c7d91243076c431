// The level screen with the demo levels: the start messages and the intro, the pause menu, the
// win with its count-up, sounds and rank, the loss, the countdown, the end message and secret,
// the profile after each, and the final level's way to the credits.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "events/credits.h"
#include "events/program.h"
#include "events/quest.h"
#include "platform/random.h"
#include "tests/adventure_fixture.h"
#include "tests/replay_driver.h"

namespace adventure_test {
namespace {

// The level clock and the screen's timers count hundredths of a second, so the 2:00 this level
// allows is 12000.
constexpr const char* kFirstSteps = "Data/Quest1/level1.xml";  // message 30, end secret 1, 2:00

TEST_F(AdventureTest, StartMessagesComeBeforeTheIntroWhichTheActionKeyEnds) {
  SeeAllMessagesBut({2, 30});
  Enter(kFirstSteps);
  EXPECT_EQ(Paused, 1);
  driver_.Frames(5);
  ASSERT_NE(MessageList::message, nullptr);
  EXPECT_EQ(MessageList::message->id, 2);  // how to play, then the level's own
  EXPECT_EQ(screen_->timer, 0.0f) << "the intro clock stands while a message is open";
  Click(*MessageList::Control_OK);
  ASSERT_TRUE(RunUntil([] { return MessageList::status == 1; }));
  EXPECT_EQ(MessageList::message->id, 30);
  ConfirmMessages();
  ASSERT_TRUE(RunUntil([] { return Adventure::game_state == Adventure::kIntroShown; }));
  EXPECT_EQ(Paused, 1);
  EXPECT_EQ(screen_->elapsed, 0.0f);
  PressAction();
  EXPECT_EQ(Adventure::game_state, Adventure::kIntroClosing);
  EXPECT_EQ(Paused, 0);
  ASSERT_TRUE(RunUntil([] { return Adventure::game_state == Adventure::kPlaying; }));
  EXPECT_GT(screen_->elapsed, 0.0f);
}

// The generator's state and every member's fields, in depth order, as the first drawn frame of a
// level sees them.
std::string StartedWorld() {
  CharacterList->Sort();
  std::string text = "rnd " + std::to_string(RndSeed()) + "\n";
  for (const CharacterPtr& c : *CharacterList) {
    std::string line;
    replay::Fields f(line);
    text += replay::Describe(*c, f) + line + "\n";
  }
  return text;
}

// The replays start a level as the level screen does: every shipped level, once loaded, begins
// with the same generator state and the same fields on both.
TEST_F(AdventureTest, TheReplaysStartALevelAsTheLevelScreenDoes) {
  for (const char* level : {"Data/Quest1/level1.xml", "Data/Quest1/level2.xml", "Data/Quest1/level3.xml",
                            "Data/Quest1/level4.xml", "Data/Quest1/level5.xml", "Data/Quest2/level1.xml",
                            "Data/Quest2/level2.xml", "Data/Quest3/level1.xml"}) {
    SCOPED_TRACE(level);
    SeedRnd(99);  // whatever came before the level
    Enter(level);
    const std::string on_screen = StartedWorld();
    SeedRnd(99);
    replay::Driver driver;
    auto map = std::make_shared<Map>();
    ASSERT_EQ(map->LoadXML(level), 1);
    driver.Start();
    EXPECT_EQ(StartedWorld(), on_screen);
  }
}

// A level file that cannot be read ends the program: no level screen is made, so nothing runs or
// draws a level without its map, and the screen before it stays current until the end.
TEST_F(AdventureTest, ALevelFileThatCannotBeReadMakesNoLevelScreen) {
  Start("");
  const EventPtr before = CurrentEvent;
  EXPECT_EQ(Enter(root_ + "/missing.xml"), nullptr);
  EXPECT_EQ(exits_, std::vector<int>{kFatalExitStatus});
  EXPECT_EQ(CurrentEvent, before);
}

TEST_F(AdventureTest, SeenMessagesLeadStraightIntoTheIntroWhichEndsByItself) {
  SeeAllMessagesBut({});
  Enter(kFirstSteps);
  driver_.Frame();
  EXPECT_EQ(MessageList::Active(), 0);
  EXPECT_EQ(Adventure::game_state, Adventure::kIntroWait);
  ASSERT_TRUE(RunUntil([] { return Adventure::game_state == Adventure::kIntroShown; }));
  EXPECT_GE(screen_->timer, 35.0f);
  EXPECT_LT(screen_->timer, 36.0f);
  ASSERT_TRUE(RunUntil([] { return Adventure::game_state == Adventure::kIntroClosing; }));
  EXPECT_EQ(Paused, 0);
  EXPECT_GE(screen_->timer, 800.0f);
  EXPECT_LT(screen_->timer, 801.0f);
  ASSERT_TRUE(RunUntil([] { return Adventure::game_state == Adventure::kPlaying; }));
  EXPECT_GE(screen_->timer, 850.0f);
}

TEST_F(AdventureTest, PauseMenuFreezesTheLevelContinuesOpensOptionsAndGivesUp) {
  SeeAllMessagesBut({});
  Enter(kFirstSteps);
  IntoPlay();
  Escape();
  ASSERT_EQ(Paused, 1);
  for (const ButtonPtr& b : {Adventure::Control_Continue, Adventure::Control_Options, Adventure::Control_GiveUp})
    EXPECT_TRUE(GUI::mControls.Contains(b.get()));
  EXPECT_EQ(Adventure::volume->target, 0.25f);
  const float frozen = screen_->elapsed;
  const float sheep_x = Sheep().front()->x;
  driver_.Frames(50);
  EXPECT_EQ(screen_->elapsed, frozen);
  EXPECT_EQ(Sheep().front()->x, sheep_x);
  EXPECT_EQ(ScreenColorR->Get(), 128.0f);

  Click(*Adventure::Control_Continue);
  EXPECT_EQ(Paused, 0);
  EXPECT_FALSE(GUI::mControls.Contains(Adventure::Control_Continue.get()));
  EXPECT_EQ(Adventure::volume->target, 0.5f);
  EXPECT_GT(screen_->elapsed, frozen);

  // Options from the pause menu: closing the dialog goes straight back to play, the music
  // stays at the pause volume.
  Escape();
  Click(*Adventure::Control_Options);
  ASSERT_EQ(Options::Active(), 1);
  EXPECT_EQ(Paused, 1);
  Escape();
  EXPECT_EQ(Options::Active(), 0);
  EXPECT_EQ(Paused, 0);
  EXPECT_EQ(Adventure::volume->target, 0.25f);
  ASSERT_TRUE(RunUntil([] { return Options::Shown() == 0; }));

  Escape();
  LevelSounds();
  Click(*Adventure::Control_GiveUp);
  EXPECT_EQ(Adventure::game_state, Adventure::kLost);
  EXPECT_EQ(Adventure::quit_state, Adventure::kResultShown) << "a level given up shows its result at once";
  EXPECT_EQ(Adventure::volume->target, 0.0f);
  RunToTheEnd();
  EXPECT_NE(std::dynamic_pointer_cast<Quest>(CurrentEvent), nullptr);
  EXPECT_EQ(LevelSounds(), std::vector<int>{}) << "giving up plays no sound";
  EXPECT_EQ(Profile::GetLevel(1)->rank, 0);
  EXPECT_EQ(Profile::GetLevel(1)->score, 0);
  EXPECT_EQ(Profile::tokens, 0);
}

TEST_F(AdventureTest, AWinCountsTheTimeBonusIntoTheScoreRanksItAndKeepsTheResultAtOnce) {
  SeeAllMessagesBut({});
  Enter(kFirstSteps);
  IntoPlay();
  LevelSounds();
  Profile::AddCurrentScore(500);
  PenTheSheep();
  driver_.Frame();
  ASSERT_EQ(Adventure::game_state, Adventure::kWon);
  EXPECT_EQ(Adventure::Control_Menu->active, 0);
  const int bonus = 12000 - Int(screen_->elapsed);  // 2:00 allowed
  EXPECT_EQ(Int(screen_->bonus->Get()), bonus);
  EXPECT_EQ(LevelSounds(), std::vector<int>{Adventure::kWonSound});

  std::vector<int> sounds;
  float first_tick = -1.0f;  // the end step's clock when the count first ticked
  ASSERT_TRUE(RunUntil([&] {
    for (int id : LevelSounds()) {
      if (id == Adventure::kCountSound && first_tick < 0.0f) first_tick = Adventure::quit_time;
      sounds.push_back(id);
    }
    EXPECT_EQ(StarsDrawn(), screen_->bonus->Get() == 0.0f ? 5 : 0);
    return Adventure::quit_state == Adventure::kResultShown;
  }));
  EXPECT_EQ(screen_->bonus->Get(), 0.0f);
  ASSERT_GE(sounds.size(), 2u);
  EXPECT_EQ(sounds.front(), Adventure::kCountSound);
  EXPECT_GT(first_tick, 90.0f) << "the count ticks once the jingle (0.95 s) has ended";
  EXPECT_EQ(sounds.back(), Adventure::kCountDoneSound);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), Adventure::kCountDoneSound), 1);
  EXPECT_EQ(AudioList::IsPlaying(Adventure::kCountSound), 0);
  EXPECT_EQ(Int(screen_->score->Get()), 500 + bonus);
  EXPECT_EQ(Profile::GetLevel(1)->score, 500 + bonus);
  EXPECT_EQ(Profile::GetLevel(1)->rank, 5);
  EXPECT_EQ(Profile::tokens, 5);
  EXPECT_NE(ProfileFile("Tester").find("rank=\"5\""), std::string::npos) << "saved as soon as recorded";

  RunToTheEnd();
  EXPECT_NE(std::dynamic_pointer_cast<Quest>(CurrentEvent), nullptr);
  EXPECT_EQ(Profile::secret_status[0], 1) << "the level's end secret";
  EXPECT_NE(ProfileFile("Tester").find("<secret"), std::string::npos) << ProfileFile("Tester");
}

TEST_F(AdventureTest, DuringTheEndSequenceEscapeDoesNothingButASuspensionOpensThePauseMenu) {
  SeeAllMessagesBut({});
  Enter(kFirstSteps);
  IntoPlay();
  PenTheSheep();
  driver_.Frame();
  ASSERT_EQ(Adventure::game_state, Adventure::kWon);
  Escape();
  EXPECT_EQ(Paused, 0);
  EXPECT_FALSE(Adventure::Control_GiveUp && GUI::mControls.Contains(Adventure::Control_GiveUp.get()));
  // The application goes to the background and comes back, as the frame loop tells the screen.
  Active = 0;
  screen_->Pause();
  const float frozen = screen_->bonus->Get();
  driver_.Frames(20);
  EXPECT_EQ(screen_->bonus->Get(), frozen) << "nothing runs while the application is away";
  Active = 1;
  screen_->Resume();
  EXPECT_EQ(Paused, 1);
  ASSERT_TRUE(GUI::mControls.Contains(Adventure::Control_GiveUp.get()));
  Click(*Adventure::Control_GiveUp);
  EXPECT_EQ(Adventure::game_state, Adventure::kLost);
  RunToTheEnd();
  EXPECT_EQ(Profile::GetLevel(1)->rank, 0) << "a level given up records nothing";
  EXPECT_EQ(Profile::secret_status[0], 0);
}

// Whenever the program ends while a won level is counting its bonus (a closed window, a terminate
// signal, the end of a script: the shutdown runs), the profile file it leaves is the one the whole
// count leaves: the same score, rank, stars and tokens. The count on the screen is left alone.
TEST_F(AdventureTest, TheProgramEndingDuringTheCountLeavesTheProfileTheWholeCountLeaves) {
  struct Moment {
    const char* name;
    float left;    // the end comes at the first frame the bonus is at most this share of itself
    bool away;     // the application went to the background first: the pause menu is open
  };
  const Moment moments[] = {
      {"the frame of the win", 1.0f, false},
      {"two thirds still to count", 2.0f / 3.0f, false},
      {"a third still to count", 1.0f / 3.0f, false},
      {"the last tick of the count", 0.0001f, false},
      {"under the pause menu a suspension opened", 0.5f, true},
  };
  // The profile file once the program has ended after a win that left `left` of its bonus to count
  // (0: the whole count ran).
  auto profile_after = [&](float left, bool away) {
    Profile::NewProfile("Tester");
    SeeAllMessagesBut({});
    ResetLevel();
    Enter(kFirstSteps);
    IntoPlay();
    // Late, so that the bonus (about 4,900) decides the stars: 3 with it, 1 without.
    screen_->elapsed += 7000.0f;
    Profile::AddCurrentScore(300);
    PenTheSheep();
    driver_.Frame();
    EXPECT_EQ(Adventure::game_state, 200);
    const float bonus = screen_->bonus->Get();
    if (left == 0.0f) {
      EXPECT_TRUE(RunUntil([] { return Adventure::quit_state == 2; }));
    } else {
      // At least one tick's 10 points still to count.
      EXPECT_TRUE(RunUntil([&] { return screen_->bonus->Get() <= std::max(bonus * left, 10.0f); }));
      EXPECT_GT(screen_->bonus->Get(), 0.0f) << "still counting";
    }
    if (away) {
      Active = 0;
      screen_->Pause();
      EXPECT_EQ(Paused, 1);
    }
    const float shown_bonus = screen_->bonus->Get(), shown_score = screen_->score->Get();
    ShutDown();
    Active = 1;
    EXPECT_EQ(screen_->bonus->Get(), shown_bonus) << "the count on the screen stays as it is";
    EXPECT_EQ(screen_->score->Get(), shown_score);
    return ProfileFile("Tester");
  };
  const std::string whole = profile_after(0.0f, false);
  ASSERT_NE(whole.find("rank=\"3\""), std::string::npos) << whole;
  ASSERT_NE(whole.find("tokens=\"3\""), std::string::npos) << whole;
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name);
    EXPECT_EQ(profile_after(m.left, m.away), whole);
  }
}

TEST_F(AdventureTest, AReplayThatImprovesALevelAddsOnlyTheImprovement) {
  SeeAllMessagesBut({});
  struct Run {
    float elapsed_at_play;  // the level clock when play begins: less time left, less bonus
    int rank, tokens;
  };
  const Run runs[] = {{11400.0f, 1, 1}, {0.0f, 5, 5}, {8000.0f, 5, 5}};
  for (const Run& run : runs) {
    Enter(kFirstSteps);
    ConfirmMessages();
    ASSERT_TRUE(RunUntil([] { return Adventure::game_state == Adventure::kIntroShown; }));
    PressAction();
    screen_->elapsed += run.elapsed_at_play;
    ASSERT_TRUE(RunUntil([] { return !Adventure::InIntro(); }));
    PenTheSheep();
    ASSERT_TRUE(RunUntil([] { return Adventure::quit_state == Adventure::kResultShown; }));
    EXPECT_EQ(Profile::GetLevel(1)->rank, run.rank) << run.elapsed_at_play;
    EXPECT_EQ(Profile::tokens, run.tokens) << run.elapsed_at_play;
    EXPECT_EQ(Profile::GetQuest(1)->tokens, run.tokens);
    RunToTheEnd();
  }
}

TEST_F(AdventureTest, ALevelWhoseLoseAndWinRulesHoldInOneFrameIsLost) {
  SeeAllMessagesBut({});
  Enter(WriteLevel("name=\"Both\" info=\"i\" end_secret=\"2\"",
                   std::string(kWinAtOnce) + "  <lose id=\"3\" time=\"00:00\"/>\r\n"));
  IntoPlay();
  EXPECT_EQ(Adventure::game_state, Adventure::kLost);
  EXPECT_EQ(LevelSounds(), std::vector<int>{Adventure::kLostSound});
  // The bonus ramp times the first end step: 200 ticks.
  ASSERT_TRUE(RunUntil([] { return Adventure::quit_state == Adventure::kResultShown; }));
  EXPECT_NEAR(screen_->timer - 850.0f, 200.0f, 1.0f);
  RunToTheEnd();
  EXPECT_EQ(Profile::GetLevel(1)->rank, 0);
  EXPECT_EQ(Profile::secret_status[1], 0) << "a lost level opens no secret";
}

TEST_F(AdventureTest, TheCountdownTicksEachOfItsLastSecondsOnceAndNeverBelowZero) {
  struct Case {
    const char* rules;
    int ticks;
    int decided;  // the state once the countdown has run out
  };
  const std::string never = "  <win id=\"1\" type=\"100\" number=\"5\"><area x=\"0\" y=\"0\" w=\"1\" h=\"1\"/></win>\r\n";
  const Case cases[] = {
      {"  <lose id=\"3\" time=\"00:12\"/>\r\n", 11, Adventure::kLost},  // 10, 9, ... 0
      {"  <win id=\"3\" time=\"00:05\"/>\r\n", 5, Adventure::kPlaying},  // 4 ... 0 (5 only before the clock ran), and a goal pending
  };
  for (const Case& c : cases) {
    SeeAllMessagesBut({});
    Enter(WriteLevel("name=\"Clock\" info=\"i\"", never + c.rules));
    LevelSounds();
    IntoPlay();
    driver_.Frames(6000 + 1300);  // past the end of the countdown, and a minute more
    const std::vector<int> sounds = LevelSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), Adventure::kCountdownSound), c.ticks) << c.rules;
    EXPECT_EQ(Adventure::game_state, c.decided) << c.rules;
    if (c.decided == Adventure::kPlaying) {
      EXPECT_NE(screen_->HudText().find("|Countdown: 0:00"), std::string::npos) << screen_->HudText();
    }
    CurrentEvent = nullptr;
  }
}

TEST_F(AdventureTest, AWonLevelShowsItsEndMessageAndOpensOnlyASecretTheProfileHas) {
  struct Case {
    int end_secret;
    int opened;  // the secret's index, -1 none
  };
  // Secrets run from 1 to 32, so both ends and values beyond them are tried. A secret's power-up
  // id is its number + 63: 64 gives 127, the last secret id, while -50 gives 13, the id of a
  // permanent power-up, which is why the power-up flags are checked too.
  for (const Case& c : {Case{1, 0}, Case{32, 31}, Case{33, -1}, Case{64, -1}, Case{-50, -1}}) {
    // The cases share one test, so flags and shown messages must be cleared each time. Messages
    // are loaded and the profile started before any message is marked as seen.
    profile_test::ResetPlayerState();
    ASSERT_EQ(MessageList::Load("Data/messages.xml"), 1);
    Profile::NewProfile("Tester");
    SeeAllMessagesBut({31});
    Enter(WriteLevel("name=\"Secret\" info=\"i\" end_message=\"31\" end_secret=\"" +
                         std::to_string(c.end_secret) + "\"",
                     kWinAtOnce));
    IntoPlay();
    // RunToTheEnd would click the end message away; waiting only for the change of screen leaves
    // it open to be examined.
    ASSERT_TRUE(RunUntil([this] { return CurrentEvent != screen_; }));
    ASSERT_NE(MessageList::message, nullptr);
    EXPECT_EQ(MessageList::message->id, 31) << "the end message waits for the quest map";
    for (int i = 0; i < Profile::kSecrets; ++i)
      EXPECT_EQ(Profile::secret_status[i], i == c.opened ? 1 : 0) << c.end_secret << " " << i;
    for (int i = 0; i < Profile::kPowerups; ++i) EXPECT_EQ(Profile::powerup_status[i], 0) << c.end_secret;
    MessageList::message = nullptr;
    MessageList::status = 0;
  }
}

TEST_F(AdventureTest, TheFinalLevelWithFiveStarsLeadsToTheCreditsOnce) {
  SeeAllMessagesBut({55, 56});
  // Equal rank thresholds and a score of exactly theirs (no time left): 0 of 0 is the top rank,
  // for the record, the stars and the credits alike.
  const std::string final_level =
      WriteLevel("name=\"Raradizeza\" info=\"i\" maxtime=\"00:01\"",
                 std::string(kWinAtOnce) + "  <rank score_low=\"500\" score_high=\"500\"/>\r\n");
  Enter(final_level);
  Profile::AddCurrentScore(500);
  ConfirmMessages();
  ASSERT_TRUE(RunUntil([] { return Adventure::game_state == Adventure::kIntroShown; }));
  PressAction();
  screen_->elapsed += 500.0f;
  ASSERT_TRUE(RunUntil([] { return MessageList::Active() != 0; }));
  EXPECT_EQ(Adventure::game_state, Adventure::kWon);
  EXPECT_EQ(Int(screen_->score->Get()), 500);
  EXPECT_EQ(MessageList::message->id, 56);
  EXPECT_EQ(Profile::won, 1);
  EXPECT_EQ(Profile::GetLevel(1)->rank, 5);
  ConfirmMessages();
  driver_.Frame();
  EXPECT_EQ(StarsDrawn(), 5);
  EXPECT_NE(ProfileFile("Tester").find("won=\"1\""), std::string::npos);
  RunToTheEnd();
  EXPECT_NE(std::dynamic_pointer_cast<Credits>(CurrentEvent), nullptr);
  EXPECT_EQ(Profile::credits, 1);
  EXPECT_NE(ProfileFile("Tester").find("credits=\"1\""), std::string::npos) << ProfileFile("Tester");

  // Won again: the credits are not shown a second time.
  Enter(final_level);
  IntoPlay();
  RunToTheEnd();
  EXPECT_NE(std::dynamic_pointer_cast<Quest>(CurrentEvent), nullptr);
}

TEST_F(AdventureTest, TheFinalLevelWonWithFiveStarsKeepsTheWinWhenTheProgramEndsDuringTheCount) {
  SeeAllMessagesBut({55, 56});
  Enter(WriteLevel("name=\"Raradizeza\" info=\"i\"",
                   std::string(kWinAtOnce) + "  <rank score_low=\"500\" score_high=\"500\"/>\r\n"));
  IntoPlay();
  ASSERT_EQ(Adventure::game_state, 200);
  ASSERT_GT(screen_->bonus->Get(), 0.0f);
  ShutDown();
  EXPECT_EQ(Profile::won, 1);
  const std::string file = ProfileFile("Tester");
  EXPECT_NE(file.find("won=\"1\""), std::string::npos) << file;
  EXPECT_NE(file.find("rank=\"5\""), std::string::npos) << file;
  EXPECT_EQ(file.find("<message id=\"56\"/>"), std::string::npos) << "a message nobody saw stays unseen";
}

TEST_F(AdventureTest, TheFinalLevelBelowFiveStarsShowsItsOtherMessage) {
  SeeAllMessagesBut({55, 56});
  Enter(WriteLevel("name=\"Raradizeza\" info=\"i\"",
                   std::string(kWinAtOnce) + "  <rank score_low=\"1000\" score_high=\"9000\"/>\r\n"));
  IntoPlay();
  ASSERT_TRUE(RunUntil([] { return MessageList::Active() != 0; }));
  EXPECT_EQ(MessageList::message->id, 55);
  EXPECT_EQ(Profile::won, 0);
  RunToTheEnd();
  EXPECT_NE(std::dynamic_pointer_cast<Quest>(CurrentEvent), nullptr);
}

TEST_F(AdventureTest, AProfileThatWonButMissedTheCreditsGetsThemAfterItsNextLevel) {
  SeeAllMessagesBut({});
  Profile::won = 1;
  Enter(WriteLevel("name=\"Lost\" info=\"i\"", "  <lose id=\"3\" time=\"00:00\"/>\r\n"));
  IntoPlay();
  ASSERT_EQ(Adventure::game_state, Adventure::kLost);
  RunToTheEnd();
  EXPECT_NE(std::dynamic_pointer_cast<Credits>(CurrentEvent), nullptr);
  EXPECT_EQ(Profile::credits, 1);
}

TEST(AdventureRank, FractionAndStarsAgreeWithTheProfilesTokens) {
  struct Case {
    int s, low, high;
    float fraction;
    int stars;
  };
  const Case cases[] = {
      {999, 1000, 9000, 0.0f, 1}, {1000, 1000, 9000, 0.0f, 1}, {5000, 1000, 9000, 0.5f, 3},
      {9000, 1000, 9000, 1.0f, 5}, {9001, 1000, 9000, 1.0f, 5}, {0, 0, 0, 1.0f, 5},
      {500, 500, 500, 1.0f, 5},    {499, 500, 500, 0.0f, 1},   {1, 0, 0, 1.0f, 5},
      // Thresholds further apart than an Int reaches.
      {0, INT_MIN, INT_MAX, 0.5f, 3}, {INT_MAX, INT_MIN, INT_MAX, 1.0f, 5}, {INT_MIN, INT_MIN, INT_MAX, 0.0f, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Adventure::RankFraction(c.s, c.low, c.high), c.fraction) << c.s << " " << c.low << "/" << c.high;
    EXPECT_EQ(Profile::Stars(Adventure::RankFraction(c.s, c.low, c.high)), c.stars) << c.s;
  }
  // The largest fraction below 1 is 4 stars, as the profile pays it.
  EXPECT_EQ(Profile::Stars(std::nextafter(1.0f, 0.0f)), 4);
}

}  // namespace
}  // namespace adventure_test
