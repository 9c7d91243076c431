// Polled input: keys, typed characters, the mouse, joystick 0 and the application's state.
//
// The state lives in our own tables, fed by the backend's events (SDL's, or the headless
// backend's scripted timeline) or directly by the feeding calls below, so tests can inject
// input. Poll() takes the pending events in; the main loop calls it once per pass.
//
// Keys are addressed by Windows virtual-key codes (the codes the profiles store): 8 Backspace,
// 13 Return, 27 Escape, 32 Space, 37..40 the cursor keys, 48..57 digits, 65..90 letters,
// 96..111 the keypad, 112..123 F1..F12, 160..165 left/right Shift, Ctrl, Alt. 16, 17 and 18
// answer for either Shift, Ctrl or Alt.
//
// A press shorter than the time between two queries still counts: KeyDown, MouseDown and
// JoyDown answer true while the input is down, and once more for a press that was released
// before it was asked about, as long as its frame lasts: NewFrame drops the presses that a
// whole frame left unasked, so a press never fires in a later frame (after the key became the
// action key, say).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

// Told of every change fed into an input's state, as a script command without its time
// ("down 27", "move 400 300"...; platform/script.h has the format), and of the clock reading of
// every frame, so that a session can be written down and played again.
class InputRecorder {
 public:
  virtual ~InputRecorder() = default;
  virtual void Fed(const std::string& command) = 0;
  virtual void Frame(int64_t ms) = 0;
  // A blocking key wait begins (after its first look at the pending events), takes one batch of
  // events that came together, and ends.
  virtual void WaitStarts() {}
  virtual void WaitBatch() {}
  virtual void WaitEnds() {}
};

class Input {
 public:
  static constexpr int kScreenWidth = 800;
  static constexpr int kScreenHeight = 600;

  virtual ~Input() = default;

  // Takes the pending events into the state.
  virtual void Poll() = 0;
  // Discards pending key presses, then waits for the next key press and returns its code
  // (1..255; of keys pressed together the lowest). A terminate request (the window closed)
  // ends the wait as if Escape was pressed: the result is 27 and the request stays pending.
  virtual int WaitKey() = 0;
  // Moves the system pointer to a point of the 800 x 600 screen; MouseX/MouseY report it at once.
  virtual void MoveMouse(int x, int y) = 0;

  // Keyboard.
  bool KeyDown(int code);
  // The next typed character (a Latin-1 byte; Return is 13, Backspace 8), 0 when none.
  int GetChar();
  // Every key counts as released, no press is pending and the typed characters are dropped.
  void FlushKeys();
  // A frame begins (the input mapping calls this once a frame, after the poll). A press of a
  // key or button that was released again and not asked about in the frame it came in for is
  // dropped now; the presses that came in since the last frame began are kept for this one.
  // Typed characters are text, not presses: they stay queued.
  void NewFrame();

  // Mouse, in pixels of the 800 x 600 screen. Buttons: 1 left, 2 right, 3 middle.
  int MouseX() const { return mouse_x_; }
  int MouseY() const { return mouse_y_; }
  bool MouseDown(int button = 1);

  // Joystick 0: axes 0 (X) and 1 (Y) from -1 to 1, 0 without a joystick; buttons from 0. Its
  // hat (the d-pad of most pads) counts as the stick: while it points along an axis, that axis
  // reads -1 or 1 (left and up negative), whatever the stick says.
  float JoyAxis(int axis) const;
  float JoyX() const { return JoyAxis(0); }
  float JoyY() const { return JoyAxis(1); }
  bool JoyDown(int button = 0);
  // The directions joystick 0's hat points in: kHatUp, kHatRight, kHatDown, kHatLeft or'ed.
  static constexpr int kHatUp = 1, kHatRight = 2, kHatDown = 4, kHatLeft = 8;
  int JoyHat() const { return joy_hat_; }

  // The application is suspended: minimised, sent to the background, or (on SDL) unfocused
  // after its window had the focus.
  bool Suspended() const { return suspended_; }
  // True once per terminate request (window closed, system quit, a terminate signal while the
  // program's SignalsRequestTerminate lives).
  bool TerminateRequested();

  // Feeding the state (the backends; tests may call these directly).
  void PressKey(int code);
  void ReleaseKey(int code);
  void TypeChar(int c);
  void SetMousePosition(int x, int y);  // clamped to the screen
  void PressMouse(int button);
  void ReleaseMouse(int button);
  void SetJoyAxis(int axis, float value);  // clamped to -1..1
  void PressJoy(int button);
  void ReleaseJoy(int button);
  void SetJoyHat(int directions);  // bits beyond the four directions are dropped
  void ReleaseJoystick();  // the joystick went away: axes 0, hat centred, buttons up
  void SetSuspended(bool suspended);
  void RequestTerminate();
  bool TerminatePending() const { return terminate_; }

  // Recording: every change fed from now on goes to the recorder too (null: none). The frame
  // loop hands over the clock reading of every frame, and of its start, with FrameTime.
  void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }
  InputRecorder* Recorder() const { return recorder_; }
  void FrameTime(int64_t ms) {
    if (recorder_) recorder_->Frame(ms);
  }

 protected:
  // A terminate signal that came since the last look becomes a terminate request.
  void TakeSignalRequest();
  // A key or button: down now, whether a press is still unasked, and whether that press came
  // in since the current frame began.
  struct Latch {
    bool down = false;
    bool unread = false;
    bool fresh = false;
    void Press() { down = unread = fresh = true; }
    void Release() { down = false; }
    bool Take() {
      const bool result = down || unread;
      unread = false;
      return result;
    }
    void NewFrame() {
      if (!fresh) unread = false;
      fresh = false;
    }
  };
  static constexpr int kKeys = 256;
  static constexpr int kMouseButtons = 4;
  static constexpr int kJoyButtons = 32;
  static constexpr int kJoyAxes = 2;
  static constexpr std::size_t kMaxTyped = 64;

  Latch keys_[kKeys];
  std::deque<uint8_t> typed_;
  int mouse_x_ = 0, mouse_y_ = 0;
  Latch mouse_[kMouseButtons];
  float joy_axes_[kJoyAxes] = {0.0f, 0.0f};
  int joy_hat_ = 0;
  Latch joy_buttons_[kJoyButtons];
  bool suspended_ = false;
  bool terminate_ = false;
  InputRecorder* recorder_ = nullptr;

  void Record(const std::string& command) {
    if (recorder_) recorder_->Fed(command);
  }
};

// The input service of the installed platform.
Input& Keys();
