// The shipped levels with predators and obstacles, each played from its file to a win by a
// scripted player at the mouse, within the level's own time allowance. The player is plain: it
// barks at any wolf until it leaves and at a thief that carries a sheep, and otherwise drives the
// sheep one by one from behind toward their pen, in through its gate (and out by it again when it
// followed them in), or through the nearest hurdle when a fence lies between. A level that such a
// player cannot win in its time is not a fair level.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "game/bandit.h"
#include "game/dog.h"
#include "game/sheep.h"
#include "tests/first_member.h"
#include "game/wolf.h"
#include "include/kinds.h"
#include "tests/level_run.h"
#include "tests/pen_gate.h"
#include "tests/world_scene.h"

namespace {

constexpr float kTicksPerFrame = 2.0f;  // a 50 Hz display

// The player at the mouse.
class Keeper {
 public:
  Keeper(const DogCharacterPtr& dog, Map& map) : dog_(dog), route_(map) {
    for (const ConditionPtr& rule : *map.win_conditions)
      if (auto goal = std::dynamic_pointer_cast<AreaCondition>(rule)) goals_.push_back(goal);
    // Hurdles: their centres, the ways across a fence.
    for (const CharacterPtr& c : *CharacterList)
      if (c->type_id == type_ids::kBar) hurdles_.push_back(c);
  }

  void Hands(int frame, Input& in) {
    if (frame % 5 == 0 || frame == 1) Aim();
    const float dx = px_ - dog_->x, dy = py_ - dog_->y;
    bool near = dx * dx + dy * dy <= reach_ * reach_;
    if (sheep_) {
      // Short of the point (a fence in the way), but behind the sheep and close enough.
      const float sheep_to_pen = std::hypot(sheep_->x - pen_x_, sheep_->y - pen_y_);
      const float dog_to_pen = std::hypot(dog_->x - pen_x_, dog_->y - pen_y_);
      near = near || (std::hypot(sheep_->x - dog_->x, sheep_->y - dog_->y) < 60.0f &&
                      dog_to_pen > sheep_to_pen);
    }
    // From inside a pen, out by its gate first.
    float px = px_, py = py_;
    const bool round = route_.DogNext(dog_->x, dog_->y, px, py);
    const bool bark = !round && near && bark_ && frame - last_bark_ >= 25;
    if (bark) last_bark_ = frame;
    player_.Play(in, *dog_, px, py, bark_ && !round ? 0.0f : 30.0f, bark);
  }
 private:
  // This moment's point and whether a bark there is wanted.
  void Aim() {
    sheep_.reset();
    // A thief with a sheep first, then any wolf still on the field.
    if (auto b = scene::FirstMember<BanditCharacter>([](const BanditCharacter& b) { return b.carried_sheep != nullptr; }))
      return Chase(*b);
    if (auto w = scene::FirstMember<WolfCharacter>(
            [](const WolfCharacter& w) { return w.state != WolfCharacter::kLeaving && OnField(w); }))
      return Chase(*w);
    Herd();
  }

  static bool OnField(const Character& c) {
    return c.x > 0 && c.x < 800 && c.y > 188 && c.y < 600;
  }

  // Runs at it and barks once it is well within reach.
  void Chase(const Character& c) {
    px_ = c.x;
    py_ = c.y;
    reach_ = static_cast<float>(dog_->bark_range) * 0.7f;
    bark_ = true;
  }

  // The sheep nearest to where it is to go, driven from kBehind px beyond it; standing when
  // every sheep is in its pen.
  void Herd() {
    bark_ = false;
    float best = 1e9f;
    CharacterPtr target;
    float tx = 0, ty = 0;
    for (const CharacterPtr& c : *CharacterList) {
      if (c->kind != kinds::kSheep || c->in_goal) continue;
      float gx = 0, gy = 0;
      if (!Pen(*c, gx, gy)) continue;
      const float d = std::hypot(gx - c->x, gy - c->y);
      if (d < best) {
        best = d;
        target = c;
        tx = gx;
        ty = gy;
      }
    }
    if (!target) return;
    const float gx = target->x - tx, gy = target->y - ty;
    const float length = std::sqrt(gx * gx + gy * gy);
    px_ = target->x + gx / length * kBehind;
    py_ = target->y + gy / length * kBehind;
    reach_ = 36.0f;
    bark_ = true;
    sheep_ = target;
    pen_x_ = tx;
    pen_y_ = ty;
  }

