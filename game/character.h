// Every object on the play field of a level is a Character: sheep, the dog, wolves, the eagle, the
// bandit, trees, fences, bars, swamp and grass, scenery and prizes. The base holds what they share
// and gives them one movement step, the default drawing and the depth order; the kinds build on
// these. CharacterList is the one ordered list of the live objects of the level in play.
//
// Update order and the random draws: the level screen updates the list in list order every frame
// and sorts it by Compare when it draws, so a frame's updates run in the depth order of the frame
// drawn before, followed by the members appended since. Every walk over the list follows the walk
// rules of platform/list.h (a removed member is skipped, one appended while the last member is
// visited waits for the next walk). Since the characters draw from the one generator, this order
// is part of what makes a level replay the same.
#pragma once

#include <memory>

#include "framework/animationlist.h"
#include "framework/misc.h"
#include "include/degrees.h"
#include "include/kinds.h"
#include "include/truncate.h"
#include "platform/list.h"

class Character;
using CharacterPtr = std::shared_ptr<Character>;
using AreaList = List<Area>;
using AreaListPtr = std::shared_ptr<AreaList>;

class Character {
 public:
  float x = 0.0f;  // centre, screen pixels
  float y = 0.0f;
  int half_width = 0;  // half size of the collision box
  int half_height = 0;
  int offset_x = 0;  // offset of the collision box from the centre
  int offset_y = 0;
  int hp = 0;
  int max_hp = 0;              // hit points at construction: the full health bar
  float health_timer = 0.0f;   // ticks the health bar stays visible
  int in_goal = 0;             // set each frame by the area rules before the updates
  int surplus = 0;             // more of its type in the areas than the rule needs
  AreaListPtr goal_areas;      // the areas of the rule that counted it (shared with the rule)
  int type_id = 0;             // the level file's character id
  int kind = kinds::kObstacle; // one kind bit (include/kinds.h)
  int mask = 255;              // kind bits that block it; bit 1 keeps it inside the field
  int bumped = 0;              // 1 once a move was refused; the kinds clear it
  int layer = 0;               // 1 ground (drawn first), 2 air (drawn last), 0 sorted by y
  int angle = 0;               // heading in degrees, 0 right, 90 down
  float speed = 0.0f;          // pixels per 10 ticks
  float max_speed = 0.0f;      // cap applied while accelerating; 0 none
  float acceleration = 0.0f;   // change of speed per tick; negative brakes
  AnimationPtr animation;      // private copy; null for kinds drawn from a fixed image

  virtual ~Character() = default;

  // A fresh object: every field 0 or null, kind 2 and mask 255.
  static CharacterPtr New();

  // The depth order: -1 drawn before other, 1 after, 0 only for the object itself. Not a strict
  // weak order (two equals compare -1 both ways): only List::Sort may sort by it.
  virtual int Compare(const Character& other) const;
  virtual void SetAngle(int new_angle, float new_speed);
  // The third argument is ignored; callers pass 0.
  virtual void SetAcceleration(float new_acceleration, float new_max_speed, float extra = 0.0f);
  // The current animation frame over its ground shadow, mirrored while facing left
  // (90 < angle < 270), then the health bar while health_timer > 0. Nothing without animation.
  virtual void Draw();
  // The health bar with its top edge at `top`: a black 32 x 8 frame centred on x and a red
  // bar of hp * 28 / max_hp pixels inside it.
  void DrawHealthBar(float top) const;
  // One movement step of dt ticks: animation, health bar timer, dust and running sound above
  // speed 8, the move along the heading blocked per axis by the field edges and by overlapping
  // members whose kind is in the mask, then the acceleration. Needs CharacterList.
  virtual void Update(float dt);

  // The collision box: left and top truncated toward zero.
  int BoxLeft() const;
  int BoxTop() const;
  int BoxWidth() const { return 2 * half_width; }
  int BoxHeight() const { return 2 * half_height; }
  // Faces left: 90 < angle < 270.
  bool FacesLeft() const { return degrees::FacesLeft(angle); }
};

class Particle;

// A speck of the world's small effects (dust, splinters, a prize's sparkles) at (x, y): alpha
// falling from alpha_end, a size of 0 or 1 (the first draw, Rand(0, 1)) shrinking to its half,
// lasting `lifetime` ticks. The caller sets the rest and adds it.
std::shared_ptr<Particle> Speck(float x, float y, float alpha_end, int lifetime, int image);

using CharacterListType = List<Character>;
using CharacterListPtr = std::shared_ptr<CharacterListType>;

// The live world objects of the level in play; null until the first level is loaded, replaced by
// a new empty list at every level start.
extern CharacterListPtr CharacterList;

