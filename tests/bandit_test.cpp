#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fake_random.h"
#include "tests/predator_fixture.h"
#include "tests/replay_driver.h"

namespace {

using Draws = std::vector<std::string>;

class BanditTest : public PredatorTest {};

// A decision, once the timer has run out: above 80 it idles for 100 ticks; otherwise it walks
// toward the nearest free sheep (the earlier of two as near; carried sheep are not free) and
// decides again in 100 ticks, or straight right with the timer left spent when there is none.
TEST_F(BanditTest, DecidesToIdleOrWalkToTheNearestSheep) {
  struct Sheep {
    float x, y;
    int kind;
  };
  struct Case {
    const char* what;
    int roll;
    std::vector<Sheep> sheep;
    int want_state, want_desired, want_animation;
    float want_timer;
  };
  const Case cases[] = {
      {"idle", 81, {{200, 300, kinds::kSheep}}, 0, -1, 700, 100},
      {"walk to the nearest", 80, {{600, 300, kinds::kSheep}, {300, 400, kinds::kSheep}}, 1, 225, 701,
       100},
      {"two as near: the earlier", 1, {{600, 300, kinds::kSheep}, {200, 300, kinds::kSheep}}, 1, 315,
       701, 100},
      {"a carried sheep is not free", 1, {{300, 400, kinds::kCarried}, {600, 300, kinds::kSheep}}, 1,
       315, 701, 100},
      {"no free sheep: right, deciding again", 1, {}, 1, 0, 701, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterList->Clear();
    FakeRandom random;
    random.Queue({static_cast<double>(c.roll)});
    auto b = Bandit(400, 500);
    b->timer = -1;
    for (const Sheep& s : c.sheep) WorldTest::Sheep(s.x, s.y)->kind = s.kind;
    b->Update(1.0f);
    EXPECT_EQ(random.Calls(), Draws{"Rand(1,100)"});
    EXPECT_EQ(b->state, c.want_state);
    EXPECT_EQ(b->desired_angle, c.want_desired);
    EXPECT_EQ(AnimationId(*b), c.want_animation);
    EXPECT_EQ(b->timer, c.want_timer);
    if (c.want_state == 1) {
      EXPECT_EQ(b->angle, c.want_desired);
      EXPECT_EQ(b->acceleration, 0.2f);
      EXPECT_EQ(b->max_speed, 12.0f);
    } else {
      EXPECT_EQ(b->acceleration, -0.5f);
    }
  }
}

// The whole theft as the level screen runs it: the bandit walks into a sheep, grabs it in the
// last 20 ticks of its grab, hides it and carries it off the nearer side edge, where it removes
// the sheep and then itself within its own update. The replay checks hold on every frame: no
// member updated after its removal, no sheep gone without a carrier.
TEST_F(BanditTest, GrabsCarriesOffAndLeavesInOnePass) {
  replay::Driver driver;
  FakeRandom random;
  random.Queue({1});  // walk
  auto b = Bandit(300, 400);
  // A sheep that stands still whatever comes near: on a long flight that has no speed.
  auto s = Sheep(360, 402);
  s->state = SheepCharacter::kRunning;
  s->timer = 100000;
  Sheep(700, 250)->timer = 100000;  // stays; keeps the walk's steering busy with nothing
  Frames(1);
  ASSERT_EQ(b->state, BanditCharacter::kWalking);
  int frames = 0;
  while (b->state == BanditCharacter::kWalking && ++frames < 500) driver.Frame(1.0f);
  ASSERT_EQ(b->state, BanditCharacter::kGrabbing);
  EXPECT_TRUE(Playing(27));
  EXPECT_EQ(b->timer, 60.0f);
  EXPECT_EQ(AnimationId(*b), 703);
  EXPECT_EQ(b->angle, 0) << "toward the sheep";
  for (int i = 0; i < 40; ++i) driver.Frame(1.0f);
  EXPECT_EQ(s->state, SheepCharacter::kRunning) << "the arms reach out only in the last 20 ticks";
  driver.Frame(1.0f);
  ASSERT_EQ(b->state, BanditCharacter::kCarrying);
  EXPECT_EQ(b->carried_sheep, s);
  EXPECT_EQ(s->state, SheepCharacter::kHidden);
  EXPECT_EQ(s->kind, kinds::kCarried);
  EXPECT_EQ(s->speed, 0.0f);
  EXPECT_EQ(b->desired_angle, 180) << "left of the middle: off the left edge";
  EXPECT_EQ(b->max_speed, 8.0f);
  driver.Frame(1.0f);
  EXPECT_EQ(s->x, b->x + 20.0f) << "behind it as it heads left";
  EXPECT_EQ(s->y, b->y);

  frames = 0;
  while (CharacterList->Contains(b.get()) && ++frames < 3000) {
    driver.Frame(1.0f);
    EXPECT_EQ(CharacterList->Contains(s.get()), CharacterList->Contains(b.get()));
  }
  EXPECT_FALSE(CharacterList->Contains(b.get()));
  EXPECT_LT(b->x, -2.0f * 20);
  EXPECT_EQ(CharacterList->Count(), 1u);
  EXPECT_EQ(driver.Problems(), std::vector<std::string>{});
}

// A dog in reach is struck: the strike's sound, its 59 ticks, and only in their last 39 is every
// dog in the strike box not yet knocked back thrown away from the bandit with a spread, for 60
// ticks without control. Then 30 ticks stunned and 100 idle.
TEST_F(BanditTest, StrikeKnocksTheDogBack) {
  FakeRandom random;
  auto b = Bandit(400, 400);
  b->timer = 1000;
  auto dog = Dog(430, 400);
  auto thrown = Dog(380, 400);
  thrown->state = DogCharacter::kStateKnockedBack;
  thrown->state_timer = 5;
  b->Update(1.0f);
  ASSERT_EQ(b->state, BanditCharacter::kStriking);
  EXPECT_TRUE(Playing(26));
  EXPECT_EQ(b->timer, 59.0f);
  EXPECT_EQ(b->angle, 0) << "toward the first dog found";
  EXPECT_EQ(b->desired_angle, -1) << "the picture's facing is not changed";
  for (int i = 0; i < 19; ++i) b->Update(1.0f);
  EXPECT_EQ(b->timer, 40.0f);
  EXPECT_EQ(dog->state, 0);
  random.Queue({-10});
  dog->speed = 3;
  b->Update(1.0f);
  EXPECT_EQ(random.Calls(), Draws{"Rand(-20,20)"}) << "the dog already knocked back is passed over";
  EXPECT_EQ(dog->state, DogCharacter::kStateKnockedBack);
  EXPECT_EQ(dog->state_timer, 60.0f);
  EXPECT_EQ(dog->angle, 350);
  EXPECT_EQ(dog->speed, 3.0f);
  EXPECT_EQ(dog->acceleration, 1.0f);
  EXPECT_EQ(dog->max_speed, 16.0f);
  EXPECT_EQ(AnimationId(*dog), 301);
  EXPECT_EQ(thrown->state_timer, 5.0f);
  for (int i = 0; i < 39; ++i) b->Update(1.0f);
  EXPECT_EQ(b->state, BanditCharacter::kStunned);
  EXPECT_EQ(b->timer, 30.0f);
  dog->x = thrown->x = 900;
  for (int i = 0; i < 30; ++i) b->Update(1.0f);
  EXPECT_EQ(b->state, BanditCharacter::kIdle);
  EXPECT_EQ(b->timer, 100.0f);
}

// Only a bark at a bandit that carries a sheep counts: it frees the sheep where it rides (on the
// ground layer, also when it was taken in mid-jump), scores 500 with the bonus text, costs one
// hit point and stuns; the last hit point makes it flee at once. Near a screen side, or in any
// other state, a bark changes nothing.
TEST_F(BanditTest, BarkFreesTheCarriedSheep) {
  struct Case {
    const char* what;
    int state;
    float x;
    int hp;
    int want_state, want_hp, want_score;
  };
  const Case cases[] = {
      {"carrying", 6, 400, 5, 7, 4, 500},
      {"carrying, the last hit point", 6, 500, 1, 8, 0, 500},
      {"carrying near the left side", 6, 20 + 16, 5, 6, 5, 0},
      {"walking", 1, 400, 5, 1, 5, 0},
      {"stunned", 7, 400, 5, 7, 5, 0},
      {"fleeing", 8, 400, 5, 8, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterList->Clear();
    ParticleList::Clear();
    Profile::current_score = 0;
    auto b = Bandit(c.x, 400);
    b->state = c.state;
    b->hp = c.hp;
    b->timer = 50;
    b->desired_angle = b->angle = 180;
    auto s = Sheep(c.state == 6 ? c.x + 20 : 700, 400);
    if (c.state == 6) {
      b->carried_sheep = s;
      s->state = SheepCharacter::kHidden;
      s->kind = kinds::kCarried;
      s->layer = 2;
      s->timer = 30;
    }
    Barking(c.x, 470, 100);
    Barking(c.x, 330, 100);
    b->Update(1.0f);
    EXPECT_EQ(b->state, c.want_state);
    EXPECT_EQ(b->hp, c.want_hp) << "one hit point a bark, whatever the number of dogs";
    EXPECT_EQ(Profile::current_score, c.want_score);
    const bool freed = c.want_score > 0;
    EXPECT_EQ(Playing(11), freed);
    if (freed) {
      EXPECT_EQ(Texts(), std::vector<std::string>{"Sheep save bonus!"});
      EXPECT_EQ(b->carried_sheep, nullptr);
      EXPECT_EQ(b->health_timer, 200.0f);
      EXPECT_EQ(s->state, SheepCharacter::kStanding);
      EXPECT_EQ(s->kind, kinds::kSheep);
      EXPECT_EQ(s->layer, 0);
      EXPECT_EQ(s->timer, 0.0f);
      EXPECT_EQ(AnimationId(*s), 100);
      EXPECT_EQ(s->x, c.x + 20) << "where it rode";
    }
    if (c.want_state == 7 && freed) {
      EXPECT_EQ(b->timer, 100.0f);
    }
    if (c.want_state == 8 && freed) {
      EXPECT_EQ(b->desired_angle, 0) << "right of the middle: off the right edge";
      EXPECT_EQ(AnimationId(*b), 701);
    }
    StopSounds();
  }
}

// Placed beyond the left edge it walks in once the base step reports the edge, and it takes no
// sheep within two half widths of a side.
TEST_F(BanditTest, WalksInFromBeyondASide) {
  FakeRandom random;
  random.Queue({1});
  auto b = Bandit(-40, 400);
  auto s = Sheep(-10, 400);  // touching, but at the side
  s->timer = 100000;
  int frames = 0;
  while (b->x < 40 && ++frames < 500) b->Update(1.0f);
  EXPECT_GE(b->x, 40.0f);
  EXPECT_EQ(b->state, BanditCharacter::kWalking);
  EXPECT_EQ(b->desired_angle, 0);
  EXPECT_EQ(s->state, 0);
}

}  // namespace
