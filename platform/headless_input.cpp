/*
 * Keeps a time-sorted script in which next_ divides the events already applied from those still
 * pending. The helpers build events and hand them to Add; Poll and WaitKey take them out again
 * through ApplyNext, which turns each one into the matching call of the Input base. Poll stops at
 * the present time, while WaitKey runs on through the script until a key goes down or termination
 * is requested.
 */
#include "platform/headless_input.h"

#include <algorithm>

#include "platform/clock.h"

// The search starts at next_, so an event added late still lands among the pending ones instead of
// being skipped. With 10, 20, 20 pending, a new 20 goes last and a new 5 goes first.
void HeadlessInput::Add(const Event& event) {
  // After every event of the same time or earlier, so equal times keep the order of adding.
  auto at = std::upper_bound(script_.begin() + static_cast<std::ptrdiff_t>(next_), script_.end(),
                             event.time,
                             [](int64_t t, const Event& e) { return t < e.time; });
  script_.insert(at, event);
}

void HeadlessInput::Key(int64_t time, int code, bool down) {
  Add({time, down ? Event::KEY_DOWN : Event::KEY_UP, code, 0, 0});
}

void HeadlessInput::Tap(int64_t time, int code, int64_t hold) {
  Key(time, code, true);
  Key(time + hold, code, false);
}

// The bytes are taken as unsigned, so codes above 127 stay positive. Typed characters press no key
// and therefore do not end WaitKey.
void HeadlessInput::Type(int64_t time, const std::string& text) {
  for (unsigned char c : text) Add({time, Event::CHAR, c, 0, 0});
}

void HeadlessInput::Mouse(int64_t time, int x, int y) { Add({time, Event::MOUSE_MOVE, x, y, 0}); }

void HeadlessInput::Button(int64_t time, int button, bool down) {
  Add({time, down ? Event::MOUSE_DOWN : Event::MOUSE_UP, button, 0, 0});
}

void HeadlessInput::Axis(int64_t time, int axis, float value) {
  Add({time, Event::JOY_AXIS, axis, 0, value});
}

void HeadlessInput::JoyButton(int64_t time, int button, bool down) {
  Add({time, down ? Event::JOY_DOWN : Event::JOY_UP, button, 0, 0});
}

void HeadlessInput::Hat(int64_t time, int directions) {
  Add({time, Event::JOY_HAT, directions, 0, 0});
}

void HeadlessInput::Suspend(int64_t time, bool suspended) {
  Add({time, suspended ? Event::SUSPEND : Event::RESUME, 0, 0, 0});
}

void HeadlessInput::Terminate(int64_t time) { Add({time, Event::TERMINATE, 0, 0, 0}); }

// The caller must have checked that an event is pending, as there is no bounds test here.
int HeadlessInput::ApplyNext() {
  const Event& e = script_[next_++];
  switch (e.kind) {
    case Event::KEY_DOWN:
      // A key already down gives no new press (as a held key's repeats do not).
      if (e.a >= 1 && e.a < kKeys && !keys_[e.a].down) {
        PressKey(e.a);
        return e.a;
      }
      break;
    case Event::KEY_UP: ReleaseKey(e.a); break;
    case Event::CHAR: TypeChar(e.a); break;
    case Event::MOUSE_MOVE: SetMousePosition(e.a, e.b); break;
    case Event::MOUSE_DOWN: PressMouse(e.a); break;
    case Event::MOUSE_UP: ReleaseMouse(e.a); break;
    case Event::JOY_AXIS: SetJoyAxis(e.a, e.value); break;
    case Event::JOY_DOWN: PressJoy(e.a); break;
    case Event::JOY_UP: ReleaseJoy(e.a); break;
    case Event::SUSPEND: SetSuspended(true); break;
    case Event::RESUME: SetSuspended(false); break;
    case Event::TERMINATE: RequestTerminate(); break;
    case Event::JOY_HAT: SetJoyHat(e.a); break;
  }
  return 0;
}

void HeadlessInput::Poll() {
  const int64_t now = Millisecs();
  while (next_ < script_.size() && script_[next_].time <= now) ApplyNext();
}

int HeadlessInput::WaitKey() {
  Poll();
  // Poll has just applied everything due, and the flush drops those presses, so only a key pressed
  // from here on can be returned.
  FlushKeys();
  auto* virtual_clock = dynamic_cast<VirtualClock*>(&GetClock());
  while (!TerminatePending()) {
    if (next_ >= script_.size()) {
      RequestTerminate();  // nothing will ever be pressed: end as a closed window does
      break;
    }
    // Everything of the next event's time counts as pressed together.
    const int64_t time = script_[next_].time;
    if (virtual_clock && time > virtual_clock->Millisecs()) virtual_clock->Set(time);
    // The lowest code wins, whatever the order of adding: 57 and 28 at one time return 28, with
    // both applied. A time with no new press, such as a mouse move, leaves 0 and the loop goes on
    // to the next time.
    int lowest = 0;
    while (next_ < script_.size() && script_[next_].time == time) {
      const int code = ApplyNext();
      if (code && (!lowest || code < lowest)) lowest = code;
    }
    if (lowest) return lowest;
  }
  return 27;
}

void HeadlessInput::MoveMouse(int x, int y) {
  InputRecorder* recorder = recorder_;  // the game's own move is not the player's input
  recorder_ = nullptr;
  SetMousePosition(x, y);
  // Put back at once, or the player's later input would go unrecorded.
  recorder_ = recorder;
}