  // Where sheep c is to go now: the centre of the nearest area of a goal for its breed (or first
  // the way in through the gate of its pen), or first the near side of a hurdle when a fence lies
  // between.
  bool Pen(const Character& c, float& x, float& y) const {
    float best = 1e9f;
    Area pen;
    for (const auto& goal : goals_) {
      if (goal->type != c.type_id) continue;
      for (const AreaList::Ptr& a : *goal->areas) {
        const float ax = static_cast<float>(a->x) + a->width / 2.0f;
        const float ay = static_cast<float>(a->y) + a->height / 2.0f;
        const float d = std::hypot(ax - c.x, ay - c.y);
        if (d < best) {
          best = d;
          x = ax;
          y = ay;
          pen = *a;
        }
      }
    }
    if (best == 1e9f) return false;
    route_.Next(pen, c.x, c.y, x, y);
    CharacterPtr gate;
    float nearest = 1e9f;
    for (const CharacterPtr& h : hurdles_) {
      if (!((c.x < h->x) != (x < h->x))) continue;
      const float d = std::fabs(h->y - c.y);
      if (d < nearest) {
        nearest = d;
        gate = h;
      }
    }
    if (gate) {
      const float side = c.x < gate->x ? -1.0f : 1.0f;
      if (std::fabs(c.y - gate->y) > 8.0f && std::fabs(c.x - gate->x) < 90.0f) {
        // Line up first, well back from the fence.
        x = gate->x + side * 100.0f;
        y = gate->y;
      } else {
        x = gate->x - side * 80.0f;
        y = gate->y;
      }
    }
    return true;
  }

  static constexpr float kBehind = 50.0f;
  scene::Player player_{scene::Player::Hands::kMouse};
  DogCharacterPtr dog_;
  std::vector<std::shared_ptr<AreaCondition>> goals_;
  std::vector<CharacterPtr> hurdles_;
  pens::Route route_;
  float px_ = 0, py_ = 0, reach_ = 36.0f;
  CharacterPtr sheep_;  // the sheep being driven, and where to
  float pen_x_ = 0, pen_y_ = 0;
  bool bark_ = false;
  int last_bark_ = -1000;
};

struct Level {
  const char* name;  // the test's
  const char* file;
};

const Level kLevels[] = {
    {"WolfWood", "Data/Quest1/level3.xml"},
    {"Hurdles", "Data/Quest1/level4.xml"},
    {"MuddyMeadow", "Data/Quest2/level1.xml"},
    {"BanditsRoad", "Data/Quest2/level2.xml"},
};

void PrintTo(const Level& level, std::ostream* os) { *os << level.file; }

// The sheep on the field, carried ones included.
int Flock() {
  int sheep = 0;
  for (const CharacterPtr& c : *CharacterList)
    sheep += std::dynamic_pointer_cast<SheepCharacter>(c) != nullptr;
  return sheep;
}

class LevelWinTest : public LevelReplayTest, public ::testing::WithParamInterface<Level> {};

TEST_P(LevelWinTest, IsWonWithinItsTime) {
  LevelRun run(GetParam().file);
  ASSERT_TRUE(run.dog);
  const int allowance = run.map->max_time;  // hundredths of a second: ticks
  ASSERT_GT(allowance, 0);
  Keeper keeper(run.dog, *run.map);
  run.driver.play_input = [&](int frame, Input& in) { keeper.Hands(frame, in); };
  run.driver.Start();
  const int flock = Flock();
  const int frames = static_cast<int>(static_cast<float>(allowance) / kTicksPerFrame);
  for (int frame = 1; frame <= frames && run.decided == 0; ++frame)
    run.driver.Frame(kTicksPerFrame);
  EXPECT_EQ(run.decided, 1) << (run.decided ? "lost at frame " + std::to_string(run.decided_at)
                                            : "undecided after " + std::to_string(frames));
  // Won by defending the flock: a wolf that carries a sheep off the field leaves the level too,
  // which would meet "no wolf left" without a bark.
  EXPECT_EQ(Flock(), flock) << "sheep were lost on the way";
  // How long the run took, in the test's XML output.
  RecordProperty("won_at_frame", run.decided_at);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelWinTest, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<Level>& i) { return i.param.name; });

}  // namespace
