// Every number of the player's and the game's files at the ends of the Int range, 0 and -1: the
// profile, the quest list, the quest file and the level file are written with one numeric field
// so and the others plain, and the game is played through them with the whole demo data set: the
// title's quest list, the quest map with each level hovered, a level started by its button and
// played to its end, and the map again. No number may overflow (the sanitizers' build shows it),
// end the program or draw more than five stars.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "events/quest.h"
#include "platform/text.h"
#include "tests/adventure_fixture.h"

namespace {

const char* const kValues[] = {"-2147483648", "2147483647", "0", "-1"};

// The files, with each numeric field a {key} and its plain value in kPlain.
constexpr const char* kProfile =
    "<profile name=\"Hostile\" tokens=\"{p.tokens}\" total_tokens=\"{p.total_tokens}\">\r\n"
    "  <control left=\"{p.left}\" right=\"{p.right}\" up=\"{p.up}\" down=\"{p.down}\" action=\"{p.action}\"/>\r\n"
    "  <dog range=\"{p.range}\" speed=\"{p.speed}\"/>\r\n"
    "  <quest id=\"{p.quest_id}\" tokens=\"{p.quest_tokens}\" total_tokens=\"{p.quest_total}\">\r\n"
    "    <level id=\"{p.level_id}\" score=\"{p.score}\" rank=\"{p.rank}\"/>\r\n"
    "    <level id=\"2\" score=\"{p.score2}\" rank=\"{p.rank2}\"/>\r\n"
    "  </quest>\r\n"
    "  <message id=\"{p.message}\"/>\r\n"
    "  <secret id=\"{p.secret}\"/>\r\n"
    "  <powerup id=\"{p.powerup}\"/>\r\n"
    "</profile>\r\n";
constexpr const char* kQuestList =
    "<quests>\r\n"
    "  <quest id=\"{list.id}\" name=\"Hostile\" filename=\"quest.xml\" image=\"{list.image}\" info=\"Numbers\""
    " secret=\"{list.secret}\"/>\r\n"
    "</quests>\r\n";
constexpr const char* kQuest =
    "<quest level_music=\"{q.level_music}\" quest_music=\"{q.quest_music}\" message=\"{q.message}\">\r\n"
    "  <level id=\"{q.id}\" name=\"Far\" filename=\"level.xml\" x=\"{q.x}\" y=\"{q.y}\" cost=\"{q.cost}\""
    " secret=\"{q.secret}\" additional_secret=\"{q.additional_secret}\"/>\r\n"
    "  <level id=\"2\" name=\"Near\" filename=\"level.xml\" x=\"400\" y=\"420\"/>\r\n"
    "  <secret id=\"{q.secret_id}\" tokens=\"{q.secret_tokens}\"/>\r\n"
    "</quest>\r\n";
constexpr const char* kLevel =
    "<level name=\"Hostile\" info=\"Numbers\" maxtime=\"{l.maxtime}\" message=\"{l.message}\""
    " end_message=\"{l.end_message}\" end_secret=\"{l.end_secret}\" percent=\"1\">\r\n"
    "  <character id=\"300\" x=\"{l.dog_x}\" y=\"{l.dog_y}\"/>\r\n"
    "  <character id=\"100\" x=\"{l.x}\" y=\"{l.y}\"/>\r\n"
    "  <character id=\"{l.id}\" x=\"500\" y=\"500\" w=\"1\" h=\"1\"/>\r\n"
    "  <character id=\"69\" x=\"150\" y=\"300\" w=\"64\" h=\"96\" powerup=\"{l.powerup}\" message=\"{l.tree_message}\""
    " disappear=\"1\"/>\r\n"
    "  <character id=\"200\" x=\"740\" y=\"250\" time=\"{l.time}\"/>\r\n"
    "  <character id=\"400\" x=\"-60\" y=\"330\"/>\r\n"
    "  <character id=\"700\" x=\"840\" y=\"560\"/>\r\n"
    "  <win id=\"1\" type=\"{l.type}\" number=\"{l.number}\">\r\n"
    "    <area x=\"{l.area_x}\" y=\"{l.area_y}\" w=\"{l.area_w}\" h=\"{l.area_h}\"/>\r\n"
    "  </win>\r\n"
    "  <lose id=\"2\" type=\"{l.lose_type}\" number=\"{l.lose_number}\"/>\r\n"
    "  <lose id=\"3\" time=\"{l.lose_time}\"/>\r\n"
    "  <rank score_low=\"{l.score_low}\" score_high=\"{l.score_high}\"/>\r\n"
    "</level>\r\n";

// The plain values: a player who won the first level with 3 stars, a quest of an open level
// and a free one, and a level won at once by its sheep standing in the pen, ranked between
// thresholds on either side of 0, so that either one at an end of the Int range spans more
// than an Int.
const std::map<std::string, std::string> kPlain = {
    {"p.tokens", "3"}, {"p.total_tokens", "8"}, {"p.left", "37"}, {"p.right", "39"}, {"p.up", "38"},
    {"p.down", "40"}, {"p.action", "32"}, {"p.range", "2"}, {"p.speed", "3"}, {"p.quest_id", "1"},
    {"p.quest_tokens", "3"}, {"p.quest_total", "10"}, {"p.level_id", "1"}, {"p.score", "100"}, {"p.rank", "3"},
    {"p.score2", "0"}, {"p.rank2", "0"}, {"p.message", "2"}, {"p.secret", "0"}, {"p.powerup", "1"},
    {"list.id", "1"}, {"list.image", "2001"}, {"list.secret", "0"},
    {"q.level_music", "71"}, {"q.quest_music", "72"}, {"q.message", "0"}, {"q.id", "1"}, {"q.x", "200"},
    {"q.y", "300"}, {"q.cost", "2"}, {"q.secret", "0"}, {"q.additional_secret", "0"}, {"q.secret_id", "0"},
    {"q.secret_tokens", "100"},
    {"l.maxtime", "00:30"}, {"l.message", "0"}, {"l.end_message", "0"}, {"l.end_secret", "1"},
    {"l.dog_x", "400"}, {"l.dog_y", "420"}, {"l.x", "300"}, {"l.y", "400"}, {"l.id", "1234"},
    {"l.powerup", "5"}, {"l.tree_message", "0"}, {"l.time", "00:01"}, {"l.type", "100"}, {"l.number", "1"},
    {"l.area_x", "0"}, {"l.area_y", "188"}, {"l.area_w", "800"}, {"l.area_h", "412"}, {"l.lose_type", "999"},
    {"l.lose_number", "0"}, {"l.lose_time", "00:03"}, {"l.score_low", "-100"}, {"l.score_high", "100000"},
};

// The file with `key` set to `value` and every other field plain.
std::string Fill(std::string text, const std::string& key, const std::string& value) {
  for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open)) {
    const std::size_t close = text.find('}', open);
    const std::string name = text.substr(open + 1, close - open - 1);
    const std::string& v = name == key ? value : kPlain.at(name);
    text.replace(open, close - open + 1, v);
    open += v.size();
  }
  return text;
}

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (const auto& [key, plain] : kPlain) keys.push_back(key);
  return keys;
}

