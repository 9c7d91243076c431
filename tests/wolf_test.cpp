#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fake_random.h"
#include "tests/predator_fixture.h"

namespace {

using Draws = std::vector<std::string>;

class WolfTest : public PredatorTest {};

// The activity roll once the timer has run out: nothing, a howl, an idle, a wander, or a hunt for
// the nearest sheep (the earlier of two as near), which turns the wolf when the prey lies on its
// other side. Each choice draws exactly what it needs.
TEST_F(WolfTest, ActivityRoll) {
  struct Case {
    const char* what;
    std::vector<double> answers;
    std::vector<std::pair<float, float>> sheep;
    int start_angle;
    Draws want_draws;
    int want_state, want_target, want_animation;
    float want_timer, want_run_timer;
  };
  const Case cases[] = {
      {"0: nothing, again next frame", {0}, {{300, 400}}, 0, {"Rand(0,7)"}, 0, -1, 0, -3, 0},
      {"1: a howl", {1}, {}, 0, {"Rand(0,7)"}, 10, -1, 205, 95, 0},
      {"2: idle", {2, 77}, {}, 0, {"Rand(0,7)", "Rand(70,100)"}, 0, -1, 200, 77, 0},
      {"wander", {3, 20, 160, 45}, {{300, 400}}, 0,
       {"Rand(0,7)", "Rand(1,100)", "Rand(150,200)", "Rand(0,359)"}, 8, 45, 201, 160, 0},
      {"hunt the nearest", {7, 21}, {{300, 400}, {400, 340}, {400, 460}}, 0,
       {"Rand(0,7)", "Rand(1,100)"}, 8, 270, 201, 200, 0},
      {"hunt behind: a turn", {5, 90, 31}, {{300, 400}}, 0,
       {"Rand(0,7)", "Rand(1,100)", "Rand(0,100)"}, 9, 180, 202, 40, 200},
      {"a turn of the other kind", {5, 90, 30}, {{300, 400}}, 0,
       {"Rand(0,7)", "Rand(1,100)", "Rand(0,100)"}, 9, 180, 203, 40, 200},
      {"facing left, prey ahead: no turn", {5, 90}, {{300, 400}}, 180,
       {"Rand(0,7)", "Rand(1,100)"}, 8, 180, 201, 200, 0},
      {"no sheep: heading 0, the timer stays spent", {4, 50}, {}, 0, {"Rand(0,7)", "Rand(1,100)"},
       8, 0, 201, -3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterList->Clear();
    FakeRandom random;
    for (double a : c.answers) random.Queue({a});
    auto w = Wolf(400, 400);
    for (auto [sx, sy] : c.sheep) Sheep(sx, sy);
    w->angle = c.start_angle;
    w->timer = -3;
    w->Update(1.0f);
    EXPECT_EQ(random.Calls(), c.want_draws);
    EXPECT_EQ(w->state, c.want_state);
    EXPECT_EQ(w->target_angle, c.want_target);
    EXPECT_EQ(AnimationId(*w), c.want_animation);
    EXPECT_EQ(w->timer, c.want_timer);
    EXPECT_EQ(w->run_timer, c.want_run_timer);
    EXPECT_EQ(Playing(14), c.want_state == 10) << "the howl's sound";
    if (c.want_state == 8) {
      EXPECT_EQ(w->angle, c.want_target);
      EXPECT_EQ(w->acceleration, 0.2f);
      EXPECT_EQ(w->max_speed, 12.0f);
    }
    StopSounds();
  }
}

// A running wolf that reaches the prey catches it, carries it 29 px beside and 15 px below itself
// south with the carrying sound, and both leave the level past the bottom edge. A sheep the
// eagle holds is not caught.
TEST_F(WolfTest, HuntsCatchesAndCarriesOff) {
  FakeRandom random;
  random.Queue({3, 90});  // a hunt
  auto held = Sheep(400, 300);
  held->state = SheepCharacter::kCarried;  // in the eagle's talons
  auto w = Wolf(400, 400);
  auto prey = Sheep(480, 400);
  prey->state = SheepCharacter::kIdling1;
  prey->timer = 1000;
  w->Update(1.0f);
  ASSERT_EQ(w->state, WolfCharacter::kRunning);
  EXPECT_EQ(w->target_angle, 0) << "the nearer of the two, not the one the eagle holds";

  int frames = 0;
  while (w->state == WolfCharacter::kRunning && ++frames < 200) Frames(1);
  ASSERT_EQ(w->state, WolfCharacter::kCarrying);
  EXPECT_EQ(w->carried, prey);
  EXPECT_EQ(held->state, SheepCharacter::kCarried);
  EXPECT_EQ(prey->state, SheepCharacter::kCarried);
  EXPECT_EQ(prey->kind, kinds::kCarried);
  EXPECT_EQ(AnimationId(*prey), 109);
  EXPECT_EQ(prey->x, w->x + 29.0f) << "the catch heads south (90), which faces right";
  EXPECT_EQ(prey->y, w->y + 15.0f);
  EXPECT_EQ(prey->speed, 0.0f);
  EXPECT_EQ(w->angle, 90);
  EXPECT_EQ(w->acceleration, 0.25f);
  EXPECT_EQ(w->max_speed, 14.0f);

  Frames(1);
  EXPECT_TRUE(Playing(10));
  frames = 0;
  while (CharacterList->Contains(w.get()) && ++frames < 2000) {
    Frames(1);
    // Placed before the wolf's own step over the field's margin, so only above it exactly.
    if (CharacterList->Contains(w.get()) && w->y < 600.0f - 7 - 8) {
      EXPECT_EQ(prey->y, w->y + 15.0f);
    }
  }
  EXPECT_FALSE(CharacterList->Contains(w.get()));
  EXPECT_FALSE(CharacterList->Contains(prey.get()));
  EXPECT_GT(w->y, 600.0f + 2 * 7) << "past the bottom by its box's height";
  EXPECT_TRUE(CharacterList->Contains(held.get()));
}

// A bark in reach: 50 points and the hurt state; while carrying, 500, the bonus, and the sheep
// set down free where it hangs, on the ground layer even if it was caught in mid-jump. The
// hurt wolf turns away from the bark with a spread, recovers and stands again.
TEST_F(WolfTest, BarksHurtItAndFreeTheSheep) {
  struct Case {
    const char* what;
    bool carrying;
    int want_points;
    std::vector<std::string> want_texts;
  };
  const Case cases[] = {
      {"roaming", false, 50, {"50"}},
      {"carrying", true, 500, {"500", "Sheep save bonus!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterList->Clear();
    ParticleList::Clear();
    Profile::current_score = 0;
    FakeRandom random;
    random.Queue({-7});
    auto w = Wolf(400, 400);
    auto s = Sheep(429, 415);
    if (c.carrying) {
      w->state = WolfCharacter::kCarrying;
      w->carried = s;
      s->state = SheepCharacter::kCarried;
      s->kind = kinds::kCarried;
      s->layer = 2;  // caught in mid-jump
      s->timer = 30;
    }
    Barking(300, 400, 120);
    w->Update(1.0f);
    EXPECT_EQ(random.Calls(), Draws{"Rand(-20,20)"});
    EXPECT_EQ(Profile::current_score, c.want_points);
    EXPECT_EQ(Texts(), c.want_texts);
    EXPECT_TRUE(Playing(19));
    EXPECT_EQ(Playing(11), c.carrying);
    EXPECT_EQ(w->state, WolfCharacter::kHurt);
    EXPECT_EQ(w->hp, 4);
    EXPECT_EQ(w->health_timer, 200.0f);
    EXPECT_EQ(w->target_angle, 353) << "away from the bark (0) with the spread";
    EXPECT_EQ(AnimationId(*w), 206);
    EXPECT_EQ(w->timer, 78.0f) << "its 79 ticks, the first already counted in the same update";
    EXPECT_EQ(w->carried, nullptr);
    if (c.carrying) {
      EXPECT_EQ(s->state, SheepCharacter::kStanding);
      EXPECT_EQ(s->kind, kinds::kSheep);
      EXPECT_EQ(s->layer, 0);
      EXPECT_EQ(AnimationId(*s), 100);
      EXPECT_EQ(s->x, 429.0f);
      EXPECT_EQ(s->timer, 30.0f) << "unlike the bandit's, the wolf's sheep keeps its timer";
    }
    StopSounds();

    // Hurt for its animation, unreachable by barks, then recovering for 100 ticks, then standing.
    w->Update(1.0f);
    EXPECT_EQ(w->hp, 4) << "a hurt wolf cannot be hit again";
    w->timer = 1;
    w->Update(1.0f);
    EXPECT_EQ(w->state, WolfCharacter::kRecovering);
    EXPECT_EQ(w->timer, 100.0f);
    w->timer = 1;
    w->Update(1.0f);
    EXPECT_EQ(w->state, WolfCharacter::kRecovering);
    w->Update(1.0f);
    EXPECT_EQ(w->state, WolfCharacter::kIdle);
    EXPECT_EQ(AnimationId(*w), 200);
  }
}

// The last hit point: hurt, then it leaves south for good and cannot be hit on the way; near
// the bottom edge no bark reaches a wolf at all.
TEST_F(WolfTest, BeatenItLeavesSouth) {
  auto w = Wolf(400, 400);
  w->hp = 1;
  auto dog = Barking(300, 400, 120, 1000);
  w->Update(1.0f);
  ASSERT_EQ(w->state, WolfCharacter::kHurt);
  EXPECT_EQ(w->hp, 0);
  int frames = 0;
  while (w->state == WolfCharacter::kHurt && ++frames < 100) Frames(1);
  ASSERT_EQ(w->state, WolfCharacter::kLeaving);
  EXPECT_EQ(w->angle, 90);
  frames = 0;
  while (CharacterList->Contains(w.get()) && ++frames < 2000) {
    dog->x = w->x - 50;
    dog->y = w->y;
    Frames(1);
  }
  EXPECT_FALSE(CharacterList->Contains(w.get()));
  EXPECT_EQ(Profile::current_score, 50) << "one hit only";

  auto low = Wolf(400, 600 - 7 + 2);  // at the bottom - half_height + 2
  dog->x = 380;
  dog->y = low->y;
  low->timer = 1000;
  low->Update(1.0f);
  EXPECT_EQ(low->hp, 5);
  EXPECT_EQ(low->state, WolfCharacter::kIdle);
}

// Pushed against a side edge it turns back into the field at once and runs for 100 ticks; a
// bump inside the field only clears the flag.
TEST_F(WolfTest, SideEdgeTurnsItBack) {
  struct Case {
    const char* what;
    float x;
    int heading;  // into the edge
    int want_angle;
    int want_state;
    float want_timer;
    float want_x;
  };
  // Inside the margin of its half width (13) on either side, and in the middle of the field.
  const Case cases[] = {
      {"left", 10, 180, 0, WolfCharacter::kRunning, 99, 10.0f + 0.4f},
      {"right", 790, 0, 180, WolfCharacter::kRunning, 99, 790.0f - 0.4f},
      {"inside", 400, 0, 0, WolfCharacter::kIdle, 49, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterList->Clear();
    auto w = Wolf(c.x, 400);
    w->state = WolfCharacter::kIdle;
    w->timer = 50;
    w->angle = w->target_angle = c.heading;
    if (c.x == 400) {
      w->bumped = 1;  // standing, so the base step keeps the flag as it was
    } else {
      w->speed = 4;
    }
    w->Update(1.0f);
    EXPECT_EQ(w->bumped, 0);
    EXPECT_EQ(w->angle, c.want_angle);
    EXPECT_EQ(w->target_angle, c.want_angle);
    EXPECT_EQ(w->state, c.want_state);
    EXPECT_EQ(w->timer, c.want_timer);
    EXPECT_FLOAT_EQ(w->x, c.want_x);
  }
}

}  // namespace
