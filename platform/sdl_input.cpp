#include "platform/sdl_input.h"

#include <SDL.h>

#include <cmath>
#include <csignal>

#include "platform/sdl_drawable.h"

namespace {

// Set by the SIGHUP handler, taken by Poll and WaitKey.
volatile std::sig_atomic_t hangup_signal = 0;
// Inits that installed the handler and have not shut down; the handler SIGHUP had before.
int hangup_handlers = 0;
struct sigaction previous_hangup {};

void OnHangup(int) { hangup_signal = 1; }

// Installs the handler once for all inputs, unless SIGHUP is ignored (nohup) or handled already.
bool InstallHangupHandler() {
  if (hangup_handlers > 0) {
    ++hangup_handlers;
    return true;
  }
  struct sigaction current {};
  if (sigaction(SIGHUP, nullptr, &current) != 0) return false;
  if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) return false;
  struct sigaction action {};
  action.sa_handler = OnHangup;
  sigemptyset(&action.sa_mask);
  if (sigaction(SIGHUP, &action, &previous_hangup) != 0) return false;
  ++hangup_handlers;
  return true;
}

void RemoveHangupHandler() {
  if (hangup_handlers > 0 && --hangup_handlers == 0) sigaction(SIGHUP, &previous_hangup, nullptr);
}

struct ScanKey {
  SDL_Scancode scancode;
  int code;
};

// Every key that is not a letter, by its place on the keyboard.
constexpr ScanKey kScanKeys[] = {
    {SDL_SCANCODE_BACKSPACE, 8}, {SDL_SCANCODE_TAB, 9}, {SDL_SCANCODE_CLEAR, 12},
    {SDL_SCANCODE_RETURN, 13}, {SDL_SCANCODE_RETURN2, 13}, {SDL_SCANCODE_PAUSE, 19},
    {SDL_SCANCODE_CAPSLOCK, 20}, {SDL_SCANCODE_ESCAPE, 27}, {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_PAGEUP, 33}, {SDL_SCANCODE_PAGEDOWN, 34}, {SDL_SCANCODE_END, 35},
    {SDL_SCANCODE_HOME, 36}, {SDL_SCANCODE_LEFT, 37}, {SDL_SCANCODE_UP, 38},
    {SDL_SCANCODE_RIGHT, 39}, {SDL_SCANCODE_DOWN, 40}, {SDL_SCANCODE_SELECT, 41},
    {SDL_SCANCODE_EXECUTE, 43}, {SDL_SCANCODE_PRINTSCREEN, 44}, {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_DELETE, 46}, {SDL_SCANCODE_HELP, 47},
    {SDL_SCANCODE_0, 48}, {SDL_SCANCODE_1, 49}, {SDL_SCANCODE_2, 50}, {SDL_SCANCODE_3, 51},
    {SDL_SCANCODE_4, 52}, {SDL_SCANCODE_5, 53}, {SDL_SCANCODE_6, 54}, {SDL_SCANCODE_7, 55},
    {SDL_SCANCODE_8, 56}, {SDL_SCANCODE_9, 57},
    {SDL_SCANCODE_LGUI, 91}, {SDL_SCANCODE_RGUI, 92}, {SDL_SCANCODE_APPLICATION, 93},
    {SDL_SCANCODE_KP_0, 96}, {SDL_SCANCODE_KP_1, 97}, {SDL_SCANCODE_KP_2, 98},
    {SDL_SCANCODE_KP_3, 99}, {SDL_SCANCODE_KP_4, 100}, {SDL_SCANCODE_KP_5, 101},
    {SDL_SCANCODE_KP_6, 102}, {SDL_SCANCODE_KP_7, 103}, {SDL_SCANCODE_KP_8, 104},
    {SDL_SCANCODE_KP_9, 105}, {SDL_SCANCODE_KP_MULTIPLY, 106}, {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_ENTER, 13}, {SDL_SCANCODE_KP_MINUS, 109}, {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_KP_DECIMAL, 110}, {SDL_SCANCODE_KP_COMMA, 110}, {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_F1, 112}, {SDL_SCANCODE_F2, 113}, {SDL_SCANCODE_F3, 114},
    {SDL_SCANCODE_F4, 115}, {SDL_SCANCODE_F5, 116}, {SDL_SCANCODE_F6, 117},
    {SDL_SCANCODE_F7, 118}, {SDL_SCANCODE_F8, 119}, {SDL_SCANCODE_F9, 120},
    {SDL_SCANCODE_F10, 121}, {SDL_SCANCODE_F11, 122}, {SDL_SCANCODE_F12, 123},
    {SDL_SCANCODE_F13, 124}, {SDL_SCANCODE_F14, 125}, {SDL_SCANCODE_F15, 126},
    {SDL_SCANCODE_F16, 127}, {SDL_SCANCODE_F17, 128}, {SDL_SCANCODE_F18, 129},
    {SDL_SCANCODE_F19, 130}, {SDL_SCANCODE_F20, 131}, {SDL_SCANCODE_F21, 132},
    {SDL_SCANCODE_F22, 133}, {SDL_SCANCODE_F23, 134}, {SDL_SCANCODE_F24, 135},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144}, {SDL_SCANCODE_SCROLLLOCK, 145},
    {SDL_SCANCODE_LSHIFT, 160}, {SDL_SCANCODE_RSHIFT, 161}, {SDL_SCANCODE_LCTRL, 162},
    {SDL_SCANCODE_RCTRL, 163}, {SDL_SCANCODE_LALT, 164}, {SDL_SCANCODE_RALT, 165},
    {SDL_SCANCODE_SEMICOLON, 186}, {SDL_SCANCODE_EQUALS, 187}, {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_MINUS, 189}, {SDL_SCANCODE_PERIOD, 190}, {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_GRAVE, 192}, {SDL_SCANCODE_LEFTBRACKET, 219}, {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_APOSTROPHE, 222},
    // The backslash key is 226, the code the stored profiles and the key names use for it; the
    // extra key beside the left Shift of international keyboards takes the other code, 220.
    {SDL_SCANCODE_BACKSLASH, 226}, {SDL_SCANCODE_NONUSHASH, 226},
    {SDL_SCANCODE_NONUSBACKSLASH, 220},
};

