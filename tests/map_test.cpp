// Level files into maps: the time format, the root's settings, the walk over the children that
// stops at the first one that fails, invalid files and their fatal end, and the timed spawns.
#include <gtest/gtest.h>

#include "game/scenery.h"
#include "game/sheep.h"
#include "platform/headless_system.h"
#include "platform/platform.h"
#include "profile/profile.h"
#include "tests/level_fixture.h"

namespace {

using level_test::LevelTest;
using level_test::LevelText;

// The result is (minutes * 60 + seconds) * 100. "2:30" gives "2:" = 2 and "30" = 30, so 150
// seconds or 15000. A text of two characters or fewer serves as both pieces: "90" is 90 minutes
// plus 90 seconds, 5490 seconds or 549000.
TEST(LevelTime, ReadsMinutesFromTheFirstTwoAndSecondsFromTheLastTwoCharacters) {
  const struct {
    const char* text;
    int hundredths;
  } cases[] = {
      {"02:30", 15000}, {"2:30", 15000}, {"1:5", 6000},  // ":5" reads 0
      {"5", 30500},     {"90", 549000},                  // both pieces are the whole text
      {"00:00", 0},     {"", 0},         {"01:00", 6000}, {"10:05", 60500},
  };
  // The quotes in the failure message keep the empty text visible.
  for (const auto& c : cases) EXPECT_EQ(ParseTime(c.text), c.hundredths) << '"' << c.text << '"';
}

TEST_F(LevelTest, RootSettingsAndTheThingsOfALevel) {
  // The children mix what is kept with what is passed over: an unknown element is skipped without
  // ending the reading, and a second rank overwrites the first.
  const MapPtr map = Load(
      "  <character id=\"100\" x=\"300.9\" y=\"400\"/>\r\n"
      "  <character id=\"1234\" x=\"50\" y=\"260\" w=\"1\" h=\"1\"/>\r\n"
      "  <character id=\"200\" x=\"700\" y=\"300\" time=\"00:20\"/>\r\n"
      "  <other id=\"1\"/>\r\n"
      "  <rank score_low=\"100\" score_high=\"200\"/>\r\n"
      "  <win id=\"1\" type=\"100\" number=\"2\" invisible=\"0\">\r\n"
      "    <area x=\"10\" y=\"200\" w=\"30\" h=\"40\"/>\r\n"
      "    <area x=\"500\" y=\"300\" w=\"60\" h=\"70\"/>\r\n"
      "  </win>\r\n"
      "  <win id=\"1\" type=\"500\" number=\"1\"/>\r\n"
      "  <lose id=\"2\" type=\"100\" number=\"1\"/>\r\n"
      "  <rank score_low=\"1000\" score_high=\"5000\"/>\r\n",
      "name=\"Meadow\" info=\"Herd|them\" maxtime=\"2:30\" message=\"30\" end_message=\"$1F\" "
      "end_secret=\"2\" percent=\"0\"");
  ASSERT_EQ(loaded_, 1);
  EXPECT_EQ(map->name, "Meadow");
  EXPECT_EQ(map->info, "Herd|them");
  EXPECT_EQ(map->max_time, 15000);
  EXPECT_EQ(map->message, 30);
  // A leading $ marks a hexadecimal number, so $1F is 31.
  EXPECT_EQ(map->end_message, 31);
  EXPECT_EQ(map->end_secret, 2);
  EXPECT_EQ(map->show_percent, 1);  // present, whatever its value
  // The root's maxtime does not start a countdown; a time rule, id 3 in win or lose, does.
  EXPECT_EQ(map->countdown, 0);
  EXPECT_EQ(map->score_low, 1000);  // the later rank holds
  EXPECT_EQ(map->score_high, 5000);
  EXPECT_EQ(map->clock, 0.0f);

  const auto members = Members();
  // Three characters are written but two are members: the one with a time attribute waits in
  // events until the clock reaches it.
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0]->type_id, 100);
  // The fraction of a position is dropped, not rounded: 300.9 becomes 300.
  EXPECT_EQ(members[0]->x, 300.0f);
  EXPECT_EQ(members[1]->type_id, 1234);
  ASSERT_EQ(map->events->Count(), 1u);
  // Event times are in hundredths of a second, the unit of the map's clock: 00:20 is 2000.
  EXPECT_EQ(map->events->First()->time, 2000);

  ASSERT_EQ(map->win_conditions->Count(), 2u);
  // The cast gives null when the rule is of another kind, so the check below also proves that win
  // id 1 makes an AreaCondition.
  auto goal = std::dynamic_pointer_cast<AreaCondition>(map->win_conditions->First());
  ASSERT_TRUE(goal);
  EXPECT_EQ(goal->type, 100);
  EXPECT_EQ(goal->number, 2);
  // As with percent, the presence of the attribute counts and not its value: invisible="0" hides
  // the goal, and the second goal, without it, stays visible.
  EXPECT_EQ(goal->visible, 0);
  ASSERT_EQ(goal->areas->Count(), 2u);
  EXPECT_EQ(goal->areas->At(1)->x, 500);
  EXPECT_EQ(goal->areas->At(1)->height, 70);
  // A goal without areas is a rule all the same.
  auto empty = std::dynamic_pointer_cast<AreaCondition>(map->win_conditions->Last());
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->areas->Empty());
  EXPECT_EQ(empty->visible, 1);
  ASSERT_EQ(map->lose_conditions->Count(), 1u);
  EXPECT_TRUE(std::dynamic_pointer_cast<NumberConstraintCondition>(map->lose_conditions->First()));
}

