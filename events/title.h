// The title screen: the falling letters of the game's name, the main menu (Play, Options, Quit,
// Change Profile), the list of stored profiles, the entry of a new player's name, the quest list
// with each quest's completion and lock, and the cheat codes typed anywhere on it.
//
// States (Title::title_state): the main menu; quitting (the screen, the windows and the music fade
// out; then the program ends, or the credits open after cheat code 1); the quest list (a chosen
// quest fades the screen out the same way and the quest map follows); the name entry (also the
// first screen of the first start, before any profile exists); the profile list.
//
// While the 60-tick leave countdown runs the screen takes only what can still change where it
// goes: Escape while quitting (the countdown starts again), cheat code 1 (the credits), and in
// the quest list the buttons of the open quests (a second choice replaces the first).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "framework/event.h"
#include "framework/misc.h"
#include "framework/options.h"
#include "platform/list.h"

// One letter of the game's name: it falls in from above and bounces to rest on the floor.
struct Letter {
  static constexpr float kFloor = 112.0f;

  int image = 0;
  int x = 0;           // centre
  float y = 0.0f;      // centre before the offset
  int y_offset = 0;    // added when drawn, so letters of different heights share one line
  float speed_y = 0.0f;  // pixels per tick, down positive
  int active = 1;        // 1 while it moves
  float bounce = 1.0f;   // multiplied by 0.75 at every impact; below 0.1 the letter rests

  // One update: gravity, the move and an impact on the floor (which plays the thud for the
  // first and the fifth letter).
  void Update(float dt);
};

// One entry of the quest list file, with what the current profile has of it.
struct TitleQuest {
  int id = 0;
  std::string name;
  std::string info;
  std::string filename;
  int image = 0;    // the quest map picture; the list button shows image + 16
  int percent = 0;  // tokens earned of the quest's total, in per cent
  int secret = 0;   // the secret the quest needs; 0 none
  int available = 1;
  int has_file = 1;  // 0: its file is empty or not a path inside the data folder; locked for good
  ClickButtonPtr button;  // made anew every time the list is shown
  InterpolationPtr alpha;  // the hover window's alpha
};
using TitleQuestPtr = std::shared_ptr<TitleQuest>;

class Title : public Event {
 public:
  // The images and sounds of the screen.
  static constexpr int kTitleMusic = 64;
  static constexpr int kLetterThud = 12;
  static constexpr int kConfirmSound = 8;
  static constexpr int kPointerImage = 9;
  static constexpr int kTrailImage = 1002;
  static constexpr int kLockedQuestImage = 2024;
  static constexpr int kBarImage = 3056;  // four segments, 3056 to 3059
  // The longest name the entry takes.
  static constexpr std::size_t kMaxNameLength = 48;
  // The quest list file.
  static constexpr const char* kQuestsFile = "Data/quests.xml";

  // States (title_state); there is no 2.
  static constexpr int kMainMenu = 0;
  static constexpr int kQuitting = 1;
  static constexpr int kQuestList = 3;
  static constexpr int kNameEntry = 4;
  static constexpr int kProfileList = 5;

  float trail_timer = 0.0f;  // ticks toward the next cursor-trail particle
  std::shared_ptr<List<Letter>> letters;
  int show_credits = 0;  // set by cheat code 1: the leave ends in the credits
  int escape_held = 0;   // one press of Escape acts once

  Title();

  // Type globals: they outlive the screen.
  static int title_state;
  static float title_counter;  // the leave countdown, ticks
  static InterpolationPtr volume;       // of the title music
  static InterpolationPtr alpha;        // of the title's windows
  static InterpolationPtr quest_alpha;  // of the quest list
  static ClickButtonPtr Control_Play;
  static ClickButtonPtr Control_Options;
  static ClickButtonPtr Control_Quit;
  static TextButtonPtr Control_Change;
  static ClickButtonPtr Control_Back;
  static std::shared_ptr<List<TitleQuest>> quest_list;  // null until first read
  static std::string profile_string;                    // the name being typed
  static std::shared_ptr<std::vector<std::string>> profile_list;
  // The message window's continuation that InitGUI set aside while it waited for the window.
  static Options::CallbackFunction ExtraCallback;

  void Update(float dt) override;
  void Draw() override;
  void Pause() override;
  void Resume() override;

  // Builds the screen and makes it current. Null when the quest list file is invalid: the
  // profile and the options are saved and the program ends. Every state but the first start's
  // name entry therefore has the quest list.
  static std::shared_ptr<Title> Create();
  // Reads the quest list file into quest_list, with completion and locks from the current
  // profile: 1, or 0 when it is missing, does not parse or a quest lacks an attribute.
  static int LoadQuests(const std::string& file);
  static void InitGUI();
  static void CallbackChange();
  static void CallbackSelectProfile();
  static void CallbackNewProfile();
  static void CallbackBackProfile();
  static void CallbackPlay();
  static void CallbackQuest();
  static void CallbackInactive();
  static void CallbackBack();
  static void CallbackOptions();
  static void CallbackQuit();

  // One typed character for the name entry: Return or line feed confirms, Backspace deletes,
  // anything a profile's file name can hold is appended (up to kMaxNameLength).
  static void EnterName(int c);
  // The effect of a completed cheat code (1 to 5) on this screen and the profile.
  void ApplyCheat(int code);
  // 1 while the leave countdown runs.
  static int Leaving() { return title_counter > 0.0f ? 1 : 0; }

 private:
  // Starts the 60-tick fade-out of state 1, as Quit and cheat code 1 do.
  static void StartQuit();
  void UpdateLetters(float dt);
  void UpdateTrail(float dt);
  void DrawQuestList();
  void DrawNameWindow();
};
