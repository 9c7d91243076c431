#include "game/eagle.h"

std::shared_ptr<EagleCharacter> EagleCharacter::New() { return std::make_shared<EagleCharacter>(); }
