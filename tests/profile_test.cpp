/*
 * Exercises the player's progress in memory and the ".usr" file it is stored in, inside the
 * temporary folder that the fixture makes for each test. Progress, shown messages and action keys
 * are global state: the fixture resets them between tests, and tests with several rounds reset or
 * rebuild what they need themselves. A typical test starts with NewProfile or Load, since the
 * reset leaves quest_list null, then selects a quest before a level, because level records live in
 * the current quest. File tests save, compare raw bytes, load again and compare the state. A
 * failed write does not stop the test program: the fixture's exit hook records the status in
 * exits_.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <unistd.h>
#include <optional>

#include "profile/optionsfile.h"
#include "profile/profile.h"
#include "profile_fixture.h"
#include "tests/frozen_dir.h"

namespace profile_test {
namespace {

using ProfileTest = PlayerFilesTest;

// Keeps the list's own order, which callers compare exactly: the order in which messages were
// marked as shown is also the order in which a save writes them.
std::vector<int> RemovedIds() {
  std::vector<int> ids;
  for (const auto& c : *MessageList::removed_messages_list) ids.push_back(c->id);
  return ids;
}

// ---- Progression ----

TEST_F(ProfileTest, QuestAndLevelRecordsAreMadeOnceAndOnlyWhereTheyBelong) {
  // NewProfile supplies an empty quest_list. The quest number is then assigned directly, not
  // through SetCurrentQuest, which would make the record whose absence is tested here.
  Profile::NewProfile("Player");
  // The current quest has no record yet: nothing to look up or credit.
  Profile::current_quest = 5;
  Profile::SetCurrentLevel(2);
  Profile::SetQuestTotalTokens(25);
  Profile::AddQuestTokens(3);
  EXPECT_EQ(Profile::GetLevel(2), nullptr);
  EXPECT_TRUE(Profile::quest_list->Empty());

  // The repeated calls must find the record made by the first ones: a duplicate quest or level
  // would raise the counts below to 2.
  Profile::SetCurrentQuest(5);
  Profile::SetCurrentQuest(5);
  Profile::SetCurrentLevel(2);
  Profile::SetCurrentLevel(2);
  Profile::SetQuestTotalTokens(25);
  ASSERT_EQ(Profile::quest_list->Count(), 1u);
  ProfileQuestPtr q = Profile::GetQuest(5);
  ASSERT_TRUE(q);
  EXPECT_EQ(q->total_tokens, 25);
  EXPECT_EQ(q->tokens, 0);
  ASSERT_EQ(q->level_list->Count(), 1u);
  // Compares pointers, so GetLevel has to hand out the stored record itself. Other tests rely on
  // this when they write score and rank through the returned pointer.
  EXPECT_EQ(Profile::GetLevel(2), q->level_list->First());
  EXPECT_EQ(Profile::GetLevel(2)->rank, 0);
  // Another quest gets its own levels.
  Profile::SetCurrentQuest(6);
  // The level number outlives a change of quest, but the lookup goes through the current quest's
  // own list, so 2 has no record until SetCurrentLevel is called under quest 6.
  EXPECT_EQ(Profile::GetLevel(2), nullptr);
  EXPECT_EQ(Profile::current_level, 2);
}

// Pins the payment rule: a result counts when its score beats the stored one, and then pays the
// new stars minus the stored rank, but not less than nothing. The wallet, the running total and
// the quest's own count rise by the same amount.
TEST_F(ProfileTest, AReplayPaysOnlyItsImprovementInStars) {
  Profile::NewProfile("Player");
  Profile::tokens = 3;
  Profile::total_tokens = 10;
  Profile::SetCurrentQuest(1);
  Profile::SetCurrentLevel(4);
  Profile::SetLevel(0, -0.25f);  // what the quest map does right after opening a level
  ProfileLevelPtr lv = Profile::GetLevel(4);
  EXPECT_EQ(lv->score, 0);
  EXPECT_EQ(lv->rank, 0);

  // 0.6 of the way gives 3 stars (four times 0.6 is 2.4, cut to 2, plus 1). The record had rank 0,
  // so 3 are paid: tokens go from 3 to 6 and the total from 10 to 13, while old_total keeps the 10
  // from before the payment.
  Profile::SetLevel(1200, 0.6f);
  EXPECT_EQ(lv->score, 1200);
  EXPECT_EQ(lv->rank, 3);
  EXPECT_EQ(Profile::GetTokens(), 6);
  EXPECT_EQ(Profile::old_total, 10);
  EXPECT_EQ(Profile::GetTotalTokens(), 13);
  EXPECT_EQ(Profile::GetQuest(1)->tokens, 3);

  Profile::SetLevel(1100, 0.9f);  // more stars, lower score: nothing
  Profile::SetLevel(1200, 1.0f);  // equal score: nothing
  EXPECT_EQ(lv->score, 1200);
  EXPECT_EQ(lv->rank, 3);
  EXPECT_EQ(Profile::GetTokens(), 6);

  // 0.9 gives 4 stars (3.6 cut to 3, plus 1) against the stored 3, so a single token is paid: 6
  // becomes 7 and the total 13 becomes 14. The two ignored results before it have left no trace in
  // old_total, which now moves to 13.
  Profile::SetLevel(1500, 0.9f);
  EXPECT_EQ(lv->score, 1500);
  EXPECT_EQ(lv->rank, 4);
  EXPECT_EQ(Profile::GetTokens(), 7);
  EXPECT_EQ(Profile::old_total, 13);
  EXPECT_EQ(Profile::GetTotalTokens(), 14);
  EXPECT_EQ(Profile::GetQuest(1)->tokens, 4);

  // A better score with fewer stars lowers the rank and pays nothing.
  Profile::SetLevel(1600, 0.5f);
  // The rank belongs to the best score, not to the best star count, so it drops from 4 to 3 here.
  // The difference of minus 1 is not taken from the tokens.
  EXPECT_EQ(lv->rank, 3);
  EXPECT_EQ(Profile::GetTokens(), 7);
  EXPECT_EQ(Profile::GetTotalTokens(), 14);

  Profile::RemoveTokens(9);  // the caller checks; the profile does not
  EXPECT_EQ(Profile::GetTokens(), -2);
}

// The stars are 1 plus the whole part of four times the fraction, so 5 needs a full 1.0. The last
// case is the largest float below 1: in float arithmetic 4 times it plus 1 rounds up to exactly 5,
// while in double it stays just below and is cut to 4.
TEST_F(ProfileTest, StarsComeFromTheFractionWithoutRoundingToFloat) {
  const struct {
    float fraction;
    int stars;
  } cases[] = {{0.0f, 1}, {0.25f, 2}, {0.5f, 3}, {0.75f, 4}, {1.0f, 5}, {0.999f, 4}, {0.99999994f, 4}};
  Profile::NewProfile("Player");
  Profile::SetCurrentQuest(1);
  int level = 0;
  int paid = 0;
  for (const auto& c : cases) {
    // A new level for each case makes the stored rank 0, so the full star count is paid and the
    // running sum in paid can be compared with the tokens.
    Profile::SetCurrentLevel(++level);
    EXPECT_EQ(Profile::Stars(c.fraction), c.stars) << c.fraction;  // what a won level shows
    Profile::SetLevel(100, c.fraction);
    EXPECT_EQ(Profile::GetLevel(level)->rank, c.stars) << c.fraction;
    paid += c.stars;
    EXPECT_EQ(Profile::GetTokens(), paid) << c.fraction;
  }
  EXPECT_EQ(Profile::GetQuest(1)->tokens, paid);
}

// Walks through the id ranges: low ids set a flag at index id - 1, ids from 64 to 95 set a secret
// at index id - 64, and ids from 128 act at once without being recorded as collected.
TEST_F(ProfileTest, PowerupsByTheirIdRange) {
  Profile::NewProfile("Player");
  Profile::AddPowerup(3);  // type 1
  EXPECT_EQ(Profile::powerup_status[2], 1);
  EXPECT_EQ(Profile::dog_range, 2);
  // Adding an id is not idempotent. The flag stays 1, but the range goes up another step, from 2
  // to 3, so a caller that must not upgrade twice has to ask CollectedPowerup first.
  Profile::AddPowerup(3);  // again: raised again
  EXPECT_EQ(Profile::dog_range, 3);
  Profile::AddPowerup(2);  // type 2
  EXPECT_EQ(Profile::dog_speed, 2);
  EXPECT_EQ(Profile::CollectedPowerup(2), 1);
  EXPECT_EQ(Profile::CollectedPowerup(4), 0);
  // 15 and 16 have a flag but no type: collected, no upgrade.
  Profile::AddPowerup(16);
  EXPECT_EQ(Profile::CollectedPowerup(16), 1);
  EXPECT_EQ(Profile::dog_range, 3);
  EXPECT_EQ(Profile::dog_speed, 2);

  // Three numberings meet here: id 70 is stored at index 6 (70 - 64), while CheckSecret counts
  // from 1 and so calls it number 7. The ids 64 and 95 below are the two ends, numbers 1 and 32.
  Profile::AddPowerup(70);
  EXPECT_EQ(Profile::secret_status[6], 1);
  EXPECT_EQ(Profile::CheckSecret(7), 1);
  EXPECT_EQ(Profile::CollectedPowerup(70), 1);
  Profile::AddPowerup(64);
  Profile::AddPowerup(95);
  EXPECT_EQ(Profile::CheckSecret(1), 1);
  EXPECT_EQ(Profile::CheckSecret(32), 1);
  EXPECT_EQ(Profile::CheckSecret(33), 0);

  // Snapshots of both flag tables, to show further down that the ids from 128 on leave them as
  // they were.
  const auto flags = Profile::powerup_status;
  const auto secrets = Profile::secret_status;
  Profile::AddPowerup(128);
  EXPECT_EQ(Profile::GetCurrentScore(), 1000);
  Profile::AddPowerup(129);
  EXPECT_EQ(Profile::GetCurrentScore(), 1500);
  // Together 130 and 131 raise range from 3 to 4 and speed from 2 to 3. 132 lies past the last id
  // with an effect, which the test of ids outside the tables confirms on its own.
  Profile::AddPowerup(130);
  Profile::AddPowerup(131);
  Profile::AddPowerup(132);
  EXPECT_EQ(Profile::dog_range, 4);
  EXPECT_EQ(Profile::dog_speed, 3);
  EXPECT_EQ(Profile::powerup_status, flags);
  EXPECT_EQ(Profile::secret_status, secrets);
  EXPECT_EQ(Profile::CollectedPowerup(128), 0);
  // Pairs of id and expected type. Types 1 and 2 are the range and speed upgrades seen above, and
  // 5 is also the answer for large ids that do nothing, such as 500, so a type other than 0 does
  // not prove that an id has an effect.
  const int types[][2] = {{1, 1}, {2, 2}, {14, 1}, {64, 5}, {128, 3}, {129, 4}, {130, 5}, {131, 5}, {500, 5}};
  for (const auto& t : types) EXPECT_EQ(Profile::GetPowerupType(t[0]), t[1]) << t[0];
  Profile::ResetCurrentScore();
  EXPECT_EQ(Profile::GetCurrentScore(), 0);
}

TEST_F(ProfileTest, IdsOutsideTheTablesAreIgnored) {
  Profile::NewProfile("Player");
  // The values sit just outside the valid ranges or at the limits of int. INT_MIN matters because
  // subtracting 1 or 64 from it overflows, so an id has to be checked before it is turned into an
  // index.
  for (int id : {0, -1, -63, INT_MIN, 17, 63, 96, 127, 132, INT_MAX}) {
    Profile::AddPowerup(id);
    EXPECT_EQ(Profile::CollectedPowerup(id), 0) << id;
    EXPECT_EQ(Profile::GetPowerupType(id), id < 64 ? 0 : 5) << id;
  }
  for (int n : {0, -1, 33, INT_MIN, INT_MAX}) EXPECT_EQ(Profile::CheckSecret(n), 0) << n;
  // Permanent ids beyond the type table have no type, but 15 and 16 have a collected flag.
  for (int id : {15, 16, 63}) EXPECT_EQ(Profile::GetPowerupType(id), 0) << id;
  for (int id : {15, 16}) {
    Profile::AddPowerup(id);
    EXPECT_EQ(Profile::CollectedPowerup(id), 1) << id;
    // Clears the flag that was just set, so that the comparison with an all-zero table below can
    // cover every entry and would show a stray write by one of the ignored ids.
    Profile::powerup_status[static_cast<std::size_t>(id - 1)] = 0;
  }
  EXPECT_EQ(Profile::powerup_status, decltype(Profile::powerup_status){});
  EXPECT_EQ(Profile::secret_status, decltype(Profile::secret_status){});
  EXPECT_EQ(Profile::dog_range, 1);
  EXPECT_EQ(Profile::dog_speed, 1);
  EXPECT_EQ(Profile::GetCurrentScore(), 0);
}

// First makes nearly everything differ from its starting value, then creates a second profile, so
// that a field which NewProfile forgets to reset shows up as the first player's value.
TEST_F(ProfileTest, NewProfileStartsAfreshButKeepsTheRunsQuestAndLevel) {
  Profile::NewProfile("Winner");
  Profile::SetCurrentQuest(4);
  Profile::SetCurrentLevel(9);
  Profile::SetLevel(900, 1.0f);
  Profile::won = Profile::credits = 1;
  Profile::AddPowerup(1);
  Profile::AddPowerup(2);
  Profile::AddPowerup(80);
  Profile::AddCurrentScore(50);
  MessageList::RemoveMessage(1);
  MessageList::status = 1;
  // Leaves the current message pointing into the shown list. NewProfile replaces that list, so it
  // must also drop this pointer, or a message of the previous player would stay on display.
  MessageList::message = MessageList::removed_messages_list->First();
  // 65 differs from both defaults checked below, 37 and 32, so finding those proves that the keys
  // were really set back.
  ActionKeyLeft = ActionKeyOK = 65;

  Profile::NewProfile("Next");
  EXPECT_EQ(Profile::name, "Next");
  EXPECT_EQ(NoProfile, 0);
  EXPECT_TRUE(Profile::quest_list->Empty());
  EXPECT_EQ(Profile::won, 0);
  EXPECT_EQ(Profile::credits, 0);
  EXPECT_EQ(Profile::tokens + Profile::total_tokens + Profile::old_total + Profile::current_score, 0);
  EXPECT_EQ(Profile::dog_range, 1);
  EXPECT_EQ(Profile::dog_speed, 1);
  // Id 80 is secret number 17 (80 - 64 + 1).
  EXPECT_EQ(Profile::CollectedPowerup(1) + Profile::CheckSecret(17), 0);
  EXPECT_EQ(ActionKeyLeft, 37);
  EXPECT_EQ(ActionKeyOK, 32);
  // All three messages of the fixture's file are showable again, including number 1, which the
  // first player had already seen: the list is filled anew from the file.
  EXPECT_EQ(MessageList::message_list->Count(), 3u);
  EXPECT_TRUE(MessageList::removed_messages_list->Empty());
  EXPECT_EQ(MessageList::status, 0);
  EXPECT_EQ(MessageList::message, nullptr);
  EXPECT_EQ(Profile::current_quest, 4);
  EXPECT_EQ(Profile::current_level, 9);
  EXPECT_EQ(Profile::GetPowerupType(2), 2);

  // Without a messages file the new profile has no messages at all.
  DeleteFile("Data/messages.xml");
  // The relative path works because the fixture has made the temporary root the working directory.
  // Both lists must still exist afterwards, merely empty, as the checks dereference them.
  Profile::NewProfile("Quiet");
  EXPECT_TRUE(MessageList::message_list->Empty());
  EXPECT_TRUE(MessageList::removed_messages_list->Empty());
}

// ---- The profile file ----

// The example profile: Player, 12 of 17 tokens, won, range 2, quest 1 with levels 3 and 4,
// message 2 shown, secret number 1 and power-up 1.
const std::vector<std::string> kExampleLines = {
    "<?xml version=\"1.0\"?>",
    "<profile name=\"Player\" tokens=\"12\" total_tokens=\"17\" won=\"1\">",
    "  <control left=\"37\" right=\"39\" up=\"38\" down=\"40\" action=\"32\"/>",
    "  <dog range=\"2\" speed=\"1\"/>",
    "  <quest id=\"1\" tokens=\"7\" total_tokens=\"25\">",
    "    <level id=\"3\" score=\"5200\" rank=\"4\"/>",
    "    <level id=\"4\" score=\"0\" rank=\"0\"/>",
    "  </quest>",
    "  <message id=\"2\"/>",
    "  <secret id=\"0\"/>",
    "  <powerup id=\"1\"/>",
    "</profile>",
};

// Checks the state that kExampleLines describes. An ASSERT in here leaves just this function and
// not the calling test, which then goes on with the failure recorded.
void ExpectExampleState() {
  EXPECT_EQ(Profile::name, "Player");
  EXPECT_EQ(Profile::tokens, 12);
  EXPECT_EQ(Profile::total_tokens, 17);
  // old_total has no place in the file. After a load it equals the stored total, so no past
  // payment seems to be pending.
  EXPECT_EQ(Profile::old_total, 17);
  EXPECT_EQ(Profile::won, 1);
  EXPECT_EQ(Profile::credits, 0);
  EXPECT_EQ(Profile::dog_range, 2);
  EXPECT_EQ(Profile::dog_speed, 1);
  ASSERT_EQ(Profile::quest_list->Count(), 1u);
  ProfileQuestPtr q = Profile::quest_list->First();
  EXPECT_EQ(q->id, 1);
  EXPECT_EQ(q->tokens, 7);
  EXPECT_EQ(q->total_tokens, 25);
  ASSERT_EQ(q->level_list->Count(), 2u);
  EXPECT_EQ(q->level_list->At(0)->id, 3);
  EXPECT_EQ(q->level_list->At(0)->score, 5200);
  EXPECT_EQ(q->level_list->At(0)->rank, 4);
  EXPECT_EQ(q->level_list->At(1)->id, 4);
  EXPECT_EQ(RemovedIds(), std::vector<int>{2});
  // In the file secrets count from 0 and power-ups from 1: secret id 0 is number 1 here, whereas
  // powerup id 1 is simply id 1.
  EXPECT_EQ(Profile::CheckSecret(1), 1);
  EXPECT_EQ(Profile::CollectedPowerup(1), 1);
  EXPECT_EQ(NoProfile, 0);
}

// Fixes the format in both directions. Ranks and tokens are assigned directly instead of through
// SetLevel, which would pay stars and change the token counts that the example needs.
TEST_F(ProfileTest, TheExampleFileIsWrittenAndReadByteForByte) {
  Profile::NewProfile("Player");
  Profile::tokens = 12;
  Profile::total_tokens = 17;
  Profile::won = 1;
  Profile::dog_range = 2;
  Profile::SetCurrentQuest(1);
  Profile::GetQuest(1)->tokens = 7;
  Profile::SetQuestTotalTokens(25);
  Profile::SetCurrentLevel(3);
  Profile::GetLevel(3)->score = 5200;
  Profile::GetLevel(3)->rank = 4;
  // Selecting level 4 is enough to store it: its record has score 0 and rank 0 and is written all
  // the same.
  Profile::SetCurrentLevel(4);
  MessageList::RemoveMessage(2);
  Profile::secret_status[0] = 1;
  Profile::powerup_status[0] = 1;
  ASSERT_EQ(Profile::Save(), 1);
  const std::string path = ProfilesDir() + "/Player.usr";
  EXPECT_EQ(ReadBytes(path), CrLf(kExampleLines));

  // Read back into a different current profile, then written again unchanged.
  ResetPlayerState();
  Profile::NewProfile("Someone");
  ASSERT_EQ(Profile::Load("Player"), 1);
  ExpectExampleState();
  // With the first file gone, the comparison below can only succeed on bytes written from the
  // state that was loaded.
  DeleteFile(path);
  ASSERT_EQ(Profile::Save(), 1);
  EXPECT_EQ(ReadBytes(path), CrLf(kExampleLines));
  // The complete tree shows that a successful save leaves neither a temporary file nor a log. The
  // expected list needs a file system that tells "Data" from "data".
  EXPECT_EQ(Tree(), (std::vector<std::string>{"Data", "Data/messages.xml", "data", "data/Profiles",
                                               "data/Profiles/Player.usr"}));
}

TEST_F(ProfileTest, FileEdgesOfTheFormat) {
  // A profile with nothing in it: five lines.
  Profile::NewProfile("Solo");
  // won and credits are left out of the profile line while they are 0, but the token counts, keys
  // and dog values are written even at their defaults.
  ASSERT_EQ(Profile::Save(), 1);
  EXPECT_EQ(ReadBytes(ProfilesDir() + "/Solo.usr"),
            CrLf({"<?xml version=\"1.0\"?>", "<profile name=\"Solo\" tokens=\"0\" total_tokens=\"0\">",
                  "  <control left=\"37\" right=\"39\" up=\"38\" down=\"40\" action=\"32\"/>",
                  "  <dog range=\"1\" speed=\"1\"/>", "</profile>"}));

  // A quest without levels, credits, secret number 1 and power-up 16, a Latin-1 name, a
  // negative count.
  const std::string name = "Sch\xA7" "fer";
  // The literal of the name is split because a hex escape takes in all hex digits that follow:
  // without the break, the "f" and "e" would become part of the escape.
  Profile::NewProfile(name);
  Profile::tokens = -3;
  Profile::credits = 1;
  Profile::SetCurrentQuest(2);
  Profile::AddPowerup(64);
  Profile::AddPowerup(16);
  ASSERT_EQ(Profile::Save(), 1);
  const std::vector<std::string> lines = {
      "<?xml version=\"1.0\"?>",
      "<profile name=\"" + name + "\" tokens=\"-3\" total_tokens=\"0\" credits=\"1\">",
      "  <control left=\"37\" right=\"39\" up=\"38\" down=\"40\" action=\"32\"/>",
      "  <dog range=\"1\" speed=\"1\"/>",
      "  <quest id=\"2\" tokens=\"0\" total_tokens=\"0\">",
      "  </quest>",
      "  <secret id=\"0\"/>",
      "  <powerup id=\"16\"/>",
      "</profile>"};
  EXPECT_EQ(ReadBytes(ProfilesDir() + "/" + name + ".usr"), CrLf(lines));
  Profile::NewProfile("Other");
  ASSERT_EQ(Profile::Load(name), 1);
  EXPECT_EQ(Profile::name, name);
  EXPECT_EQ(Profile::tokens, -3);
  EXPECT_EQ(Profile::credits, 1);
  EXPECT_EQ(Profile::won, 0);
  EXPECT_EQ(Profile::CheckSecret(1), 1);
  EXPECT_EQ(Profile::CollectedPowerup(16), 1);
  // A quest without levels must survive as a record with an empty list, not vanish because it has
  // nothing to hold.
  ASSERT_TRUE(Profile::GetQuest(2));
  EXPECT_TRUE(Profile::GetQuest(2)->level_list->Empty());
}

// Shows what the reader puts up with: another root name, no XML declaration, an unknown element
// inside a quest, duplicate messages and ids outside the tables. None of these makes Load fail.
TEST_F(ProfileTest, LenientReadingOfAValidFile) {
  CreateDir(ProfilesDir());
  WriteBytes(ProfilesDir() + "/Player.usr",
             CrLf({"<player name=\"Renamed\" tokens=\" 4x\" total_tokens=\"$10\" won=\"0\">",
                   "  <control up=\"87\"/>",
                   "  <quest id=\"3\">",
                   "    <note text=\"skipped\"/>",
                   "    <level id=\"1\" score=\"10\" rank=\"2\"/>",
                   "  </quest>",
                   "  <message id=\"2\"/>",
                   "  <message id=\"2\"/>",
                   "  <message id=\"99\"/>",
                   "  <message id=\"1\"/>",
                   "  <secret id=\"31\"/>",
                   "  <secret id=\"32\"/>",
                   "  <secret id=\"-1\"/>",
                   "  <powerup id=\"0\"/>",
                   "  <powerup id=\"17\"/>",
                   "</player>"}));
  // The file's control element names just the up key. A value other than the default shows that a
  // key missing there returns to its default, 40, and does not keep what the previous player had.
  ActionKeyDown = 1;
  ASSERT_EQ(Profile::Load("Player"), 1);
  EXPECT_EQ(Profile::name, "Player");  // the file's name is the player, whatever it stores
  // Number parsing skips the leading space and stops at the first character that is no digit, so "
  // 4x" reads as 4. A "$" introduces hexadecimal, so "$10" is 16.
  EXPECT_EQ(Profile::tokens, 4);
  EXPECT_EQ(Profile::total_tokens, 16);
  // The presence of the attribute counts, not its value: even won="0" reads as won.
  EXPECT_EQ(Profile::won, 1);
  EXPECT_EQ(ActionKeyUp, 87);
  EXPECT_EQ(ActionKeyDown, 40);
  EXPECT_EQ(ActionKeyLeft, 37);
  ProfileQuestPtr q = Profile::GetQuest(3);
  ASSERT_TRUE(q);
  EXPECT_EQ(q->tokens, 0);
  EXPECT_EQ(q->total_tokens, 0);
  ASSERT_EQ(q->level_list->Count(), 1u);
  EXPECT_EQ(q->level_list->First()->rank, 2);
  // File order is kept, the second 2 is dropped, and 99 is not listed because the messages file
  // has no such message.
  EXPECT_EQ(RemovedIds(), (std::vector<int>{2, 1}));
  EXPECT_EQ(Profile::CheckSecret(32), 1);
  // Summing the tables catches a write to any wrong entry. Of the stored secrets just 31, the last
  // index, counts; 32 and -1 lie outside, as do power-ups 0 and 17.
  int secrets = 0, powerups = 0;
  for (int s : Profile::secret_status) secrets += s;
  for (int p : Profile::powerup_status) powerups += p;
  EXPECT_EQ(secrets, 1);
  EXPECT_EQ(powerups, 0);
  ASSERT_EQ(Profile::Save(), 1);
  EXPECT_EQ(FileType(ProfilesDir() + "/Renamed.usr"), FILE_NONE);
}

// A stored rank is clamped to 0 to 5 on reading. This matters beyond display, since a later
// payment subtracts it from the new stars: with -2147483648 taken as it stands, that subtraction
// would overflow.
TEST_F(ProfileTest, ARankIsReadAsZeroToFiveStars) {
  CreateDir(ProfilesDir());
  const struct {
    const char* written;
    int rank;
  } cases[] = {{"2147483647", 5}, {"-2147483648", 0}, {"-1", 0}, {"6", 5}, {"0", 0}, {"3", 3}, {"5", 5}};
  std::string levels;
  // The index serves as the level id, so the loop after the load can find the record of each case.
  for (std::size_t i = 0; i < std::size(cases); ++i)
    levels += "    <level id=\"" + std::to_string(i) + "\" score=\"10\" rank=\"" + cases[i].written + "\"/>\r\n";
  WriteBytes(ProfilesDir() + "/Player.usr", "<profile name=\"Player\" tokens=\"0\" total_tokens=\"0\">\r\n"
                                            "  <quest id=\"1\">\r\n" + levels + "  </quest>\r\n</profile>\r\n");
  ASSERT_EQ(Profile::Load("Player"), 1);
  Profile::SetCurrentQuest(1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    ASSERT_TRUE(Profile::GetLevel(static_cast<int>(i)));
    EXPECT_EQ(Profile::GetLevel(static_cast<int>(i))->rank, cases[i].rank) << cases[i].written;
  }
  // A better score of a level read at the top pays nothing more.
  Profile::SetCurrentLevel(0);
  // Level 0 was written with 2147483647 and read as 5. The score improves from 10 to 20 with 5
  // stars, and 5 - 5 pays nothing.
  Profile::SetLevel(20, 1.0f);
  EXPECT_EQ(Profile::tokens, 0);
}

TEST_F(ProfileTest, AFileCopiedUnderAnotherNameNeverOverwritesThePlayerItNames) {
  CreateDir(ProfilesDir());
  const std::string anna = "<profile name=\"Anna\" tokens=\"500\" total_tokens=\"500\">\r\n</profile>\r\n";
  WriteBytes(ProfilesDir() + "/Anna.usr", anna);
  const std::string copy = ProfilesDir() + "/Copy.usr";
  WriteBytes(copy, "<profile name=\"Anna\" tokens=\"5\" total_tokens=\"5\">\r\n</profile>\r\n");
  ASSERT_EQ(Profile::Load("Copy"), 1);
  EXPECT_EQ(Profile::name, "Copy");
  EXPECT_EQ(Profile::tokens, 5);
  ASSERT_EQ(Profile::Save(), 1);
  // Had the stored name won, this save would have replaced Anna's 500 tokens with the copy's 5.
  EXPECT_EQ(ReadBytes(ProfilesDir() + "/Anna.usr"), anna);
  EXPECT_NE(ReadBytes(copy).find("<profile name=\"Copy\" tokens=\"5\" total_tokens=\"5\">"), std::string::npos);
  EXPECT_EQ(Log(), "# Profile file '" + copy + "' holds the name 'Anna', kept as 'Copy'\r\n");
  // Saved under its own name, the file reads back without a note.
  DeleteFile(LogFile);
  ASSERT_EQ(Profile::Load("Copy"), 1);
  EXPECT_EQ(FileType(LogFile), FILE_NONE);
}

// Load applies the file element by element and stops at the first fault, returning 0 but keeping
// what came before. Text that does not parse applies nothing. A faulty element is dropped whole: a
// dog without speed leaves the range at 1, and a quest with one bad level is not added, although
// its first level was good.
TEST_F(ProfileTest, LoadFailuresKeepWhatWasReadBeforeTheFault) {
  CreateDir(ProfilesDir());
  const std::string head = "<profile name=\"Stored\" tokens=\"5\" total_tokens=\"6\">\r\n";
  const struct {
    const char* what;
    std::string bytes;
    const char* name;  // the profile's name afterwards: the file's, whatever it stores
    int dog_range;
    std::vector<int> quests;
  } cases[] = {
      {"no total_tokens", "<profile name=\"Stored\" tokens=\"5\"/>", "Broken", 1, {}},
      {"does not parse", head + "  <dog range=\"3\" speed=\"4\">\r\n</profile>", "Broken", 1, {}},
      {"unknown element after dog", head + "  <dog range=\"3\" speed=\"4\"/>\r\n  <cat/>\r\n</profile>", "Broken", 3, {}},
      {"dog without speed", head + "  <dog range=\"3\"/>\r\n</profile>", "Broken", 1, {}},
      {"second level without rank",
       head + "  <quest id=\"1\">\r\n  </quest>\r\n  <quest id=\"2\">\r\n    <level id=\"1\" score=\"1\" rank=\"1\"/>\r\n"
              "    <level id=\"2\" score=\"1\"/>\r\n  </quest>\r\n  <dog range=\"3\" speed=\"4\"/>\r\n</profile>",
       "Broken", 1, {1}},
      {"quest without id", head + "  <quest tokens=\"1\">\r\n  </quest>\r\n</profile>", "Broken", 1, {}},
      {"secret without id", head + "  <secret/>\r\n</profile>", "Broken", 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetPlayerState();
    // A value other than the default shows that the keys are set back even when the load fails
    // afterwards.
    ActionKeyUp = 1;
    WriteBytes(ProfilesDir() + "/Broken.usr", c.bytes);
    EXPECT_EQ(Profile::Load("Broken"), 0);
    EXPECT_EQ(Profile::name, c.name);
    // A failed load of an existing file still makes that profile the current one, unlike the
    // missing file at the end of this test.
    EXPECT_EQ(NoProfile, 0);
    EXPECT_EQ(ActionKeyUp, 38);
    EXPECT_EQ(Profile::dog_range, c.dog_range);
    std::vector<int> quests;
    for (const auto& q : *Profile::quest_list) quests.push_back(q->id);
    EXPECT_EQ(quests, c.quests);
  }

  // A missing file changes nothing at all.
  ResetPlayerState();
  ActionKeyUp = 1;
  Profile::name = "Current";
  EXPECT_EQ(Profile::Load("Nobody"), 0);
  EXPECT_EQ(Profile::name, "Current");
  EXPECT_EQ(NoProfile, 1);
  EXPECT_EQ(ActionKeyUp, 1);
  // Still null from the reset, so Load gave up on the missing file before it began a new state.
  EXPECT_EQ(Profile::quest_list, nullptr);
}

// ---- Mends: names, failed writes, unreadable files ----

TEST_F(ProfileTest, NameCheck) {
  for (const std::string& good : {std::string("Player"), std::string("Sch\xA7" "fer"), std::string("a b"),
                                  std::string("..."), std::string(".x"), std::string(200, 'n')})
    EXPECT_EQ(Profile::IsValidName(good), 1) << good;
  // The string with a zero byte is built with its length, as the literal alone would end at that
  // byte and pass as "a". 201 characters is one more than the longest accepted name.
  for (const std::string& bad :
       {std::string(), std::string("a/b"), std::string("a\\b"), std::string("a\"b"), std::string("a\nb"),
        std::string("a\0b", 3), std::string("\x1f"), std::string("\x7f"), std::string("."), std::string(".."),
        std::string(201, 'n')})
    EXPECT_EQ(Profile::IsValidName(bad), 0) << bad;

  // Every name the check lets through is a file name that comes back from its file unchanged.
  std::string all;
  for (int c = 32; c < 256; ++c)
    if (c != '/' && c != '\\' && c != '"' && c != 127) all.push_back(static_cast<char>(c));
  // There are 220 accepted characters (224 from 32 to 255, less the four excluded), more than the
  // 200 that a name may have, so they are tried in two halves of 110.
  for (const std::string& name : {all.substr(0, all.size() / 2), all.substr(all.size() / 2)}) {
    ASSERT_EQ(Profile::IsValidName(name), 1);
    Profile::NewProfile(name);
    Profile::tokens = 3;
    ASSERT_EQ(Profile::Save(), 1);
    Profile::NewProfile("Other");
    ASSERT_EQ(Profile::Load(name), 1);
    EXPECT_EQ(Profile::name, name);
    EXPECT_EQ(Profile::tokens, 3);
  }
}

TEST_F(ProfileTest, HostileNamesNeverReachOutsideTheProfilesFolder) {
  // A profile file just outside the folder, which "../escape" would name.
  CreateDir(ProfilesDir());
  // The file is a complete, readable profile, so following "../escape" would make Load succeed and
  // be noticed, where a broken file would fail for another reason.
  WriteBytes(DataDir + "/escape.usr", CrLf(kExampleLines));
  const auto before = Tree();
  for (const std::string& name : {std::string("../escape"), std::string("..\\escape"), std::string("a\"b"),
                                  std::string("line\r\nbreak"), std::string("."), std::string(".."),
                                  std::string(300, 'n')}) {
    SCOPED_TRACE(name);
    ResetPlayerState();
    Profile::name = "Keep";
    EXPECT_EQ(Profile::Load(name), 0);
    EXPECT_EQ(Profile::name, "Keep");
    EXPECT_EQ(NoProfile, 1);
    // Puts the name in place directly, past the check in Load, to show that Save checks it again
    // itself. A refused name is logged and returns 0, but does not end the program.
    Profile::name = name;
    EXPECT_EQ(Profile::Save(), 0);
    EXPECT_EQ(Log(), "# Profile name not valid, profile not saved!\r\n");
    // Has to go before the tree is compared, since the log file is not part of the snapshot, and
    // also so that the next name finds an empty log.
    DeleteFile(LogFile);
    EXPECT_EQ(Tree(), before);
    EXPECT_TRUE(exits_.empty());
  }

  // A stored name that cannot be a file name keeps the name the profile was loaded by.
  ResetPlayerState();
  WriteBytes(ProfilesDir() + "/Player.usr",
             "<profile name=\"../escape\" tokens=\"1\" total_tokens=\"2\">\r\n</profile>\r\n");
  ASSERT_EQ(Profile::Load("Player"), 1);
  EXPECT_EQ(Profile::name, "Player");
  ASSERT_EQ(Profile::Save(), 1);
  EXPECT_EQ(ReadBytes(DataDir + "/escape.usr"), CrLf(kExampleLines));
  EXPECT_NE(ReadBytes(ProfilesDir() + "/Player.usr").find("name=\"Player\" tokens=\"1\""), std::string::npos);
}

// Two obstacles are tried, one that prevents creating a new file and one that prevents putting it
// in place. Both must end with one fatal exit, two lines of explanation, no temporary file and the
// old content untouched.
TEST_F(ProfileTest, AFailedWriteEndsTheProgramAndLeavesThePreviousFileWhole) {
  const std::string path = ProfilesDir() + "/Player.usr";
  const struct {
    const char* what;
    bool locked_folder;  // else a folder stands where the profile file must go
    bool old_file;
    std::string obstacle;  // the log line that names what stood in the way, up to the reason
  } cases[] = {
      {"profiles folder locked", true, true, "# Could not create a file in '" + ProfilesDir() + "': "},
      {"folder at the profile file", false, false, "# Could not replace '" + path + "': Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(ProfilesDir());
    DeleteFile(LogFile);
    exits_.clear();
    Profile::NewProfile("Player");
    std::string old_bytes;
    if (c.old_file) {
      ASSERT_EQ(Profile::Save(), 1);
      old_bytes = ReadBytes(path);
    } else {
      CreateDir(ProfilesDir());
      ASSERT_TRUE(CreateDir(path));
    }
    {
      // The optional and the block around it limit the lock to the failing save: the later checks
      // and the second save need the folder back in its normal state.
      std::optional<FrozenDir> frozen;
      if (c.locked_folder) {
        frozen.emplace(ProfilesDir());
        if (!frozen->Holds()) GTEST_SKIP() << "no folder can be locked here";
      }
      Profile::tokens = 99;
      // Capturing starts right before the save, so that the text holds just its two lines, and has
      // to be ended by GetCapturedStderr before the next round captures again.
      testing::internal::CaptureStderr();
      EXPECT_EQ(Profile::Save(), 0);
      // What stood in the way, with its reason, first: the log may not be able to take it.
      const std::string err = testing::internal::GetCapturedStderr();
      // stderr and the log carry the same text with different openings: substr(2) takes off the
      // log's "# " before "Fleecewold: " is put in front. Searching backwards from position 0
      // makes rfind a test for the beginning of the string.
      EXPECT_EQ(err.rfind("Fleecewold: " + c.obstacle.substr(2), 0), 0u) << err;
      EXPECT_TRUE(err.ends_with("\nError: Could not write file '" + path + "'!\n")) << err;
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    }
    EXPECT_EQ(exits_, std::vector<int>{kFatalExitStatus});
    const std::string log = Log();
    EXPECT_EQ(log.rfind(c.obstacle, 0), 0u) << log;
    EXPECT_TRUE(log.ends_with("\r\n# Could not write file '" + path + "'!\r\n")) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
    if (c.old_file) {
      EXPECT_EQ(ReadBytes(path), old_bytes);
    } else {
      EXPECT_EQ(FileType(path), FILE_DIR);
    }
    // No temporary file is left behind.
    EXPECT_EQ(Tree(), (std::vector<std::string>{"Data", "Data/messages.xml", "data", "data/Fleecewold.log",
                                                "data/Profiles", "data/Profiles/Player.usr"}));
    // Once the way is clear the same profile is saved.
    if (!c.old_file) std::filesystem::remove(path);
    // The failed save has not touched the state in memory, so the 99 tokens set before it still
    // reach the file.
    ASSERT_EQ(Profile::Save(), 1);
    EXPECT_NE(ReadBytes(path).find("tokens=\"99\""), std::string::npos);
  }

  // A data folder that cannot exist (its parent is a file): nothing can be written.
  exits_.clear();
  WriteBytes(root_ + "/plain", "x");
  DataDir = root_ + "/plain/data";
  testing::internal::CaptureStderr();
  EXPECT_EQ(Profile::Save(), 0);
  // The text is thrown away. The capture just keeps the expected error out of the test output, and
  // it must be closed in any case.
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(exits_, std::vector<int>{kFatalExitStatus});
}

TEST_F(ProfileTest, SavesNeitherFollowNorStumbleOverWhatStandsAtTheTemporaryName) {
  // Whatever stands at "<file>.tmp", the name saves once wrote through, stays as it is: the save
  // writes a file of its own and puts it in place.
  const std::string outside = root_ + "/outside";
  const std::string profile = ProfilesDir() + "/Player.usr";
  const std::string options = DataDir + "/Fleecewold.ini";
  const struct {
    const char* what;
    std::string path;
    // A plain function pointer accepts only lambdas that capture nothing, so the options entry
    // builds its path from the global DataDir again instead of using the local variable.
    int (*save)();
    const char* content;  // a piece of what the file must hold afterwards
  } writers[] = {
      {"profile", profile, [] { return Profile::Save(); }, "tokens=\"7\""},
      {"options", options, [] { return SaveOptions(DataDir + "/Fleecewold.ini"); }, "<profile name=\"Player\"/>"},
  };
  enum Plant { kLinkToAFile, kLinkToNowhere, kFolder };
  const struct {
    const char* what;
    Plant plant;
  } plants[] = {{"link to a file elsewhere", kLinkToAFile}, {"link to nowhere", kLinkToNowhere}, {"folder", kFolder}};

  for (const auto& w : writers) {
    for (const auto& p : plants) {
      SCOPED_TRACE(std::string(w.what) + ", " + p.what);
      std::filesystem::remove_all(ProfilesDir());
      // remove_all deletes a link itself and not what it points to, so the file outside has to be
      // deleted separately below.
      std::filesystem::remove_all(w.path + ".tmp");
      DeleteFile(options);
      DeleteFile(outside);
      ASSERT_TRUE(CreateDir(ProfilesDir()));
      const std::string planted = w.path + ".tmp";
      if (p.plant == kLinkToAFile) WriteBytes(outside, "not yours");
      if (p.plant == kFolder) {
        ASSERT_TRUE(CreateDir(planted));
      } else {
        // Both link cases use the same target. What differs is whether the file outside was
        // written just before; without it the link points to nothing.
        ASSERT_EQ(symlink(outside.c_str(), planted.c_str()), 0);
      }
      Profile::NewProfile("Player");
      Profile::tokens = 7;
      exits_.clear();

      EXPECT_EQ(w.save(), 1);

      EXPECT_TRUE(exits_.empty());
      // symlink_status does not follow links, so this fails if the planted link itself was moved
      // into the place of the finished file.
      EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(w.path)));
      EXPECT_NE(ReadBytes(w.path).find(w.content), std::string::npos);
      if (p.plant == kLinkToAFile) {
        EXPECT_EQ(ReadBytes(outside), "not yours");
      } else {
        // In the link-to-nowhere case, opening the temporary name for writing would have created
        // this file. In the folder case it simply does not exist.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(outside)));
      }
      EXPECT_EQ(std::filesystem::symlink_status(planted).type(),
                p.plant == kFolder ? std::filesystem::file_type::directory : std::filesystem::file_type::symlink);
      // Nothing else is left beside the file.
      const std::string folder = std::filesystem::path(w.path).parent_path().string();
      const std::string name = std::filesystem::path(w.path).filename().string();
      std::vector<std::string> names;
      ASSERT_TRUE(ReadDir(folder, names));
      // The profile and the options file live in different folders, so the list admits the names
      // that belong to either: beside the options file stand the Profiles folder and possibly the
      // log.
      for (const std::string& n : names) EXPECT_TRUE(n == name || n == name + ".tmp" || n == "Profiles" ||
                                                     n == "Fleecewold.log") << n;
    }
  }
}

// A save clears away leftovers that carry its own file's name, ".tmp." and eight lower-case hex
// digits, provided they are old. Two hours counts as old, just written does not. Each of the other
// cases breaks one of these conditions and must stay.
TEST_F(ProfileTest, TemporaryFilesOfSavesCutShortGoOnceTheyAreStale) {
  CreateDir(ProfilesDir());
  const auto old_time = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
  const struct {
    const char* name;
    bool old;
    bool removed;
  } cases[] = {
      {"Player.usr.tmp.0123abcd", true, true},
      {"Player.usr.tmp.89abcdef", false, false},  // a save that may still be running
      {"Player.usr.tmp.0123ABCD", true, false},   // not a name saves make
      {"Player.usr.tmp.0123abc", true, false},
      {"Player.usr.tmp.old", true, false},
      {"Other.usr.tmp.0123abcd", true, false},    // another file's
  };
  for (const auto& c : cases) {
    WriteBytes(ProfilesDir() + "/" + c.name, "cut short");
    if (c.old) std::filesystem::last_write_time(ProfilesDir() + "/" + c.name, old_time);
  }
  // The name fits the pattern, but this is a link, and its target does not exist. The check at the
  // end looks at the link itself, as following it would find nothing.
  ASSERT_EQ(symlink((root_ + "/elsewhere").c_str(), (ProfilesDir() + "/Player.usr.tmp.fedcba98").c_str()), 0);
  Profile::NewProfile("Player");
  ASSERT_EQ(Profile::Save(), 1);
  for (const auto& c : cases) EXPECT_EQ(FileType(ProfilesDir() + "/" + c.name) == FILE_NONE, c.removed) << c.name;
  EXPECT_TRUE(std::filesystem::is_symlink(ProfilesDir() + "/Player.usr.tmp.fedcba98"));
}

TEST_F(ProfileTest, ShownMessagesTheMessagesFileLacksAreKeptForTheNextData) {
  // A profile written with other data: 9 and 40 are no messages of this messages file (1 to 3).
  CreateDir(ProfilesDir());
  const std::string path = ProfilesDir() + "/Player.usr";
  WriteBytes(path, CrLf({"<profile name=\"Player\" tokens=\"0\" total_tokens=\"0\">", "  <message id=\"2\"/>",
                         "  <message id=\"9\"/>", "  <message id=\"3\"/>", "  <message id=\"9\"/>",
                         "  <message id=\"40\"/>", "</profile>"}));
  ASSERT_EQ(Profile::Load("Player"), 1);
  // Both unknown ids are left out of the shown list, which holds just messages that the current
  // data has, and are remembered apart from it.
  EXPECT_EQ(RemovedIds(), (std::vector<int>{2, 3}));
  EXPECT_NE(MessageList::GetMessageContainer(1), nullptr);
  ASSERT_EQ(Profile::Save(), 1);
  const std::string saved = ReadBytes(path);
  // Known messages come first in the order shown, then the unknown ids once each: 2, 9, 3, 9, 40
  // is saved as 2, 3, 9, 40.
  const std::string messages = CrLf({"  <message id=\"2\"/>", "  <message id=\"3\"/>", "  <message id=\"9\"/>",
                                     "  <message id=\"40\"/>"});
  EXPECT_NE(saved.find(messages), std::string::npos) << saved;

  // Data with a message 9: the player has seen it. Making 40 showable again drops its record.
  WriteBytes(root_ + "/Data/messages.xml",
             CrLf({"<messages>", "  <message id=\"9\" title=\"New\" text=\"Seen\"/>",
                   "  <message id=\"3\" title=\"Wolves\" text=\"Bark!\"/>", "</messages>"}));
  // Load reads the changed messages file too. Now 3 and 9 are matched, while 2 has become the
  // unknown one beside 40.
  ASSERT_EQ(Profile::Load("Player"), 1);
  // The lookup covers messages still to be shown, so null means that 9 went straight to the shown
  // list and will not appear again for this player.
  EXPECT_EQ(MessageList::GetMessageContainer(9), nullptr);
  EXPECT_EQ(RemovedIds(), (std::vector<int>{3, 9}));
  MessageList::ReactivateMessage(40);
  ASSERT_EQ(Profile::Save(), 1);
  const std::string again = ReadBytes(path);
  EXPECT_NE(again.find(CrLf({"  <message id=\"3\"/>", "  <message id=\"9\"/>", "  <message id=\"2\"/>", "</profile>"})),
            std::string::npos)
      << again;

  // A new player starts without any record.
  Profile::NewProfile("Other");
  // The unknown ids are global state as well: if NewProfile kept them, the first player's leftover
  // 2 would end up in this file.
  ASSERT_EQ(Profile::Save(), 1);
  EXPECT_EQ(ReadBytes(ProfilesDir() + "/Other.usr").find("<message"), std::string::npos);
}

TEST_F(ProfileTest, AnUnreadableProfileIsKeptAsideBeforeTheFirstSaveOverIt) {
  CreateDir(ProfilesDir());
  const std::string path = ProfilesDir() + "/Player.usr";
  const std::string broken = "<profile name=\"Player\" tokens=\"5\" total_tokens=\"9\">\r\n  <dog range=\"2\"/>\r\n</profile>\r\n";
  WriteBytes(path, broken);
  EXPECT_EQ(Profile::Load("Player"), 0);
  // The token counts stand on the profile line, before the faulty dog element, so they were
  // already taken over when the load failed.
  EXPECT_EQ(Profile::tokens, 5);
  EXPECT_EQ(ReadBytes(path), broken);  // nothing is moved until a save

  // The unreadable file is put aside under ".bak" before the new one takes its place, so whatever
  // the load could not read is still there byte for byte.
  ASSERT_EQ(Profile::Save(), 1);
  EXPECT_EQ(ReadBytes(path + ".bak"), broken);
  EXPECT_EQ(Log(), "# Profile file '" + path + "' could not be read, kept as '" + path + ".bak'\r\n");
  ASSERT_EQ(Profile::Load("Player"), 1);
  EXPECT_EQ(Profile::tokens, 5);
  ASSERT_EQ(Profile::Save(), 1);
  EXPECT_EQ(FileType(path + ".bak1"), FILE_NONE);  // a readable file is simply replaced

  // A second unreadable file does not replace the copy kept before; it is kept aside too, also
  // when another profile was current in between and a new one of the same name is saved.
  const std::string broken2 = "<profile";
  WriteBytes(path, broken2);
  EXPECT_EQ(Profile::Load("Player"), 0);
  Profile::NewProfile("Other");
  // This Player is a new profile and not the one left by the failed load, yet the broken file
  // under that name must still be kept aside. As ".bak" is taken, the copy goes to ".bak1".
  Profile::NewProfile("Player");
  ASSERT_EQ(Profile::Save(), 1);
  EXPECT_EQ(ReadBytes(path + ".bak"), broken);
  EXPECT_EQ(ReadBytes(path + ".bak1"), broken2);
  EXPECT_EQ(Profile::Load("Player"), 1);
}

}  // namespace
}  // namespace profile_test
