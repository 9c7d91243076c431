#include "game/powerup.h"

std::shared_ptr<PowerupCharacter> PowerupCharacter::New() {
  return std::make_shared<PowerupCharacter>();
}
