// The tests' and benchmarks' way to find one character of a level: the dog, a prize, a carrier.
#pragma once

#include <memory>

#include "game/character.h"

namespace scene {

// The first member of CharacterList that is a T and for which `keep` holds; null when none is.
template <class T, class Keep>
std::shared_ptr<T> FirstMember(Keep keep) {
  if (CharacterList)
    for (const CharacterPtr& c : *CharacterList)
      if (auto t = std::dynamic_pointer_cast<T>(c); t && keep(*t)) return t;
  return nullptr;
}

// The first member of CharacterList that is a T; null when none is.
template <class T>
std::shared_ptr<T> FirstMember() {
  return FirstMember<T>([](const T&) { return true; });
}

}  // namespace scene
