/*
 * Bends a wanted heading away from members ahead in a single pass, each turn feeding the next
 * test. It returns the result without changing the steering character; the caller's scale function
 * sets the strength.
 */
#include "game/steering.h"

#include <cmath>

#include "include/degrees.h"

namespace steering {

int AroundObstacles(const Character& self, int heading, const Character* carried,
                    bool free_sheep_count, float (*scale)(float distance)) {
  constexpr float kReach = 100.0f;
  int angle = heading;
  for (const CharacterPtr& c : *CharacterList) {
    if (c.get() == &self || c.get() == carried || c->kind == kinds::kNone) continue;
    if (c->kind == kinds::kSheep && !free_sheep_count) continue;
    const float dx = c->x - self.x;
    const float dy = c->y - self.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (!(d > 0.0f && d < kReach)) continue;
    int diff = angle - degrees::Normalize(Int(degrees::ATan2(dy, dx)));
    // Wraps the difference to the short way round: heading 350 and bearing 10 give 340, which
    // becomes -20. The turn is then -70, and a scale of 0.5 leads to 315.
    if (diff > 180) {
      diff -= 360;
    } else if (diff < -180) {
      diff += 360;
    }
    if (diff <= -90 || diff >= 90) continue;  // not ahead
    const int turn = diff > 0 ? 90 - diff : -90 - diff;
    angle = degrees::Normalize(Int(static_cast<float>(angle) + scale(d) * static_cast<float>(turn)));
  }
  return angle;
}

}  // namespace steering
