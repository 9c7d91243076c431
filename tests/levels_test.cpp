// The shipped level files (DEMO_DATA_DIR/Data/Quest*/) against the rules every level must keep:
// it loads whole (no child left unread), every message it names exists, no prize drops where the
// dog cannot reach it, and every win rule can be met. Together the levels use every character
// id and every kind of rule. And the pictures the factory takes its boxes from leave a
// transparent margin and are tall enough that no box comes out negative.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "framework/messagelist.h"
#include "game/sheep.h"
#include "game/tree.h"
#include "include/kinds.h"
#include "tests/level_fixture.h"

namespace {

const std::string kDir = DEMO_DATA_DIR;
constexpr int kUnreachablePrizeY = 552;  // a prize drops 48 px below its tree

std::vector<std::string> ShippedLevels() {
  std::vector<std::string> paths;
  for (const auto& quest : std::filesystem::directory_iterator(kDir + "/Data")) {
    if (!quest.is_directory() || quest.path().filename().string().rfind("Quest", 0) != 0) continue;
    for (const auto& f : std::filesystem::directory_iterator(quest.path()))
      if (f.path().extension() == ".xml" && f.path().filename() != "quest.xml") paths.push_back(f.path().string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

class ShippedLevelsTest : public level_test::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    level_test::RegisterDemoImages();
    ASSERT_EQ(MessageList::Load(kDir + "/Data/messages.xml"), 1);
  }

  // Every character of the loaded level, on the field or waiting for its time.
  static std::vector<CharacterPtr> AllCharacters(const Map& map) {
    std::vector<CharacterPtr> all = Members();
    for (const GameEventPtr& e : *map.events)
      if (auto spawn = std::dynamic_pointer_cast<CharacterGameEvent>(e)) all.push_back(spawn->character);
    return all;
  }
};

TEST_F(ShippedLevelsTest, EveryLevelKeepsTheAuthoringRules) {
  const std::vector<std::string> levels = ShippedLevels();
  ASSERT_GE(levels.size(), 6u);
  for (const std::string& path : levels) {
    SCOPED_TRACE(path);
    auto map = std::make_shared<Map>();
    ASSERT_EQ(map->LoadXML(path), 1);

    // Loaded whole: as many characters, rules and ranks as the file holds.
    const xmlNodePtr root = xmlNode::Load(path);
    std::map<std::string, std::size_t> written;
    for (const xmlNodePtr& child : root->children) ++written[child->name];
    const std::vector<CharacterPtr> all = AllCharacters(*map);
    EXPECT_EQ(all.size(), written["character"]);
    EXPECT_EQ(map->win_conditions->Count(), written["win"]);
    EXPECT_EQ(map->lose_conditions->Count(), written["lose"]);
    EXPECT_EQ(written["rank"], 1u);
    EXPECT_GT(map->score_low, 0);
    EXPECT_GT(map->score_high, map->score_low);
    EXPECT_GT(map->win_conditions->Count(), 0u);

    // Every message it names exists.
    std::vector<int> messages = {map->message, map->end_message};
    for (const CharacterPtr& c : all)
      if (auto tree = std::dynamic_pointer_cast<TreeCharacter>(c)) messages.push_back(tree->message);
    for (int id : messages)
      if (id != 0) {
        EXPECT_NE(MessageList::GetMessageContainer(id), nullptr) << "message " << id;
      }

    // One dog; prizes within its reach; no box turned inside out.
    int dogs = 0;
    std::map<int, int> count;
    for (const CharacterPtr& c : all) {
      ++count[c->type_id];
      dogs += c->kind == kinds::kDog;
      EXPECT_GE(c->half_width, 0) << c->type_id;
      EXPECT_GE(c->half_height, 0) << c->type_id;
      if (auto tree = std::dynamic_pointer_cast<TreeCharacter>(c)) {
        if (tree->powerup != 0) {
          EXPECT_LT(tree->y, kUnreachablePrizeY) << "prize " << tree->powerup;
        }
      }
    }
    EXPECT_EQ(dogs, 1);

    // Every win rule can be met.
    float lose_time = 1e30f;
    for (const ConditionPtr& rule : *map->lose_conditions)
      if (auto t = std::dynamic_pointer_cast<TimeCondition>(rule)) lose_time = std::min(lose_time, t->limit);
    for (const ConditionPtr& rule : *map->win_conditions) {
      if (auto goal = std::dynamic_pointer_cast<AreaCondition>(rule)) {
        EXPECT_GE(goal->number, 1);
        EXPECT_LE(goal->number, count[goal->type]) << "goal for " << goal->type;
        EXPECT_FALSE(goal->areas->Empty());
        // Inside the band a sheep's centre can reach: six half boxes from the field's edges.
        CharacterPtr sample;
        for (const CharacterPtr& c : all)
          if (c->type_id == goal->type) sample = c;
        ASSERT_TRUE(sample);
        const int mx = sample->kind == kinds::kSheep ? 6 * sample->half_width : sample->half_width;
        const int my = sample->kind == kinds::kSheep ? 6 * sample->half_height : sample->half_height;
        for (const AreaList::Ptr& a : *goal->areas) {
          EXPECT_GE(a->x, mx);
          EXPECT_LE(a->x + a->width, 800 - mx);
          EXPECT_GE(a->y, 188 + my);
          EXPECT_LE(a->y + a->height, 600 - my);
        }
      } else if (auto heads = std::dynamic_pointer_cast<NumberConstraintCondition>(rule)) {
        // Met when they leave: the wolves and the bandit can be driven off.
        EXPECT_TRUE(heads->type == type_ids::kWolf || heads->type == type_ids::kBandit) << heads->type;
        EXPECT_GE(heads->number, 1);
      } else if (auto time = std::dynamic_pointer_cast<TimeCondition>(rule)) {
        EXPECT_GT(time->limit, 0.0f);
        EXPECT_LT(time->limit, lose_time);
      }
    }
  }
}

TEST_F(ShippedLevelsTest, TogetherTheLevelsUseEveryCharacterAndEveryKindOfRule) {
  std::set<int> ids;
  std::set<std::string> uses;
  for (const std::string& path : ShippedLevels()) {
    auto map = std::make_shared<Map>();
    ASSERT_EQ(map->LoadXML(path), 1) << path;
    for (const CharacterPtr& c : AllCharacters(*map)) {
      ids.insert(c->type_id);
      if (auto tree = std::dynamic_pointer_cast<TreeCharacter>(c)) {
        uses.insert(std::string("tree") + (tree->powerup ? " prize" : "") +
                    (tree->disappear ? " disappearing" : "") + (tree->message ? " with message" : ""));
      } else if (c->type_id == type_ids::kTree) {
        uses.insert("plain tree");
      }
    }
    if (!map->events->Empty()) uses.insert("timed character");
    if (map->show_percent) uses.insert("percent");
    uses.insert(map->max_time ? "maxtime" : "no maxtime");
    for (const auto& [rules, side] : {std::pair{map->win_conditions, "win"}, {map->lose_conditions, "lose"}}) {
      for (const ConditionPtr& rule : *rules) {
        if (auto goal = std::dynamic_pointer_cast<AreaCondition>(rule)) {
          uses.insert(std::string(side) + " area" + (goal->areas->Count() > 1 ? "s" : "") +
                      (goal->visible ? "" : " hidden"));
        } else if (std::dynamic_pointer_cast<NumberConstraintCondition>(rule)) {
          uses.insert(std::string(side) + " head count");
        } else if (std::dynamic_pointer_cast<TimeCondition>(rule)) {
          uses.insert(std::string(side) + " time");
        }
      }
    }
  }
  for (int id : {300, 100, 500, 800, 200, 400, 700, 69, 71, 76, 6000, 6001, 64, 65, 66, 67, 68, 70})
    EXPECT_TRUE(ids.count(id)) << "no level uses character " << id;
  EXPECT_GT(ids.size(), 18u) << "no level uses scenery of another picture";
  for (const char* use :
       {"win area", "win areas", "win area hidden", "win head count", "lose head count", "win time",
        "lose time", "timed character", "percent", "maxtime", "no maxtime", "plain tree",
        "tree prize disappearing with message", "tree prize", "tree disappearing"})
    EXPECT_TRUE(uses.count(use)) << "no level has a " << use;
}

TEST_F(ShippedLevelsTest, BoxPicturesLeaveATransparentMarginAndAreTallEnough) {
  for (int id : {60, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 6000, 6001}) {
    SCOPED_TRACE(id);
    const ImageContainerPtr c = ImageList::GetImageContainer(id);
    ASSERT_TRUE(c);
    const std::shared_ptr<Area> box = ImageList::GetSize(id);
    ASSERT_TRUE(box);
    const int w = c->image->width, h = c->image->height;
    const int left = box->x + (w - box->width) / 2, top = box->y + (h - box->height) / 2;
    EXPECT_GE(left, 1);
    EXPECT_GE(top, 1);
    EXPECT_LE(left + box->width, w - 1);
    EXPECT_LE(top + box->height, h - 1);
  }
  EXPECT_GE(ImageList::GetSize(64)->height, 12);  // a tree's box drops 6 px top and bottom
  EXPECT_GE(ImageList::GetSize(70)->height, 24);  // a fence's 12
  EXPECT_GE(ImageList::GetSize(66)->height, 8);
  EXPECT_GE(ImageList::GetSize(67)->height, 8);
}

}  // namespace
