#include "game/wolf.h"

std::shared_ptr<WolfCharacter> WolfCharacter::New() { return std::make_shared<WolfCharacter>(); }
