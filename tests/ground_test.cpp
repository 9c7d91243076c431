#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/animations.h"
#include "game/bar.h"
#include "game/grass.h"
#include "game/swamp.h"
#include "tests/world_fixture.h"

namespace {

class GroundTest : public WorldTest {
 protected:
  std::shared_ptr<BarCharacter> Hurdle(float x, float y) {
    auto b = Place(BarCharacter::New(), x, y, 8, 22);
    b->image = 76;
    return b;
  }
};

// A sheep jumps the hurdle only early in a flight from a bark (timer above 64), closer than 96 px
// to its centre, at most 27 px above or below it (truncated), and running across it; the jump
// covers twice its distance over the length of its breed's jump animation, 48 px high, above
// everything.
TEST_F(GroundTest, HurdleJumpThresholds) {
  InitAnimations();
  struct Case {
    const char* what;
    float sx, sy;
    int state, kind, angle;
    float timer;
    bool jumps;
  };
  const Case cases[] = {
      {"fleeing across from the left", 340, 400, 19, 4, 0, 80, true},
      {"timer exactly 64", 340, 400, 19, 4, 0, 64, false},
      {"timer 64.5", 340, 400, 19, 4, 0, 64.5f, true},
      {"exactly 96 px away", 304, 400, 19, 4, 0, 80, false},
      {"27.9 px below", 340, 427.9f, 19, 4, 0, 80, true},
      {"28 px above", 340, 372, 19, 4, 0, 80, false},
      {"heading straight down", 340, 400, 19, 4, 90, 80, false},
      {"heading straight up", 340, 400, 19, 4, 270, 80, false},
      {"heading 300", 340, 400, 19, 4, 300, 80, true},
      {"heading 45", 340, 400, 19, 4, 45, 80, true},
      {"left of it heading left", 340, 400, 19, 4, 180, 80, false},
      {"right of it heading left", 460, 400, 19, 4, 180, 80, true},
      {"level with it", 400, 380, 19, 4, 0, 80, false},
      {"walking, not fleeing", 340, 400, 8, 4, 0, 80, false},
      {"carried (kind 256)", 340, 400, 19, 256, 0, 80, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterList->Clear();
    auto bar = Hurdle(400, 400);
    auto s = Sheep(c.sx, c.sy, 500);
    s->state = c.state;
    s->kind = c.kind;
    s->angle = c.angle;
    s->timer = c.timer;
    s->SetAcceleration(1.0f, 15.4f, 0);
    s->speed = 12;
    bar->Update(1.0f);
    EXPECT_EQ(s->state == SheepCharacter::kJumping, c.jumps);
    if (!c.jumps) {
      EXPECT_EQ(s->layer, 0);
      continue;
    }
    const float d = std::sqrt((c.sx - 400) * (c.sx - 400) + (c.sy - 400) * (c.sy - 400));
    EXPECT_EQ(s->animation ? s->animation->id : 0, 510);
    EXPECT_EQ(s->timer, 120.0f);
    EXPECT_EQ(s->jump_length, 120);
    EXPECT_EQ(s->jump_speed, (c.sx < 400 ? 2.0f : -2.0f) * d / 120.0f);
    EXPECT_EQ(s->jump_base_y, c.sy);
    EXPECT_EQ(s->layer, 2);
    EXPECT_EQ(s->speed, 0.0f);
    EXPECT_EQ(s->acceleration, 0.0f);
    EXPECT_EQ(s->max_speed, 0.0f);
  }
}

// The jump lands as far beyond the hurdle as it started before it, back on the ground layer. A
// breed without a jump animation is not thrown off the field by a jump of no length.
TEST_F(GroundTest, JumpLandsBeyondTheHurdle) {
  InitAnimations();
  auto bar = Hurdle(400, 400);
  auto s = Sheep(340, 400);
  s->state = SheepCharacter::kRunning;
  s->timer = 90;
  bar->Update(1.0f);
  ASSERT_EQ(s->state, SheepCharacter::kJumping);
  for (int i = 0; i < 120; ++i) s->Update(1.0f);
  EXPECT_EQ(s->state, SheepCharacter::kStanding);
  EXPECT_EQ(s->layer, 0);
  EXPECT_NEAR(s->x, 460.0f, 1e-3);
  EXPECT_NEAR(s->y, 400.0f, 1.3f) << "the last step's arc is that of its last tick";

  AnimationList::mAnimations.Clear();
  s->x = 340;
  s->state = SheepCharacter::kRunning;
  s->timer = 90;
  s->angle = 0;
  bar->Update(1.0f);
  ASSERT_EQ(s->state, SheepCharacter::kJumping);
  EXPECT_EQ(s->jump_speed, 0.0f);
  s->Update(1.0f);
  EXPECT_EQ(s->x, 340.0f);
  EXPECT_EQ(s->state, SheepCharacter::kStanding);
}

// The patches' speed table: above a kind's threshold the speed is set to the patch's value for
// that kind, also upward for a wolf on grass; the bandit and carried sheep keep their speed, and
// only a box that overlaps by Overlap's rule for touching edges is slowed.
TEST_F(GroundTest, PatchSpeedTable) {
  struct Case {
    const char* what;
    bool swamp;
    int kind;
    float speed;
    float want;
    float x = 400;  // the patch spans x 360 to 440, y 380 to 420; every character box is 20 x 20
  };
  const Case cases[] = {
      {"swamp, sheep at 6", true, kinds::kSheep, 6.0f, 6.0f},
      {"swamp, sheep at 6.1", true, kinds::kSheep, 6.1f, 5.0f},
      {"swamp, dog at 16", true, kinds::kDog, 16.0f, 16.0f},
      {"swamp, dog at 17", true, kinds::kDog, 17.0f, 16.0f},
      {"swamp, wolf at 14", true, kinds::kWolf, 14.0f, 14.0f},
      {"swamp, wolf at 14.5", true, kinds::kWolf, 14.5f, 10.0f},
      {"swamp, bandit", true, kinds::kBandit, 17.0f, 17.0f},
      {"swamp, carried sheep", true, kinds::kCarried, 17.0f, 17.0f},
      {"grass, sheep at 8.5", false, kinds::kSheep, 8.5f, 8.0f},
      {"grass, dog at 17", false, kinds::kDog, 17.0f, 16.0f},
      {"grass, wolf at 10", false, kinds::kWolf, 10.0f, 10.0f},
      {"grass, wolf at 10.5: sped up", false, kinds::kWolf, 10.5f, 11.0f},
      {"grass, wolf at 12", false, kinds::kWolf, 12.0f, 11.0f},
      {"its right edge on the patch's left edge", true, kinds::kSheep, 9.0f, 5.0f, 350},
      {"its left edge on the patch's right edge", true, kinds::kSheep, 9.0f, 9.0f, 450},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterList->Clear();
    CharacterPtr patch;
    if (c.swamp) {
      patch = Place(SwampCharacter::New(), 400, 400, 40, 20);
    } else {
      patch = Place(GrassCharacter::New(), 400, 400, 40, 20);
    }
    auto m = Other(c.kind, c.x, 400);
    m->speed = c.speed;
    m->max_speed = 20;
    m->acceleration = 0.5f;
    patch->Update(1.0f);
    EXPECT_EQ(m->speed, c.want);
    EXPECT_EQ(m->max_speed, 20.0f);
    EXPECT_EQ(m->acceleration, 0.5f);
  }
}

// Several patches act in list order, each on the speed the one before left.
TEST_F(GroundTest, PatchesActInListOrder) {
  auto grass = Place(GrassCharacter::New(), 400, 400, 40, 20);
  auto swamp = Place(SwampCharacter::New(), 400, 400, 40, 20);
  auto wolf = Other(kinds::kWolf, 400, 400);
  wolf->speed = 12;
  for (const CharacterPtr& c : *CharacterList) c->Update(1.0f);
  EXPECT_EQ(wolf->speed, 11.0f) << "grass to 11; the swamp leaves 11 (not above 14)";
}

}  // namespace
