// Level replays: the fixture with the demo pictures and the game's animation table, and a level
// run in the level screen's order against kept digests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "framework/animationlist.h"
#include "game/animations.h"
#include "game/dog.h"
#include "game/map.h"
#include "game/powerup.h"
#include "game/sheep.h"
#include "profile/profile.h"
#include "tests/level_fixture.h"
#include "tests/first_member.h"
#include "tests/pen_gate.h"
#include "tests/replay_driver.h"
#include "tests/replay_trace.h"
#include "tests/world_scene.h"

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

// A level in play: loaded from its file (a path in the demo data set, or an absolute one), its
// rules run before the characters' updates as the level screen runs them, until it is decided.
struct LevelRun {
  replay::Driver driver;
  MapPtr map = std::make_shared<Map>();
  DogCharacterPtr dog;
  Area pen{};                  // the first goal area, if it is one
  float pen_x = 0, pen_y = 0;  // its centre
  int decided = 0, decided_at = 0, most_in_goal = 0;

  explicit LevelRun(const std::string& level) {
    const std::string path = level.rfind('/', 0) == 0 ? level : std::string(DEMO_DATA_DIR) + "/" + level;
    EXPECT_EQ(map->LoadXML(path), 1) << level;
    dog = scene::FirstMember<DogCharacter>();
    EXPECT_TRUE(dog) << level;
    // A level won by a head count has no pen.
    auto goal = std::dynamic_pointer_cast<AreaCondition>(map->win_conditions->First());
    if (goal) {
      pen = *goal->areas->First();
      pen_x = pen.x + pen.width / 2.0f;
      pen_y = pen.y + pen.height / 2.0f;
    }
    driver.map = map;
    driver.decided = [this](world::Decision d) {
      decided = d == world::Decision::kWon ? 1 : -1;
      decided_at = driver.FrameNumber();
      driver.playing = false;  // as the level screen, which asks the rules no more
    };
  }

  // Plays `frames` frames of mostly one tick, with a two-tick frame every ninth, against the
  // kept digests `name`; true when the trace was written anew instead.
  bool Replay(const std::string& name, int frames) {
    driver.SetTrace(replay::Driver::Trace::kDigest);
    const std::string kept = replay::ReadTrace(name);
    driver.ExpectDigests(replay::Lines(kept));
    driver.Start();
    for (int frame = 1; frame <= frames; ++frame) {
      driver.Frame(frame % 9 == 0 ? 2.0f : 1.0f);
      int in_goal = 0;
      for (const CharacterPtr& c : *CharacterList) in_goal += c->in_goal;
      most_in_goal = std::max(most_in_goal, in_goal);
    }
    const std::string fresh = driver.TraceText();
    EXPECT_TRUE(driver.Problems().empty()) << driver.Problems().front();
    if (replay::MaybeWriteTrace(name, fresh)) return true;
    EXPECT_FALSE(kept.empty()) << "no kept digests; FLEECEWOLD_WRITE_TRACES=1 writes them";
    EXPECT_EQ(driver.Mismatch(), "");
    EXPECT_EQ(kept, fresh);
    return false;
  }
};

// The player at the mouse: every 10 frames it picks the first sheep not yet in the goal and puts
// the pointer on a point `behind` px beyond it, seen from where the sheep is to go (the goal's
// centre, or first the way in through the gate of its pen); once the dog stands near that point
// it clicks to bark, at most once a second. From inside the pen the dog leaves by the gate.
class Shepherd {
 public:
  Shepherd(const DogCharacterPtr& dog, const Area& goal, float behind)
      : dog_(dog), goal_(goal), route_({goal}), behind_(behind) {}

  void Hands(int frame, Input& in) {
    if (frame % 10 == 0) {
      const SheepCharacterPtr target =
          scene::FirstMember<SheepCharacter>([](const SheepCharacter& s) { return s.kind == kinds::kSheep && !s.in_goal; });
      if (target) {
        float goal_x = 0, goal_y = 0;
        pens::Waypoint(goal_, target->x, target->y, goal_x, goal_y);
        const float gx = target->x - goal_x, gy = target->y - goal_y;
        const float length = std::sqrt(gx * gx + gy * gy);
        px_ = length > 0 ? target->x + gx / length * behind_ : target->x;
        py_ = length > 0 ? target->y + gy / length * behind_ : target->y;
      }
    }
    float px = px_, py = py_;
    const bool round = route_.DogNext(dog_->x, dog_->y, px, py);
    const float dx = px - dog_->x, dy = py - dog_->y;
    const bool bark = !round && dx * dx + dy * dy <= kNear * kNear && frame - last_bark_ >= 100;
    if (bark) last_bark_ = frame;
    player_.Play(in, *dog_, px, py, kNear, bark);
  }

 private:
  static constexpr float kNear = 36.0f;
  scene::Player player_{scene::Player::Hands::kMouse};
  DogCharacterPtr dog_;
  Area goal_;
  pens::Route route_;
  float behind_;
  float px_ = 0, py_ = 0;
  int last_bark_ = -1000;
};

// The player after a tree's prize, with the joystick: beside the tree while it stands, barking it
// down at most once in 60 frames; on the prize once it has dropped, going round the stump (down
// beside it to the prize's height first, then across). Once the profile holds the prize the stick
// is let go and the shepherd herds.
class PrizeCollector {
 public:
  PrizeCollector(const DogCharacterPtr& dog, int powerup, float tree_x, float tree_y, Shepherd& shepherd)
      : dog_(dog), powerup_(powerup), tree_x_(tree_x), tree_y_(tree_y), shepherd_(shepherd) {}

  void Hands(int frame, Input& in) {
    if (Profile::CollectedPowerup(powerup_) == 0) {
      // Beside the tree while it stands, on the prize once it drops.
      const PowerupCharacterPtr prize = scene::FirstMember<PowerupCharacter>();
      // Round the stump: down beside it to just below the prize's height first (clear of the
      // stump's box), then across.
      float px = prize ? prize->x : tree_x_ - 60, py = prize ? prize->y + 4 : tree_y_;
      if (prize && dog_->y < prize->y + 2) px = dog_->x;
      const float dx = px - dog_->x, dy = py - dog_->y;
      const bool near = dx * dx + dy * dy <= 20.0f * 20.0f;
      const bool bark = !prize && near && frame - last_bark_ >= 60;
      if (bark) last_bark_ = frame;
      stick_.Play(in, *dog_, px, py, prize ? 0.0f : 20.0f, bark);
      return;
    }
    if (!collected_at_) {
      collected_at_ = frame;
      stick_.Play(in, *dog_, dog_->x, dog_->y, 1.0f, false);  // the stick let go
    }
    shepherd_.Hands(frame, in);
  }
  // The frame in which the profile first held the prize; 0 while it does not.
  int CollectedAt() const { return collected_at_; }

 private:
  scene::Player stick_{scene::Player::Hands::kJoystick};
  DogCharacterPtr dog_;
  int powerup_;
  float tree_x_, tree_y_;
  Shepherd& shepherd_;
  int last_bark_ = -1000, collected_at_ = 0;
};
