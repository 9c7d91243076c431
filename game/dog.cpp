#include "game/dog.h"

std::shared_ptr<DogCharacter> DogCharacter::New() { return std::make_shared<DogCharacter>(); }
