#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fake_random.h"
#include "tests/predator_fixture.h"

namespace {

using Draws = std::vector<std::string>;

class EagleTest : public PredatorTest {};

// A course is due at the start, when its timer runs out and when the field band stops the
// shadow. It draws a heading, a timer and the aim roll; above 20 it homes on the first sheep of
// the list (not the nearest), in the time the shadow needs to get there at full speed.
TEST_F(EagleTest, CourseWandersOrHomesOnTheFirstSheep) {
  struct Case {
    const char* what;
    int roll;
    bool sheep;
    int want_angle;
    float want_timer;
  };
  const Case cases[] = {
      {"wander", 20, true, 123, 222},
      {"home on the first sheep", 21, true, 90, 1000},
      {"no sheep to home on", 80, false, 123, 222},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterList->Clear();
    FakeRandom random;
    random.Queue({123, 222, static_cast<double>(c.roll)});
    auto e = Eagle(400, 250);
    if (c.sheep) {
      Sheep(400, 850);  // far below: the first
      Sheep(420, 260);  // near, but the catch box (upper-left quarter) misses it
    }
    e->Update(1.0f);
    EXPECT_EQ(random.Calls(), (Draws{"Rand(0,359)", "Rand(150,300)", "Rand(1,100)"}));
    EXPECT_EQ(e->state, EagleCharacter::kHunting);
    EXPECT_EQ(AnimationId(*e), 400);
    EXPECT_EQ(e->angle, c.want_angle);
    EXPECT_EQ(e->wander_timer, c.want_timer);
    EXPECT_EQ(e->acceleration, 0.1f);
    EXPECT_EQ(e->max_speed, 6.0f);

    // Nothing is due while the timer runs; a bump at the band makes a course due at once.
    random.ClearCalls();
    e->speed = 0;
    e->Update(1.0f);
    EXPECT_TRUE(random.Calls().empty());
    EXPECT_EQ(e->wander_timer, c.want_timer - 1);
    e->bumped = 1;
    random.Queue({10, 160, 1});
    e->Update(1.0f);
    EXPECT_EQ(random.Calls().size(), 3u);
    EXPECT_EQ(e->bumped, 0);
    EXPECT_EQ(e->wander_timer, 160.0f);
  }
}

// Placed beyond a side edge, the eagle flies in nearly level at 0.6 px per tick without the
// band's hold, hunts once it is two half widths inside and chooses its course the frame after.
TEST_F(EagleTest, EntersFromBeyondASide) {
  FakeRandom random;
  random.Queue({0});  // the most upward heading of the entry from the left: -11, that is 349
  auto e = Eagle(-60, 300);
  e->Update(1.0f);
  EXPECT_EQ(random.Calls(), Draws{"Rand(0,22)"});
  EXPECT_EQ(e->state, EagleCharacter::kReentering);
  EXPECT_EQ(e->angle, 349);
  int frames = 0;
  while (e->state == EagleCharacter::kReentering && ++frames < 1000) e->Update(1.0f);
  EXPECT_GE(e->x, 48.0f);
  EXPECT_LT(e->x, 48.6f);
  EXPECT_LT(e->y, 300.0f) << "it drifts with its heading";
  EXPECT_EQ(e->speed, 6.0f);
  EXPECT_EQ(random.Calls().size(), 1u);
  e->Update(1.0f);
  EXPECT_EQ(random.Calls().size(), 4u) << "the first course, in the next frame";

  CharacterList->Clear();
  random.Queue({169});
  auto right = Eagle(860, 300);
  right->Update(1.0f);
  EXPECT_EQ(right->angle, 169);
}

// The catch box is the upper-left quarter of the eagle's box; a sheep caught or held already is
// passed over, and of two the first in the list is caught. The catch plays its cry, frightens the
// sheep (state 15, braking) and starts the dive toward it from above the screen.
TEST_F(EagleTest, CatchesWithTheUpperLeftQuarter) {
  struct Case {
    const char* what;
    std::vector<std::pair<float, int>> sheep;  // x at y 390, and state
    int want_caught;                           // index, or -1
  };
  // The catch box spans x 376 to 400 and y 376 to 400; a sheep's box is 20 x 20 around it.
  const Case cases[] = {
      {"overlapping the quarter", {{380, 0}}, 0},
      {"only in the right half", {{412, 0}}, -1},
      {"already attacked", {{380, 15}}, -1},
      {"held by the eagle", {{380, 32}}, -1},
      {"two: the first in the list", {{392, 0}, {380, 8}}, 0},
      {"two, the first passed over", {{380, 15}, {392, 0}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterList->Clear();
    FakeRandom random;
    random.Queue({0, 500, 1});
    auto e = Eagle(400, 400);
    e->state = EagleCharacter::kHunting;
    e->wander_timer = 100;
    std::vector<std::shared_ptr<SheepCharacter>> sheep;
    for (auto [sx, state] : c.sheep) {
      sheep.push_back(Sheep(sx, 390));
      sheep.back()->state = state;
      sheep.back()->speed = 2;
    }
    e->Update(1.0f);
    if (c.want_caught < 0) {
      EXPECT_EQ(e->state, EagleCharacter::kHunting);
      EXPECT_FALSE(Playing(13));
      continue;
    }
    const auto& s = sheep[static_cast<std::size_t>(c.want_caught)];
    EXPECT_TRUE(random.Calls().empty());
    EXPECT_TRUE(Playing(13));
    EXPECT_EQ(s->state, SheepCharacter::kAttacked);
    EXPECT_EQ(AnimationId(*s), 108);
    EXPECT_EQ(s->timer, 105.0f);
    EXPECT_EQ(s->acceleration, -0.5f);
    EXPECT_EQ(e->state, EagleCharacter::kDiving);
    EXPECT_EQ(AnimationId(*e), 401);
    EXPECT_EQ(e->bird_y, -80.0f);
    EXPECT_EQ(e->flight_time, 100.0f);
    EXPECT_EQ(e->flight_vx, (s->x - 400.0f) / 100.0f);
    EXPECT_EQ(e->flight_vy, (390.0f - 24.0f + 80.0f) / 100.0f);
    EXPECT_EQ(e->angle, 180) << "the dive heads left";
    EXPECT_EQ(e->speed, 0.0f);
    EXPECT_EQ(e->acceleration, 0.0f);
    StopSounds();
  }
}

// The dive ends over the sheep 24 px above its centre; the grab takes it if it still stands under
// the eagle, holds it still in the talons (no speed of its own, so no dust or running sound up in
// the air) and drawn above everything, and the rise carries it off the top and removes it, with
// the carrying sound. Barked away in time, it is saved: the eagle climbs away empty and silent.
TEST_F(EagleTest, DiveGrabAndRise) {
  for (bool barked_away : {false, true}) {
    SCOPED_TRACE(barked_away ? "barked away in time" : "still there");
    CharacterList->Clear();
    Profile::current_score = 0;
    FakeRandom random;
    random.Queue({0, 500, 1});
    auto e = Eagle(400, 400);
    e->state = EagleCharacter::kHunting;
    e->wander_timer = 100;
    auto s = Sheep(380, 390);
    e->Update(1.0f);
    ASSERT_EQ(e->state, EagleCharacter::kDiving);
    EXPECT_EQ(s->state, SheepCharacter::kAttacked);
    for (int i = 0; i < 99; ++i) {
      // Halfway down the dog comes by and barks the sheep away.
      if (barked_away && i == 50) Barking(300, 390, 100, 20);
      Frames(1);
    }
    EXPECT_EQ(e->state, EagleCharacter::kDiving);
    // Moved on 99 of its 100 ticks: the catch and the grab do not move it.
    EXPECT_NEAR(e->x, 400.0f - 0.2f * 99, 1e-2);
    EXPECT_NEAR(e->bird_y, -80.0f + 4.46f * 99, 1e-2);
    EXPECT_EQ(s->state, barked_away ? SheepCharacter::kRunning : SheepCharacter::kAttacked);
    EXPECT_EQ(Profile::current_score, barked_away ? 500 : 0) << "a sheep saved from the eagle";
    if (!barked_away) {
      s->speed = 5;  // walking on again just as the talons close
      s->acceleration = 0.2f;
    }
    e->Update(1.0f);
    ASSERT_EQ(e->state, EagleCharacter::kRising);
    EXPECT_EQ(e->flight_length, 300.0f);
    EXPECT_EQ(e->flight_vx, -100.0f / 300.0f) << "it keeps drifting the way it dived";
    if (barked_away) {
      EXPECT_EQ(e->carried, nullptr);
      EXPECT_EQ(s->state, SheepCharacter::kRunning);
    } else {
      EXPECT_EQ(e->carried, s);
      EXPECT_EQ(s->state, SheepCharacter::kCarried);
      EXPECT_EQ(s->layer, 2);
      EXPECT_EQ(AnimationId(*s), 109);
      EXPECT_EQ(s->speed, 0.0f);
      EXPECT_EQ(s->acceleration, 0.0f);
      EXPECT_EQ(s->x, e->x);
      EXPECT_EQ(s->y, e->bird_y + 40.0f);
    }
    for (int i = 0; i < 299; ++i) {
      Frames(1);
      if (!barked_away) {
        EXPECT_EQ(s->x, e->x);
        EXPECT_EQ(s->y, e->bird_y + 40.0f);
      }
    }
    EXPECT_EQ(Playing(10), !barked_away);
    EXPECT_EQ(e->state, EagleCharacter::kRising);
    EXPECT_EQ(CharacterList->Contains(s.get()), true);
    Frames(1);
    EXPECT_EQ(e->state, EagleCharacter::kHunting);
    EXPECT_LT(e->bird_y, -70.0f) << "out of the screen (the last tick of the rise does not move)";
    EXPECT_EQ(CharacterList->Contains(s.get()), barked_away);
    EXPECT_EQ(e->carried, nullptr);
    EXPECT_EQ(e->wander_timer, 100.0f) << "the wander timer goes on from before the dive";
    StopSounds();
  }
}

// Hunting shows only a wide, flat shadow; in the dive the shadow shrinks toward (1, 0.3) under
// the bird, which is drawn in the screen tint at its own height.
TEST_F(EagleTest, DrawsTheShadowAndTheBird) {
  RegisterImage(400, 32, 16);
  auto e = Eagle(400, 400);
  e->Update(0.0f);  // starts: animation 400, frame 400
  e->angle = 180;
  Video().SetKeepAllCalls(true);
  Video().ClearCalls();
  e->Draw();
  std::vector<HeadlessVideo::DrawCall> calls = Video().Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].state.scale_x, -2.0f) << "mirrored while it faces left";
  EXPECT_EQ(calls[0].state.scale_y, 1.0f);
  EXPECT_EQ(calls[0].state.red, 0);
  EXPECT_EQ(calls[0].state.alpha, 0.7f);

  e->state = EagleCharacter::kDiving;
  e->flight_length = 100;
  e->flight_time = 25;
  e->bird_y = 150;
  Video().ClearCalls();
  e->Draw();
  calls = Video().Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].state.scale_x, -1.25f);
  EXPECT_EQ(calls[0].state.scale_y, 0.3f + 0.7f * 0.25f);
  EXPECT_EQ(calls[0].y, 400.0f);
  EXPECT_EQ(calls[1].y, 150.0f);
  EXPECT_EQ(calls[1].state.scale_x, -1.0f);
  EXPECT_EQ(calls[1].state.alpha, 1.0f);
  EXPECT_EQ(calls[1].state.red, 255);
}

}  // namespace