TEST_F(LevelTest, WithoutTheOptionalAttributesTheSettingsStayZero) {
  const MapPtr map = Load("  <other/>\r\n");
  ASSERT_EQ(loaded_, 1);
  EXPECT_EQ(map->max_time + map->message + map->end_message + map->end_secret, 0);
  EXPECT_EQ(map->show_percent, 0);
  EXPECT_TRUE(Members().empty());
  EXPECT_TRUE(map->events->Empty());
  EXPECT_TRUE(map->win_conditions->Empty());
  EXPECT_TRUE(map->lose_conditions->Empty());
}

// A time rule leaves its limit in two places, the condition itself and the map's countdown, and
// both win and lose write that same countdown.
TEST_F(LevelTest, TimeRulesSetTheCountdownInWinAndLoseAlike) {
  MapPtr map = Load("  <lose id=\"3\" time=\"01:00\"/>\r\n");
  EXPECT_EQ(map->countdown, 6000);
  auto rule = std::dynamic_pointer_cast<TimeCondition>(map->lose_conditions->First());
  ASSERT_TRUE(rule);
  EXPECT_EQ(rule->limit, 6000.0f);
  EXPECT_EQ(rule->elapsed, 0.0f);

  // The last one read holds, even when a later child stops the reading.
  map = Load("  <lose id=\"3\" time=\"01:00\"/>\r\n  <win id=\"3\" time=\"00:30\"/>\r\n"
             "  <win id=\"9\"/>\r\n");
  // 01:00 sets 6000 first, then 00:30 overwrites it with 3000. The win with id 9 fails, so it adds
  // no condition and leaves the countdown alone.
  EXPECT_EQ(map->countdown, 3000);
  EXPECT_EQ(map->win_conditions->Count(), 1u);
}