// The punctuation and digit keycodes, for a layout that puts one of them where a letter sits.
int VirtualKeyFromChar(int c) {
  if (c >= '0' && c <= '9') return 48 + (c - '0');
  switch (c) {
    case ';': return 186;
    case '=': return 187;
    case ',': return 188;
    case '-': return 189;
    case '.': return 190;
    case '/': return 191;
    case '`': return 192;
    case '[': return 219;
    case '\\': return 226;
    case ']': return 221;
    case '\'': return 222;
    default: return 0;
  }
}

bool IsLetterScancode(int scancode) {
  return scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z;
}

// A UTF-8 text as Latin-1 bytes; characters beyond Latin-1 are dropped.
template <class Emit>
void ForEachLatin1(const char* text, Emit emit) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    unsigned c = *p++;
    if (c < 0x80) {
      emit(static_cast<int>(c));
    } else if ((c & 0xE0) == 0xC0 && (*p & 0xC0) == 0x80) {
      const unsigned cp = (c & 0x1F) << 6 | (*p++ & 0x3F);
      if (cp <= 0xFF) emit(static_cast<int>(cp));
    } else {
      // A longer sequence (or a stray byte): skip its continuation bytes.
      while ((*p & 0xC0) == 0x80) ++p;
    }
  }
}

}  // namespace

int VirtualKeyFromSdl(int keycode, int scancode) {
  if (keycode >= SDLK_a && keycode <= SDLK_z) return 65 + (keycode - SDLK_a);
  if (IsLetterScancode(scancode)) {
    // A letter's place with something else on it: its character, else the place's letter.
    const int code = VirtualKeyFromChar(keycode);
    return code ? code : 65 + (scancode - SDL_SCANCODE_A);
  }
  for (const ScanKey& k : kScanKeys)
    if (k.scancode == scancode) return k.code;
  return 0;
}

SdlInput::SdlInput() = default;

SdlInput::~SdlInput() { Shutdown(); }

bool SdlInput::Init() {
  if (events_) return true;
  if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_JOYSTICK) == 0) {
    events_ = joysticks_ = true;
  } else if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) {
    events_ = true;
  } else {
    return false;
  }
  // Joysticks present at start announce themselves with SDL_JOYDEVICEADDED as well.
  if (joysticks_ && SDL_NumJoysticks() > 0) OpenJoystick(0);
  signal_handler_ = InstallHangupHandler();
  return true;
}

