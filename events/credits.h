// The credits, for now a stand-in: a closing window over the level background that goes back to
// the title on Escape or the action input.
#pragma once

#include <memory>

#include "framework/event.h"

class Credits : public Event {
 public:
  int escape_held = 0;  // one press acts once; a key still down from before does not count

  void Update(float dt) override;
  void Draw() override;

  // Builds the screen and makes it current.
  static std::shared_ptr<Credits> Create();
};
