// Input from SDL2's events. Key events become Windows virtual-key codes (VirtualKeyFromSdl);
// mouse positions are mapped from window coordinates to the 800 x 600 screen with the mapping
// the display set-up gives (SetScreenMapping); joystick 0 is the first joystick SDL finds,
// opened when it appears. SDL's virtual joysticks count as joysticks, so tests can drive one.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/input.h"

union SDL_Event;
struct _SDL_Joystick;

// The virtual-key code for an SDL key (its SDL_Keycode and SDL_Scancode), 0 when there is none.
// Letters follow the key's label in the current layout (its keycode); the other keys follow
// their place on the keyboard (the scancode), so digits stay digits on layouts that put symbols
// on the unshifted top row.
int VirtualKeyFromSdl(int keycode, int scancode);

class SdlInput : public Input {
 public:
  SdlInput();
  ~SdlInput() override;

  // Initialises SDL's event and joystick subsystems (events alone when joysticks cannot be
  // had). False when SDL's events cannot be had: the state then stays as fed.
  bool Init();
  void Shutdown();

  void Poll() override;
  int WaitKey() override;
  void MoveMouse(int x, int y) override;

  // Screen pixel = (window coordinate - offset) / scale, in the coordinates of SDL's mouse
  // events. The display set-up calls it for a scaled or letterboxed screen; identity by default.
  void SetScreenMapping(float offset_x, float offset_y, float scale);

  // Takes one SDL event into the state. Poll and WaitKey call it for every event they take.
  void HandleEvent(const SDL_Event& event);
  // Called with every event taken, after the state took it (the display backend watches its
  // window's events here).
  void SetEventHook(std::function<void(const SDL_Event&)> hook) { hook_ = std::move(hook); }

 private:
  void OpenJoystick(int device_index);
  void CloseJoystick();
  void MouseAt(int window_x, int window_y);

  bool events_ = false, joysticks_ = false;
  _SDL_Joystick* joystick_ = nullptr;
  int32_t joystick_id_ = -1;
  float offset_x_ = 0.0f, offset_y_ = 0.0f, scale_ = 1.0f;
  uint32_t window_id_ = 0;          // the window of the last event that named one
  bool warp_pending_ = false;       // a MoveMouse whose motion event has not arrived yet
  int warp_x_ = 0, warp_y_ = 0;     // its target in window coordinates
  int lowest_press_ = 0;            // lowest key pressed since WaitKey started a batch
  std::function<void(const SDL_Event&)> hook_;
};