// Each of these children ends the reading: what came before stays, nothing after is read, and
// the file still counts as read.
TEST_F(LevelTest, AFailingChildEndsTheReadingAndKeepsWhatCameBefore) {
  // Each entry is a child that cannot be completed, mostly because one needed attribute is
  // missing. In the entry with the goal element the first area is complete, yet the element after
  // it still fails the whole win.
  const char* failing[] = {
      "<character id=\"69\" x=\"10\" y=\"300\" h=\"96\"/>",  // a tree needs w and h
      "<character id=\"1234\" x=\"10\" y=\"300\" w=\"5\"/>",
      "<character x=\"10\" y=\"300\"/>",
      "<character id=\"100\" y=\"300\"/>",
      "<character id=\"100\" x=\"300\"/>",
      "<win type=\"100\" number=\"1\"/>",
      "<lose id=\"4\"/>",
      "<win id=\"1\" number=\"1\"/>",
      "<win id=\"1\" type=\"100\"/>",
      "<win id=\"1\" type=\"100\" number=\"1\"><area x=\"1\" y=\"2\" w=\"3\"/></win>",
      "<win id=\"1\" type=\"100\" number=\"1\"><area x=\"1\" y=\"2\" w=\"3\" h=\"4\"/><goal/></win>",
      "<lose id=\"2\" type=\"100\"/>",
      "<lose id=\"3\"/>",
      "<rank score_low=\"1\"/>",
  };
  for (const char* child : failing) {
    // The failing child stands between valid ones, so the counts below tell both sides apart: a
    // character and a win must survive from before it, and nothing may arrive from after it.
    const MapPtr map = Load(std::string("  <character id=\"100\" x=\"300\" y=\"400\"/>\r\n"
                                        "  <win id=\"2\" type=\"200\" number=\"1\"/>\r\n  ") +
                            child +
                            "\r\n  <character id=\"500\" x=\"300\" y=\"400\"/>\r\n"
                            "  <lose id=\"2\" type=\"100\" number=\"1\"/>\r\n"
                            "  <rank score_low=\"1\" score_high=\"2\"/>\r\n");
    EXPECT_EQ(loaded_, 1) << child;
    const auto members = Members();
    ASSERT_EQ(members.size(), 1u) << child;
    EXPECT_EQ(members[0]->type_id, 100) << child;
    // A win that fails halfway is not added, not even with the areas it had already read, so the
    // count stays at the one written before it.
    EXPECT_EQ(map->win_conditions->Count(), 1u) << child;
    EXPECT_TRUE(map->lose_conditions->Empty()) << child;
    EXPECT_EQ(map->score_high, 0) << child;
  }
}

TEST_F(LevelTest, InvalidFilesGiveZero) {
  const struct {
    const char* why;
    const char* bytes;
  } cases[] = {
      {"does not parse", "<level name=\"A\" info=\"B\"><character id=\"100\" x=\"1\" y=\"2\"/>"},
      {"no name", "<level info=\"B\">\r\n<other/>\r\n</level>\r\n"},
      {"no info", "<level name=\"A\">\r\n<other/>\r\n</level>\r\n"},
      {"no children", "<level name=\"A\" info=\"B\"/>\r\n"},
  };
  for (const auto& c : cases) {
    // Every round starts from a list holding one character, so that an emptied and replaced list
    // can be told from one that was left alone.
    CharacterList = std::make_shared<CharacterListType>();
    CharacterList->Add(Character::New());
    // Holding the old list keeps it alive, so a new list cannot be given the same address and
    // compare equal to it.
    const CharacterListPtr before = CharacterList;
    profile_test::WriteBytes(root_ + "/bad.xml", c.bytes);
    Map map;
    EXPECT_EQ(map.LoadXML("bad.xml"), 0) << c.why;
    // The lists were replaced before the file was read.
    EXPECT_NE(CharacterList, before) << c.why;
    EXPECT_TRUE(CharacterList->Empty()) << c.why;
    // The assertion guards the dereferences below: even a failed read leaves the map with its
    // three lists created.
    ASSERT_TRUE(map.events && map.win_conditions && map.lose_conditions) << c.why;
    EXPECT_TRUE(map.events->Empty() && map.win_conditions->Empty()) << c.why;
  }

  // No file at all: nothing is touched.
  const CharacterListPtr before = CharacterList;
  Map map;
  EXPECT_EQ(map.LoadXML("missing.xml"), 0);
  EXPECT_EQ(CharacterList, before);
  // A new map has no lists until a file is read, so a null here shows that the load gave up before
  // creating them.
  EXPECT_FALSE(map.events);
}

