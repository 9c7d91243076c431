// A prize that a falling tree drops: it pops up out of the tree, falls back to the ground 48 px
// below the tree's centre, sparkles all the while and waits for the dog. Touching the dog
// collects it: a floating text names it, the profile records it, sound 8 plays, it leaves the
// field, and the tree's message opens when it carried one.
#pragma once

#include <memory>

#include "game/character.h"

class PowerupCharacter : public Character {
 public:
  int powerup = 0;             // power-up id, in the profile's numbering
  int image = 0;               // image id drawn
  int launched = 0;            // 1 once the pop-up has been started
  int in_flight = 0;           // 1 while it pops up and falls
  float landing_y = 0.0f;      // the y at which the fall ends
  float sparkle_timer = 0.0f;  // ticks gathered toward the next sparkle
  int message = 0;             // message id opened on collection; 0 none

  static constexpr int kCollectSound = 8;

  static std::shared_ptr<PowerupCharacter> New();

  // The picture of a prize by the profile's type of its id: 3012 to 3016 for types 1 to 5, and
  // 0 (nothing drawn) for an id the profile gives no type.
  static int ImageOf(int powerup);
  // The floating text by the same type; empty for an id without a type.
  static const char* TextOf(int powerup);

  // Collection by a touching dog, the launch, the sparkles and the flight.
  void Update(float dt) override;
  // The picture in the screen tint: no shadow, no mirroring, no health bar.
  void Draw() override;

 private:
  bool Collect();
  void Sparkle();
};
using PowerupCharacterPtr = std::shared_ptr<PowerupCharacter>;
