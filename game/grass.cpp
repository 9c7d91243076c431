#include "game/grass.h"

std::shared_ptr<GrassCharacter> GrassCharacter::New() {
  return std::make_shared<GrassCharacter>();
}
