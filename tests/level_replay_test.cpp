// A shipped level replayed from its file: the level's timed spawns and rules run before the
// characters' updates in the level screen's order, with a dog that stands in for the player and
// drives the sheep toward the pen. A digest per frame is kept in tests/traces; any change in the
// world's behaviour, the level file or the pictures its boxes come from names the first frame
// that differs (FLEECEWOLD_WRITE_TRACES=1 writes the trace anew after a deliberate change).
#include <gtest/gtest.h>

#include "framework/animationlist.h"
#include "game/animations.h"
#include "game/dog.h"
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
    Profile::dog_speed = Profile::dog_range = 1;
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

TEST_F(LevelReplayTest, FirstStepsReplaysItsKeptDigests) {
  replay::Driver driver;
  auto map = std::make_shared<Map>();
  ASSERT_EQ(map->LoadXML(std::string(DEMO_DATA_DIR) + "/Data/Quest1/level1.xml"), 1);
  DogCharacterPtr dog;
  for (const CharacterPtr& c : *CharacterList)
    if (auto d = std::dynamic_pointer_cast<DogCharacter>(c)) dog = d;
  ASSERT_TRUE(dog);
  auto goal = std::dynamic_pointer_cast<AreaCondition>(map->win_conditions->First());
  ASSERT_TRUE(goal);
  const AreaList::Ptr pen = goal->areas->First();
  Shepherd shepherd(dog, pen->x + pen->width / 2.0f, pen->y + pen->height / 2.0f, 60.0f);
  driver.play_input = [&](int frame, Input& in) { shepherd.Hands(frame, in); };

  // The level screen's frame before the characters update.
  int decided = 0, most_in_goal = 0, won_at = 0;
  driver.before_updates = [&](int frame, float dt) {
    map->Update(dt);
    map->UpdateConditions(dt);
    if (!decided) {
      if (map->LoseCondition()) {
        decided = -1;
      } else if (map->WinCondition()) {
        decided = 1;
      }
    }
    map->clear_percent->Update(dt);
    int in_goal = 0;
    for (const CharacterPtr& c : *CharacterList) in_goal += c->in_goal;
    most_in_goal = std::max(most_in_goal, in_goal);
    if (decided && !won_at) won_at = frame;
  };
  driver.SetTrace(replay::Driver::Trace::kDigest);
  const std::string kept = replay::ReadTrace("first_steps.digest");
  driver.ExpectDigests(replay::Lines(kept));
  driver.Start();
  for (int frame = 1; frame <= 3000; ++frame) driver.Frame(frame % 9 == 0 ? 2.0f : 1.0f);
  const std::string fresh = driver.TraceText();

  EXPECT_TRUE(driver.Problems().empty()) << driver.Problems().front();
  EXPECT_EQ(decided, 1) << "the shepherd did not get the flock into the pen";
  std::printf("won at frame %d\n", won_at);
  EXPECT_GT(most_in_goal, 0) << "the goal never marked a sheep";
  if (replay::MaybeWriteTrace("first_steps.digest", fresh)) GTEST_SKIP() << "trace written";
  ASSERT_FALSE(kept.empty()) << "no kept digests; FLEECEWOLD_WRITE_TRACES=1 writes them";
  EXPECT_EQ(driver.Mismatch(), "");
  EXPECT_EQ(kept, fresh);
}

}  // namespace
