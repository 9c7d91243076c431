#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/particlelist.h"
#include "include/fonts.h"
#include "tests/fake_random.h"
#include "tests/world_fixture.h"

namespace {

using Draws = std::vector<std::string>;

class SheepTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Durations that tell the animations apart: 104 lasts 50, 105 60, 106 70, 102 40, 103 30.
    SheepAnimation(100, 1, 10, 1);
    SheepAnimation(101, 2, 10, 1);
    SheepAnimation(102, 4, 10);
    SheepAnimation(103, 3, 10);
    SheepAnimation(104, 5, 10);
    SheepAnimation(105, 6, 10);
    SheepAnimation(106, 7, 10);
    SheepAnimation(107, 2, 5, 1);
    SheepAnimation(108, 8, 10);
    SheepAnimation(109, 2, 10, 1);
    SheepAnimation(110, 4, 10);
  }
  static int AnimationId(const SheepCharacter& s) { return s.animation ? s.animation->id : 0; }
};

// Each breed's speeds, walk duration and idle roll; any other breed changes nothing and draws
// nothing for its walk. Animation ids map onto the breed's own range.
TEST_F(SheepTest, BreedTable) {
  struct Case {
    int breed;
    float walk_a, walk_m, run_a, run_m, avoid_a, avoid_m;
    Draws walk_delay;
    const char* idle_roll;
    int converted_107;
  };
  const Case cases[] = {
      {100, 0.2f, 3.0f, 0.9f, 15.0f, 0.7f, 9.0f, {"Rand(150,300)"}, "Rand(0,10)", 107},
      {500, 0.2f, 5.0f, 1.0f, 15.4f, 0.8f, 10.0f, {"Rand(100,180)"}, "Rand(0,12)", 507},
      {800, 0.15f, 1.5f, 0.8f, 12.0f, 0.6f, 7.0f, {"Rand(100,300)"}, "Rand(0,9)", 807},
      {600, -7.0f, 77.0f, -7.0f, 77.0f, -7.0f, 77.0f, {}, "Rand(0,10)", 607},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.breed);
    FakeRandom random;
    auto s = Sheep(400, 400, c.breed);
    s->SetAcceleration(-7.0f, 77.0f, 0);
    s->timer = 5;
    s->WalkAcceleration();
    EXPECT_EQ(s->acceleration, c.walk_a);
    EXPECT_EQ(s->max_speed, c.walk_m);
    s->RunAcceleration();
    EXPECT_EQ(s->acceleration, c.run_a);
    EXPECT_EQ(s->max_speed, c.run_m);
    s->AvoidAcceleration();
    EXPECT_EQ(s->acceleration, c.avoid_a);
    EXPECT_EQ(s->max_speed, c.avoid_m);
    random.Queue({123});
    s->WalkDelay();
    EXPECT_EQ(random.Calls(), c.walk_delay);
    EXPECT_EQ(s->timer, c.walk_delay.empty() ? 5.0f : 123.0f);
    EXPECT_EQ(s->ConvertAnimation(107), c.converted_107);

    random.ClearCalls();
    s->timer = 0;
    s->Update(0);  // nothing near: straight to the roll (answered 1, standing)
    ASSERT_FALSE(random.Calls().empty());
    EXPECT_EQ(random.Calls()[0], c.idle_roll);
    CharacterList->Clear();
  }
}

// Stop brakes by 0.5 per tick and keeps the cap: from 3.0 it stands after 6 ticks.
TEST_F(SheepTest, StopBrakesToAStandstillKeepingTheCap) {
  auto s = Sheep(400, 400);
  s->SetAcceleration(0.2f, 3.0f, 0);
  s->speed = 3.0f;
  s->Stop();
  for (int i = 0; i < 5; ++i) s->Character::Update(1.0f);
  EXPECT_EQ(s->speed, 0.5f);
  s->Character::Update(1.0f);
  EXPECT_EQ(s->speed, 0.0f);
  EXPECT_EQ(s->max_speed, 3.0f);
}

