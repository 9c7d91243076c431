// A shipped level replayed from its file: the level's timed spawns and rules run before the
// characters' updates in the level screen's order, with a dog that stands in for the player and
// drives the sheep toward the pen. A digest per frame is kept in tests/traces; any change in the
// world's behaviour, the level file or the pictures its boxes come from names the first frame
// that differs (FLEECEWOLD_WRITE_TRACES=1 writes the trace anew after a deliberate change).
#include <gtest/gtest.h>

#include "framework/animationlist.h"
#include "game/animations.h"
#include "game/dog.h"
#include "game/powerup.h"
#include "game/scenery.h"
#include "game/tree.h"
#include "include/degrees.h"
#include "profile/profile.h"
#include "tests/level_fixture.h"
#include "tests/replay_driver.h"
#include "tests/replay_trace.h"
#include "tests/world_scene.h"

namespace {

class LevelReplayTest : public level_test::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    level_test::RegisterDemoImages();
    AnimationList::mAnimations.Clear();
    InitAnimations();
    Profile::NewProfile("Shepherd");  // upgrade levels 1, nothing collected, score 0
  }
  void TearDown() override {
    AnimationList::mAnimations.Clear();
    LevelTest::TearDown();
  }
};

// The player at the mouse: every 10 frames it picks the first sheep not yet in the goal and puts
// the pointer on a point `behind` px beyond it, seen from the goal's centre; once the dog stands
// near that point it clicks to bark, at most once a second.
class Shepherd {
 public:
  Shepherd(const DogCharacterPtr& dog, float goal_x, float goal_y, float behind)
      : dog_(dog), goal_x_(goal_x), goal_y_(goal_y), behind_(behind) {}

  void Hands(int frame, Input& in) {
    if (frame % 10 == 0) {
      CharacterPtr target;
      for (const CharacterPtr& c : *CharacterList)
        if (c->kind == kinds::kSheep && !c->in_goal && !target) target = c;
      if (target) {
        const float gx = target->x - goal_x_, gy = target->y - goal_y_;
        const float length = std::sqrt(gx * gx + gy * gy);
        px_ = length > 0 ? target->x + gx / length * behind_ : target->x;
        py_ = length > 0 ? target->y + gy / length * behind_ : target->y;
      }
    }
    const float dx = px_ - dog_->x, dy = py_ - dog_->y;
    const bool bark = dx * dx + dy * dy <= kNear * kNear && frame - last_bark_ >= 100;
    if (bark) last_bark_ = frame;
    player_.Play(in, *dog_, px_, py_, kNear, bark);
  }

 private:
  static constexpr float kNear = 36.0f;
  scene::Player player_{scene::Player::Hands::kMouse};
  DogCharacterPtr dog_;
  float goal_x_, goal_y_, behind_;
  float px_ = 0, py_ = 0;
  int last_bark_ = -1000;
};

// A shipped level in play: loaded from its file, its rules run before the characters' updates
// as the level screen runs them, until it is decided.
struct LevelRun {
  replay::Driver driver;
  MapPtr map = std::make_shared<Map>();
  DogCharacterPtr dog;
  float pen_x = 0, pen_y = 0;  // the centre of the first goal area
  int decided = 0, decided_at = 0, most_in_goal = 0;

  explicit LevelRun(const std::string& level) {
    EXPECT_EQ(map->LoadXML(std::string(DEMO_DATA_DIR) + "/" + level), 1) << level;
    for (const CharacterPtr& c : *CharacterList)
      if (auto d = std::dynamic_pointer_cast<DogCharacter>(c)) dog = d;
    EXPECT_TRUE(dog) << level;
    auto goal = std::dynamic_pointer_cast<AreaCondition>(map->win_conditions->First());
    EXPECT_TRUE(goal) << level;
    if (goal) {
      const AreaList::Ptr pen = goal->areas->First();
      pen_x = pen->x + pen->width / 2.0f;
      pen_y = pen->y + pen->height / 2.0f;
    }
    driver.before_updates = [this](int frame, float dt) {
      map->Update(dt);
      map->UpdateConditions(dt);
      if (!decided) {
        if (map->LoseCondition()) {
          decided = -1;
        } else if (map->WinCondition()) {
          decided = 1;
        }
        if (decided) decided_at = frame;
      }
      map->clear_percent->Update(dt);
      int in_goal = 0;
      for (const CharacterPtr& c : *CharacterList) in_goal += c->in_goal;
      most_in_goal = std::max(most_in_goal, in_goal);
    };
  }

  // Plays `frames` frames of mostly one tick, with a two-tick frame every ninth, against the
  // kept digests `name`; true when the trace was written anew instead.
  bool Replay(const std::string& name, int frames) {
    driver.SetTrace(replay::Driver::Trace::kDigest);
    const std::string kept = replay::ReadTrace(name);
    driver.ExpectDigests(replay::Lines(kept));
    driver.Start();
    for (int frame = 1; frame <= frames; ++frame) driver.Frame(frame % 9 == 0 ? 2.0f : 1.0f);
    const std::string fresh = driver.TraceText();
    EXPECT_TRUE(driver.Problems().empty()) << driver.Problems().front();
    if (replay::MaybeWriteTrace(name, fresh)) return true;
    EXPECT_FALSE(kept.empty()) << "no kept digests; FLEECEWOLD_WRITE_TRACES=1 writes them";
    EXPECT_EQ(driver.Mismatch(), "");
    EXPECT_EQ(kept, fresh);
    return false;
  }
};

