/*
 * Runs the current screen's frame, holding a local reference during each call.
 */
#include "framework/event.h"

EventPtr CurrentEvent;

void RunCurrentEvent(float dt) {
  if (EventPtr screen = CurrentEvent) screen->Update(dt);
  if (EventPtr screen = CurrentEvent) screen->Draw();
}
