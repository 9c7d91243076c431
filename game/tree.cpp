#include "game/tree.h"

std::shared_ptr<TreeCharacter> TreeCharacter::New() { return std::make_shared<TreeCharacter>(); }