// The push-away moves a point inside the ring out to about the ring, along whole degrees; a point
// on the centre or on or beyond the ring stays.
TEST_F(SheepTest, PushAwayOnlyInsideTheRing) {
  auto s = SheepCharacter::New();
  struct Case {
    const char* what;
    float vx, vy;
    int range;
    float want_x, want_y;
  };
  const Case cases[] = {
      {"on the centre", 100, 200, 64, 100, 200},
      {"exactly on the ring", 164, 200, 64, 164, 200},
      {"beyond it", 100, 300, 64, 100, 300},
      {"inside, to the right", 110, 200, 64, 164, 200},
      {"inside, above", 100, 190, 32, 100, 168},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    float vx = c.vx, vy = c.vy;
    s->UpdateLoop(100, 200, vx, vy, c.range);
    EXPECT_NEAR(vx, c.want_x, 1e-4);
    EXPECT_NEAR(vy, c.want_y, 1e-4);
  }
}

// Steering looks 32 px ahead along the heading and pushes that point around obstacles (64 px)
// and free sheep (32 px) in list order; nothing else bends the path, and a standing sheep keeps
// its angle.
TEST_F(SheepTest, SteeringRingsInListOrder) {
  auto steer = [&](std::vector<std::pair<int, std::pair<float, float>>> others) {
    CharacterList->Clear();
    auto s = Sheep(400, 400);
    for (const auto& [kind, pos] : others) Other(kind, pos.first, pos.second);
    s->heading = 0;
    s->angle = 99;
    s->speed = 1.0f;
    s->UpdateAngle(1.0f);
    return s->angle;
  };
  // Look-ahead (432, 400): the ring below pushes it up to 376, the one above back down to 404.
  EXPECT_EQ(steer({{kinds::kObstacle, {432, 440}}, {kinds::kObstacle, {432, 340}}}), 7);
  // The other order: down to 404 first, then up to 376.
  EXPECT_EQ(steer({{kinds::kObstacle, {432, 340}}, {kinds::kObstacle, {432, 440}}}), 324);
  EXPECT_EQ(steer({{kinds::kSheep, {432, 410}}}), 326) << "a sheep's ring is 32 px";
  for (int kind : {kinds::kDog, kinds::kWolf, kinds::kBandit, kinds::kNone, kinds::kCarried}) {
    EXPECT_EQ(steer({{kind, {432, 410}}}), 0) << kind;
  }

  CharacterList->Clear();
  auto s = Sheep(400, 400);
  Obstacle(432, 440);
  s->heading = 0;
  s->angle = 99;
  s->speed = 0;
  s->UpdateAngle(1.0f);
  EXPECT_EQ(s->angle, 99) << "standing still it does not steer";
}

