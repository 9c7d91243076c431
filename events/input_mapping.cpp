#include "events/input_mapping.h"

#include <algorithm>

#include "include/settings.h"
#include "platform/input.h"

void MapInput(float dt) {
  Keys().NewFrame();
  MapActionInput();
  MapDirections();
  MapCursor(dt);
}

void ServeKeyCapture() {
  if (ActionKeyWaiting == 0) return;
  Input& in = Keys();
  ActionKeyPressed = in.WaitKey();
  ActionKeyWaiting = 0;
  // Released, and its press read once, so no later question about the key sees it.
  in.ReleaseKey(ActionKeyPressed);
  in.KeyDown(ActionKeyPressed);
}

void MapActionInput() {
  Input& in = Keys();
  // Short-circuit: a source is asked only while the earlier ones are up; a short press of a
  // later one that was not asked about is dropped with its frame (Input::NewFrame).
  ActionKey = in.MouseDown(1) || in.KeyDown(ActionKeyOK) || in.JoyDown(0) ? 1 : 0;
  if (ActionOK == 0) {
    if (ActionKey == 1) {
      ActionKey = 0;
    } else {
      ActionOK = 1;
    }
  }
}

void MapDirections() {
  Input& in = Keys();
  ActionLeft = in.KeyDown(ActionKeyLeft) || in.JoyX() < -kAxisThreshold ? 1 : 0;
  ActionRight = in.KeyDown(ActionKeyRight) || in.JoyX() > kAxisThreshold ? 1 : 0;
  ActionUp = in.KeyDown(ActionKeyUp) || in.JoyY() < -kAxisThreshold ? 1 : 0;
  ActionDown = in.KeyDown(ActionKeyDown) || in.JoyY() > kAxisThreshold ? 1 : 0;
}

namespace {

// Int(position + delta), the sum in floating point, truncated toward zero. The sum is bounded
// first so that the frame after a stall of any length cannot overflow the conversion; the
// callers keep the result on the screen anyway.
int Moved(int position, float delta) {
  return static_cast<int>(std::clamp(static_cast<float>(position) + delta, -1.0e9f, 1.0e9f));
}

}  // namespace

void MapCursor(float dt) {
  Input& in = Keys();
  if (ControlType == 0 && (ActionLeft || ActionRight || ActionUp || ActionDown)) {
    ControlType = 1;
    MouseXPosBackup = in.MouseX();
    MouseYPosBackup = in.MouseY();
  }
  if (ControlType == 1 && (in.MouseX() != MouseXPosBackup || in.MouseY() != MouseYPosBackup)) {
    ControlType = 0;
    in.MoveMouse(MouseXPos, MouseYPos);  // reported at once: the mouse is now there
  }
  if (ControlType == 0) {
    MouseXPos = in.MouseX();
    MouseYPos = in.MouseY();
    return;
  }
  const float step = dt * kCursorSpeed;
  if (ActionLeft) {
    MouseXPos = Moved(MouseXPos, -step);
    if (MouseXPos < 0) MouseXPos = 0;
  }
  if (ActionRight) {
    MouseXPos = Moved(MouseXPos, step);
    if (MouseXPos > ScreenWidth - 1) MouseXPos = ScreenWidth - 1;
  }
  if (ActionUp) {
    MouseYPos = Moved(MouseYPos, -step);
    if (MouseYPos < 0) MouseYPos = 0;
  }
  if (ActionDown) {
    MouseYPos = Moved(MouseYPos, step);
    if (MouseYPos > ScreenHeight - 1) MouseYPos = ScreenHeight - 1;
  }
}