TEST_F(LevelTest, ALevelHoldsAtMostTheCharactersThatPlayInRealTime) {
  // At the bound, counting the timed ones, the level loads; one more makes it invalid.
  const auto sheep = [](int n) {
    std::string text;
    // The x values run from 20 to 779 and then repeat, so sheep 760 stands at 20 again; sharing a
    // position does not keep a character out.
    for (int i = 0; i < n; ++i) text += "  <character id=\"100\" x=\"" + std::to_string(20 + i % 760) + "\" y=\"400\"/>\r\n";
    return text;
  };
  const std::string timed = "  <character id=\"200\" x=\"700\" y=\"300\" time=\"00:20\"/>\r\n";
  const std::string rules = "  <win id=\"2\" type=\"100\" number=\"1\"/>\r\n";
  // 999 sheep and one timed character make exactly 1000. The timed one is not yet a member, which
  // is why 999 are expected below.
  Load(sheep(Map::kMaxCharacters - 1) + timed + rules);
  ASSERT_EQ(loaded_, 1);
  EXPECT_EQ(Members().size(), static_cast<std::size_t>(Map::kMaxCharacters - 1));
  EXPECT_EQ(Log().find("characters"), std::string::npos);

  // This is 999 + 1 + 1 = 1001 characters. Being invalid differs from a failing child: nothing
  // read so far is kept, neither members, events nor rules.
  const MapPtr map = Load(sheep(Map::kMaxCharacters - 1) + timed + sheep(1) + rules);
  EXPECT_EQ(loaded_, 0);
  EXPECT_TRUE(CharacterList->Empty());
  EXPECT_TRUE(map->events->Empty() && map->win_conditions->Empty() && map->lose_conditions->Empty());
  EXPECT_NE(Log().find("# Level 'level.xml' holds more than 1000 characters, more than play in real time\r\n"),
            std::string::npos)
      << Log();
  // A faulty character past the bound ends the reading as ever: the level plays with the rest.
  Load(sheep(Map::kMaxCharacters) + "  <character id=\"69\" x=\"1\" y=\"2\"/>\r\n" + sheep(5));
  // The reading stops at the faulty character, so the five sheep after it are never counted and
  // the total stays at the bound.
  EXPECT_EQ(loaded_, 1);
  EXPECT_EQ(Members().size(), static_cast<std::size_t>(Map::kMaxCharacters));
}

TEST_F(LevelTest, ALongNameOrInfoIsCut) {
  // The name has 3000 bytes and the info 1001, one past the limit. Cutting them leaves the level
  // valid and logs one line for each.
  const std::string name(Map::kMaxCharacters * 3, 'n');
  const MapPtr map = Load("  <other/>\r\n", "name=\"" + name + "\" info=\"" + std::string(kMaxDataText + 1, 'i') + "\"");
  ASSERT_EQ(loaded_, 1);
  EXPECT_EQ(map->name, std::string(kMaxDataText, 'n'));
  EXPECT_EQ(map->info, std::string(kMaxDataText, 'i'));
  EXPECT_NE(Log().find("# Level 'level.xml': its name is cut to 1000 of 3000 bytes\r\n"), std::string::npos) << Log();
  EXPECT_NE(Log().find("# Level 'level.xml': its info is cut to 1000 of 1001 bytes\r\n"), std::string::npos);
  // At the bound nothing is cut.
  const MapPtr fits = Load("  <other/>\r\n", "name=\"" + std::string(kMaxDataText, 'x') + "\" info=\"\"");
  EXPECT_EQ(fits->name.size(), kMaxDataText);
}

// The box is shown after the profile and the options were written; the message, the log line
// and exit status 1 follow, and Create gives null so that nothing plays on with no level.
class SavesBeforeTheBox : public HeadlessSystem {
 public:
  // These hold what was on disk at the moment the box appeared; reading the files after Create
  // returned would not prove the order.
  std::string profile, options;
  void MessageBox(const std::string& text) override {
    profile = profile_test::ReadBytes(Profile::FilePath(Profile::name));
    options = profile_test::ReadBytes(DataDir + "/Fleecewold.ini");
    HeadlessSystem::MessageBox(text);
  }
};

