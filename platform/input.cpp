/*
 * Keeps the current state of keys, mouse, joystick and application, filled by the feeding calls
 * and read by the queries. Feeding calls ignore codes out of range and report accepted input to
 * the recorder, if one is set; the pointer, axis, hat and suspend calls report only changes.
 * KeyDown, MouseDown and JoyDown use up the pending press they report, so the order of queries
 * matters. NewFrame must follow the poll, or presses age a frame too early.
 */
#include "platform/input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/platform.h"
#include "platform/signals.h"

namespace {
// The generic modifier codes and the left and right keys they stand for.
struct Generic {
  int code, left, right;
};
constexpr Generic kGenerics[] = {{16, 160, 161}, {17, 162, 163}, {18, 164, 165}};
}  // namespace

Input& Keys() { return *GetPlatform().input; }

bool Input::KeyDown(int code) {
  for (const Generic& g : kGenerics) {
    if (code == g.code) {
      // Both sides are taken before they are combined: a short-circuiting || would leave the right
      // key's press pending, and one tap of both keys would answer true twice.
      const bool left = keys_[g.left].Take();
      const bool right = keys_[g.right].Take();
      return left || right;
    }
  }
  if (code < 1 || code >= kKeys) return false;
  return keys_[code].Take();
}

int Input::GetChar() {
  if (typed_.empty()) return 0;
  const int c = typed_.front();
  typed_.pop_front();
  return c;
}

// A key still held reads as up until its next PressKey. The recorder is not told.
void Input::FlushKeys() {
  for (Latch& k : keys_) k = Latch();
  typed_.clear();
}

void Input::NewFrame() {
  for (Latch& k : keys_) k.NewFrame();
  for (Latch& b : mouse_) b.NewFrame();
  for (Latch& b : joy_buttons_) b.NewFrame();
}

bool Input::MouseDown(int button) {
  if (button < 1 || button >= kMouseButtons) return false;
  return mouse_[button].Take();
}

float Input::JoyAxis(int axis) const {
  if (axis < 0 || axis >= kJoyAxes) return 0.0f;
  const int negative = axis == 0 ? kHatLeft : kHatUp;
  const int positive = axis == 0 ? kHatRight : kHatDown;
  // Only this axis's two bits count. With up and right held (1 | 2 = 3), axis 0 keeps 2 and gives
  // 1, axis 1 keeps 1 and gives -1. Neither or both bits leave the stick's value.
  const int hat = joy_hat_ & (negative | positive);
  if (hat == negative) return -1.0f;
  if (hat == positive) return 1.0f;
  return joy_axes_[axis];
}

bool Input::JoyDown(int button) {
  if (button < 0 || button >= kJoyButtons) return false;
  return joy_buttons_[button].Take();
}

bool Input::TerminateRequested() {
  // Looks for a signal first, so one that came after the last poll is reported by this call.
  TakeSignalRequest();
  const bool requested = terminate_;
  terminate_ = false;
  return requested;
}

void Input::PressKey(int code) {
  if (code < 1 || code >= kKeys) return;
  keys_[code].Press();
  Record("down " + std::to_string(code));
}

void Input::ReleaseKey(int code) {
  if (code < 1 || code >= kKeys) return;
  keys_[code].Release();
  Record("up " + std::to_string(code));
}

void Input::TypeChar(int c) {
  if (c < 1 || c > 255) return;
  Record("char " + std::to_string(c));
  // A bounded queue: what is typed while nobody reads it does not pile up for later screens.
  if (typed_.size() >= kMaxTyped) typed_.pop_front();
  typed_.push_back(static_cast<uint8_t>(c));
}

void Input::SetMousePosition(int x, int y) {
  const int old_x = mouse_x_, old_y = mouse_y_;
  mouse_x_ = std::clamp(x, 0, kScreenWidth - 1);
  mouse_y_ = std::clamp(y, 0, kScreenHeight - 1);
  if (mouse_x_ != old_x || mouse_y_ != old_y)
    Record("move " + std::to_string(mouse_x_) + " " + std::to_string(mouse_y_));
}

void Input::PressMouse(int button) {
  if (button < 1 || button >= kMouseButtons) return;
  mouse_[button].Press();
  Record("press " + std::to_string(button));
}

void Input::ReleaseMouse(int button) {
  if (button < 1 || button >= kMouseButtons) return;
  mouse_[button].Release();
  Record("release " + std::to_string(button));
}

void Input::SetJoyAxis(int axis, float value) {
  if (axis < 0 || axis >= kJoyAxes) return;
  // std::clamp would let a NaN through, and as NaN differs from itself every later call would look
  // like a change.
  if (std::isnan(value)) value = 0.0f;
  const float old = joy_axes_[axis];
  joy_axes_[axis] = std::clamp(value, -1.0f, 1.0f);
  if (recorder_ && joy_axes_[axis] != old) {
    char text[48];
    // Nine significant digits bring back exactly the same float when the text is read.
    std::snprintf(text, sizeof text, "axis %d %.9g", axis, static_cast<double>(joy_axes_[axis]));
    Record(text);
  }
}

void Input::PressJoy(int button) {
  if (button < 0 || button >= kJoyButtons) return;
  joy_buttons_[button].Press();
  Record("joydown " + std::to_string(button));
}

void Input::ReleaseJoy(int button) {
  if (button < 0 || button >= kJoyButtons) return;
  joy_buttons_[button].Release();
  Record("joyup " + std::to_string(button));
}

void Input::SetJoyHat(int directions) {
  directions &= kHatUp | kHatRight | kHatDown | kHatLeft;
  if (directions != joy_hat_) Record("hat " + std::to_string(directions));
  joy_hat_ = directions;
}

// Goes through the setters so that the recorder sees each change. Resetting the whole latch also
// drops an unasked press, which ReleaseJoy would keep.
void Input::ReleaseJoystick() {
  for (int a = 0; a < kJoyAxes; ++a) SetJoyAxis(a, 0.0f);
  SetJoyHat(0);
  for (int b = 0; b < kJoyButtons; ++b) {
    if (joy_buttons_[b].down) Record("joyup " + std::to_string(b));
    joy_buttons_[b] = Latch();
  }
}

void Input::SetSuspended(bool suspended) {
  if (suspended != suspended_) Record(suspended ? "suspend" : "resume");
  suspended_ = suspended;
}

void Input::TakeSignalRequest() {
  if (TakeTerminateSignal()) RequestTerminate();
}

void Input::RequestTerminate() {
  // Requests made before TerminateRequested reads the flag merge into one, though each is
  // recorded.
  terminate_ = true;
  Record("close");
}
