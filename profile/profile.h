// The current player's persistent state and the rules by which play changes it: tokens, the
// results per quest and per level, power-ups, secrets and the dog's upgrade levels. The key
// bindings (include/settings.h) and the messages already shown (framework/messagelist.h) belong
// to the player too and are stored in the same profile file.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/list.h"

// The record of one level inside its quest's record. It exists from the moment the level is
// opened or chosen for play, so for a level with a cost its presence means the cost is paid.
class ProfileLevel {
 public:
  int id = 0;
  int score = 0;  // the best score
  int rank = 0;   // the stars of the best result (1 to 5) = tokens earned; 0 until won
};
using ProfileLevelPtr = std::shared_ptr<ProfileLevel>;

// The record of one quest the player has entered.
class ProfileQuest {
 public:
  int id = 0;
  int tokens = 0;        // tokens earned in this quest
  int total_tokens = 0;  // tokens the quest offers, kept for the title's percentage
  std::shared_ptr<List<ProfileLevel>> level_list;
};
using ProfileQuestPtr = std::shared_ptr<ProfileQuest>;

// Power-up ids share one space with the level and message files:
//   1..63 permanent power-ups (flags for 1..16, types for 1..14), 64..127 secret number id-63
//   (flags for secrets 1..32), 128 1000 points, 129 500 points, 130 range level, 131 speed level.
// Ids outside the tables are ignored: they read as not collected and change nothing.
class Profile {
 public:
  static constexpr int kPowerupTypes = 14;
  static constexpr int kPowerups = 16;
  static constexpr int kSecrets = 32;
  // A level's rank: 0 until won, then its stars, 1 to 5.
  static constexpr int kMaxRank = 5;
  // Longest name that still makes a file name with every ending the profile files use.
  static constexpr std::size_t kMaxNameLength = 200;

  static std::string name;  // the player's name, also the name of the profile file
  static int current_quest;  // not saved
  static int current_level;  // not saved
  static std::shared_ptr<List<ProfileQuest>> quest_list;  // null until a profile exists
  static int current_score;  // score of the level in play; not saved
  static int old_total;      // total_tokens before the last gain; not saved
  static int total_tokens;   // tokens ever earned
  static int tokens;         // tokens that can still be spent
  static int won;
  static int credits;
  static int dog_range;  // bark-range upgrade level
  static int dog_speed;  // speed upgrade level
  static const std::array<int, kPowerupTypes> powerup_type;  // 1 range, 2 speed, by id-1
  static std::array<int, kPowerups> powerup_status;          // collected flag by id-1
  static std::array<int, kSecrets> secret_status;            // unlocked flag by secret number-1

  // 1 when the name can be a profile's file name: not empty, not "." or "..", no "/", "\",
  // double quote or control byte, and at most kMaxNameLength bytes.
  static int IsValidName(const std::string& name);
  // 1 when the character (a Latin-1 code) may stand in a name: not a control code, 127, "/",
  // "\" or a double quote, and not above 255. The title's name entry takes only these.
  static int IsNameCharacter(int c);

  // Starts a fresh profile under that name: no quests, flags, tokens or upgrades, default keys,
  // every message showable again. Keeps current_quest and current_level.
  static void NewProfile(const std::string& name);
  static ProfileQuestPtr GetQuest(int id);
  static void SetQuestTotalTokens(int n);
  static void AddQuestTokens(int n);
  static int GetTotalTokens();
  static int GetTokens();
  static void RemoveTokens(int n);
  static int CheckSecret(int n);
  static int CollectedPowerup(int id);
  static void AddPowerup(int id);
  static int GetPowerupType(int id);
  static void SetCurrentQuest(int id);
  static void SetCurrentLevel(int id);
  static ProfileLevelPtr GetLevel(int id);
  // The stars, 1 to 5, of a rank fraction from 0 to 1: Int(fraction * 4 + 1), taken in double
  // precision so that the largest Float below 1 gives 4. The stars a won level shows, the final
  // level's rule and the tokens SetLevel pays all come from here.
  static int Stars(float fraction);
  // Records a level result of Stars(fraction); only a better score counts, and only the gain in
  // stars is paid in tokens.
  static void SetLevel(int score, float fraction);
  static void ResetCurrentScore();
  static void AddCurrentScore(int n);
  static int GetCurrentScore();

  // The profile file DataDir + "/Profiles/" + name + ".usr".
  static std::string FilePath(const std::string& name);
  // Reads a profile file. 1 when all of it was applied. 0 with nothing changed when the name is
  // not valid or the file is missing; 0 with the profile read up to the fault otherwise (the
  // faulty file is then set aside before the first save over it).
  static int Load(const std::string& name);
  // Writes the profile file without ever destroying the previous one. 0 and nothing written when
  // the name is not valid; a file that cannot be written ends the program.
  static int Save();
};
