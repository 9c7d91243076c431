// The title screen. For now a stand-in until the real title screen (main menu, profiles, quest
// list) is built: it shows the title picture and ends the program on Escape or on the action input
// (a click, the action key or the joystick's button).
#pragma once

#include <memory>

#include "framework/event.h"

class Title : public Event {
 public:
  void Update(float dt) override;
  void Draw() override;

  // Builds the screen and makes it the current one.
  static std::shared_ptr<Title> Create();
};