// First Steps with the mouse: the three sheep driven into the pen until the level is won.
TEST_F(LevelReplayTest, FirstStepsIsWonWithTheMouse) {
  LevelRun run("Data/Quest1/level1.xml");
  ASSERT_TRUE(run.dog);
  Shepherd shepherd(run.dog, run.pen_x, run.pen_y, 60.0f);
  run.driver.play_input = [&](int frame, Input& in) { shepherd.Hands(frame, in); };
  const bool written = run.Replay("first_steps.digest", 1200);
  EXPECT_EQ(run.decided, 1) << "the shepherd did not get the flock into the pen";
  EXPECT_GT(run.most_in_goal, 0) << "the goal never marked a sheep";
  if (written) GTEST_SKIP() << "trace written, won at frame " << run.decided_at;
}

// The Orchard: with the joystick the dog barks the tree with the range upgrade down, collects
// the prize and the profile holds it; then the mouse herds four sheep into the pen. Loaded
// again, the level shows that tree as a plain tree that cannot fall.
TEST_F(LevelReplayTest, OrchardPrizeIsCollectedIntoTheProfile) {
  constexpr float kTreeX = 620, kTreeY = 480;  // the tree with power-up 1
  LevelRun run("Data/Quest1/level2.xml");
  ASSERT_TRUE(run.dog);
  TreeCharacterPtr tree;
  for (const CharacterPtr& c : *CharacterList)
    if (auto t = std::dynamic_pointer_cast<TreeCharacter>(c); t && t->powerup == 1) tree = t;
  ASSERT_TRUE(tree);
  ASSERT_EQ(tree->x, kTreeX);
  ASSERT_EQ(tree->y, kTreeY);

  scene::Player stick(scene::Player::Hands::kJoystick);
  Shepherd shepherd(run.dog, run.pen_x, run.pen_y, 60.0f);
  int last_bark = -1000, collected_at = 0;
  run.driver.play_input = [&](int frame, Input& in) {
    if (Profile::CollectedPowerup(1) == 0) {
      // Beside the tree while it stands, on the prize once it drops.
      PowerupCharacterPtr prize;
      for (const CharacterPtr& c : *CharacterList)
        if (auto p = std::dynamic_pointer_cast<PowerupCharacter>(c)) prize = p;
      // Round the stump: down beside it to the prize's height first, then across.
      float px = prize ? prize->x : kTreeX - 60, py = prize ? prize->y : kTreeY;
      if (prize && run.dog->y < prize->y - 4) px = run.dog->x;
      const float dx = px - run.dog->x, dy = py - run.dog->y;
      const bool near = dx * dx + dy * dy <= 20.0f * 20.0f;
      const bool bark = !prize && near && frame - last_bark >= 60;
      if (bark) last_bark = frame;
      stick.Play(in, *run.dog, px, py, prize ? 0.0f : 20.0f, bark);
      return;
    }
    if (!collected_at) {
      collected_at = frame;
      stick.Play(in, *run.dog, run.dog->x, run.dog->y, 1.0f, false);  // the stick let go
    }
    shepherd.Hands(frame, in);
  };
  const bool written = run.Replay("orchard.digest", 1500);
  EXPECT_GT(collected_at, 0) << "the prize was never collected";
  EXPECT_EQ(Profile::CollectedPowerup(1), 1);
  EXPECT_EQ(Profile::dog_range, 2) << "power-up 1 is a range upgrade";
  EXPECT_EQ(tree->hp, 0);
  EXPECT_TRUE(CharacterList->Contains(tree.get())) << "a tree without disappear stays a stump";
  EXPECT_EQ(run.decided, 1) << "the flock never got into the pen";
  if (written) {
    GTEST_SKIP() << "trace written; prize collected at frame " << collected_at
                 << ", won at frame " << run.decided_at;
  }

  // Loaded again: scenery showing 64 in its place, and the bark reaches further.
  auto again = std::make_shared<Map>();
  ASSERT_EQ(again->LoadXML(std::string(DEMO_DATA_DIR) + "/Data/Quest1/level2.xml"), 1);
  int trees = 0;
  for (const CharacterPtr& c : *CharacterList) {
    if (c->x != kTreeX || c->y != kTreeY) continue;
    auto scenery = std::dynamic_pointer_cast<SceneryCharacter>(c);
    ASSERT_TRUE(scenery);
    EXPECT_EQ(scenery->image, 64);
    ++trees;
  }
  EXPECT_EQ(trees, 1);
  DogCharacterPtr dog;
  for (const CharacterPtr& c : *CharacterList)
    if (auto d = std::dynamic_pointer_cast<DogCharacter>(c)) dog = d;
  ASSERT_TRUE(dog);
  EXPECT_EQ(dog->bark_range, 108);
}

}  // namespace
