// A swamp patch (level id 6000), drawn under everything, that slows the sheep, the dog and the
// wolves crossing it (game/ground_patch.h): a sheep faster than 6 wades at 5, a dog faster than 16
// runs at 16, a wolf faster than 14 at 10. The level loader gives it kind 0, mask 0, layer 1,
// image 6000 and the picture's opaque box; it never moves.
#pragma once

#include <memory>

#include "game/character.h"

class SwampCharacter : public Character {
 public:
  int image = 0;  // image id drawn

  static std::shared_ptr<SwampCharacter> New();

  // Slows whoever crosses it; dt is not used.
  void Update(float dt) override;
  // The picture in the screen tint, like scenery.
  void Draw() override;
};
using SwampCharacterPtr = std::shared_ptr<SwampCharacter>;
