// The frame loop's input mapping: once per frame, before the current screen's Update, the
// mouse, the keys and joystick 0 become the action input with its release latch, the four
// directions, the control type and the virtual cursor (the input globals of include/settings).
#pragma once

// The virtual cursor's speed under keys or joystick, pixels per tick.
constexpr float kCursorSpeed = 4.0f;
// A joystick axis beyond this (strictly) holds a direction.
constexpr float kAxisThreshold = 0.1f;

// All three steps below, in order, after Input::NewFrame: the presses that the last frame left
// unasked are dropped first, so no press outlives its frame.
void MapInput(float dt);

// The key capture of the Options dialog, at the start of a frame: while ActionKeyWaiting is not
// 0, waits for the next key press, leaves its code in ActionKeyPressed and clears
// ActionKeyWaiting. The capture takes the press: the key counts as released from then on (until
// it is pressed again), so it does not also act in the frames that follow, as the binding it
// has just become or as Escape.
void ServeKeyCapture();

// ActionKey is 1 while the left mouse button, the key ActionKeyOK or joystick button 0 is down
// (each asked only while the ones before are up). While ActionOK is 0 (a consumer took the
// press) a held input reads as 0, and the first frame with the input up sets ActionOK again.
void MapActionInput();
// ActionLeft, ActionRight, ActionUp, ActionDown from the bound keys, or (key up) the joystick.
void MapDirections();
// A held direction hands the cursor to keys and joystick (ControlType 1), remembering where the
// mouse was; moving the mouse hands it back (ControlType 0) and puts the pointer on the virtual
// cursor. Under the mouse the cursor is the mouse; under the directions each held one moves it
// dt * kCursorSpeed pixels, kept on the screen.
void MapCursor(float dt);
