// Win and lose rules: the area rule's count, marks and sparkles, the head-count and time rules,
// their progress (a rule that asks for nothing is wholly fulfilled), and how the map asks them
// and turns their progress into the clear percentage.
#include <gtest/gtest.h>

#include "tests/level_fixture.h"

namespace {

using level_test::LevelTest;
using level_test::QueuedRandom;

CharacterPtr Put(int type_id, float x, float y) {
  CharacterPtr c = Character::New();
  c->type_id = type_id;
  c->x = x;
  c->y = y;
  CharacterList->Add(c);
  return c;
}

std::shared_ptr<AreaCondition> Goal(int type, int number, std::vector<Area> areas) {
  auto rule = std::make_shared<AreaCondition>();
  rule->type = type;
  rule->number = number;
  for (const Area& a : areas) rule->areas->Add(std::make_shared<Area>(a));
  return rule;
}

class ConditionTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    CharacterList = std::make_shared<CharacterListType>();
  }
};

TEST_F(ConditionTest, AnAreaCountsCentresOnItsLeftAndTopEdgesButNotOnItsRightAndBottom) {
  auto rule = Goal(100, 1, {{100, 200, 50, 40}});
  const struct {
    float x, y;
    bool inside;
  } cases[] = {
      {100.0f, 200.0f, true},  {149.9f, 239.9f, true}, {150.0f, 220.0f, false},
      {120.0f, 240.0f, false}, {99.9f, 220.0f, false}, {120.0f, 199.9f, false},
  };
  for (const auto& c : cases) {
    CharacterList = std::make_shared<CharacterListType>();
    const CharacterPtr sheep = Put(100, c.x, c.y);
    float progress = -1.0f;
    EXPECT_EQ(rule->Fulfilled(progress), c.inside ? 1 : 0) << c.x << "," << c.y;
    EXPECT_EQ(sheep->in_goal, c.inside ? 1 : 0) << c.x << "," << c.y;
    EXPECT_EQ(sheep->goal_areas, c.inside ? rule->areas : nullptr);
  }
}

TEST_F(ConditionTest, AnAreaMarksWhatItCountsAndAllOfThemSurplusWhenThereAreMore) {
  auto rule = Goal(100, 3, {{0, 200, 100, 100}, {300, 200, 100, 100}});
  std::vector<CharacterPtr> in;
  in.push_back(Put(100, 50, 250));
  in.push_back(Put(100, 350, 250));
  const CharacterPtr other_type = Put(500, 60, 250);
  const CharacterPtr outside = Put(100, 200, 250);
  float progress = 0.0f;
  EXPECT_EQ(rule->Fulfilled(progress), 0);
  EXPECT_FLOAT_EQ(progress, 2.0f / 3.0f);
  EXPECT_EQ(other_type->in_goal + outside->in_goal, 0);

  in.push_back(Put(100, 360, 260));
  EXPECT_EQ(rule->Fulfilled(progress), 1);
  EXPECT_EQ(progress, 1.0f);
  for (const auto& c : in) EXPECT_EQ(c->surplus, 0);

  in.push_back(Put(100, 10, 210));
  EXPECT_EQ(rule->Fulfilled(progress), 1);
  EXPECT_EQ(progress, 1.0f);
  for (const auto& c : in) {
    EXPECT_EQ(c->in_goal, 1);
    EXPECT_EQ(c->surplus, 1);
  }
  EXPECT_EQ(outside->surplus, 0);

  // Two rules over one sheep: it keeps the areas of the one asked last.
  auto second = Goal(100, 1, {{0, 200, 100, 100}});
  second->Fulfilled(progress);
  EXPECT_EQ(in[0]->goal_areas, second->areas);
  EXPECT_EQ(in[1]->goal_areas, rule->areas);
}

