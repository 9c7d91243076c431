// The level screen: one level in play, from the quest map and back to it.
//
// It loads the level, shows the level's start messages and its intro window until the player
// presses the action input (or 8 seconds have passed), then runs the level: its timed spawns and
// rules, every character, the particles and the HUD. Once the rules decide, an end sequence runs:
// a won level counts its time bonus into the score, ranks the score into 1 to 5 stars and records
// the result in the player's profile, which is saved at once; a lost or given-up level only shows
// its result. A won level whose count is cut short by the end of the program records the result
// the finished count would have. After the closing fade the quest map follows, or once the credits, after the level
// named "Raradizeza" was won with 5 stars.
//
// Level states (game_state) and end steps (quit_state): see the constants of Adventure.
//
// The "Menu" button (mouse only) and Escape open the pause menu over the frozen, dimmed world:
// Continue, Options and Give Up.
#pragma once

#include <memory>
#include <string>

#include "framework/event.h"
#include "framework/gui.h"
#include "framework/misc.h"
#include "game/map.h"

// The level in play; set by Adventure::Create and kept until the next level replaces it.
extern MapPtr game_map;

class Adventure : public Event {
 public:
  // Images (the meadow, its clouds and the stars are the shared drawing's).
  static constexpr int kCursorImage = 8;
  // Sounds.
  static constexpr int kCountdownSound = 15;
  static constexpr int kLostSound = 18;
  static constexpr int kWonSound = 23;
  static constexpr int kCountSound = 24;
  static constexpr int kCountDoneSound = 25;
  // Messages.
  static constexpr int kHowToPlayMessage = 2;
  static constexpr int kFinalLevelMessage = 55;     // "Raradizeza" won with fewer than 5 stars
  static constexpr int kFinalFiveStarsMessage = 56;  // ... and with 5: the credits follow
  // The level whose top rank leads to the credits.
  static constexpr const char* kFinalLevelName = "Raradizeza";
  // The points of the time bonus when the level has no time allowance.
  static constexpr int kUntimedBonus = 2000;

  // Level states (game_state), in the order a level runs through them: the intro's four states
  // lie below play, and the two decided states above it.
  static constexpr int kCreated = 0;
  static constexpr int kIntroWait = 1;
  static constexpr int kIntroShown = 2;
  static constexpr int kIntroClosing = 3;  // the world runs under the closing intro window
  static constexpr int kPlaying = 100;
  static constexpr int kWon = 200;
  static constexpr int kLost = 400;  // lost or given up
  // The intro runs: the intro window may be drawn and the intro's step runs.
  static bool InIntro() { return game_state <= kIntroClosing; }
  // Won or lost: the level clock stops and the HUD fades out.
  static bool Decided() { return game_state >= kWon; }
  // End steps (quit_state).
  static constexpr int kNoEnd = 0;
  static constexpr int kCounting = 1;  // the bonus counts into the score (or the loss ramp runs)
  static constexpr int kResultShown = 2;
  static constexpr int kFadingOut = 3;

  float elapsed = 0.0f;  // the level clock in ticks, advanced while unpaused and undecided
  float timer = 0.0f;    // the intro clock in ticks, advanced in every frame past the messages
  int escape_held = 0;   // one press of Escape acts once
  InterpolationPtr score;  // the score of the result window; counts up to the final score
  InterpolationPtr bonus;  // won: the time bonus counting down; lost: a 200-tick ramp to 0
  int count_done = 0;      // the count-up's closing sound was played
  int last_second = 0;     // the countdown second last announced
  int music = 0;           // sound id of the level music

  void Update(float dt) override;
  void Draw() override;
  void Pause() override;
  void Resume() override;
  // The program ends: a won level still counting its bonus records its result first.
  void Ending() override;

  // Type globals: they outlive the screen.
  static int game_state;
  static int quit_state;
  static float quit_time;  // ticks since the current end step began
  static InterpolationPtr text_alpha;  // of the intro window and of the result windows
  static InterpolationPtr volume;      // of the level music
  static int message;                  // the level's start message, held back behind another
  static ButtonPtr Control_Menu;
  static ButtonPtr Control_Continue;
  static ButtonPtr Control_Options;
  static ButtonPtr Control_GiveUp;
  // Every type global back to its value at the program's start.
  static void ResetTypeGlobals();

  // Seeds the generator with 1337, loads the level, starts the messages, the intro and the
  // music, gives every character one Update(0) in file order and makes the screen current.
  static std::shared_ptr<Adventure> Create(const std::string& level_file);
  // Shows the level's held-back start message (the continuation of the message before it).
  static void CallbackOK();
  // Paused 0, the GUI emptied and a new "Menu" button; also the Options dialog's continuation.
  static void InitGUI();
  // The pause menu: open it, leave it, open the Options dialog from it, give the level up.
  static void CallbackMenu();
  static void CallbackContinue();
  static void CallbackOptions();
  static void CallbackGiveUp();

  // The share of the way from the low to the high rank threshold that score s reached, 0 to 1:
  // 0 below the low one, 1 above the high one or, when the two are equal, on them.
  static float RankFraction(int s, int low, int high);
  // The HUD's text for the level clock and the current score (and countdown and clear share
  // when the level has them).
  std::string HudText() const;

 private:
  // The intro's states 0 to 3.
  void IntroStep(float dt);
  // One step of the end sequence; false once the screen handed over to the next one.
  bool EndStep(float dt);
  void Decide(bool won);
  // What a won level records, the same whenever it is recorded: the score its count arrives
  // at and that score's rank fraction.
  struct WonResult {
    int score;
    float fraction;
  };
  WonResult CountedResult() const;
  // The result of a won level into the profile (score, rank and tokens, and the won flag of the
  // final level with 5 stars), saved at once; the final level's message too when it is shown.
  void RecordWin(bool show_messages);
  // The level is left: end message, end secret, credits rule, then the next screen.
  void Leave();
  void CountdownTick();
  void DrawStars();
  static void OpenPauseMenu();
};
