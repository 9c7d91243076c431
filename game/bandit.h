// The bandit (level id 700): the sheep thief. It walks toward the nearest free sheep, takes it
// and carries it off the nearer side edge of the screen, where both leave the level; a dog that
// comes within its reach is struck and knocked away. Only while it carries a sheep does a bark
// count: it frees the sheep for 500 points and costs the bandit a hit point, and with its five
// gone it runs off the nearer side. The level loader gives it kind 32, mask 251, 5 hit points and
// the box of image 704 moved 8 px right and down.
//
// States: 0 idle, 1 walking, 4 striking the dog, 5 grabbing, 6 carrying a sheep, 7 stunned,
// 8 fleeing. It removes itself, and the sheep it carries, from CharacterList inside its own
// update, which the list's walk rules allow.
//
// Random draws: Rand(1, 100) at each decision, and one spread Rand(-20, 20) for each dog its
// strike knocks back.
#pragma once

#include <memory>

#include "game/character.h"
#include "game/sheep.h"

class BanditCharacter : public Character {
 public:
  int state = 0;                    // the activity (above)
  float timer = 0.0f;               // ticks left in the state
  int desired_angle = -1;           // the heading it aims at, which its picture faces; -1 none yet
  SheepCharacterPtr carried_sheep;  // the sheep it carries; null otherwise

  static constexpr int kIdle = 0;
  static constexpr int kWalking = 1;
  static constexpr int kStriking = 4;
  static constexpr int kGrabbing = 5;
  static constexpr int kCarrying = 6;
  static constexpr int kStunned = 7;
  static constexpr int kFleeing = 8;

  static constexpr int kAnimStand = 700;
  static constexpr int kAnimWalk = 701;
  static constexpr int kAnimStrike = 702;
  static constexpr int kAnimGrab = 703;
  static constexpr int kAnimCarry = 704;

  static std::shared_ptr<BanditCharacter> New();

  void Update(float dt) override;
  // The character base's drawing, facing desired_angle.
  void Draw() override;
  // Steering while it walks, carries or flees: from desired_angle, turned away from every member
  // less than 100 px ahead (free sheep count only while it carries one).
  virtual void UpdateAngle();
  // Brakes by 0.5 per tick, keeping the cap.
  virtual void Stop();

 private:
  void SetAnimation(int id) { animation = AnimationList::GetAnimation(id); }
  int AnimationLength() const { return animation ? animation->total_duration : 0; }
  // Its box moved and grown: (left + dl, top + dt, width + dw, height + dh), left and top
  // truncated after the adjustment; tested against `other`'s plain box.
  bool Touches(const Character& other, float dl, float dt, int dw, int dh) const;
  // timer -= dt while above 0; true while it is still above 0.
  bool CountDown(float dt);
  void UpdateFree(float dt);
  void UpdateStrike(float dt);
  void UpdateGrab(float dt);
  void UpdateCarry(float dt);
  // Beyond a screen side it leaves the level (with its sheep); close to one it steps on by itself
  // past the field's edge. True when either happened.
  bool Leave(float dt);
  // Toward the nearer side edge of the screen: 180 (left) up to the middle, else 0.
  int NearerSide() const;
};
using BanditCharacterPtr = std::shared_ptr<BanditCharacter>;