TEST_F(LevelTest, AnInvalidLevelSavesTheProfileAndTheOptionsThenEndsTheProgram) {
  SavesBeforeTheBox system;
  const Platform previous = GetPlatform();
  Platform platform = previous;
  // Only the system is exchanged; the copy keeps the other services. The object lives in this
  // test, so the previous platform is put back once the loop is done.
  platform.system = &system;
  ReplacePlatform(platform);

  Profile::NewProfile("Tess");
  // Seven tokens make the saved profile recognisable in the bytes read back.
  Profile::tokens = Profile::total_tokens = 7;
  for (const char* path : {"missing.xml", "empty.xml"}) {
    profile_test::WriteBytes(root_ + "/empty.xml", "<level name=\"A\" info=\"B\"/>\r\n");
    // The exit status is recorded instead of ending the test run, so Create returns and its null
    // can be checked. Both records are cleared for each path.
    exits_.clear();
    system.messages.clear();
    EXPECT_EQ(Map::Create(path), nullptr) << path;
    ASSERT_EQ(system.messages.size(), 1u) << path;
    EXPECT_EQ(system.messages[0], std::string("Error: '") + path + "' invalid!");
    EXPECT_NE(system.profile.find("tokens=\"7\""), std::string::npos) << system.profile;
    EXPECT_NE(system.options.find("<profile name=\"Tess\"/>"), std::string::npos) << system.options;
    EXPECT_NE(Log().find(std::string("# File '") + path + "' not valid!"), std::string::npos);
    EXPECT_EQ(exits_, std::vector<int>{1});
  }
  ReplacePlatform(previous);

  // A valid file plays on, with no box and no end.
  exits_.clear();
  profile_test::WriteBytes(root_ + "/good.xml", LevelText("  <other/>\r\n"));
  EXPECT_NE(Map::Create("good.xml"), nullptr);
  EXPECT_TRUE(exits_.empty());
}

TEST_F(LevelTest, TimedCharactersJoinWhenTheClockReachesThemInFileOrder) {
  const MapPtr map = Load(
      "  <character id=\"100\" x=\"300\" y=\"400\" time=\"00:00\"/>\r\n"
      "  <character id=\"500\" x=\"300\" y=\"400\" time=\"00:05\"/>\r\n"
      "  <character id=\"800\" x=\"300\" y=\"400\" time=\"00:03\"/>\r\n"
      "  <character id=\"200\" x=\"300\" y=\"400\" time=\"00:06\"/>\r\n"
      "  <character id=\"300\" x=\"300\" y=\"400\"/>\r\n");
  // Lists the type ids in the order in which the characters joined.
  auto ids = [] {
    std::vector<int> v;
    for (const CharacterPtr& c : Members()) v.push_back(c->type_id);
    return v;
  };
  // Only the character without a time is there after loading, although it is written last.
  EXPECT_EQ(ids(), std::vector<int>{300});
  map->Update(0.0f);  // 00:00 is due at the first update, even without time passing
  EXPECT_EQ(ids(), (std::vector<int>{300, 100}));
  // The clock stands at 299, one hundredth short of 00:03.
  map->Update(299.0f);
  EXPECT_EQ(ids(), (std::vector<int>{300, 100}));
  // Both due at once: the one written first joins first.
  map->Update(201.0f);
  EXPECT_EQ(ids(), (std::vector<int>{300, 100, 500, 800}));
  EXPECT_EQ(map->clock, 500.0f);
  ASSERT_EQ(map->events->Count(), 1u);
  map->Update(100.0f);  // exactly on its time
  EXPECT_EQ(ids(), (std::vector<int>{300, 100, 500, 800, 200}));
  EXPECT_TRUE(map->events->Empty());
}

}  // namespace
