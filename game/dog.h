// The player's sheepdog. Each frame it is steered by the mapped input: toward the mouse pointer
// (ControlType 0) or in one of eight directions from the direction actions (ControlType 1), and
// the action input makes it bark. While bark_timer > 0 the bark reaches bark_range pixels from
// the dog's x, y: sheep flee, wolves are hurt, trees and fences are hit, the bandit lets go.
// The bandit knocks it back by setting state 17 with state_timer 60; until that runs out the
// player can neither steer nor bark.
#pragma once

#include <memory>

#include "game/character.h"

class DogCharacter : public Character {
 public:
  float bark_timer = 0.0f;        // ticks left of the bark; above 0 exactly while barking
  int bark_range = 100;           // reach of a bark in pixels from x, y
  int bark_armed = 0;             // 1 once the action input was seen up
  float run_speed = 24.0f;        // speed cap while running
  float run_acceleration = 1.0f;  // acceleration while running, per tick
  int state = 0;                  // see the constants below
  float state_timer = 0.0f;       // ticks left in the state

  static constexpr int kStateStanding = 0;
  static constexpr int kStateRunning = 8;
  static constexpr int kStateTurning = 9;
  static constexpr int kStateIdle = 10;
  static constexpr int kStateBarking = 16;
  static constexpr int kStateKnockedBack = 17;

  // Animation ids of the dog.
  static constexpr int kAnimStand = 300;
  static constexpr int kAnimRun = 301;
  static constexpr int kAnimTurn = 302;       // and 303
  static constexpr int kAnimIdle = 304;
  static constexpr int kAnimBark = 305;

  static constexpr int kBarkSound = 20;       // 20, 21 and 22
  static constexpr int kRingImage = 1;
  static constexpr int kMouseDeadZone = 32;   // pixels: a pointer closer than this stops the dog

  // A new dog: the base's defaults, then its own (kind and mask come from the level loader).
  static std::shared_ptr<DogCharacter> New();

  // Barking: bark_timer above 0. Its bark then reaches bark_range px from x, y.
  bool Barking() const { return bark_timer > 0.0f; }

  // The base step, then the knock-back, the idle rolls, the bark and the steering.
  void Update(float dt) override;
  // Eight directions from ActionLeft/Right/Up/Down; opposite ones cancel.
  virtual void KeyboardControl();
  // Toward the platform's mouse position; brakes within the dead zone.
  virtual void MouseControl();
  // Starts a bark: its animation, a bark sound panned by x unless one is playing, three rings.
  virtual void Bark();

 private:
  void Brake();
  void RunStep(int direction);
  void SetAnimation(int id);
};
using DogCharacterPtr = std::shared_ptr<DogCharacter>;
