// The screen base. Every screen (loading, title, quest map, adventure, credits) is an Event, and
// exactly one is current: the one held by CurrentEvent. A screen's static Create builds it and,
// as its last step, stores it in CurrentEvent, which releases the previous screen.
#pragma once

#include <memory>

class Event {
 public:
  Event() = default;
  virtual ~Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // One frame of the screen's logic; dt is in ticks of 10 ms.
  virtual void Update(float /*dt*/) {}
  // The whole frame's drawing.
  virtual void Draw() {}
  // The application went to the background, or came back.
  virtual void Pause() {}
  virtual void Resume() {}
  // The program ends while this screen is current; what it holds that must not be lost goes
  // into the profile now, which the shutdown saves next.
  virtual void Ending() {}
};
using EventPtr = std::shared_ptr<Event>;

// The current screen; null before the first one is created.
extern EventPtr CurrentEvent;

// One frame of the current screen: its Update, then the Draw of the screen that is current after
// it (in the frame of a switch, the new screen draws before its first Update). A screen that makes
// another one current during its Update stays alive until that Update has returned.
void RunCurrentEvent(float dt);
