#include "game/fence.h"

std::shared_ptr<FenceCharacter> FenceCharacter::New() { return std::make_shared<FenceCharacter>(); }
