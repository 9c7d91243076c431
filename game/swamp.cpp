#include "game/swamp.h"

std::shared_ptr<SwampCharacter> SwampCharacter::New() {
  return std::make_shared<SwampCharacter>();
}
