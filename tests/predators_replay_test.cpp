// A pasture with everything that takes sheep away and every kind of ground, replayed with the
// dog in the player's hands: a wolf, the eagle flying in from the left, the bandit walking in
// from the right, a hurdle in a fence, swamp and grass. The player defends the flock (it barks at
// a wolf or the bandit carrying a sheep and at a sheep under the eagle's dive) and herds the rest
// into the pen. A digest per frame is kept in tests/traces; the replay's checks (nothing updated
// after its removal, no sheep gone without a carrier, none held by two) hold on every frame.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/bandit.h"
#include "game/eagle.h"
#include "game/wolf.h"
#include "tests/level_run.h"

namespace {

const char* const kPasture =
    "<?xml version=\"1.0\"?>\r\n"
    "<level name=\"The Open Pasture\" info=\"Keep the flock together.\">\r\n"
    "  <character id=\"300\" x=\"400\" y=\"420\"/>\r\n"
    "  <character id=\"100\" x=\"300\" y=\"360\"/>\r\n"
    "  <character id=\"100\" x=\"340\" y=\"430\"/>\r\n"
    "  <character id=\"100\" x=\"260\" y=\"470\"/>\r\n"
    "  <character id=\"500\" x=\"280\" y=\"320\"/>\r\n"
    "  <character id=\"800\" x=\"370\" y=\"490\"/>\r\n"
    "  <character id=\"800\" x=\"220\" y=\"400\"/>\r\n"
    "  <character id=\"200\" x=\"60\" y=\"250\"/>\r\n"
    "  <character id=\"400\" x=\"-60\" y=\"300\"/>\r\n"
    "  <character id=\"700\" x=\"840\" y=\"430\" time=\"00:08\"/>\r\n"
    "  <character id=\"71\" x=\"480\" y=\"280\" w=\"96\" h=\"48\"/>\r\n"
    "  <character id=\"76\" x=\"480\" y=\"380\" w=\"64\" h=\"44\"/>\r\n"
    "  <character id=\"71\" x=\"480\" y=\"480\" w=\"96\" h=\"48\"/>\r\n"
    "  <character id=\"6000\" x=\"180\" y=\"540\" w=\"160\" h=\"96\"/>\r\n"
    "  <character id=\"6001\" x=\"560\" y=\"250\" w=\"128\" h=\"72\"/>\r\n"
    "  <win id=\"1\" type=\"100\" number=\"3\">\r\n"
    "    <area x=\"600\" y=\"360\" w=\"140\" h=\"130\"/>\r\n"
    "  </win>\r\n"
    "  <lose id=\"2\" type=\"100\" number=\"2\"/>\r\n"
    "</level>\r\n";

// The player defending the flock with the mouse: first a sheep in a wolf's jaws or in the
// bandit's sack, then a sheep under the eagle's dive, then a wolf close to the flock; with
// nothing to defend it herds like the shepherd. It runs to within `reach` px of what it defends
// and barks there, at most once in 50 frames.
class Defender {
 public:
  Defender(const DogCharacterPtr& dog, const Area& pen) : dog_(dog), shepherd_(dog, pen, 60.0f) {}

  void Hands(int frame, Input& in) {
    const Character* threat = Threat();
    if (!threat) {
      shepherd_.Hands(frame, in);
      return;
    }
    const float reach = 0.6f * static_cast<float>(dog_->bark_range);
    const float dx = threat->x - dog_->x, dy = threat->y - dog_->y;
    const bool bark = dx * dx + dy * dy <= reach * reach && frame - last_bark_ >= 50;
    if (bark) last_bark_ = frame;
    player_.Play(in, *dog_, threat->x, threat->y, reach, bark);
  }

 private:
  const Character* Threat() const {
    const Character* dive = nullptr;
    const Character* wolf = nullptr;
    for (const CharacterPtr& c : *CharacterList) {
      if (auto* w = dynamic_cast<const WolfCharacter*>(c.get())) {
        if (w->state == WolfCharacter::kCarrying && w->y < 560) return w;
        if (w->state < WolfCharacter::kCarrying && !wolf && w->x > 150) wolf = w;
      }
      if (auto* b = dynamic_cast<const BanditCharacter*>(c.get())) {
        if (b->state == BanditCharacter::kCarrying && b->x > 60 && b->x < 740) return b;
      }
      if (auto* s = dynamic_cast<const SheepCharacter*>(c.get())) {
        if (s->state == SheepCharacter::kAttacked && !dive) dive = s;
      }
    }
    return dive ? dive : wolf;
  }

