// Scenes for the replay tests and the world benchmark, built as the level loader builds its
// characters (kind, mask, box, type id), with plain obstacles standing in for trees and fences.
#pragma once

#include <memory>
#include <utility>

#include "game/character.h"
#include "game/dog.h"
#include "game/sheep.h"
#include "include/degrees.h"
#include "include/kinds.h"

namespace scene {

inline CharacterPtr Obstacle(float x, float y, int hw, int hh, int type_id) {
  auto c = Character::New();
  c->x = x;
  c->y = y;
  c->half_width = hw;
  c->half_height = hh;
  c->type_id = type_id;
  c->kind = kinds::kObstacle;
  c->mask = masks::kSolid;
  CharacterList->Add(c);
  return c;
}
inline CharacterPtr Tree(float x, float y) { return Obstacle(x, y, 18, 10, type_ids::kTree); }
inline CharacterPtr Fence(float x, float y) { return Obstacle(x, y, 30, 6, type_ids::kFence); }

inline std::shared_ptr<SheepCharacter> Sheep(float x, float y, int breed) {
  auto s = SheepCharacter::New();
  s->x = x;
  s->y = y;
  s->half_width = 8;
  s->half_height = 6;
  s->offset_y = 1;
  s->breed = s->type_id = breed;
  s->kind = kinds::kSheep;
  s->mask = masks::kSheep;
  CharacterList->Add(s);
  return s;
}

inline std::shared_ptr<DogCharacter> Dog(float x, float y) {
  auto d = DogCharacter::New();
  d->x = x;
  d->y = y;
  d->half_width = 10;
  d->half_height = 7;
  d->type_id = type_ids::kDog;
  d->kind = kinds::kDog;
  d->mask = masks::kDog;
  CharacterList->Add(d);
  return d;
}

// A field of `count` sheep of the three breeds in turn on a loose grid, among a row of trees
// and fences, and the dog.
inline void Field(int count) {
  for (int i = 0; i < 6; ++i) Tree(90.0f + 124.0f * i, 250.0f + 60.0f * (i % 3));
  for (int i = 0; i < 4; ++i) Fence(150.0f + 170.0f * i, 520.0f - 30.0f * (i % 2));
  const int breeds[] = {100, 500, 800};
  const int columns = 40;
  for (int i = 0; i < count; ++i) {
    const float x = 60.0f + 17.0f * static_cast<float>(i % columns) + 3.0f * ((i / columns) % 2);
    const float y = 236.0f + (11.0f * static_cast<float>(i / columns));
    Sheep(x, y, breeds[i % 3]);
  }
  Dog(400, 400);
}

// The player's stand-in in the replays: the test steers it, and it barks as a player would.
class StandInDog {
 public:
  StandInDog() = default;
  explicit StandInDog(std::shared_ptr<DogCharacter> dog) : dog_(std::move(dog)) {}

  // Runs at `speed` toward (px, py) while farther than `near` px; there it brakes by `brake` and
  // barks, at most once every 100 frames.
  void Approach(int frame, float px, float py, float near, float speed, float brake) {
    const float dx = px - dog_->x, dy = py - dog_->y;
    if (dx * dx + dy * dy > near * near) {
      dog_->SetAngle(degrees::Normalize(Int(degrees::ATan2(dy, dx))), speed);
      dog_->SetAcceleration(0, 0, 0);
      return;
    }
    dog_->SetAcceleration(brake, 0, 0);
    if (dog_->bark_timer == 0 && frame - last_bark_ >= 100) {
      dog_->bark_timer = 20.0f;
      last_bark_ = frame;
    }
  }
  // The bark runs out after its 20 ticks.
  void Tick(float dt) {
    if (dog_->bark_timer > 0) {
      dog_->bark_timer -= dt;
      if (dog_->bark_timer < 0) dog_->bark_timer = 0;
    }
  }

 private:
  std::shared_ptr<DogCharacter> dog_;
  int last_bark_ = -1000;
};

}  // namespace scene
