// Input for tests and headless runs: a script of input events at times of the installed clock
// (a VirtualClock in tests). Poll() applies every event whose time has come, in time order
// (events of one time in the order they were added). WaitKey() moves a virtual clock on to the
// next key press of the script; when the script has no key press left it ends as a closed
// window does: 27, with a terminate request pending.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input.h"

class HeadlessInput : public Input {
 public:
  struct Event {
    enum Kind {
      KEY_DOWN, KEY_UP, CHAR, MOUSE_MOVE, MOUSE_DOWN, MOUSE_UP, JOY_AXIS, JOY_DOWN, JOY_UP,
      SUSPEND, RESUME, TERMINATE, JOY_HAT
    };
    int64_t time = 0;  // milliseconds of the clock
    Kind kind = KEY_DOWN;
    int a = 0;         // key code, character, button, axis, hat directions or x
    int b = 0;         // y
    float value = 0;   // axis value
  };

  void Add(const Event& event);
  // Script helpers.
  void Key(int64_t time, int code, bool down);
  // A key pressed at `time` and released `hold` ms later.
  void Tap(int64_t time, int code, int64_t hold = 20);
  // Each byte of text as a typed character, all at `time`.
  void Type(int64_t time, const std::string& text);
  void Mouse(int64_t time, int x, int y);
  void Button(int64_t time, int button, bool down);
  void Axis(int64_t time, int axis, float value);
  void JoyButton(int64_t time, int button, bool down);
  // The hat's directions from `time` on (Input::kHatUp ... or'ed; 0 centred).
  void Hat(int64_t time, int directions);
  void Suspend(int64_t time, bool suspended);
  void Terminate(int64_t time);

  // Events not applied yet.
  std::size_t Pending() const { return script_.size() - next_; }

  void Poll() override;
  int WaitKey() override;
  void MoveMouse(int x, int y) override;

 private:
  // Applies the next event; returns its key code when it was a key press, else 0.
  int ApplyNext();

  std::vector<Event> script_;  // sorted by time, stable
  std::size_t next_ = 0;
};