TEST_F(ConditionTest, RulesReportTheirProgressAndAskingForNothingIsWhollyDone) {
  float progress = -1.0f;
  // No areas: nobody counts.
  auto nowhere = Goal(100, 1, {});
  Put(100, 50, 250);
  EXPECT_EQ(nowhere->Fulfilled(progress), 0);
  EXPECT_EQ(progress, 0.0f);
  // Asking for none: it holds, and its progress is whole rather than 0 / 0.
  auto none = Goal(100, 0, {{0, 200, 100, 100}});
  EXPECT_EQ(none->Fulfilled(progress), 1);
  EXPECT_EQ(progress, 1.0f);

  NumberConstraintCondition heads;
  heads.type = 100;
  heads.number = 5;
  for (int i = 1; i < 5; ++i) Put(100, 10.0f * i, 300);
  Put(200, 10, 300);
  EXPECT_EQ(heads.Fulfilled(progress), 0);  // five left
  EXPECT_EQ(progress, 1.0f);
  CharacterList->Remove(CharacterList->First());
  EXPECT_EQ(heads.Fulfilled(progress), 1);  // four left
  EXPECT_FLOAT_EQ(progress, 0.8f);
  heads.number = 0;
  EXPECT_EQ(heads.Fulfilled(progress), 0);
  EXPECT_EQ(progress, 1.0f);

  TimeCondition time;
  time.limit = 6000.0f;
  time.Update(3000.0f);
  EXPECT_EQ(time.Fulfilled(progress), 0);
  EXPECT_EQ(progress, 0.5f);
  time.Update(2999.5f);
  EXPECT_EQ(time.Fulfilled(progress), 0);
  time.Update(0.5f);
  EXPECT_EQ(time.Fulfilled(progress), 1);
  EXPECT_EQ(progress, 1.0f);
  time.Update(100.0f);
  EXPECT_EQ(time.Fulfilled(progress), 1);
  EXPECT_EQ(progress, 1.0f);
  TimeCondition at_once;
  EXPECT_EQ(at_once.Fulfilled(progress), 1);
  EXPECT_EQ(progress, 1.0f);
}

TEST_F(ConditionTest, AVisibleGoalSparklesEveryTwoAndAHalfTicksDrawingAreaXYAndSize) {
  QueuedRandom random;
  world::SetRandomSource(&random);
  auto rule = Goal(100, 1, {{0, 200, 100, 50}, {300, 400, 20, 10}});
  rule->Update(2.5f);
  EXPECT_TRUE(ParticleList::mParticles.Empty());
  EXPECT_EQ(rule->spark_timer, 2.5f);

  // Area 1 at (305, 404) with size 90: large; then area 0 at (7, 201) with size 91: small.
  random.queue = {1, 305, 404, 90, 0, 7, 201, 91};
  rule->Update(5.0f);  // 7.5: two sparkles, 2.5 kept
  EXPECT_EQ(rule->spark_timer, 2.5f);
  EXPECT_EQ(random.calls, (std::vector<std::string>{"Rand(0,1)", "Rand(300,319)", "Rand(400,409)",
                                                    "Rand(1,100)", "Rand(0,1)", "Rand(0,99)",
                                                    "Rand(200,249)", "Rand(1,100)"}));
  ASSERT_EQ(ParticleList::mParticles.Count(), 2u);
  const ParticlePtr large = ParticleList::mParticles.First(), small = ParticleList::mParticles.Last();
  EXPECT_EQ(large->x, 305.0f);
  EXPECT_EQ(large->y, 404.0f);
  EXPECT_EQ(large->image, 1002);
  EXPECT_EQ(large->alpha_peak, 0.5f);
  EXPECT_EQ(large->scale_base, 0.2f);
  EXPECT_EQ(large->scale_peak, 1.0f);
  EXPECT_EQ(large->speed, 1.5f);
  EXPECT_EQ(small->x, 7.0f);
  EXPECT_EQ(small->image, 1000);
  EXPECT_EQ(small->alpha_peak, 0.2f);
  EXPECT_EQ(small->scale_base, 0.1f);
  EXPECT_EQ(small->scale_peak, 0.5f);
  EXPECT_EQ(small->speed, 1.4f);
  for (const ParticlePtr& p : ParticleList::mParticles) {
    EXPECT_EQ(p->alpha_mode, 1);
    EXPECT_EQ(p->alpha_base, 0.0f);
    EXPECT_EQ(p->scale_mode, 1);
    EXPECT_EQ(p->lifetime, 150);
    EXPECT_EQ(p->delay, 0);
    EXPECT_EQ(p->angle, 270.0f);
    EXPECT_EQ(p->acceleration, -0.01f);
    EXPECT_EQ(p->max_speed, 0.0f);
    EXPECT_EQ(p->forced, 0);
  }

  ParticleList::Clear();
  rule->spark_timer = 0.0f;
  rule->Update(10.0f);  // three sparkles, 2.5 kept
  EXPECT_EQ(ParticleList::mParticles.Count(), 3u);
  EXPECT_EQ(rule->spark_timer, 2.5f);

  // An area reaching past the largest Int keeps its far edge at the largest Int.
  random.calls.clear();
  auto far = Goal(100, 1, {{2147483600, 2147483000, 1000, 10}});
  far->Update(3.0f);
  EXPECT_EQ(random.calls, (std::vector<std::string>{"Rand(0,0)", "Rand(2147483600,2147483647)",
                                                    "Rand(2147483000,2147483009)", "Rand(1,100)"}));

  // A hidden goal and a goal without areas neither sparkle nor run their timer; the hidden one
  // still counts and marks.
  rule->visible = 0;
  random.calls.clear();
  rule->Update(10.0f);
  auto nowhere = Goal(100, 1, {});
  nowhere->Update(10.0f);
  EXPECT_EQ(rule->spark_timer, 2.5f);
  EXPECT_EQ(nowhere->spark_timer, 0.0f);
  EXPECT_TRUE(random.calls.empty());
  const CharacterPtr sheep = Put(100, 10, 210);
  float progress;
  EXPECT_EQ(rule->Fulfilled(progress), 1);
  EXPECT_EQ(sheep->in_goal, 1);
}