class HostileNumbers : public adventure_test::AdventureTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    AdventureTest::SetUp();
    // A game folder of its own: the written quest list beside the demo's messages, and the quest
    // and level files, which the map starts only from inside the game's folder.
    game_ = root_ + "/game";
    std::filesystem::create_directories(game_ + "/Data");
    std::filesystem::create_symlink(std::string(DEMO_DATA_DIR) + "/Data/messages.xml", game_ + "/Data/messages.xml");
    std::filesystem::current_path(game_);
    CreateDir(DataDir + "/Profiles");
    ASSERT_TRUE(platform_.video.OpenDisplay(800, 600, 0, false));  // for the painted frames
  }
  void TearDown() override {
    Quest::level_list = nullptr;
    Quest::next_level = nullptr;
    AdventureTest::TearDown();
  }

  void Reset() {
    CurrentEvent = nullptr;
    title_ = nullptr;
    screen_ = nullptr;
    ResetTitle();
    ResetLevel();
    Quest::quest_state = 0;
    Quest::quest_counter = 0.0f;
    Quest::mouse_clicked = 0;
    Quest::level_list = nullptr;
    Quest::next_level = nullptr;
    exits_.clear();
    system_.messages.clear();
  }

  // Frames of `ms` until the condition holds; false when it did not within `limit` frames.
  template <class F>
  bool Until(F condition, int limit = 2000, int64_t ms = 50) {
    for (int i = 0; i < limit && !condition(); ++i) driver_.Frame(ms);
    return condition();
  }
  // The cursor onto (x, y), held there over a few frames, so that what it hovers fades in; the
  // last frame is painted, clips and all.
  void Hover(int x, int y) {
    const int64_t now = platform_.clock.Millisecs();
    platform_.input.Mouse(now + 10, x + 1, y);
    platform_.input.Mouse(now + 20, x, y);
    driver_.Frames(29);
    platform_.video.SetPainting(true);
    driver_.Frame();
    platform_.video.SetPainting(false);
    EXPECT_LE(RankStars(), 5);
  }
  // The most stars of one rank in the last frame: a rank's stars stand in a row, and the quest
  // map's token counter has one of its own below them.
  int RankStars() const {
    const Image* star = ImageList::GetImageContainer(Quest::kStarImage)->image.get();
    std::map<float, int> rows;
    for (const auto& call : platform_.video.Calls())
      if (call.image == star && call.y < 500.0f) ++rows[call.y];
    int most = 0;
    for (const auto& [y, n] : rows) most = std::max(most, n);
    return most;
  }
  void ConfirmAll() {
    for (int i = 0; i < 20 && (MessageList::Active() || MessageList::status != 0); ++i) ConfirmMessages();
  }
  template <class S>
  bool Current() const {
    return std::dynamic_pointer_cast<S>(CurrentEvent) != nullptr;
  }
  // Hovers each level of the map.
  void HoverTheLevels() {
    ConfirmAll();
    ASSERT_TRUE(Until([] { return ScreenColorR->Get() == 255.0f; }));
    for (const LevelInfoPtr& level : *Quest::level_list)
      Hover(std::clamp(level->x, 0, ScreenWidth - 1), std::clamp(level->y, 0, ScreenHeight - 1));
  }

  // Plays the title's quest list, the quest map, the level "Near" and the map again.
  void Play(const std::string& value) {
    const std::string key = GetParam();
    profile_test::WriteBytes(DataDir + "/Profiles/Hostile.usr", Fill(kProfile, key, value));
    profile_test::WriteBytes(game_ + "/Data/quests.xml", Fill(kQuestList, key, value));
    profile_test::WriteBytes(game_ + "/quest.xml", Fill(kQuest, key, value));
    profile_test::WriteBytes(game_ + "/level.xml", Fill(kLevel, key, value));
    ASSERT_EQ(Profile::Load("Hostile"), 1);

    title_ = Title::Create();
    ASSERT_TRUE(Until([] { return Title::Control_Play && Title::Control_Play->alpha.Get() == 1.0f; }));
    Click(*Title::Control_Play);
    const TitleQuestPtr quest = Quests().at(0);
    Hover(quest->button->x + quest->button->width / 2, quest->button->y + quest->button->height / 2);
    if (quest->available) Click(*quest->button);
    if (!Until([this] { return Current<Quest>(); }, 40)) {
      // A quest behind a secret no player holds, or whose button has no picture to click:
      // entered as the title would.
      Profile::SetCurrentQuest(quest->id);
      CurrentQuest = "quest.xml";
      Quest::Create();
    }
    HoverTheLevels();
    LevelInfoPtr near;
    for (const LevelInfoPtr& level : *Quest::level_list)
      if (level->name == "Near") near = level;
    ASSERT_TRUE(near && near->button);
    Click(*near->button);
    ASSERT_TRUE(Until([this] { return Current<Adventure>(); }));

    screen_ = std::dynamic_pointer_cast<Adventure>(CurrentEvent);
    int decided = 0;  // the level's last state: won or lost
    ASSERT_TRUE(Until([&] {
      ConfirmAll();
      if (CurrentEvent == screen_) decided = Adventure::game_state;
      EXPECT_LE(RankStars(), 5);
      return CurrentEvent != screen_;
    }, 2000, 200));  // a level's longest time bonus counts for 10 minutes
    EXPECT_GE(decided, 200);
    ASSERT_TRUE(Current<Quest>());
    ASSERT_TRUE(Profile::GetLevel(2));
    HoverTheLevels();

    EXPECT_EQ(exits_, std::vector<int>{});
    EXPECT_EQ(system_.messages, std::vector<std::string>{});
    for (const ProfileQuestPtr& q : *Profile::quest_list)
      for (const ProfileLevelPtr& lv : *q->level_list) {
        EXPECT_GE(lv->rank, 0);
        EXPECT_LE(lv->rank, 5);
      }
  }

  std::string game_;
};

TEST_P(HostileNumbers, PlayTheMapAndALevel) {
  for (const char* value : kValues) {
    SCOPED_TRACE(GetParam() + " = " + value);
    Reset();
    Play(value);
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(EachField, HostileNumbers, ::testing::ValuesIn(Keys()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

}  // namespace
