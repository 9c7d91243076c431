// The quest map, for now a stand-in: it shows the name of the quest chosen on the title screen
// over its map picture (the title picture while the map has none). A click or the action input
// plays the quest's first level ("level1.xml" beside the quest file), or goes back to the title
// when there is none; Escape goes back to the title.
#pragma once

#include <memory>

#include "framework/event.h"

class Quest : public Event {
 public:
  int escape_held = 0;  // one press acts once; a key still down from the title does not count

  void Update(float dt) override;
  void Draw() override;

  // Builds the screen for CurrentQuestName and CurrentQuestMap and makes it current.
  static std::shared_ptr<Quest> Create();
};
