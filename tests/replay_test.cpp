#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/animationlist.h"
#include "game/animations.h"
#include "include/degrees.h"
#include "profile/profile.h"
#include "tests/replay_driver.h"
#include "tests/replay_trace.h"
#include "tests/world_scene.h"

namespace {

// A goal rule's marks as the level's area rules set them before the updates: every sheep of
// `type` whose centre lies in the area is counted; more than `number` in it free them all.
void MarkGoal(const AreaListPtr& areas, int type, int number) {
  int inside = 0;
  std::vector<CharacterPtr> counted;
  for (const CharacterPtr& c : *CharacterList) {
    c->in_goal = c->surplus = 0;
    if (c->type_id != type) continue;
    for (const std::shared_ptr<Area>& a : *areas) {
      if (a->x <= c->x && c->x < a->x + a->width && a->y <= c->y && c->y < a->y + a->height) {
        counted.push_back(c);
        ++inside;
        break;
      }
    }
  }
  for (const CharacterPtr& c : counted) {
    c->in_goal = 1;
    c->goal_areas = areas;
    if (inside > number) c->surplus = 1;
  }
}

// The small herd: the three breeds, two trees and a fence, a goal holding one sheep of breed
// 500, and the dog under the player's keys.
class Herd {
 public:
  explicit Herd(replay::Driver& driver) {
    Profile::NewProfile("Herd");  // the traced score, upgrade levels and collected prizes
    AnimationList::mAnimations.Clear();
    InitAnimations();
    scene::Tree(150, 300);
    scene::Tree(600, 470);
    scene::Fence(420, 280);
    scene::Sheep(300, 380, 100);
    scene::Sheep(340, 440, 100);
    scene::Sheep(260, 460, 500);
    scene::Sheep(680, 300, 500);  // in the goal
    scene::Sheep(470, 505, 800);
    scene::Sheep(540, 330, 800);
    herder_ = std::make_unique<scene::Herder>(scene::Dog(365, 425));
    goal_ = std::make_shared<AreaList>();
    goal_->Add(std::make_shared<Area>(Area{620, 240, 160, 120}));
    driver.play_input = [this](int frame, Input& in) { herder_->Hands(frame, in); };
    driver.before_updates = [this](int, float) { MarkGoal(goal_, 500, 1); };
  }
  ~Herd() { AnimationList::mAnimations.Clear(); }

  // Frame times: mostly one tick, with slower frames mixed in.
  static float Dt(int frame) {
    if (frame % 50 == 0) return 3.0f;
    if (frame % 7 == 0) return 1.5f;
    return 1.0f;
  }

