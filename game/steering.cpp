/*
 * Computes headings and moves for characters that carry sheep, keeping no state between calls: it
 * reads the shared CharacterList and writes only to what the caller passes in. AroundObstacles
 * returns an angle that the caller must store, while BackIntoField turns the character and moves
 * it through StepOwn.
 */
#include "game/steering.h"

#include "include/degrees.h"
#include "include/settings.h"

namespace steering {

int AroundObstacles(const Character& self, int heading, const Character* carried,
                    bool free_sheep_count, float (*scale)(float distance)) {
  constexpr float kReach = 100.0f;
  int angle = heading;
  for (const CharacterPtr& c : *CharacterList) {
    if (c.get() == &self || c.get() == carried || c->kind == kinds::kNone) continue;
    if (c->kind == kinds::kSheep && !free_sheep_count) continue;
    const float d = degrees::Distance(c->x, c->y, self.x, self.y);
    if (!(d > 0.0f && d < kReach)) continue;
    int diff = angle - HeadingTo(self, *c);
    // Takes the short way round: heading 350 and bearing 10 give 340, which becomes -20.
    if (diff > 180) {
      diff -= 360;
    } else if (diff < -180) {
      diff += 360;
    }
    if (diff <= -90 || diff >= 90) continue;  // not ahead
    // With heading 30, bearing 10 and a factor of 0.5, diff is 20, turn is 70 and the heading
    // becomes 65.
    const int turn = diff > 0 ? 90 - diff : -90 - diff;
    angle = degrees::Normalize(Int(static_cast<float>(angle) + scale(d) * static_cast<float>(turn)));
  }
  return angle;
}

void StepOwn(Character& self, float dt, int heading) {
  const float step = self.speed * dt / 10.0f;
  self.x = static_cast<float>(self.x + step * degrees::Cos(heading));
  self.y = static_cast<float>(self.y + step * degrees::Sin(heading));
}

bool BackIntoField(Character& self, int& wanted, float dt) {
  if (self.bumped == 0) return false;
  // Cleared before the edge tests, so a bump away from the side edges is used up too.
  self.bumped = 0;
  int back = 0;
  if (self.x < static_cast<float>(AdventureStartX + self.half_width)) {
    back = 0;
  } else if (self.x > static_cast<float>(AdventureStartX + AdventureWidth - self.half_width)) {
    back = 180;
  } else {
    return false;
  }
  wanted = self.angle = back;
  StepOwn(self, dt, back);
  return true;
}

const Character* NearestSheep(const Character& self, float reach) {
  const Character* nearest = nullptr;
  float best = reach;
  for (const CharacterPtr& m : *CharacterList) {
    if (m->kind != kinds::kSheep) continue;
    const float d = degrees::Distance(m->x, m->y, self.x, self.y);
    // An infinite reach lets a sheep at any finite distance qualify.
    if (!(d < best)) continue;
    nearest = m.get();
    best = d;
  }
  return nearest;
}

int HeadingTo(const Character& self, const Character& to) {
  return degrees::Heading(self.x, self.y, to.x, to.y);
}

void PutDown(SheepCharacterPtr& carried) {
  if (!carried) return;
  carried->state = SheepCharacter::kStanding;
  carried->SetAnimation(SheepCharacter::kAnimStand);
  carried->kind = kinds::kSheep;
  carried->layer = 0;
  // Empties the caller's own pointer, so a second call returns at once.
  carried.reset();
}

}  // namespace steering
