// The eagle (level id 400): mostly a shadow gliding over the field that wanders or homes on the
// first sheep. When the shadow catches a sheep the bird swoops down from above the screen, grabs
// whichever sheep still stands under it at the end of the dive and climbs out of the screen
// with it; that sheep is lost. A caught sheep that the dog barks away in time is saved, and the
// eagle climbs away empty. It cannot be barked at, hurt or removed.
//
// Its x, y are the point on the ground under the bird, where the shadow is drawn and around
// which its 48 x 48 box lies; bird_y is the bird's own height while it dives and rises. The
// level loader gives it kind 0, mask 1 (the field edges only) and layer 2.
//
// Random draws of one update: a course choice draws Rand(0, 359), Rand(150, 300) and
// Rand(1, 100); leaving the field band draws Rand(0, 22) or Rand(169, 191); nothing else draws.
#pragma once

#include <memory>

#include "game/character.h"
#include "game/sheep.h"

class EagleCharacter : public Character {
 public:
  int state = 0;               // 0 not started, 1 hunting, 3 diving, 4 rising, 5 re-entering
  float wander_timer = 0.0f;   // ticks to the next course choice while hunting
  float bird_y = 0.0f;         // screen y of the bird while diving or rising
  float flight_vx = 0.0f;      // change of x per tick in the dive or the rise
  float flight_vy = 0.0f;      // change of bird_y per tick
  float flight_time = 0.0f;    // dive: ticks left; rise: ticks elapsed
  float flight_length = 0.0f;  // ticks of the current dive or rise
  SheepCharacterPtr carried;   // the grabbed sheep

  static constexpr int kNotStarted = 0;
  static constexpr int kHunting = 1;
  static constexpr int kDiving = 3;
  static constexpr int kRising = 4;
  static constexpr int kReentering = 5;

  static constexpr int kAnimFly = 400;
  static constexpr int kAnimDive = 401;

  static std::shared_ptr<EagleCharacter> New();

  void Update(float dt) override;
  // The shadow on the ground (wide and flat while hunting, shrinking as the bird comes down) and,
  // while it dives or rises, the bird at its height.
  void Draw() override;

 private:
  void SetAnimation(int id) { animation = AnimationList::GetAnimation(id); }
  void Dive(float dt);
  void Rise(float dt);
  void Reenter(float dt);
  void Hunt(float dt, bool course_due);
};
using EagleCharacterPtr = std::shared_ptr<EagleCharacter>;