  DogCharacterPtr dog_;
  Shepherd shepherd_;
  scene::Player player_{scene::Player::Hands::kMouse};
  int last_bark_ = -1000;
};

class PredatorsReplayTest : public LevelReplayTest {};

TEST_F(PredatorsReplayTest, TheFlockIsDefendedOnTheOpenPasture) {
  profile_test::WriteBytes(root_ + "/pasture.xml", kPasture);
  LevelRun run(root_ + "/pasture.xml");
  ASSERT_TRUE(run.dog);
  Defender defender(run.dog, run.pen);
  // What happened in the run, by kind: the states each predator went through, and the sheep
  // that jumped or were slowed on the ground.
  std::set<int> wolf_states, eagle_states, bandit_states;
  int jumps = 0, slowed = 0;
  run.driver.play_input = [&](int frame, Input& in) {
    defender.Hands(frame, in);
    for (const CharacterPtr& c : *CharacterList) {
      if (auto* w = dynamic_cast<const WolfCharacter*>(c.get())) wolf_states.insert(w->state);
      if (auto* e = dynamic_cast<const EagleCharacter*>(c.get())) eagle_states.insert(e->state);
      if (auto* b = dynamic_cast<const BanditCharacter*>(c.get())) bandit_states.insert(b->state);
      if (auto* s = dynamic_cast<const SheepCharacter*>(c.get())) {
        jumps += s->state == SheepCharacter::kJumping && s->timer == s->jump_length;
        slowed += s->speed == 5.0f || s->speed == 8.0f;
      }
    }
  };
  const bool written = run.Replay("open_pasture.digest", 3000);
  std::string seen;
  for (int s : wolf_states) seen += " w" + std::to_string(s);
  for (int s : eagle_states) seen += " e" + std::to_string(s);
  for (int s : bandit_states) seen += " b" + std::to_string(s);
  seen += " jumps " + std::to_string(jumps) + " slowed " + std::to_string(slowed) + " decided " +
          std::to_string(run.decided) + " at " + std::to_string(run.decided_at);
  if (written) GTEST_SKIP() << "trace written:" << seen;
  SCOPED_TRACE(seen);
  EXPECT_TRUE(wolf_states.count(WolfCharacter::kCarrying) && wolf_states.count(WolfCharacter::kHurt));
  EXPECT_TRUE(eagle_states.count(EagleCharacter::kDiving) && eagle_states.count(EagleCharacter::kRising));
  EXPECT_TRUE(bandit_states.count(BanditCharacter::kCarrying));
  EXPECT_GT(jumps, 0);
  EXPECT_GT(slowed, 0);
}

}  // namespace

namespace {

// The replay's check names a sheep that two carriers hold at once.
TEST(PredatorsReplay, ASheepHeldByTwoCarriersIsAProblem) {
  replay::Driver driver;
  auto sheep = scene::Sheep(400, 400, 100);
  sheep->state = SheepCharacter::kCarried;
  sheep->kind = kinds::kCarried;
  auto wolf = WolfCharacter::New();
  wolf->state = WolfCharacter::kCarrying;
  wolf->x = 380;
  wolf->y = 300;
  wolf->carried = sheep;
  CharacterList->Add(wolf);
  auto eagle = EagleCharacter::New();
  eagle->state = EagleCharacter::kRising;
  eagle->flight_length = 300;
  eagle->x = 600;
  CharacterList->Add(eagle);
  driver.Frame(1.0f);
  EXPECT_EQ(driver.Problems(), std::vector<std::string>{});
  eagle->carried = sheep;
  driver.Frame(1.0f);
  ASSERT_EQ(driver.Problems().size(), 1u);
  EXPECT_EQ(driver.Problems()[0], "frame 2: a sheep is held by two carriers");
}

}  // namespace
