#include <gtest/gtest.h>

#include "tests/predator_fixture.h"

namespace {

class SteeringTest : public PredatorTest {};

// The wolf and the bandit steer from the heading they want (0 here): a member less than 100 px
// ahead turns them away by the angle that would bring it 90 degrees off, toward lower angles when
// it lies dead ahead; the wolf scales that by (100 - d) / 80, the bandit by (200 - d) / 200.
// Members behind, at 90 degrees, at 100 px or on the centre do not count, nor kind 0; free sheep
// count only while they carry one; several turns add up in list order. Standing still, or
// without a heading, they do not steer.
TEST_F(SteeringTest, AroundWhatLiesAhead) {
  struct Member {
    int kind;
    float x, y;
  };
  struct Case {
    const char* what;
    std::vector<Member> members;
    bool carrying;
    int want_wolf, want_bandit;
    float speed = 5;
    int heading = 0;
    bool own = false;  // the member is the sheep it carries
  };
  const Case cases[] = {
      {"dead ahead at 20 px", {{kinds::kObstacle, 420, 400}}, false, 270, 279},
      {"ahead and below at 50 px, 36 degrees off", {{kinds::kObstacle, 440, 430}}, false, 327, 320},
      {"at 90 degrees", {{kinds::kObstacle, 400, 440}}, false, 0, 0},
      {"behind", {{kinds::kObstacle, 360, 400}}, false, 0, 0},
      {"at 100 px", {{kinds::kObstacle, 500, 400}}, false, 0, 0},
      {"on its centre", {{kinds::kObstacle, 400, 400}}, false, 0, 0},
      {"a free sheep", {{kinds::kSheep, 420, 400}}, false, 0, 0},
      {"a free sheep while carrying", {{kinds::kSheep, 420, 400}}, true, 270, 279},
      {"the dog", {{kinds::kDog, 420, 400}}, false, 270, 279},
      {"a sheep someone carries", {{kinds::kCarried, 420, 400}}, false, 270, 279},
      {"kind 0 (the eagle, a patch)", {{kinds::kNone, 420, 400}}, false, 0, 0},
      {"two in turn", {{kinds::kObstacle, 420, 400}, {kinds::kObstacle, 400, 340}}, false, 225, 335},
      {"standing still", {{kinds::kObstacle, 420, 400}}, false, 33, 33, 0.0f},
      {"no heading yet", {{kinds::kObstacle, 420, 400}}, false, 33, 33, 5, -1},
      {"the sheep it carries", {{kinds::kCarried, 420, 400}}, true, 0, 0, 5, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterList->Clear();
    auto wolf = Wolf(400, 400);
    auto bandit = Bandit(800, 100);  // far off: each is steered alone
    for (const Member& m : c.members) {
      if (!c.own) {
        Other(m.kind, m.x, m.y);
        continue;
      }
      auto own = Sheep(m.x, m.y);
      own->kind = m.kind;
      wolf->carried = bandit->carried_sheep = own;
    }
    wolf->state = c.carrying ? WolfCharacter::kCarrying : WolfCharacter::kRunning;
    wolf->target_angle = c.heading;
    wolf->speed = c.speed;
    wolf->angle = 33;
    wolf->UpdateAngle();
    EXPECT_EQ(wolf->angle, c.want_wolf) << "the wolf";

    wolf->x = 0;
    bandit->x = 400;
    bandit->y = 400;
    bandit->state = c.carrying ? BanditCharacter::kCarrying : BanditCharacter::kWalking;
    bandit->desired_angle = c.heading;
    bandit->speed = c.speed;
    bandit->angle = 33;
    bandit->UpdateAngle();
    EXPECT_EQ(bandit->angle, c.want_bandit) << "the bandit";
  }
}

}  // namespace