// The roll when a state's timer runs out, and the end of a turn, with their draws in order.
TEST_F(SheepTest, RollAndTurnTransitions) {
  struct Case {
    const char* what;
    int breed, state, angle;
    std::initializer_list<double> answers;
    int want_state, want_animation;
    float want_timer;
    Draws want_draws;
  };
  const Case cases[] = {
      {"r 0: idle 104", 100, 0, 0, {0}, 2, 104, 50, {"Rand(0,10)"}},
      {"r 1: stand", 100, 0, 0, {1, 99}, 0, 100, 99, {"Rand(0,10)", "Rand(70,130)"}},
      {"r 2: idle 105", 500, 0, 0, {2}, 1, 505, 60, {"Rand(0,12)"}},
      {"r 3: idle 106", 800, 0, 0, {3}, 3, 806, 70, {"Rand(0,9)"}},
      {"walk on the same side", 100, 0, 10, {4, 80, 200}, 8, 101, 200,
       {"Rand(0,10)", "Rand(0,359)", "Rand(150,300)"}},
      {"turn, variant 102", 100, 0, 10, {9, 180, 31}, 9, 102, 40,
       {"Rand(0,10)", "Rand(0,359)", "Rand(0,100)"}},
      {"turn, variant 103", 100, 0, 10, {9, 180, 30}, 9, 103, 30,
       {"Rand(0,10)", "Rand(0,359)", "Rand(0,100)"}},
      {"angle 90 faces right: 91 is a turn", 100, 0, 90, {9, 91, 50}, 9, 102, 40,
       {"Rand(0,10)", "Rand(0,359)", "Rand(0,100)"}},
      {"angle 270 faces right: 300 is a walk", 100, 0, 270, {9, 300, 150}, 8, 101, 150,
       {"Rand(0,10)", "Rand(0,359)", "Rand(150,300)"}},
      {"a turn ends in a walk", 500, 9, 180, {111}, 8, 501, 111, {"Rand(100,180)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeRandom random;
    random.Queue(c.answers);
    CharacterList->Clear();
    auto s = Sheep(400, 400, c.breed);
    s->state = c.state;
    s->angle = c.angle;
    s->speed = 2.0f;
    s->max_speed = 4.0f;
    s->timer = 0.5f;  // runs out in this update
    s->Update(1.0f);
    EXPECT_EQ(random.Calls(), c.want_draws);
    EXPECT_EQ(s->state, c.want_state);
    EXPECT_EQ(AnimationId(*s), c.want_animation);
    EXPECT_EQ(s->timer, c.want_timer);
    if (c.want_state == 8) {
      const float walk_max = c.breed == 500 ? 5.0f : 3.0f;
      EXPECT_EQ(s->max_speed, walk_max);
      EXPECT_GT(s->acceleration, 0.0f);
    } else {
      EXPECT_EQ(s->acceleration, -0.5f) << "stopped";
      EXPECT_EQ(s->max_speed, 4.0f);
    }
    if (c.state != 9 && c.want_state >= 8) {
      EXPECT_EQ(s->heading, static_cast<int>(*(c.answers.begin() + 1)));
      EXPECT_EQ(s->angle, s->heading);
    }
  }
}

// A timer that has not run out keeps the state and draws nothing.
TEST_F(SheepTest, StateHoldsWhileItsTimerRuns) {
  FakeRandom random;
  auto s = Sheep(400, 400);
  s->state = 2;
  s->timer = 3.0f;
  s->Update(1.0f);
  EXPECT_EQ(s->state, 2);
  EXPECT_EQ(s->timer, 2.0f);
  EXPECT_TRUE(random.Calls().empty());
}

// A bark in range scatters the sheep for 10 points (500 with the bonus when the eagle had it);
// out of range nothing happens, and a barking dog is not avoided.
TEST_F(SheepTest, BarkScattersAndScores) {
  struct Case {
    const char* what;
    int state;
    float dog_x;
    int range;
    int want_state;
    Draws want_draws;
    int want_score;
    std::vector<std::string> want_texts;
  };
  const Case cases[] = {
      {"in range", 0, 350, 100, 19, {"Rand(-20,20)", "Rand(70,100)"}, 10, {"10"}},
      {"attacked by the eagle", 15, 350, 100, 19, {"Rand(-20,20)", "Rand(70,100)"}, 500,
       {"500", "Sheep save bonus!"}},
      {"out of range and close: not avoided", 2, 370, 20, 2, {}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeRandom random;
    random.Queue({-5, 85});
    CharacterList->Clear();
    ParticleList::Clear();
    Profile::current_score = 0;
    auto dog = Dog(c.dog_x, 400);
    dog->bark_timer = 5;
    dog->bark_range = c.range;
    auto s = Sheep(400, 400);
    s->state = c.state;
    s->timer = 30;
    s->speed = 0.5f;
    s->Update(1.0f);
    EXPECT_EQ(random.Calls(), c.want_draws);
    EXPECT_EQ(s->state, c.want_state);
    EXPECT_EQ(Profile::current_score, c.want_score);
    std::vector<std::string> texts;
    for (const ParticlePtr& p : ParticleList::mParticles) {
      auto* t = dynamic_cast<TextParticle*>(p.get());
      ASSERT_TRUE(t);
      EXPECT_EQ(t->forced, 1);
      texts.push_back(t->text);
    }
    EXPECT_EQ(texts, c.want_texts);
    if (c.want_state == 19) {
      EXPECT_EQ(s->angle, 355) << "away from the dog (0) with the spread -5";
      EXPECT_EQ(s->heading, 355);
      EXPECT_EQ(s->timer, 85.0f);
      EXPECT_EQ(s->speed, 1.0f) << "at least 1; the run acceleration applies from the next update";
      EXPECT_EQ(s->acceleration, 0.9f);
      EXPECT_EQ(s->max_speed, 15.0f);
      EXPECT_EQ(AnimationId(*s), 107);
      const auto& points = static_cast<TextParticle&>(*ParticleList::mParticles.First());
      EXPECT_EQ(points.y, 392.0f);
      EXPECT_EQ(points.font, AdventurePointsFont);
      EXPECT_EQ(points.lifetime, 150);
    } else {
      EXPECT_EQ(s->timer, 29.0f);
    }
  }
}

// The dog close by and quiet, wolves and bandits within 48 px make it sidestep: one spread per
// threat found; every wolf and bandit is tried; the update then ends on the 20-tick timer.
TEST_F(SheepTest, AvoidsThreatsWithinReach) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, float>> threats;  // kind and x, all at y 400
    Draws want_draws;
    int want_heading;
  };
  const Case cases[] = {
      {"a quiet dog", {{kinds::kDog, 360}}, {"Rand(-20,20)"}, 3},
      {"dog then wolf: the wolf is not tried while avoiding", {{kinds::kDog, 360}, {kinds::kWolf, 440}},
       {"Rand(-20,20)"}, 3},
      {"a wolf and a bandit: both tried", {{kinds::kWolf, 360}, {kinds::kBandit, 440}},
       {"Rand(-20,20)", "Rand(-20,20)"}, 183},
      {"out of reach: the roll (3, idling)", {{kinds::kWolf, 448}}, {"Rand(0,10)"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeRandom random;
    random.Queue({3, 3});
    CharacterList->Clear();
    for (const auto& [kind, x] : c.threats) {
      if (kind == kinds::kDog) {
        Dog(x, 400);
      } else {
        Other(kind, x, 400);
      }
    }
    auto s = Sheep(400, 400);
    s->Update(1.0f);
    EXPECT_EQ(random.Calls(), c.want_draws);
    EXPECT_EQ(s->heading, c.want_heading);
    if (c.want_draws.front() == "Rand(-20,20)") {
      EXPECT_EQ(s->state, 10);
      EXPECT_EQ(s->timer, 19.0f) << "20, less this update's tick";
      EXPECT_EQ(s->max_speed, 9.0f);
      EXPECT_EQ(s->angle, c.want_heading);
    }
  }
}

// A bump stops the sheep and rolls at once, unless it is avoiding; at the field's edge it is
// pushed back in, walks, and ignores a bark in that update.
TEST_F(SheepTest, BumpsAndEdgePushBack) {
  {
    FakeRandom random;
    random.Queue({1, 77});
    auto s = Sheep(400, 400);
    s->state = 0;
    s->timer = 30;
    s->bumped = 1;
    s->Update(1.0f);
    EXPECT_EQ(s->bumped, 0);
    EXPECT_EQ(s->timer, 77.0f) << "rolled in the same update";
    EXPECT_EQ(random.Calls(), (Draws{"Rand(0,10)", "Rand(70,130)"}));
  }
  {
    CharacterList->Clear();
    FakeRandom random;
    auto s = Sheep(400, 400);
    s->state = 10;
    s->timer = 15;
    s->bumped = 1;
    s->Update(1.0f);
    EXPECT_EQ(s->bumped, 1) << "an avoiding sheep keeps pushing";
    EXPECT_EQ(s->timer, 14.0f);
  }
  {
    CharacterList->Clear();
    FakeRandom random;
    auto dog = Dog(100, 420);
    dog->bark_timer = 5;
    auto s = Sheep(50, 590);  // inside the left margin (60) and the bottom one (600 - 60)
    s->state = 2;
    s->heading = s->angle = 200;
    s->bumped = 1;
    s->Update(2.0f);
    EXPECT_EQ(s->x, 51.0f);
    EXPECT_EQ(s->y, 589.0f);
    EXPECT_EQ(s->angle, 0);
    EXPECT_EQ(s->heading, 0);
    EXPECT_EQ(s->state, 8);
    EXPECT_EQ(s->timer, 0.0f);
    EXPECT_EQ(AnimationId(*s), 101);
    EXPECT_EQ(s->bumped, 0);
    EXPECT_TRUE(random.Calls().empty()) << "the bark is ignored in this update";
  }
}

// Running and jumping only advance their own motion and end in standing with timer 40.
TEST_F(SheepTest, RunAndJumpRunTheirCourse) {
  FakeRandom random;
  auto dog = Dog(380, 400);
  dog->bark_timer = 5;  // ignored by a running or jumping sheep
  auto s = Sheep(400, 400);
  s->state = 19;
  s->timer = 1.5f;
  s->max_speed = 15;
  s->Update(1.0f);
  EXPECT_EQ(s->state, 19);
  s->Update(1.0f);
  EXPECT_EQ(s->state, 0);
  EXPECT_EQ(s->timer, 40.0f);
  EXPECT_EQ(s->acceleration, -1.0f);
  EXPECT_EQ(s->max_speed, 15.0f);
  EXPECT_EQ(AnimationId(*s), 100);

  s->state = 16;
  s->layer = 2;
  s->jump_length = 40;
  s->timer = 40;
  s->jump_base_y = 400;
  s->jump_speed = -1.5f;
  s->speed = s->acceleration = s->max_speed = 0;
  s->x = 400;
  s->Update(20.0f);  // the arc of timer 40: on the ground line
  EXPECT_EQ(s->x, 370.0f);
  EXPECT_NEAR(s->y, 400.0f, 1e-4);
  s->Update(10.0f);  // timer 20: the top of the arc
  EXPECT_EQ(s->y, 352.0f);
  EXPECT_EQ(s->state, 16);
  s->Update(10.0f);
  EXPECT_EQ(s->state, 0);
  EXPECT_EQ(s->layer, 0);
  EXPECT_EQ(s->timer, 40.0f);
  EXPECT_TRUE(random.Calls().empty());

  // A jump without length (its animation is missing) stays on the ground instead of turning
  // the position into NaN.
  s->state = 16;
  s->jump_length = 0;
  s->timer = 0;
  s->Update(1.0f);
  EXPECT_EQ(s->y, 400.0f);
  EXPECT_EQ(s->state, 0);

  // Carried and hidden sheep leave everything to their carrier.
  for (int state : {32, 33}) {
    s->state = state;
    s->timer = 0;
    s->Update(1.0f);
    EXPECT_EQ(s->state, state);
  }
  EXPECT_TRUE(random.Calls().empty());
}

// A sheep counted in a goal that holds no more than needed cannot walk out: the whole move is
// undone. With a surplus it is free.
TEST_F(SheepTest, GoalHoldsACountedSheep) {
  for (int surplus : {0, 1}) {
    SCOPED_TRACE(surplus);
    FakeRandom random;
    CharacterList->Clear();
    auto areas = std::make_shared<AreaList>();
    areas->Add(std::make_shared<Area>(Area{300, 300, 100, 100}));
    areas->Add(std::make_shared<Area>(Area{400, 300, 50, 10}));
    auto s = Sheep(399, 350);
    s->in_goal = 1;
    s->surplus = surplus;
    s->goal_areas = areas;
    s->state = 19;
    s->timer = 50;
    s->heading = 0;
    s->SetAngle(10, 30);  // ends at x 402: in neither area (the second ends at y 310)
    s->Update(1.0f);
    if (surplus == 0) {
      EXPECT_EQ(s->x, 399.0f);
      EXPECT_EQ(s->y, 350.0f);
    } else {
      EXPECT_GT(s->x, 401.0f);
    }
  }
}

// Drawing by state: walking faces its heading, carried and jumping sheep mirror from 90 to 270
// inclusive, the hidden one is not drawn, and a jump's shadow lies on its ground line.
TEST_F(SheepTest, DrawByState) {
  for (int id : {100, 101, 109, 110}) RegisterImage(id, 20, 10);
  auto s = SheepCharacter::New();
  s->x = 200.5f;
  s->y = 300.0f;

  auto draw = [&](int state, int anim, int angle, int heading) {
    s->state = state;
    s->SetAnimation(anim);
    s->angle = angle;
    s->heading = heading;
    Video().ClearCalls();
    s->Draw();
    EXPECT_EQ(s->angle, angle) << "the angle is restored";
    return Video().Calls();
  };
  auto walking = draw(8, 101, 0, 180);
  ASSERT_EQ(walking.size(), 2u);
  EXPECT_EQ(walking[1].state.scale_x, -1.0f) << "faces where it wants to go";
  auto standing = draw(0, 100, 180, 0);
  ASSERT_EQ(standing.size(), 2u);
  EXPECT_EQ(standing[1].state.scale_x, -1.0f);

  for (int angle : {90, 270}) {
    auto carried = draw(32, 109, angle, 0);
    ASSERT_EQ(carried.size(), 1u) << "no shadow";
    EXPECT_EQ(carried[0].state.scale_x, -1.0f) << angle;
    EXPECT_EQ(carried[0].x, 200.0f);
  }
  EXPECT_TRUE(draw(33, 109, 0, 0).empty());

  s->jump_base_y = 320;
  auto jumping = draw(16, 110, 0, 0);
  ASSERT_EQ(jumping.size(), 2u);
  EXPECT_EQ(jumping[0].x, 200.5f);
  EXPECT_FLOAT_EQ(jumping[0].y, 323.8f);
  EXPECT_EQ(jumping[0].state.scale_y, 0.3f);
  EXPECT_EQ(jumping[0].state.alpha, 0.7f);
  EXPECT_EQ(jumping[1].y, 300.0f);
  EXPECT_EQ(jumping[1].state.scale_x, 1.0f);
}

}  // namespace
