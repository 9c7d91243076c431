// The quest map: the map picture of the quest chosen on the title screen with one animated
// button per level of the quest file. A level's button shows whether it is locked by a secret,
// for sale, won with five stars, open, or the next level to play; clicking a level for sale
// buys it with tokens, clicking an open one (or "Next >>") starts it after a fade, and "Menu" or
// Escape goes back to the title. On entry the pending messages are shown first (the end message
// of the level just played, the quest's intro, the first-tokens message, and the secret-stage
// message once the player's total of tokens reaches the quest's threshold); a confirmed
// message's power-up is granted, which is how the secret stage opens. The level buttons appear
// when the last of them is confirmed.
//
// quest_state: on the map, leaving for a level, or leaving for the title; either leave runs a
// 60-tick countdown during which a later click changes where it goes.
#pragma once

#include <memory>
#include <string>

#include "framework/event.h"
#include "framework/gui.h"
#include "framework/misc.h"
#include "include/images.h"
#include "platform/list.h"

// One level of the quest, as read from the quest file against the current profile.
struct LevelInfo {
  int id = 0;
  int cost = 0;            // tokens still to pay; 0 once unlocked
  int unlocked = 1;        // 0 while the level must still be bought
  int secret = 0;          // secret still missing before the level opens; 0 none
  int additional_secret = 0;
  int x = 0;               // centre of the button
  int y = 0;
  std::string name;
  std::string info;
  std::string filename;
  InterpolationPtr hover_alpha;  // of the information window
  AnimatedButtonPtr button;      // made by InitLevels
};
using LevelInfoPtr = std::shared_ptr<LevelInfo>;

class Quest : public Event {
 public:
  // Pictures, animations and sounds of the screen.
  static constexpr int kTiledMap = 2001;      // the map picture that gets the tiled overlay
  static constexpr int kTileOverlay = 2501;
  static constexpr int kCloudOverlay = 2600;
  static constexpr int kDogImage = images::kDogStand;
  static constexpr int kBarImage = 77;
  static constexpr int kStarImage = 3034;
  static constexpr int kPointerImage = 9;
  static constexpr int kAnimOpen = 3000, kAnimFiveStars = 3001, kAnimForSale = 3002,
                       kAnimSecret = 3003, kAnimNext = 0;
  static constexpr int kConfirmSound = 8;
  static constexpr int kFirstTokensMessage = 3;

  // States (quest_state); 0 until the map is first entered.
  static constexpr int kOnMap = 1;
  static constexpr int kToLevel = 2;
  static constexpr int kToTitle = 3;

  float sparkle_timer = 0.0f;
  float scroll_phase = 0.0f;
  float drift_phase = 0.0f;

  // Type globals: they outlive the screen.
  static int quest_state;
  static float quest_counter;
  static InterpolationPtr volume;
  static InterpolationPtr map_alpha;
  static LevelInfoPtr next_level;
  static int music;
  static std::shared_ptr<List<LevelInfo>> level_list;
  static std::string selected_filename;
  static ClickButtonPtr Control_Back;
  static ClickButtonPtr Control_Next;
  static int mouse_clicked;
  static int secret_id;
  static int secret_tokens;

  void Update(float dt) override;
  void Draw() override;
  void Pause() override;
  void Resume() override;

  // Reads CurrentQuest and makes the screen current. Null when the quest file cannot be read:
  // the profile and the options are saved and the program ends. A quest map in use therefore
  // always has its level list and its ramps.
  static std::shared_ptr<Quest> Create();
  // Requests the secret-stage message once the total of tokens reaches the threshold; 1 when a
  // message is open now.
  static int CheckSecret();
  // The message window's continuation: grants the confirmed message's power-up; then, while the
  // quest map is still the current screen, the secret check or the level buttons.
  static void CallbackOK();
  // One button per level, by its state; fade non-zero fades them in over 20 ticks.
  static void InitLevels(int fade);
  void InitGUI();
  static void CallbackBack();
  static void CallbackNext();
  static void CallbackLevel();
  static void CallbackInactiveLevel();
  // Reads the quest file against the current profile: 1, or 0 when it is missing, does not
  // parse or a level lacks a required attribute.
  static int LoadQuest(const std::string& file);

 private:
  // Starts the leave for the level.
  static void ChooseLevel(const LevelInfoPtr& level);
  void DrawOverlay();
  void DrawDogStatistics();
  void DrawLevelWindows();
};
