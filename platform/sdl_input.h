// Input from SDL2's events. Key events become Windows virtual-key codes (VirtualKeyFromSdl);
// mouse positions are mapped from window coordinates to the 800 x 600 screen with the mapping
// the display set-up gives (SetScreenMapping); joystick 0 is the first joystick SDL finds,
// opened when it appears, with its first hat as the d-pad. SDL's virtual joysticks count as
// joysticks, so tests can drive one.
//
// Suspended while the game's window is minimised, while the application is in the background,
// and while the window is unfocused after it has had the focus (a bare X server never gives it,
// and a game that nobody can focus must not stand still). Focus gained resumes.
//
// SDL turns SIGTERM and SIGINT into a terminate request; SIGHUP (the terminal the game was
// started from closed) makes one too, unless it was ignored when Init ran (nohup). While the
// program runs, its own handlers (platform/signals.h) take all three, and the blocking key wait
// ends on them too.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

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

  // The display set-up made a new window (the one whose GL context is current): only its window
  // events count from now on, it has not had the focus yet, and the mouse is where the pointer
  // is. Before the first call the window events of every window count.
  void DisplayOpened();
  // Takes the pointer's position from the system, for when the window or the mapping changed
  // under a pointer that did not move (no motion event tells then).
  void SyncPointer();

 private:
  void OpenJoystick(int device_index);
  void CloseJoystick();
  void MouseAt(int window_x, int window_y);
  void WindowEvent(const SDL_Event& event);
  void TakeSignals();
  void UpdateSuspended() { SetSuspended(minimised_ || background_ || unfocused_); }

  bool events_ = false, joysticks_ = false;
  _SDL_Joystick* joystick_ = nullptr;
  int32_t joystick_id_ = -1;
  float offset_x_ = 0.0f, offset_y_ = 0.0f, scale_ = 1.0f;
  uint32_t window_id_ = 0;          // the window of the last event that named one
  uint32_t game_window_ = 0;        // the display's window; 0 before DisplayOpened
  bool minimised_ = false, background_ = false;
  bool had_focus_ = false, unfocused_ = false;
  bool pointer_stale_ = false;      // the window moved or was entered: Poll asks the system
  bool signal_handler_ = false;     // Init installed the SIGHUP handler
  bool warp_pending_ = false;       // a MoveMouse whose motion event has not arrived yet
  int warp_x_ = 0, warp_y_ = 0;     // its target in window coordinates
  int lowest_press_ = 0;            // lowest key pressed since WaitKey started a batch
  std::function<void(const SDL_Event&)> hook_;
};
