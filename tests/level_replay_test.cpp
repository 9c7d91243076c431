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
#include "tests/first_member.h"
#include "tests/level_run.h"
#include "tests/world_scene.h"

namespace {

// First Steps with the mouse: the three sheep driven into the pen until the level is won.
TEST_F(LevelReplayTest, FirstStepsIsWonWithTheMouse) {
  LevelRun run("Data/Quest1/level1.xml");
  ASSERT_TRUE(run.dog);
  Shepherd shepherd(run.dog, run.pen, 60.0f);
  run.driver.play_input = [&](int frame, Input& in) { shepherd.Hands(frame, in); };
  const bool written = run.Replay("first_steps.digest", 3000);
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
  const TreeCharacterPtr tree = scene::FirstMember<TreeCharacter>([](const TreeCharacter& t) { return t.powerup == 1; });
  ASSERT_TRUE(tree);
  ASSERT_EQ(tree->x, kTreeX);
  ASSERT_EQ(tree->y, kTreeY);

  Shepherd shepherd(run.dog, run.pen, 60.0f);
  PrizeCollector collector(run.dog, 1, kTreeX, kTreeY, shepherd);
  run.driver.play_input = [&](int frame, Input& in) { collector.Hands(frame, in); };
  const bool written = run.Replay("orchard.digest", 3000);
  const int collected_at = collector.CollectedAt();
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
  const DogCharacterPtr dog = scene::FirstMember<DogCharacter>();
  ASSERT_TRUE(dog);
  EXPECT_EQ(dog->bark_range, 108);
}

}  // namespace
