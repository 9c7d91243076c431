/*
 * Holds the one current player's progress in static members and applies the rules that change it
 * during play. Quest and level records are created on first selection: SetCurrentQuest has to come
 * before SetCurrentLevel, because level lookups search the current quest only. SetLevel then turns
 * a result into stars and pays the gain into the spendable tokens, the lifetime total and the
 * quest's own count. Power-ups and secrets share one id space, which AddPowerup and
 * CollectedPowerup split by range.
 */
#include "profile/profile.h"

#include "framework/messagelist.h"
#include "include/settings.h"
#include "include/truncate.h"

std::string Profile::name;
int Profile::current_quest = 0;
int Profile::current_level = 0;
std::shared_ptr<List<ProfileQuest>> Profile::quest_list;
int Profile::current_score = 0;
int Profile::old_total = 0;
int Profile::total_tokens = 0;
int Profile::tokens = 0;
int Profile::won = 0;
int Profile::credits = 0;
int Profile::dog_range = 1;
int Profile::dog_speed = 1;
const std::array<int, Profile::kPowerupTypes> Profile::powerup_type = {1, 2, 1, 1, 2, 2, 1, 2, 2, 1, 2, 2, 1, 1};
std::array<int, Profile::kPowerups> Profile::powerup_status = {};
std::array<int, Profile::kSecrets> Profile::secret_status = {};

namespace {
// The counters are plain 32-bit Ints: sums wrap around instead of overflowing.
int Add(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b)); }
int Sub(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b)); }

// The flag of a power-up id or a secret number, or null when the tables have none for it.
int* PowerupFlag(int id) { return id >= 1 && id <= Profile::kPowerups ? &Profile::powerup_status[id - 1] : nullptr; }
int* SecretFlag(int number) {
  return number >= 1 && number <= Profile::kSecrets ? &Profile::secret_status[number - 1] : nullptr;
}
}  // namespace

int Profile::IsValidName(const std::string& name) {
  if (name.empty() || name.size() > kMaxNameLength || name == "." || name == "..") return 0;
  // The cast keeps Latin-1 letters valid where char is signed; as negative values they would fail
  // the test for 32 and above.
  for (const char ch : name)
    if (!IsNameCharacter(static_cast<unsigned char>(ch))) return 0;
  return 1;
}

int Profile::IsNameCharacter(int c) {
  return c >= 32 && c <= 255 && c != 127 && c != '/' && c != '\\' && c != '"' ? 1 : 0;
}

// Profile::Load calls this before it reads the file, so whatever the file leaves out, such as a
// key binding, keeps the default set here.
void Profile::NewProfile(const std::string& new_name) {
  name = new_name;
  quest_list = std::make_shared<List<ProfileQuest>>();
  powerup_status.fill(0);
  secret_status.fill(0);
  NoProfile = 0;
  dog_range = 1;
  dog_speed = 1;
  current_score = 0;
  old_total = 0;
  total_tokens = 0;
  tokens = 0;
  won = 0;
  credits = 0;

  // The record of shown messages belongs to the player, so it starts empty here and nothing
  // carries over from the profile before.
  MessageList::message_list = std::make_shared<MessageContainerList>();
  MessageList::removed_messages_list = std::make_shared<MessageContainerList>();
  MessageList::unmatched_shown_ids.clear();
  MessageList::message = nullptr;
  MessageList::status = 0;
  MessageList::Load("Data/messages.xml");

  ActionKeyLeft = kDefaultKeyLeft;
  ActionKeyRight = kDefaultKeyRight;
  ActionKeyUp = kDefaultKeyUp;
  ActionKeyDown = kDefaultKeyDown;
  ActionKeyOK = kDefaultKeyOK;
}

// Searches in list order, so with duplicate ids the first record is the one found. Null also when
// no list exists yet.
ProfileQuestPtr Profile::GetQuest(int id) {
  if (!quest_list) return nullptr;
  for (const auto& q : *quest_list)
    if (q->id == id) return q;
  return nullptr;
}

void Profile::SetQuestTotalTokens(int n) {
  if (ProfileQuestPtr q = GetQuest(current_quest)) q->total_tokens = n;
}

void Profile::AddQuestTokens(int n) {
  if (ProfileQuestPtr q = GetQuest(current_quest)) q->tokens = Add(q->tokens, n);
}

int Profile::GetTotalTokens() { return total_tokens; }

int Profile::GetTokens() { return tokens; }