 private:
  std::unique_ptr<scene::Herder> herder_;
  AreaListPtr goal_;
};

std::string RunHerd(replay::Driver& driver, int frames) {
  driver.Start();
  for (int i = 1; i <= frames; ++i) driver.Frame(Herd::Dt(i));
  return driver.TraceText();
}

// Full fields, frame by frame, of a short scene: a change names its frame, member and field.
TEST(Replay, ShortHerdMatchesItsKeptTrace) {
  replay::Driver driver;
  Herd herd(driver);
  driver.SetTrace(replay::Driver::Trace::kFull);
  const std::string fresh = RunHerd(driver, 160);
  EXPECT_TRUE(driver.Problems().empty()) << driver.Problems().front();
  if (replay::MaybeWriteTrace("herd_short.trace", fresh)) GTEST_SKIP() << "trace written";
  const std::string kept = replay::ReadTrace("herd_short.trace");
  ASSERT_FALSE(kept.empty()) << "no kept trace; FLEECEWOLD_WRITE_TRACES=1 writes it";
  EXPECT_EQ(replay::FirstDifference(kept, fresh), "");
}

// A digest per frame of a long run: the first frame that differs is named with its fields.
TEST(Replay, LongHerdMatchesItsKeptDigests) {
  replay::Driver driver;
  Herd herd(driver);
  driver.SetTrace(replay::Driver::Trace::kDigest);
  const std::string kept = replay::ReadTrace("herd_long.digest");
  driver.ExpectDigests(replay::Lines(kept));
  const std::string fresh = RunHerd(driver, 2000);
  EXPECT_TRUE(driver.Problems().empty()) << driver.Problems().front();
  if (replay::MaybeWriteTrace("herd_long.digest", fresh)) GTEST_SKIP() << "trace written";
  ASSERT_FALSE(kept.empty()) << "no kept digests; FLEECEWOLD_WRITE_TRACES=1 writes them";
  EXPECT_EQ(driver.Mismatch(), "");
  EXPECT_EQ(kept, fresh);
}

// The harness itself: a changed field is named, and so is a digest that differs.
TEST(Replay, DifferencesAreNamed) {
  const std::string kept = "frame 0 rnd 5\n0 #0 sheep x=1 y=2\nframe 1 rnd 6\n0 #0 sheep x=1.5\n"
                           "1 #1 dog x=3 y=4\n";
  std::string fresh = kept;
  fresh.replace(fresh.rfind("y=4"), 3, "y=4.5");
  EXPECT_EQ(replay::FirstDifference(kept, fresh),
            "frame 1, member 1 #1 (dog), field y: kept 4, now 4.5");
  fresh = kept;
  fresh.replace(fresh.find("x=1.5"), 5, "x=1.5 y=3");
  EXPECT_EQ(replay::FirstDifference(kept, fresh),
            "frame 1, member 0 #0 (sheep), field y: kept (unchanged), now 3");
  EXPECT_EQ(replay::FirstDifference(kept, kept + "2 #2 sheep x=0 y=0\n"),
            "after frame 1, line 6: kept \"(end)\", now \"2 #2 sheep x=0 y=0\"");

  replay::Driver driver;
  Herd herd(driver);
  driver.SetTrace(replay::Driver::Trace::kDigest);
  driver.ExpectDigests({"0 x", "1 x"});
  RunHerd(driver, 2);
  EXPECT_EQ(driver.Mismatch().rfind("frame 0 differs: kept \"0 x\"", 0), 0u) << driver.Mismatch();
  EXPECT_NE(driver.Mismatch().find("sheep x=300 y=380"), std::string::npos) << driver.Mismatch();
}

// The checks catch a sheep that vanishes without a carrier, a sheep that appears during the
// updates, a negative speed and a field that is not a number.
TEST(Replay, ChecksCatchBrokenFrames) {
  class Rogue : public Character {
   public:
    std::function<void()> act;
    void Update(float dt) override {
      Character::Update(dt);
      if (act) act();
    }
  };
  struct Case {
    const char* what;
    std::function<void(Rogue&, SheepCharacter&)> act;
    const char* problem;
  };
  const Case cases[] = {
      {"removes a free sheep", [](Rogue&, SheepCharacter& s) { CharacterList->Remove(&s); },
       "frame 1: a sheep vanished without a carrier"},
      {"adds a sheep", [](Rogue&, SheepCharacter&) { scene::Sheep(500, 500, 100); },
       "frame 1: a sheep appeared during the updates"},
      {"negative speed", [](Rogue& r, SheepCharacter&) { r.speed = -1; },
       "frame 1: character has a negative speed"},
      {"NaN", [](Rogue& r, SheepCharacter&) { r.x = std::nanf(""); },
       "frame 1: character x is not finite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    replay::Driver driver;
    auto sheep = scene::Sheep(300, 300, 100);
    sheep->state = 2;
    sheep->timer = 1000;
    auto rogue = std::make_shared<Rogue>();
    rogue->x = 100;
    rogue->y = 300;
    CharacterList->Add(rogue);
    driver.Start();
    rogue->act = [&] { c.act(*rogue, *sheep); };
    driver.Frame(1.0f);
    ASSERT_FALSE(driver.Problems().empty());
    EXPECT_EQ(driver.Problems().front(), c.problem);
  }
  // A carried sheep may leave.
  replay::Driver driver;
  auto sheep = scene::Sheep(300, 300, 100);
  sheep->state = SheepCharacter::kCarried;
  driver.Start();
  CharacterList->Remove(sheep.get());
  driver.Frame(1.0f);
  EXPECT_TRUE(driver.Problems().empty());
}

// The update pass follows the list's walk rules while members remove and append others.
TEST(Replay, UpdatePassWalkRules) {
  class Actor : public Character {
   public:
    int name = 0;
    std::vector<int>* log = nullptr;
    std::function<void()> act;
    void Update(float dt) override {
      Character::Update(dt);
      log->push_back(name);
      if (act) std::exchange(act, nullptr)();
    }
  };
  struct Case {
    const char* what;
    int actor;  // who acts, in its first update of frame 1
    std::function<void(std::vector<std::shared_ptr<Actor>>&)> act;
    std::vector<int> first, second;  // update order in frames 1 and 2
  };
  auto append = [](std::vector<std::shared_ptr<Actor>>& a) {
    auto n = std::make_shared<Actor>();
    n->name = 9;
    n->y = 100;
    n->log = a[0]->log;
    CharacterList->Add(n);
  };
  const Case cases[] = {
      {"removes itself", 1, [](auto& a) { CharacterList->Remove(a[1].get()); }, {0, 1, 2, 3},
       {0, 2, 3}},
      {"removes one ahead", 0, [](auto& a) { CharacterList->Remove(a[2].get()); }, {0, 1, 3},
       {0, 1, 3}},
      {"removes its prefetched successor", 1, [](auto& a) { CharacterList->Remove(a[2].get()); },
       {0, 1, 3}, {0, 1, 3}},
      {"removes one already passed", 2, [](auto& a) { CharacterList->Remove(a[0].get()); },
       {0, 1, 2, 3}, {1, 2, 3}},
      {"appends mid-walk", 1, append, {0, 1, 2, 3, 9}, {0, 1, 2, 3, 9}},
      {"appends at the last", 3, append, {0, 1, 2, 3}, {0, 1, 2, 3, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    replay::Driver driver;
    std::vector<int> log;
    std::vector<std::shared_ptr<Actor>> actors;
    for (int i = 0; i < 4; ++i) {
      auto a = std::make_shared<Actor>();
      a->name = i;
      a->y = 100;  // equal y: the sort keeps the list order
      a->log = &log;
      actors.push_back(a);
      CharacterList->Add(a);
    }
    driver.Start();
    log.clear();
    actors[c.actor]->act = [&] { c.act(actors); };
    driver.Frame(1.0f);
    EXPECT_EQ(log, c.first);
    log.clear();
    driver.Frame(1.0f);
    EXPECT_EQ(log, c.second);
    EXPECT_TRUE(driver.Problems().empty());
  }
}

// Members appended during play are numbered in the order they were created, although the depth
// sort puts the later one first.
TEST(Replay, AppendedMembersAreNumberedInCreationOrder) {
  class Spawner : public Character {
   public:
    int left = 1;
    void Update(float dt) override {
      Character::Update(dt);
      for (; left > 0; --left) {
        for (float y : {500.0f, 200.0f}) {
          auto c = Character::New();
          c->x = 100;
          c->y = y;
          CharacterList->Add(c);
        }
      }
    }
  };
  replay::Driver driver;
  driver.SetTrace(replay::Driver::Trace::kFull);
  auto spawner = std::make_shared<Spawner>();
  spawner->y = 300;
  CharacterList->Add(spawner);
  spawner->left = 0;
  driver.Start();
  spawner->left = 1;
  driver.Frame(1.0f);
  const std::vector<std::string> lines = replay::Lines(driver.TraceText());
  std::vector<std::string> frame1;
  bool in_frame1 = false;
  for (const std::string& l : lines) {
    if (l.rfind("frame ", 0) == 0) in_frame1 = l.rfind("frame 1 ", 0) == 0;
    if (in_frame1 && l.find(" y=") != std::string::npos) frame1.push_back(l.substr(0, l.find(" x=")));
  }
  EXPECT_EQ(frame1, (std::vector<std::string>{"0 #2 character", "2 #1 character"}));
}

}  // namespace