TEST_F(ConditionTest, TheMapClearsTheMarksAsksTheLoseRulesUntilOneHoldsAndAveragesTheWinRules) {
  Map map;
  map.win_conditions = std::make_shared<List<Condition>>();
  map.lose_conditions = std::make_shared<List<Condition>>();
  const CharacterPtr a = Put(100, 50, 250), b = Put(100, 150, 250);

  // No rules at all: won, never lost, and wholly cleared.
  EXPECT_EQ(map.LoseCondition(), 0);
  EXPECT_EQ(map.WinCondition(), 1);
  for (int i = 0; i < 40; ++i) map.clear_percent->Update(1.0f);
  EXPECT_EQ(Int(map.clear_percent->Get()), 100);

  // Half of one goal and the whole of another: not won, 75 % once settled.
  map.clear_percent = Interpolation::Create(0.0f);
  auto half = Goal(100, 2, {{0, 200, 100, 100}});
  auto whole = Goal(100, 1, {{100, 200, 100, 100}});
  map.win_conditions->Add(half);
  map.win_conditions->Add(whole);
  EXPECT_EQ(map.WinCondition(), 0);
  EXPECT_EQ(map.clear_percent->target, 75.5f);
  EXPECT_EQ(a->in_goal + b->in_goal, 2);  // every rule is asked, also after one failed
  map.clear_percent->Update(1.0f);
  EXPECT_FLOAT_EQ(map.clear_percent->Get(), 75.5f / 20.0f);
  for (int i = 0; i < 19; ++i) map.clear_percent->Update(1.0f);
  EXPECT_EQ(Int(map.clear_percent->Get()), 75);

  // The frame's rule update clears the marks until a rule is asked again.
  map.UpdateConditions(1.0f);
  EXPECT_EQ(a->in_goal + a->surplus + b->in_goal, 0);

  // The first lose rule that holds ends the asking: the goal after it marks nobody.
  auto none_left = std::make_shared<NumberConstraintCondition>();
  none_left->type = 800;
  none_left->number = 1;
  map.lose_conditions->Add(none_left);
  auto later = Goal(100, 1, {{0, 200, 100, 100}});
  map.lose_conditions->Add(later);
  EXPECT_EQ(map.LoseCondition(), 1);
  EXPECT_EQ(a->in_goal, 0);
  none_left->type = 100;  // two left: holds no more, so the goal is asked
  EXPECT_EQ(map.LoseCondition(), 1);
  EXPECT_EQ(a->in_goal, 1);

  // The rules' clocks run in UpdateConditions, win rules first.
  auto clock = std::make_shared<TimeCondition>();
  clock->limit = 10.0f;
  map.lose_conditions->Add(clock);
  map.UpdateConditions(4.0f);
  map.UpdateConditions(6.0f);
  EXPECT_EQ(clock->elapsed, 10.0f);
}

}  // namespace
