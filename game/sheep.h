// A sheep: the herd the player drives into the goal areas. Three breeds (100, 500, 800, the level
// ids they are made from) share one behaviour with their own speeds and timings.
//
// Steering: the sheep wants to go toward `heading`; each update in the walking, avoiding and
// running states it looks 32 px ahead along it, pushes that point out of a 64 px ring around
// every obstacle and a 32 px ring around every other free sheep, in list order, and moves
// toward where the point ends (`angle`).
//
// Behaviour states (`state`): 0 standing, 1-3 idling, 8 walking, 9 turning to the other side,
// 10 avoiding, 15 attacked by the eagle, 16 jumping a bar, 19 running from a bark, 32 carried,
// 33 hidden by the bandit. Only states below 16 run the sheep's own reactions and its random
// choice between standing, idling and walking. The characters that act on a sheep write its
// fields directly: the eagle sets 15 and 32 (and calls Stop), the wolf 32 and 0, the bar 16 with
// the jump fields, the bandit 33 and 0; they set `kind` 256 while carrying and 4 again when they
// let go. The sheep tells the others apart by their kind bits only: it reads the position,
// `bark_timer` and `bark_range` of a dog (kind 8, a DogCharacter) and the position of wolves and
// bandits (kinds 16 and 32), so it needs no more of their types.
//
// Animation ids are written in the numbering of breed 100 (100 to 110) and mapped onto the
// breed by ConvertAnimation, by the sheep and by everyone who sets a sheep's animation.
#pragma once

#include <memory>

#include "game/character.h"

class SheepCharacter : public Character {
 public:
  int breed = 100;          // 100, 500 or 800
  int state = 0;            // behaviour state
  float timer = 0.0f;       // ticks left in the state
  int heading = 0;          // where it wants to go, degrees 0 to 359
  float jump_base_y = 0.0f; // the ground line of a jump
  float jump_speed = 0.0f;  // horizontal pixels per tick of a jump, negative leftwards
  int jump_length = 0;      // ticks of a jump

  static constexpr int kStanding = 0;
  static constexpr int kIdling1 = 1;
  static constexpr int kIdling2 = 2;
  static constexpr int kIdling3 = 3;
  static constexpr int kWalking = 8;
  static constexpr int kTurning = 9;
  static constexpr int kAvoiding = 10;
  static constexpr int kAttacked = 15;
  static constexpr int kJumping = 16;
  static constexpr int kRunning = 19;
  static constexpr int kCarried = 32;
  static constexpr int kHidden = 33;

  // Animation ids in breed 100's numbering.
  static constexpr int kAnimStand = 100;
  static constexpr int kAnimWalk = 101;
  static constexpr int kAnimTurnA = 102;
  static constexpr int kAnimTurnB = 103;
  static constexpr int kAnimIdle2 = 104;
  static constexpr int kAnimIdle1 = 105;
  static constexpr int kAnimIdle3 = 106;
  static constexpr int kAnimRun = 107;
  static constexpr int kAnimAttacked = 108;
  static constexpr int kAnimCarried = 109;
  static constexpr int kAnimJump = 110;

  // A new sheep of breed 100 in state 0, without animation (kind, mask, box and breed come from
  // the level loader).
  static std::shared_ptr<SheepCharacter> New();

  void Draw() override;
  void Update(float dt) override;

  // SetAcceleration with the breed's walk, run or avoid acceleration and maximum; an unknown
  // breed changes nothing.
  virtual void WalkAcceleration();
  virtual void RunAcceleration();
  virtual void AvoidAcceleration();
  // timer = the breed's walk duration (one draw); an unknown breed neither changes nor draws.
  virtual void WalkDelay();
  // The breed's own animation id for an id in breed 100's numbering: id - 100 + breed.
  virtual int ConvertAnimation(int id) const;
  // Pushes the point (vx, vy) out to about `range` px from (px, py) when it lies closer (and
  // not exactly on it).
  virtual void UpdateLoop(int px, int py, float& vx, float& vy, int range);
  // angle = the direction toward the look-ahead point pushed around obstacles and sheep.
  virtual void UpdateVectors(float dt);
  // Steers (UpdateVectors) only while moving.
  virtual void UpdateAngle(float dt);
  // Flight from a bark at (px, py) that reaches `range` px: state 19.
  virtual void RunAway(int px, int py, int range);
  // Sidestep from a threat at (px, py) within 48 px: state 10.
  virtual void Avoid(int px, int py);
  // Brakes by 0.5 per tick to a standstill, keeping the current cap.
  virtual void Stop();

  // animation = a fresh copy of ConvertAnimation(id).
  void SetAnimation(int id);
  // The total duration of the current animation in ticks; 0 without one.
  int AnimationDuration() const;

 private:
  // The random choice between standing, idling and walking when a state's timer has run out.
  void Roll();
};
using SheepCharacterPtr = std::shared_ptr<SheepCharacter>;