// Spending lowers the spendable balance only; total_tokens keeps counting what was ever earned.
void Profile::RemoveTokens(int n) { tokens = Sub(tokens, n); }

int Profile::CheckSecret(int n) {
  const int* flag = SecretFlag(n);
  return flag ? *flag : 0;
}

int Profile::CollectedPowerup(int id) {
  if (id >= 128) return 0;
  // Id 64 is secret 1 and id 95 is secret 32. Ids 96 to 127 have no flag, so they read as 0.
  const int* flag = id >= 64 ? SecretFlag(id - 63) : PowerupFlag(id);
  return flag ? *flag : 0;
}

void Profile::AddPowerup(int id) {
  // Ids from 128 up are repeatable bonuses: they leave no collected flag, and each call adds its
  // points or upgrade level again.
  if (id >= 128) {
    if (id == 128) AddCurrentScore(1000);
    if (id == 129) AddCurrentScore(500);
    if (id == 130) dog_range = Add(dog_range, 1);
    if (id == 131) dog_speed = Add(dog_speed, 1);
    return;
  }
  if (id >= 64) {
    if (int* flag = SecretFlag(id - 63)) *flag = 1;
    return;
  }
  int* flag = PowerupFlag(id);
  if (!flag) return;
  *flag = 1;
  // Id 2, for example, has type 2 and raises dog_speed by one. Ids 15 and 16 set their flag but
  // have type 0, so neither level changes.
  const int type = GetPowerupType(id);
  if (type == 1) dog_range = Add(dog_range, 1);
  if (type == 2) dog_speed = Add(dog_speed, 1);
}

int Profile::GetPowerupType(int id) {
  if (id == 128) return 3;
  if (id == 129) return 4;
  // The tests for 128 and 129 must stay ahead of this one, which answers 5 for every other id from
  // 64 up, including 130 and 131.
  if (id >= 64) return 5;
  // A permanent power-up id without an entry in the type table has no type (0): its prize
  // shows no picture and no text, and collecting it raises no upgrade level.
  if (id < 1 || id > kPowerupTypes) return 0;
  return powerup_type[static_cast<std::size_t>(id - 1)];
}

void Profile::SetCurrentQuest(int id) {
  current_quest = id;
  if (!quest_list) quest_list = std::make_shared<List<ProfileQuest>>();
  if (GetQuest(id)) return;
  auto q = std::make_shared<ProfileQuest>();
  q->id = id;
  // The list must exist from the start, because SetCurrentLevel adds no record to a quest without
  // one.
  q->level_list = std::make_shared<List<ProfileLevel>>();
  quest_list->Add(q);
}

void Profile::SetCurrentLevel(int id) {
  current_level = id;
  ProfileQuestPtr q = GetQuest(current_quest);
  // An existing record is left alone, so choosing a level again keeps its score and rank.
  if (!q || !q->level_list || GetLevel(id)) return;
  auto lv = std::make_shared<ProfileLevel>();
  lv->id = id;
  q->level_list->Add(lv);
}

ProfileLevelPtr Profile::GetLevel(int id) {
  ProfileQuestPtr q = GetQuest(current_quest);
  if (!q || !q->level_list) return nullptr;
  for (const auto& lv : *q->level_list)
    if (lv->id == id) return lv;
  return nullptr;
}

// A fraction of 0.5 gives 3 stars and 1.0 gives 5. In float arithmetic the largest value below 1
// would round up to 5 before the cut.
int Profile::Stars(float fraction) { return Int(static_cast<double>(fraction) * 4.0 + 1.0); }

void Profile::SetLevel(int score, float fraction) {
  const int t = Stars(fraction);
  ProfileLevelPtr lv = GetLevel(current_level);
  // A new record has score 0, so a result of 0 points is not recorded and pays nothing.
  if (!lv || score <= lv->score) return;
  lv->score = score;
  if (t > lv->rank) {
    // Going from 2 stars to 4 pays 2 tokens; the 2 already paid are not paid again.
    const int d = Sub(t, lv->rank);
    tokens = Add(tokens, d);
    // Must be copied before the next line raises total_tokens, or the total before the gain would
    // be lost.
    old_total = total_tokens;
    total_tokens = Add(total_tokens, d);
    AddQuestTokens(d);
  }
  lv->rank = t;
}

void Profile::ResetCurrentScore() { current_score = 0; }

void Profile::AddCurrentScore(int n) { current_score = Add(current_score, n); }

int Profile::GetCurrentScore() { return current_score; }
