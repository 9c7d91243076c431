#include "game/bandit.h"

std::shared_ptr<BanditCharacter> BanditCharacter::New() {
  return std::make_shared<BanditCharacter>();
}
