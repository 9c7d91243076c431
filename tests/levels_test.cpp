// The shipped level files (DEMO_DATA_DIR/Data/Quest*/) against the rules every level must keep:
// it loads whole (no child left unread), every message it names exists, no prize drops where the
// dog cannot reach it, and every win rule can be met. Every goal lies in a pen with a way in.
// Together the levels use every character
// id and every kind of rule. And the pictures the factory takes its boxes from leave a
// transparent margin and are tall enough that no box comes out negative.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "framework/messagelist.h"
#include "game/bar.h"
#include "game/scenery.h"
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

// Every goal area lies in a pen: walked round on the line where its fence stands (16 px beyond the
// area's edges, 33 px below its bottom edge, where a sheep's box meets a fence from inside), a
// sheep's box fits nowhere but in one gate, or, when hurdles in a fence across the field are the
// ways in, only beside them. Most of the ring is fenced with scenery, which never falls. Areas that
// lie close together share one pen.
TEST_F(ShippedLevelsTest, EveryGoalLiesInAPenWithAWayIn) {
  int pens = 0;
  for (const std::string& path : ShippedLevels()) {
    SCOPED_TRACE(path);
    auto map = std::make_shared<Map>();
    ASSERT_EQ(map->LoadXML(path), 1);
    std::vector<Area> groups;  // the areas' bounds, those within 40 px of each other joined
    for (const ConditionPtr& rule : *map->win_conditions)
      if (auto goal = std::dynamic_pointer_cast<AreaCondition>(rule))
        for (const AreaList::Ptr& a : *goal->areas) {
          Area joined = *a;
          for (auto g = groups.begin(); g != groups.end();) {
            const bool near = joined.x - 40 < g->x + g->width && g->x - 40 < joined.x + joined.width &&
                              joined.y - 40 < g->y + g->height && g->y - 40 < joined.y + joined.height;
            if (!near) {
              ++g;
              continue;
            }
            const int right = std::max(joined.x + joined.width, g->x + g->width);
            const int bottom = std::max(joined.y + joined.height, g->y + g->height);
            joined.x = std::min(joined.x, g->x);
            joined.y = std::min(joined.y, g->y);
            joined.width = right - joined.x;
            joined.height = bottom - joined.y;
            g = groups.erase(g);
          }
          groups.push_back(joined);
        }
    for (const Area& a : groups) {
      SCOPED_TRACE(std::to_string(a.x) + "," + std::to_string(a.y));
      ++pens;
      // The ring, clockwise from the top left corner, every 4 px.
      const int left = a.x - 16, right = a.x + a.width + 19, top = a.y - 16, bottom = a.y + a.height + 33;
      std::vector<std::pair<int, int>> ring;
      for (int x = left; x < right; x += 4) ring.push_back({x, top});
      for (int y = top; y < bottom; y += 4) ring.push_back({right, y});
      for (int x = right; x > left; x -= 4) ring.push_back({x, bottom});
      for (int y = bottom; y > top; y -= 4) ring.push_back({left, y});
      std::vector<bool> open;
      int by_scenery = 0;
      // Hurdles in a fence that closes a side: each leaves a gap beside it, the way in of a jump.
      int hurdles = 0;
      for (const CharacterPtr& c : Members())
        if (std::dynamic_pointer_cast<BarCharacter>(c) && c->y > top && c->y < bottom &&
            (std::abs(c->x - left) <= 48 || std::abs(c->x - right) <= 48))
          ++hurdles;
      for (const auto& [x, y] : ring) {
        bool fits = true, scenery = false;
        for (const CharacterPtr& c : Members()) {
          if (c->kind != kinds::kObstacle ||
              !Overlap(x - 10, y + 2, 24, 18, c->BoxLeft(), c->BoxTop(), c->BoxWidth(), c->BoxHeight()))
            continue;
          fits = false;
          scenery = scenery || std::dynamic_pointer_cast<SceneryCharacter>(c) != nullptr;
        }
        open.push_back(fits);
        by_scenery += scenery;
      }
      // Open stretches of the ring: where an open sample follows a fenced one, round the ring.
      int gates = 0, widest = 0, run = 0;
      for (std::size_t i = 0; i < 2 * open.size(); ++i) {
        const bool here = open[i % open.size()];
        if (here && !open[(i + open.size() - 1) % open.size()] && i < open.size()) ++gates;
        run = here ? run + 1 : 0;
        widest = std::max(widest, std::min<int>(run, static_cast<int>(open.size())));
      }
      EXPECT_GE(by_scenery * 10, static_cast<int>(ring.size()) * 6) << "the pen's fence is not built of scenery";
      if (hurdles == 0) {
        EXPECT_EQ(gates, 1) << "a pen needs one gate";
        EXPECT_GE(widest * 4, 40) << "the gate is too narrow for a sheep";
        EXPECT_LE(widest * 4, std::max(a.width, a.height) + 52) << "the gate is wider than a side";
      } else {
        EXPECT_LE(gates, hurdles) << "a pen behind a fence with hurdles has no other way in";
      }
    }
  }
  EXPECT_GE(pens, 6);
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
