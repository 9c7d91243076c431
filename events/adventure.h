// The level in play. Until the level screen is built, entering a level goes straight back to the
// quest map; the quest map calls only Create.
#pragma once

#include <memory>
#include <string>

#include "framework/event.h"

class Adventure : public Event {
 public:
  void Update(float dt) override;

  // Builds the screen for the level file and makes it current.
  static std::shared_ptr<Adventure> Create(const std::string& level_file);
};
