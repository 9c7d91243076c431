// A wolf (level id 200): the predator that idles, howls and runs about, or hunts the nearest
// sheep; a sheep that touches its widened box is caught and carried off the bottom edge, where
// both leave the level. Every bark that reaches it costs a hit point and scores (50, or 500 and a
// freed sheep while it carries one); with its five hit points gone it gives up and leaves south.
// The level loader gives it kind 16, mask 255, 5 hit points and the box of image 204; it is drawn
// by the character base.
//
// States: 0 idle, 8 running, 9 turning to the other side, 10 howling, 17 carrying a sheep south,
// 18 hurt, 19 recovering, 20 beaten and leaving south.
//
// Random draws of one update, in order: the base update's; one spread for each bark that reaches
// it; then, only at the activity roll, Rand(0, 7) and Rand(70, 100) for an idle, or Rand(1, 100)
// for a run, followed by Rand(150, 200) and Rand(0, 359) for a wander and Rand(0, 100) when the
// run starts with a turn.
#pragma once

#include <memory>

#include "game/character.h"
#include "game/sheep.h"

class WolfCharacter : public Character {
 public:
  int state = 0;           // the activity
  float timer = 0.0f;      // ticks left in the activity
  float run_timer = 0.0f;  // the run chosen before a turn, taken up again when the turn ends
  int target_angle = -1;   // the heading it wants, 0 to 359; -1 none
  SheepCharacterPtr carried;  // the sheep it carries off (still a member of CharacterList)

  static constexpr int kIdle = 0;
  static constexpr int kRunning = 8;
  static constexpr int kTurning = 9;
  static constexpr int kHowling = 10;
  static constexpr int kCarrying = 17;
  static constexpr int kHurt = 18;
  static constexpr int kRecovering = 19;
  static constexpr int kLeaving = 20;

  static constexpr int kAnimStand = 200;
  static constexpr int kAnimRun = 201;
  static constexpr int kAnimTurnA = 202;
  static constexpr int kAnimTurnB = 203;
  static constexpr int kAnimHowl = 205;
  static constexpr int kAnimHurt = 206;

  static std::shared_ptr<WolfCharacter> New();

  void Update(float dt) override;
  // Steering while it runs, carries or leaves: from target_angle, turned away from every member
  // less than 100 px ahead (free sheep count only while it carries one).
  virtual void UpdateAngle();
  // A bark at (px, py) reaching `range` px: hurt, scored, and the carried sheep freed.
  virtual void RunAway(int px, int py, int range);
  // Brakes by 0.5 per tick, keeping the cap.
  virtual void Stop();

 private:
  void SetAnimation(int id);
  int AnimationLength() const { return animation ? animation->total_duration : 0; }
  // State 8 with its animation for `ticks`, accelerating to its running speed.
  void StartRun(float ticks);
  // The rules of states 16 and above.
  void UpdateOwnState(float dt);
  // The choice between howling, idling and a run when the activity's timer has run out.
  void Roll();
};
using WolfCharacterPtr = std::shared_ptr<WolfCharacter>;
