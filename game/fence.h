// A fence (level id 71) that barking breaks down: every bark that reaches it costs one of its
// seven hit points, throws splinters, shows its health bar and changes its picture; at 0 it
// falls and leaves the field. The level loader gives it 7 hit points, image 71 and the box of
// image 70.
#pragma once

#include <memory>

#include "game/character.h"

class FenceCharacter : public Character {
 public:
  int bark_hit = 0;  // 1 after a bark has hit, until an update finds no bark in range
  int image = 0;     // image id drawn; the loader sets 71

  static std::shared_ptr<FenceCharacter> New();

  // Bark hits, the picture by hit points and the fall. No movement, animation or dust.
  void Update(float dt) override;
  // The picture, then the health bar above the box while it shows.
  void Draw() override;
};
using FenceCharacterPtr = std::shared_ptr<FenceCharacter>;
