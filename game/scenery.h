// Scenery: a fixed picture on the field that blocks whoever walks into it (kind 2). The level
// loader makes one for every character id that names no other kind, showing the image of that
// id, and for the trees that cannot fall (image 64). It never changes: its update is the base's.
#pragma once

#include <memory>

#include "game/character.h"

class SceneryCharacter : public Character {
 public:
  int image = 0;  // image id drawn

  static std::shared_ptr<SceneryCharacter> New();

  // The picture centred at (Int(x), Int(y)) in the screen tint, alpha blended: no shadow, no
  // mirroring, no health bar.
  void Draw() override;
};
using SceneryCharacterPtr = std::shared_ptr<SceneryCharacter>;