void SdlInput::Shutdown() {
  if (signal_handler_) RemoveHangupHandler();
  signal_handler_ = false;
  CloseJoystick();
  if (joysticks_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  if (events_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
  events_ = joysticks_ = false;
}

void SdlInput::OpenJoystick(int device_index) {
  if (joystick_ || !joysticks_) return;
  joystick_ = SDL_JoystickOpen(device_index);
  if (!joystick_) return;
  joystick_id_ = SDL_JoystickInstanceID(joystick_);
  ReleaseJoystick();
  for (int axis = 0; axis < kJoyAxes && axis < SDL_JoystickNumAxes(joystick_); ++axis)
    SetJoyAxis(axis, SDL_JoystickGetAxis(joystick_, axis) / 32767.0f);
  for (int b = 0; b < kJoyButtons && b < SDL_JoystickNumButtons(joystick_); ++b)
    if (SDL_JoystickGetButton(joystick_, b)) PressJoy(b);
  if (SDL_JoystickNumHats(joystick_) > 0) SetJoyHat(SDL_JoystickGetHat(joystick_, 0));
}

void SdlInput::CloseJoystick() {
  if (!joystick_) return;
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  joystick_id_ = -1;
  ReleaseJoystick();
}

void SdlInput::SetScreenMapping(float offset_x, float offset_y, float scale) {
  offset_x_ = offset_x;
  offset_y_ = offset_y;
  scale_ = scale > 0.0f ? scale : 1.0f;
}

void SdlInput::MouseAt(int window_x, int window_y) {
  if (warp_pending_) {
    warp_pending_ = false;
    // The pointer arriving where MoveMouse put it keeps the exact screen point it was given.
    if (window_x == warp_x_ && window_y == warp_y_) return;
  }
  SetMousePosition(static_cast<int>(std::floor((window_x - offset_x_) / scale_)),
                   static_cast<int>(std::floor((window_y - offset_y_) / scale_)));
}

void SdlInput::DisplayOpened() {
  SDL_Window* window = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GL_GetCurrentWindow() : nullptr;
  game_window_ = window ? SDL_GetWindowID(window) : 0;
  minimised_ = had_focus_ = unfocused_ = false;
  UpdateSuspended();
  SyncPointer();
}

void SdlInput::SyncPointer() {
  if (!SDL_WasInit(SDL_INIT_VIDEO) || game_window_ == 0) return;
  SDL_Window* window = SDL_GetWindowFromID(game_window_);
  if (!window || SDL_GL_GetCurrentWindow() != window) return;
  pointer_stale_ = false;
  int x = 0, y = 0;
  // The window system's own answer; SDL's idea of the window's place can be wrong (a full-screen
  // request that no window manager carried out).
  if (!PointerInCurrentDrawable(x, y)) {
    int window_x = 0, window_y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    SDL_GetWindowPosition(window, &window_x, &window_y);
    x -= window_x;
    y -= window_y;
  }
  warp_pending_ = false;
  MouseAt(x, y);
}

void SdlInput::WindowEvent(const SDL_Event& e) {
  window_id_ = e.window.windowID;
  if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
    RequestTerminate();
    return;
  }
  // A window the display set-up has closed since (its focus goes with it) tells nothing.
  if (game_window_ != 0 && e.window.windowID != game_window_) return;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      had_focus_ = true;
      unfocused_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST: unfocused_ = had_focus_; break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      pointer_stale_ = true;
      break;
    case SDL_WINDOWEVENT_ENTER:
      // The motion that comes with an entry is measured from where the window was when it was
      // mapped; a window that moved or grew since (full screen) has the pointer elsewhere.
      if (game_window_ != 0) {
        pointer_stale_ = true;
      } else if (SDL_WasInit(SDL_INIT_VIDEO)) {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        MouseAt(x, y);
      }
      break;
    default: break;
  }
  UpdateSuspended();
}

