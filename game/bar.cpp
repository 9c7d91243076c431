#include "game/bar.h"

std::shared_ptr<BarCharacter> BarCharacter::New() {
  return std::make_shared<BarCharacter>();
}
