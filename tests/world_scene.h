// Scenes for the replay tests and the world benchmark, built as the level loader builds its
// characters (kind, mask, box, type id, hit points), and the player's hands on the input.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "game/character.h"
#include "game/dog.h"
#include "game/fence.h"
#include "game/tree.h"
#include "game/sheep.h"
#include "include/degrees.h"
#include "include/kinds.h"
#include "include/settings.h"
#include "platform/input.h"

namespace scene {

// Places a new member as the level loader builds it: centre, box, type id, kind and mask.
template <class T>
std::shared_ptr<T> Put(std::shared_ptr<T> c, float x, float y, int hw, int hh, int type_id,
                       int kind = kinds::kObstacle, int mask = masks::kSolid) {
  c->x = x;
  c->y = y;
  c->half_width = hw;
  c->half_height = hh;
  c->type_id = type_id;
  c->kind = kind;
  c->mask = mask;
  CharacterList->Add(c);
  return c;
}

// A tree that barks knock down, dropping a 500-point prize where it stood, and a fence.
inline std::shared_ptr<TreeCharacter> Tree(float x, float y) {
  auto t = Put(TreeCharacter::New(), x, y, 18, 10, type_ids::kTree);
  t->offset_y = 6;
  t->hp = t->max_hp = 3;
  t->image = 69;
  t->powerup = 129;
  t->disappear = 1;
  return t;
}
inline std::shared_ptr<FenceCharacter> Fence(float x, float y) {
  auto f = Put(FenceCharacter::New(), x, y, 30, 6, type_ids::kFence);
  f->hp = f->max_hp = 7;
  f->image = 71;
  return f;
}

inline std::shared_ptr<SheepCharacter> Sheep(float x, float y, int breed) {
  auto s = Put(SheepCharacter::New(), x, y, 8, 6, breed, kinds::kSheep, masks::kSheep);
  s->offset_y = 1;
  s->breed = breed;
  return s;
}

inline std::shared_ptr<DogCharacter> Dog(float x, float y) {
  return Put(DogCharacter::New(), x, y, 10, 7, type_ids::kDog, kinds::kDog, masks::kDog);
}

// The row of trees and fences of the fields below.
inline void Obstacles() {
  for (int i = 0; i < 6; ++i) Tree(90.0f + 124.0f * i, 250.0f + 60.0f * (i % 3));
  for (int i = 0; i < 4; ++i) Fence(150.0f + 170.0f * i, 520.0f - 30.0f * (i % 2));
}

// A field of `count` sheep of the three breeds in turn on a loose grid, among a row of trees
// and fences, and the dog.
inline void Field(int count) {
  Obstacles();
  const int breeds[] = {100, 500, 800};
  const int columns = 40;
  for (int i = 0; i < count; ++i) {
    const float x = 60.0f + 17.0f * static_cast<float>(i % columns) + 3.0f * ((i / columns) % 2);
    const float y = 236.0f + (11.0f * static_cast<float>(i / columns));
    Sheep(x, y, breeds[i % 3]);
  }
  Dog(400, 400);
}

// The player at the controls in the replays: steers the dog toward a point and barks, through
// the headless input that the frame loop maps, with the keys (the bound direction keys, eight
// directions), the mouse (the pointer on the point, the left button to bark) or the joystick
// (the stick, button 0 to bark).
class Player {
 public:
  enum class Hands { kKeys, kMouse, kJoystick };
  explicit Player(Hands hands = Hands::kKeys) : hands_(hands) {}

  // This frame's hands: toward (px, py), or standing once the dog is within `near` px of it;
  // the action input down when `bark` is set, else up.
  void Play(Input& in, const Character& dog, float px, float py, float near, bool bark) {
    const float dx = px - dog.x, dy = py - dog.y;
    const bool there = dx * dx + dy * dy <= near * near;
    switch (hands_) {
      case Hands::kKeys: {
        int x = 0, y = 0;
        if (!there) Octant(dx, dy, x, y);
        Key(in, ActionKeyLeft, x < 0);
        Key(in, ActionKeyRight, x > 0);
        Key(in, ActionKeyUp, y < 0);
        Key(in, ActionKeyDown, y > 0);
        Key(in, ActionKeyOK, bark);
        break;
      }
      case Hands::kMouse:
        // Within the dog's 32 px the pointer is where it stops; standing, the pointer rests on it.
        if (there) {
          in.SetMousePosition(Int(dog.x), Int(dog.y));
        } else {
          in.SetMousePosition(Int(px), Int(py));
        }
        if (bark) {
          in.PressMouse(1);
        } else {
          in.ReleaseMouse(1);
        }
        break;
      case Hands::kJoystick: {
        int x = 0, y = 0;
        if (!there) Octant(dx, dy, x, y);
        in.SetJoyAxis(0, 0.8f * static_cast<float>(x));
        in.SetJoyAxis(1, 0.8f * static_cast<float>(y));
        if (bark) {
          in.PressJoy(0);
        } else {
          in.ReleaseJoy(0);
        }
        break;
      }
    }
  }

 private:
  // The nearest of the eight directions, as signs of x and y.
  static void Octant(float dx, float dy, int& x, int& y) {
    const int octant = degrees::Normalize(Int(degrees::ATan2(dy, dx)) + 22) / 45;
    static constexpr int kX[] = {1, 1, 0, -1, -1, -1, 0, 1};
    static constexpr int kY[] = {0, 1, 1, 1, 0, -1, -1, -1};
    x = kX[octant];
    y = kY[octant];
  }
  static void Key(Input& in, int code, bool down) {
    if (down) {
      in.PressKey(code);
    } else {
      in.ReleaseKey(code);
    }
  }

  Hands hands_;
};

// A player who herds by the keys: every 150 frames it picks the next sheep (in list order) and
// runs at it, taking aim every 10 frames; within 50 px it stops and presses the bark key for a
// frame, at most once every 100 frames.
class Herder {
 public:
  explicit Herder(std::shared_ptr<DogCharacter> dog)
      : dog_(std::move(dog)), tx_(dog_->x), ty_(dog_->y) {}

  void Hands(int frame, Input& in) {
    std::vector<CharacterPtr> herd;
    for (const CharacterPtr& c : *CharacterList)
      if (c->kind == kinds::kSheep) herd.push_back(c);
    if (!herd.empty() && frame % 10 == 0) {
      const CharacterPtr& target = herd[static_cast<std::size_t>(frame / 150) % herd.size()];
      tx_ = target->x;
      ty_ = target->y;
    }
    const float dx = tx_ - dog_->x, dy = ty_ - dog_->y;
    const bool bark = dx * dx + dy * dy <= 50.0f * 50.0f && frame - last_bark_ >= 100;
    if (bark) last_bark_ = frame;
    player_.Play(in, *dog_, tx_, ty_, 50.0f, bark);
  }

 private:
  Player player_{Player::Hands::kKeys};
  std::shared_ptr<DogCharacter> dog_;
  float tx_, ty_;
  int last_bark_ = -1000;
};

}  // namespace scene