void SdlInput::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      RequestTerminate();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      background_ = true;
      UpdateSuspended();
      break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      background_ = false;
      UpdateSuspended();
      break;
    case SDL_WINDOWEVENT:
      WindowEvent(e);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      window_id_ = e.key.windowID;
      const int code = VirtualKeyFromSdl(e.key.keysym.sym, e.key.keysym.scancode);
      if (e.type == SDL_KEYUP) {
        ReleaseKey(code);
        break;
      }
      const bool repeat = e.key.repeat != 0;
      if (code && !repeat) {
        PressKey(code);
        if (!lowest_press_ || code < lowest_press_) lowest_press_ = code;
      }
      // Return and Backspace are typed characters too; text events do not carry them.
      if (code == 13 && !repeat) TypeChar(13);
      if (code == 8) TypeChar(8);
      break;
    }
    case SDL_TEXTINPUT:
      window_id_ = e.text.windowID;
      ForEachLatin1(e.text.text, [this](int c) { TypeChar(c); });
      break;
    case SDL_MOUSEMOTION:
      window_id_ = e.motion.windowID;
      MouseAt(e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      window_id_ = e.button.windowID;
      // SDL numbers left, middle, right; ours are left, right, middle.
      int button = 0;
      if (e.button.button == SDL_BUTTON_LEFT) button = 1;
      if (e.button.button == SDL_BUTTON_RIGHT) button = 2;
      if (e.button.button == SDL_BUTTON_MIDDLE) button = 3;
      MouseAt(e.button.x, e.button.y);
      if (e.type == SDL_MOUSEBUTTONDOWN) PressMouse(button);
      else ReleaseMouse(button);
      break;
    }
    case SDL_JOYDEVICEADDED:
      if (!joystick_) OpenJoystick(e.jdevice.which);
      break;
    case SDL_JOYDEVICEREMOVED:
      if (joystick_ && e.jdevice.which == joystick_id_) {
        CloseJoystick();
        if (SDL_NumJoysticks() > 0) OpenJoystick(0);
      }
      break;
    case SDL_JOYAXISMOTION:
      if (e.jaxis.which == joystick_id_) SetJoyAxis(e.jaxis.axis, e.jaxis.value / 32767.0f);
      break;
    case SDL_JOYHATMOTION:
      if (e.jhat.which == joystick_id_ && e.jhat.hat == 0) SetJoyHat(e.jhat.value);
      break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      if (e.jbutton.which == joystick_id_) {
        if (e.type == SDL_JOYBUTTONDOWN) PressJoy(e.jbutton.button);
        else ReleaseJoy(e.jbutton.button);
      }
      break;
    default:
      break;
  }
  if (hook_) hook_(e);
}

void SdlInput::TakeSignals() {
  if (hangup_signal != 0) {
    hangup_signal = 0;
    RequestTerminate();
  }
  TakeSignalRequest();  // the program's own handlers, while it runs
}

void SdlInput::Poll() {
  if (!events_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  TakeSignals();
  if (pointer_stale_) SyncPointer();
}

int SdlInput::WaitKey() {
  if (!events_) {
    RequestTerminate();  // no events will ever come: end as a closed window does
    return 27;
  }
  Poll();
  if (recorder_) recorder_->WaitStarts();
  FlushKeys();
  int code = 27;
  while (!TerminatePending()) {
    SDL_Event e;
    // The timeout only bounds each wait; the loop waits on until a key or a terminate request.
    if (!SDL_WaitEventTimeout(&e, 100)) {
      TakeSignals();
      continue;
    }
    if (recorder_) recorder_->WaitBatch();
    lowest_press_ = 0;
    HandleEvent(e);
    while (SDL_PollEvent(&e)) HandleEvent(e);  // what arrived together counts together
    TakeSignals();
    if (lowest_press_) {
      code = lowest_press_;
      break;
    }
  }
  if (recorder_) recorder_->WaitEnds();
  return code;
}

void SdlInput::MoveMouse(int x, int y) {
  // The game's own move of the pointer is not the player's input: a replay makes it again.
  InputRecorder* recorder = recorder_;
  recorder_ = nullptr;
  SetMousePosition(x, y);
  recorder_ = recorder;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_Window* window = SDL_GetMouseFocus();
  if (!window) window = SDL_GetKeyboardFocus();
  if (!window && window_id_) window = SDL_GetWindowFromID(window_id_);
  if (!window) return;
  warp_x_ = static_cast<int>(std::lround(MouseX() * scale_ + offset_x_));
  warp_y_ = static_cast<int>(std::lround(MouseY() * scale_ + offset_y_));
  warp_pending_ = true;
  SDL_WarpMouseInWindow(window, warp_x_, warp_y_);
}
