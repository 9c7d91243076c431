/*
 * Checks that keys, mouse, joystick, typed text, suspension and termination give the same answers
 * whether they are set directly, scheduled on a virtual timeline or taken from SDL's event queue.
 * Scheduled and SDL events take effect when Poll or WaitKey runs; the queries then read the
 * resulting state. Several queries change that state: KeyDown, MouseDown and JoyDown use up a
 * short press, GetChar takes a character and TerminateRequested takes the request, so the order of
 * the expectations is part of each test. The clock and SDL's queue are shared by the whole
 * process, which is why the fixtures install and remove the one and empty the other around each
 * test.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/headless_input.h"
#include "platform/sdl_input.h"

namespace {

// ---- The shared state -------------------------------------------------------------------------

TEST(InputState, ShortPressesCountOnceHeldOnesEveryTime) {
  HeadlessInput in;
  in.PressKey(32);
  in.ReleaseKey(32);
  EXPECT_TRUE(in.KeyDown(32)) << "pressed and released between two looks";
  EXPECT_FALSE(in.KeyDown(32));
  // Here a look falls between press and release. It uses up the remembered press, so the release
  // takes effect at once, unlike the tap above, which still had one answer to give.
  in.PressKey(32);
  EXPECT_TRUE(in.KeyDown(32));
  EXPECT_TRUE(in.KeyDown(32)) << "held";
  in.ReleaseKey(32);
  EXPECT_FALSE(in.KeyDown(32));

  // The same for the mouse buttons and the joystick's buttons.
  in.PressMouse(1);
  in.ReleaseMouse(1);
  EXPECT_TRUE(in.MouseDown(1));
  EXPECT_FALSE(in.MouseDown(1));
  EXPECT_FALSE(in.MouseDown(2));
  in.PressJoy(0);
  in.ReleaseJoy(0);
  EXPECT_TRUE(in.JoyDown(0));
  EXPECT_FALSE(in.JoyDown(0));

  // Codes outside the table are never down.
  for (int code : {-1, 0, 256, 1000}) {
    // Out-of-range codes go through PressKey as well as KeyDown, so both have to check the bounds:
    // -1 and 256 lie just outside the accepted 1 to 255.
    in.PressKey(code);
    EXPECT_FALSE(in.KeyDown(code)) << code;
  }
}

TEST(InputState, EitherSideAnswersForTheGenericModifier) {
  HeadlessInput in;
  struct Case {
    int side, generic;
  };
  for (Case c : {Case{160, 16}, Case{161, 16}, Case{162, 17}, Case{163, 17}, Case{164, 18},
                 Case{165, 18}}) {
    // Two sides share each generic code, so this also proves that the previous case left nothing
    // behind: 161 starts with 16 up although 160 has just answered for it.
    EXPECT_FALSE(in.KeyDown(c.generic));
    in.PressKey(c.side);
    EXPECT_TRUE(in.KeyDown(c.generic)) << c.side;
    // Asked after the generic code on purpose: a look at 16 must not hide the held 160 from a
    // caller that asks for the side itself.
    EXPECT_TRUE(in.KeyDown(c.side)) << c.side;
    in.ReleaseKey(c.side);
    // The answer is dropped; the look takes any press still remembered for this side, so that it
    // cannot leak into the next case with the same generic code.
    in.KeyDown(c.side);
  }
}

TEST(InputState, TypedCharactersAndFlush) {
  HeadlessInput in;
  // 0 has to be refused because GetChar returns 0 for an empty queue; a queued 0 would look like
  // the end of the input. 233 shows that codes above 127 come back positive.
  for (int c : {int('a'), 233, 13, 8, 0, 300}) in.TypeChar(c);
  EXPECT_EQ(in.GetChar(), 'a');
  EXPECT_EQ(in.GetChar(), 233);
  EXPECT_EQ(in.GetChar(), 13);
  EXPECT_EQ(in.GetChar(), 8);
  EXPECT_EQ(in.GetChar(), 0) << "0 and codes beyond a byte are not typed";

  // The queue keeps the last 64 characters only.
  for (int i = 0; i < 100; ++i) in.TypeChar('0' + i % 10);
  // Of the 100 characters typed the oldest 36 are pushed out, so the first one left is number 36,
  // counted from 0: '6'. A queue that refused new characters when full would give '0' here.
  EXPECT_EQ(in.GetChar(), '0' + 36 % 10);

  // Three kinds of leftovers for one flush: 65 is still held, 66 is released but not yet looked
  // at, and 63 typed characters are waiting. None may survive.
  in.PressKey(65);
  in.PressKey(66);
  in.ReleaseKey(66);
  in.FlushKeys();
  EXPECT_FALSE(in.KeyDown(65));
  EXPECT_FALSE(in.KeyDown(66));
  EXPECT_EQ(in.GetChar(), 0);
}

TEST(InputState, MouseJoystickAndApplicationState) {
  HeadlessInput in;
  // Positions are clamped to the 800 x 600 screen, each coordinate by itself: -5 becomes 0 and 700
  // becomes 599, the last row.
  in.SetMousePosition(-5, 700);
  EXPECT_EQ(in.MouseX(), 0);
  EXPECT_EQ(in.MouseY(), 599);
  in.MoveMouse(400, 300);
  EXPECT_EQ(in.MouseX(), 400) << "a move is reported at once";
  EXPECT_EQ(in.MouseY(), 300);

  EXPECT_EQ(in.JoyX(), 0.0f);
  // Axis values are clamped to -1..1, so -3 reads as -1, while 0.25 passes unchanged. Axis 2 was
  // not set and rests at 0.
  in.SetJoyAxis(0, -3.0f);
  in.SetJoyAxis(1, 0.25f);
  EXPECT_EQ(in.JoyX(), -1.0f);
  EXPECT_EQ(in.JoyY(), 0.25f);
  EXPECT_EQ(in.JoyAxis(2), 0.0f);
  in.PressJoy(0);
  // Letting the joystick go clears the buttons too, including a press nobody has looked at yet:
  // button 0 was pressed just before and still reads as up.
  in.ReleaseJoystick();
  EXPECT_EQ(in.JoyY(), 0.0f);
  EXPECT_FALSE(in.JoyDown(0));

  in.SetSuspended(true);
  EXPECT_TRUE(in.Suspended());
  in.RequestTerminate();
  EXPECT_TRUE(in.TerminateRequested());
  EXPECT_FALSE(in.TerminateRequested()) << "reported once per request";
}

// ---- The headless timeline --------------------------------------------------------------------

class HeadlessTimeline : public ::testing::Test {
 protected:
  // The clock is installed by address and belongs to the fixture, so TearDown has to take it out
  // again before the fixture is destroyed; otherwise later tests would read a dead object.
  void SetUp() override { SetClock(&clock); }
  void TearDown() override { SetClock(nullptr); }
  VirtualClock clock;
  HeadlessInput in;
};

TEST_F(HeadlessTimeline, EventsArriveWhenTheirTimeHasCome) {
  // The calls are deliberately not in order of time: the timeline has to sort them by their first
  // argument, in milliseconds of the virtual clock.
  in.Mouse(30, 100, 200);
  in.Tap(10, 37, 5);
  in.Type(10, "ab");
  in.Button(20, 1, true);
  in.Button(25, 1, false);
  in.Axis(20, 0, 0.5f);
  in.JoyButton(20, 0, true);
  in.Hat(20, Input::kHatUp);
  in.Suspend(40, true);
  in.Suspend(50, false);
  in.Terminate(60);

  in.Poll();
  EXPECT_FALSE(in.KeyDown(37));
  // 12 lies between the press at 10 and the release at 15, so this poll delivers the press alone
  // and the release stays queued for the next one.
  clock.Set(12);
  in.Poll();
  EXPECT_TRUE(in.KeyDown(37)) << "pressed at 10 and released at 15: still seen once";
  EXPECT_EQ(in.GetChar(), 'a');
  EXPECT_EQ(in.GetChar(), 'b');
  // An event is due when its time equals the clock's, so the mouse move at 30 belongs to this
  // poll. The button's press at 20 and release at 25 arrive together and still count as one press.
  clock.Set(30);
  in.Poll();
  EXPECT_FALSE(in.KeyDown(37));
  EXPECT_TRUE(in.MouseDown(1));
  EXPECT_FALSE(in.MouseDown(1));
  EXPECT_EQ(in.JoyX(), 0.5f);
  // Axis 1 was not scheduled, so the -1 comes from the hat alone, while the x axis keeps its 0.5
  // because the hat points neither left nor right.
  EXPECT_EQ(in.JoyY(), -1.0f) << "the hat points up";
  EXPECT_TRUE(in.JoyDown(0));
  EXPECT_EQ(in.MouseX(), 100);
  EXPECT_EQ(in.MouseY(), 200);
  clock.Set(45);
  in.Poll();
  EXPECT_TRUE(in.Suspended());
  EXPECT_FALSE(in.TerminateRequested());
  // The end of the suspension at 50 and the terminate request at 60 arrive in one poll, and with
  // them the queue is empty.
  clock.Set(60);
  in.Poll();
  EXPECT_FALSE(in.Suspended());
  EXPECT_TRUE(in.TerminateRequested());
  EXPECT_EQ(in.Pending(), 0u);
}

TEST_F(HeadlessTimeline, EventsOfOneTimeKeepTheirOrder) {
  in.Mouse(5, 10, 10);
  in.Mouse(5, 20, 20);
  // The press must stay ahead of the release at the same time. Swapped, the key would end up held
  // and the second KeyDown below would still be true.
  in.Key(5, 65, true);
  in.Key(5, 65, false);
  in.Mouse(1, 99, 99);  // added later but earlier in time
  clock.Set(1);
  in.Poll();
  EXPECT_EQ(in.MouseX(), 99);
  clock.Set(5);
  in.Poll();
  // Both moves at 5 are applied in the order they were added, so the later one decides: 20, not
  // 10.
  EXPECT_EQ(in.MouseX(), 20);
  EXPECT_TRUE(in.KeyDown(65));
  EXPECT_FALSE(in.KeyDown(65));
}

TEST_F(HeadlessTimeline, WaitKeyTakesTheNextPressAndMovesTheClock) {
  in.Key(0, 32, true);   // pending before the wait: discarded
  in.Type(0, "q");
  in.Key(500, 116, true);
  in.Key(500, 65, true);  // pressed together: the lowest code wins
  in.Key(900, 27, true);
  in.Type(950, "x");
  // The wait delivers and discards what is due at 0, then moves the clock to the next events by
  // itself. 116 was added before 65, so the answer shows that the code decides and not the order.
  EXPECT_EQ(in.WaitKey(), 65);
  EXPECT_EQ(clock.Millisecs(), 500);
  EXPECT_TRUE(in.KeyDown(65)) << "the key is down as it was pressed";
  EXPECT_FALSE(in.KeyDown(32));
  EXPECT_EQ(in.GetChar(), 0) << "the wait flushed what was typed before it";
  // 65 was never released, yet it does not answer this wait: a new press is needed, and the next
  // one is at 900.
  EXPECT_EQ(in.WaitKey(), 27);
  EXPECT_EQ(clock.Millisecs(), 900);
  // 27 is both the Escape key and the answer of a wait that was cut short. The terminate request
  // tells the two apart; here it is absent, so Escape was really pressed.
  EXPECT_FALSE(in.TerminatePending());
  // Nothing left to press: the wait ends as a closed window ends it.
  EXPECT_EQ(in.WaitKey(), 27);
  EXPECT_TRUE(in.TerminateRequested());
  EXPECT_EQ(in.GetChar(), 'x') << "typed during the wait";
}

TEST_F(HeadlessTimeline, WaitKeyEndsWhenTheWindowIsClosed) {
  // A mouse move does not end the wait; the clock passes 100 and goes on to the request at 200.
  in.Mouse(100, 5, 5);
  in.Terminate(200);
  in.Key(300, 65, true);
  EXPECT_EQ(in.WaitKey(), 27);
  EXPECT_EQ(clock.Millisecs(), 200);
  EXPECT_TRUE(in.TerminateRequested()) << "the request stays for the main loop";
  // The wait stops at the request and leaves the later key press at 300 in the timeline.
  EXPECT_EQ(in.Pending(), 1u);
}

// ---- SDL key codes ----------------------------------------------------------------------------

TEST(SdlKeys, VirtualKeyCodes) {
  struct Case {
    SDL_Keycode key;
    SDL_Scancode scan;
    int code;
  };
  // Each row gives SDL's key code (the label), its scancode (the place) and the expected code. The
  // rows for other layouts show which one decides: A in the place of Q gives 65 by label, the
  // umlaut in the place of the semicolon gives 186 by place. The comma in the place of M gives
  // 188, not the 77 of the letter that sits there on a US keyboard.
  const Case cases[] = {
      {SDLK_a, SDL_SCANCODE_A, 65}, {SDLK_z, SDL_SCANCODE_Z, 90},
      {SDLK_0, SDL_SCANCODE_0, 48}, {SDLK_9, SDL_SCANCODE_9, 57},
      {SDLK_F1, SDL_SCANCODE_F1, 112}, {SDLK_F5, SDL_SCANCODE_F5, 116},
      {SDLK_F12, SDL_SCANCODE_F12, 123}, {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
      {SDLK_UP, SDL_SCANCODE_UP, 38}, {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, 40}, {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, 13}, {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27}, {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
      {SDLK_TAB, SDL_SCANCODE_TAB, 9}, {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 160},
      {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 161}, {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 162},
      {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 163}, {SDLK_LALT, SDL_SCANCODE_LALT, 164},
      {SDLK_RALT, SDL_SCANCODE_RALT, 165}, {SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
      {SDLK_KP_9, SDL_SCANCODE_KP_9, 105}, {SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, 106},
      {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 107}, {SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 109},
      {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 110}, {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 111},
      {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 186}, {SDLK_EQUALS, SDL_SCANCODE_EQUALS, 187},
      {SDLK_COMMA, SDL_SCANCODE_COMMA, 188}, {SDLK_MINUS, SDL_SCANCODE_MINUS, 189},
      {SDLK_PERIOD, SDL_SCANCODE_PERIOD, 190}, {SDLK_SLASH, SDL_SCANCODE_SLASH, 191},
      {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 192}, {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 219},
      {SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, 221},
      {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 222}, {SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 226},
      {SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH, 220}, {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33},
      {SDLK_DELETE, SDL_SCANCODE_DELETE, 46}, {SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, 44},
      // Other layouts: letters follow their label, other keys their place.
      {SDLK_a, SDL_SCANCODE_Q, 65},                 // French: A where US has Q
      {SDLK_AMPERSAND, SDL_SCANCODE_1, 49},         // French: "&" on the 1 key
      {SDLK_m, SDL_SCANCODE_SEMICOLON, 77},         // French: M right of L
      {SDLK_COMMA, SDL_SCANCODE_M, 188},            // French: "," where US has M
      {0xF6, SDL_SCANCODE_SEMICOLON, 186},          // German: "o" umlaut right of L
      {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
      {SDLK_AUDIONEXT, SDL_SCANCODE_AUDIONEXT, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VirtualKeyFromSdl(c.key, c.scan), c.code) << SDL_GetScancodeName(c.scan);
}

TEST(SdlKeys, EveryNamedKeyCanBeReached) {
  // The codes the Options dialog has names for; 42 (Print) has no key of its own on SDL's
  // keyboards, and 12 (Clear) is reached through SDL's Clear key.
  std::set<int> named = {8, 9, 12, 13, 19, 20, 27, 91, 92, 106, 107, 109, 110, 111, 144, 145,
                         186, 187, 188, 189, 190, 191, 192, 219, 221, 222, 226};
  for (int c = 32; c <= 46; ++c) named.insert(c);
  for (int c = 48; c <= 57; ++c) named.insert(c);
  for (int c = 65; c <= 90; ++c) named.insert(c);
  for (int c = 96; c <= 105; ++c) named.insert(c);
  for (int c = 112; c <= 123; ++c) named.insert(c);
  for (int c = 160; c <= 165; ++c) named.insert(c);
  // The range from 32 to 46 has put 42 into the set, so it has to come out again after the loops.
  named.erase(42);
  std::set<int> reached;
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
    const auto scan = static_cast<SDL_Scancode>(s);
    const bool letter = scan >= SDL_SCANCODE_A && scan <= SDL_SCANCODE_Z;
    // Imitates a US keyboard. SDL's macro merely marks a scancode as a key code, which is not how
    // letters are coded, so they are counted from SDLK_a: the scancode of D is 3 after that of A
    // and gives SDLK_d.
    const SDL_Keycode key = letter ? SDLK_a + (s - SDL_SCANCODE_A) : SDL_SCANCODE_TO_KEYCODE(scan);
    // 0 means that the key has no code, so it is not collected.
    if (const int code = VirtualKeyFromSdl(key, s)) reached.insert(code);
  }
  // Checked in one direction: keys may reach codes without a name, but a name without a key fails.
  for (int code : named) EXPECT_TRUE(reached.count(code)) << code;
}

// ---- SDL events -------------------------------------------------------------------------------

class SdlEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(in.Init());
    // Starting SDL can queue events of its own, such as devices being added; they are dropped so
    // that a test sees what it pushes itself.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    in.Shutdown();
  }
  static SDL_Event Key(bool down, SDL_Keycode key, SDL_Scancode scan, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = scan;
    return e;
  }
  static SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }
  // SDL copies the event into its queue, so callers may change and push the same variable again.
  // The result is 1 when the event was queued; a failed assertion leaves this helper, not the
  // calling test.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
  // Pushes events from another thread after a while, all at once.
  std::thread Later(std::vector<SDL_Event> events) {
    // The lambda owns a copy of the events, so the caller's vector may be gone when the thread
    // wakes. The caller must join the thread, since destroying a running std::thread ends the
    // program.
    return std::thread([events]() mutable {
      // Gives the main thread time to enter WaitKey and discard what was pending; events added
      // before that would be discarded too.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      // Adds the whole batch under one lock of the queue, so the waiting side cannot wake up to
      // the first key while the second is still missing. Separate pushes would make the result
      // depend on timing.
      SDL_PeepEvents(events.data(), static_cast<int>(events.size()), SDL_ADDEVENT, 0, 0);
    });
  }
  SdlInput in;
};

TEST_F(SdlEvents, KeysAndTypedCharacters) {
  Push(Key(true, SDLK_LEFT, SDL_SCANCODE_LEFT));
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // Seven bytes of UTF-8 and the terminator fit SDL's 32-byte field. A hex escape runs on as long
  // as hex digits follow, so a letter from a to f straight after one would change the byte.
  std::strcpy(text.text.text, "a\xC3\xA9\xE2\x82\xAC!");  // a, e acute, euro sign (no Latin-1), !
  Push(text);
  Push(Key(true, SDLK_RETURN, SDL_SCANCODE_RETURN));
  Push(Key(true, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE));
  Push(Key(true, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, true));
  in.Poll();
  EXPECT_TRUE(in.KeyDown(37));
  EXPECT_TRUE(in.KeyDown(13));
  std::vector<int> typed;
  while (int c = in.GetChar()) typed.push_back(c);
  // Text and key events share one queue of characters in order of arrival. Return and Backspace
  // send no text event, so 13 and 8 come from their key events; the euro sign leaves no gap.
  EXPECT_EQ(typed, (std::vector<int>{'a', 233, '!', 13, 8, 8})) << "Backspace repeats";
  Push(Key(false, SDLK_LEFT, SDL_SCANCODE_LEFT));
  in.Poll();
  EXPECT_FALSE(in.KeyDown(37));
  // A held key's repeats do not press it again after a flush.
  in.FlushKeys();
  // Unlike Backspace above, a repeated Return types nothing either, so a key held through a flush
  // cannot answer whatever is asked next.
  Push(Key(true, SDLK_RETURN, SDL_SCANCODE_RETURN, true));
  in.Poll();
  EXPECT_FALSE(in.KeyDown(13));
  EXPECT_EQ(in.GetChar(), 0);
}

TEST_F(SdlEvents, MouseOnAScaledScreen) {
  in.SetScreenMapping(100.0f, 50.0f, 1.5f);  // 1200 x 900 drawn from (100, 50)
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  // Window pixels are shifted by the origin, then divided by the scale: (250 - 100) / 1.5 = 100
  // and (200 - 50) / 1.5 = 100.
  motion.motion.x = 250;
  motion.motion.y = 200;
  Push(motion);
  in.Poll();
  EXPECT_EQ(in.MouseX(), 100);
  EXPECT_EQ(in.MouseY(), 100);
  motion.motion.x = 20;  // on the black border left of the screen
  // (20 - 100) / 1.5 is negative and gives 0; (2000 - 50) / 1.5 = 1300 gives 599. Points on the
  // border stick to the nearest edge of the screen.
  motion.motion.y = 2000;
  Push(motion);
  in.Poll();
  EXPECT_EQ(in.MouseX(), 0);
  EXPECT_EQ(in.MouseY(), 599);

  // A click shorter than a frame: down and up arrive in one poll, and count once.
  SDL_Event button{};
  button.type = SDL_MOUSEBUTTONDOWN;
  button.button.button = SDL_BUTTON_LEFT;
  // A button event carries a position too, and it moves the mouse without a motion event: (1300 -
  // 100) / 1.5 = 800, one past the last column, so 799.
  button.button.x = 1300;
  button.button.y = 950;
  Push(button);
  button.type = SDL_MOUSEBUTTONUP;
  Push(button);
  in.Poll();
  EXPECT_EQ(in.MouseX(), 799);
  EXPECT_TRUE(in.MouseDown(1));
  EXPECT_FALSE(in.MouseDown(1));
  button.type = SDL_MOUSEBUTTONDOWN;
  button.button.button = SDL_BUTTON_RIGHT;
  Push(button);
  in.Poll();
  // SDL numbers the right button 3, the game's queries number it 2.
  EXPECT_TRUE(in.MouseDown(2));
  EXPECT_FALSE(in.MouseDown(1));
}

TEST_F(SdlEvents, SuspendAndTerminate) {
  // No focus was gained before this loss, so there is nothing to lose and the game runs on.
  Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  in.Poll();
  EXPECT_FALSE(in.Suspended()) << "unfocused is not suspended";
  Push(Window(SDL_WINDOWEVENT_MINIMIZED));
  in.Poll();
  EXPECT_TRUE(in.Suspended());
  Push(Window(SDL_WINDOWEVENT_RESTORED));
  in.Poll();
  EXPECT_FALSE(in.Suspended());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  in.Poll();
  EXPECT_TRUE(in.TerminateRequested());
  EXPECT_FALSE(in.TerminateRequested());
}

// The suspend rule over sequences of the game window's events: minimised or unfocused after it
// had the focus. A bare X server never gives the focus, and its focus losses do not count.
TEST_F(SdlEvents, MinimisingOrLosingTheFocusItHadSuspends) {
  struct Step {
    Uint8 event;
    bool suspended;  // after it
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"focus lost and gained", {{SDL_WINDOWEVENT_SHOWN, false}, {SDL_WINDOWEVENT_FOCUS_GAINED, false},
                                 {SDL_WINDOWEVENT_FOCUS_LOST, true}, {SDL_WINDOWEVENT_FOCUS_GAINED, false}}},
      {"minimised and restored", {{SDL_WINDOWEVENT_MINIMIZED, true}, {SDL_WINDOWEVENT_RESTORED, false}}},
      // A window manager takes the focus with the window and gives it back after the restore.
      {"minimised with the focus", {{SDL_WINDOWEVENT_FOCUS_GAINED, false}, {SDL_WINDOWEVENT_FOCUS_LOST, true},
                                    {SDL_WINDOWEVENT_MINIMIZED, true}, {SDL_WINDOWEVENT_RESTORED, true},
                                    {SDL_WINDOWEVENT_FOCUS_GAINED, false}}},
      {"focused while minimised", {{SDL_WINDOWEVENT_MINIMIZED, true}, {SDL_WINDOWEVENT_FOCUS_GAINED, true},
                                   {SDL_WINDOWEVENT_SHOWN, false}}},
      {"never focused (a bare X server)", {{SDL_WINDOWEVENT_SHOWN, false}, {SDL_WINDOWEVENT_FOCUS_LOST, false},
                                           {SDL_WINDOWEVENT_ENTER, false}, {SDL_WINDOWEVENT_LEAVE, false}}},
  };
  // Being minimised and having lost the focus are two separate reasons, and either one suspends.
  // In "minimised with the focus" the restore ends the first while the second remains, so the game
  // stays suspended until the focus returns. In "focused while minimised" it is the other way
  // round, and the shown event ends the minimised state.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SdlInput input;  // each sequence from a fresh start
    ASSERT_TRUE(input.Init());
    for (const Step& step : c.steps) {
      SCOPED_TRACE(static_cast<int>(step.event));
      Push(Window(step.event));
      // One poll for each event, since the state is checked after each step; a single poll at the
      // end would hide the states in between.
      input.Poll();
      EXPECT_EQ(input.Suspended(), step.suspended);
    }
  }
}

// SDL makes SIGTERM and SIGINT a terminate request; SIGHUP (the terminal closed) is one too,
// unless it was ignored before the input started (nohup), and it also ends a key wait.
TEST(SdlSignals, HangupTerminateAndInterruptEndTheGameInOrder) {
  struct Case {
    int signal;
    bool ignored_before;
    bool terminates;
  } cases[] = {
      {SIGHUP, false, true}, {SIGTERM, false, true}, {SIGINT, false, true}, {SIGHUP, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.ignored_before ? ", ignored before" : ""));
    struct sigaction before {};
    if (c.ignored_before) {
      struct sigaction ignore {};
      // Must be in place before Init, which looks at how the signal is handled at that moment.
      // With it ignored, raise does nothing and no request may appear.
      ignore.sa_handler = SIG_IGN;
      sigaction(c.signal, &ignore, &before);
    }
    {
      // The inner block ends the input before the earlier signal handling is put back below, so
      // the two do not overwrite each other's settings.
      SdlInput in;
      ASSERT_TRUE(in.Init());
      // A handler for a raised signal has run by the time raise returns, so a single poll is
      // enough to see the request. Without a handler these signals would end the test program.
      raise(c.signal);
      in.Poll();
      EXPECT_EQ(in.TerminateRequested(), c.terminates);
      in.Shutdown();
    }
    if (c.ignored_before) sigaction(c.signal, &before, nullptr);
  }

  SdlInput in;
  ASSERT_TRUE(in.Init());
  std::thread later([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Sent to the process as a whole; raise would aim it at this helper thread.
    kill(getpid(), SIGHUP);
  });
  EXPECT_EQ(in.WaitKey(), 27);
  later.join();
  EXPECT_TRUE(in.TerminateRequested()) << "left pending for the main loop";
}

TEST_F(SdlEvents, WaitKeyTakesTheLowestOfKeysPressedTogether) {
  Push(Key(true, SDLK_SPACE, SDL_SCANCODE_SPACE));  // pending before the wait: discarded
  std::thread t = Later({Key(true, SDLK_F5, SDL_SCANCODE_F5), Key(true, SDLK_a, SDL_SCANCODE_A)});
  const int code = in.WaitKey();
  // Joined before the results are checked, so that no failing check can leave the test with the
  // thread unjoined.
  t.join();
  EXPECT_EQ(code, 65);
  // The key that lost to the lower code is not swallowed: 116 still reads as down, whereas the
  // space from before the wait is gone.
  EXPECT_TRUE(in.KeyDown(116));
  EXPECT_FALSE(in.KeyDown(32));
}

TEST_F(SdlEvents, ClosingTheWindowEndsTheWait) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  std::thread t = Later({quit});
  const int code = in.WaitKey();
  t.join();
  EXPECT_EQ(code, 27);
  EXPECT_TRUE(in.TerminateRequested()) << "left pending for the main loop";
}

TEST_F(SdlEvents, VirtualJoystick) {
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 2, 0);
  // A negative index means that this SDL build or platform offers no virtual joysticks, which says
  // nothing about the input code, so the test is skipped.
  if (index < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
  // The test opens the device for itself because SDL's setters need a handle. SDL counts the
  // openings, so closing it below is independent of the input's own use.
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_TRUE(stick);
  in.Poll();  // the device arrives and is opened as joystick 0
  SDL_JoystickSetVirtualAxis(stick, 0, -32768);
  SDL_JoystickSetVirtualAxis(stick, 1, 16384);
  SDL_JoystickSetVirtualButton(stick, 0, 1);
  // Virtual values take effect when SDL next updates its joysticks, so the poll has to come after
  // the setters.
  in.Poll();
  EXPECT_EQ(in.JoyX(), -1.0f);
  // 16384 is half of SDL's axis range. The tolerance leaves room for dividing by 32767 or 32768,
  // whereas -32768 must give exactly -1.
  EXPECT_NEAR(in.JoyY(), 0.5f, 1e-4);
  EXPECT_TRUE(in.JoyDown(0));
  SDL_JoystickSetVirtualButton(stick, 0, 0);
  // 3277 / 32768 is about 0.100006, so a small deflection has to come through without being
  // rounded down to 0.1 or below.
  SDL_JoystickSetVirtualAxis(stick, 0, 3277);  // just beyond 0.1
  in.Poll();
  EXPECT_FALSE(in.JoyDown(0));
  EXPECT_GT(in.JoyX(), 0.1f);
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
  in.Poll();
  EXPECT_EQ(in.JoyX(), 0.0f) << "gone: the axes rest";
}

// Most pads report their d-pad as a hat: it steers as the stick does, the stick keeping its say
// while the hat rests.
TEST_F(SdlEvents, TheHatOfAVirtualJoystickGivesTheFourDirections) {
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 1, 1);
  if (index < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_TRUE(stick);
  in.Poll();
  // The stick stays half right for all the cases, which shows where it shows through: 0.5 where
  // the hat has no left or right, -1 or 1 where it has. Each axis is decided by itself, so up
  // gives (0.5, -1).
  SDL_JoystickSetVirtualAxis(stick, 0, 16384);
  struct Case {
    Uint8 hat;
    float x, y;
  } cases[] = {
      {SDL_HAT_LEFT, -1.0f, 0.0f}, {SDL_HAT_RIGHTDOWN, 1.0f, 1.0f}, {SDL_HAT_UP, 0.5f, -1.0f},
      {SDL_HAT_LEFTUP, -1.0f, -1.0f}, {SDL_HAT_CENTERED, 0.5f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.hat));
    SDL_JoystickSetVirtualHat(stick, 0, c.hat);
    in.Poll();
    EXPECT_NEAR(in.JoyX(), c.x, 1e-4);
    EXPECT_NEAR(in.JoyY(), c.y, 1e-4);
  }
  // The hat is left pointing down, so y stands at 1 when the device goes. A hat kept after the
  // detach would show up as 1 in the last check.
  SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_DOWN);
  in.Poll();
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
  in.Poll();
  EXPECT_EQ(in.JoyY(), 0.0f) << "gone: the hat rests";
}

}  // namespace
