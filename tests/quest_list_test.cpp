// Hostile quest lists: quests without a usable file are offered as locked and never entered, and
// a huge list or huge texts are cut to what the title can show, with the log saying what went.
#include "events/quest_list.h"
#include "platform/files.h"
#include "tests/title_fixture.h"

namespace title_test {
namespace {

// Dots are refused only as a whole path component: "Data/..x/a..b" passes, while "Data/.." fails
// although it climbs no higher than the starting folder. Both slash styles count as separators,
// and empty components, as in "Data//x" or "Data/", fail too.
TEST(SafeRelativePath, OnlyPathsThatStayInsideTheirFolderPass) {
  const struct {
    // A std::string rather than a char pointer, so that the case built with length 8 keeps its
    // embedded NUL; read as a C string it would end at "Data/a" and no longer test the NUL.
    std::string path;
    bool safe;
  } cases[] = {
      {"Data/Q1.xml", true},          {"Data\\Quest1\\map.xml", true}, {"./Data/Q.xml", true},
      {"Data/..x/a..b", true},        {"", false},                    {"/etc/passwd", false},
      {"\\etc\\passwd", false},       {"../../../../etc/passwd", false}, {"Data/../../x", false},
      {"Data\\..\\..\\x", false},     {"Data/..", false},             {"Data//x", false},
      {"Data/", false},               {std::string("Data/a\0b", 8), false}, {"Data/\x1b[2J", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSafeRelativePath(c.path), c.safe) << c.path;
}

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
// Text that does not parse therefore gives an empty list, and callers assert the size before they
// index.
std::vector<QuestListEntry> Read(const std::string& quests) {
  std::vector<QuestListEntry> entries;
  xmlNodePtr root = xmlNode::Parse("<quests>" + quests + "</quests>");
  EXPECT_TRUE(root);
  if (root) {
    EXPECT_EQ(ReadQuestList(*root, entries), 1);
  }
  return entries;
}

// The arguments go into the XML unescaped, so they must not contain quotes, ampersands or "<".
std::string Quest(int id, const std::string& filename, const std::string& info = "i") {
  return "<quest id=\"" + std::to_string(id) + "\" name=\"Q\" filename=\"" + filename + "\" image=\"1\" info=\"" +
         info + "\"/>";
}

TEST_F(TitleTest, AQuestWithoutAFileInsideTheDataFolderIsListedAsLockedAndLogged) {
  const struct {
    std::string filename;
    std::string log;  // "" when the quest has its file
  } cases[] = {
      {"Data/Q1.xml", ""},
      {"", "# Quest 7 names no quest file: offered as locked\r\n"},
      {"../../../../etc/passwd",
       "# Quest 7: its file '../../../../etc/passwd' is not a path inside the data folder: offered as locked\r\n"},
      {"/etc/passwd", "# Quest 7: its file '/etc/passwd' is not a path inside the data folder: offered as locked\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filename);
    // The log is compared as a whole below, so a line left by the previous case would fail this
    // one.
    DeleteFile(LogFile);
    const std::vector<QuestListEntry> entries = Read(Quest(7, c.filename));
    ASSERT_EQ(entries.size(), 1u);
    // An empty expected log doubles as the expectation that the quest has its file.
    EXPECT_EQ(entries[0].has_file, c.log.empty());
    EXPECT_EQ(profile_test::ReadBytes(LogFile), c.log);
  }
}

TEST_F(TitleTest, AHugeQuestListIsCutToWhatTheTitleCanShowAndTheLogSaysWhat) {
  std::string many;
  for (int id = 1; id <= 100000; ++id) many += Quest(id, "Data/Q.xml");
  EXPECT_EQ(Read(many).size(), static_cast<std::size_t>(kMaxQuests));
  // 100000 - 32 = 99968, reported in a single line rather than one per dropped quest.
  EXPECT_EQ(profile_test::ReadBytes(LogFile), "# 'Data/quests.xml': 99968 quests after the first 32 left out\r\n");

  DeleteFile(LogFile);
  // 1 << 20 is the 1048576 bytes that the log line names.
  const std::vector<QuestListEntry> entries = Read(Quest(2, "Data/Q.xml", std::string(1 << 20, 'w')));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].info, std::string(kMaxQuestText, 'w'));
  EXPECT_EQ(profile_test::ReadBytes(LogFile), "# Quest 2: its info is cut to 1000 of 1048576 bytes\r\n");
}

TEST_F(TitleTest, AQuestWithoutAFileIsNeverEnteredAndTheTitleStaysLit) {
  StorePlayer("Anna");
  // Covers both ways to be locked: no file name at all, and one that leaves the folder.
  profile_test::WriteBytes(root_ + "/Data/quests.xml", "<q>" + Quest(1, "") + Quest(2, "../../x.xml") + "</q>");
  Start("Anna");
  Click(*Title::Control_Play);
  const std::vector<TitleQuestPtr> quests = Quests();
  ASSERT_EQ(quests.size(), 2u);
  for (const TitleQuestPtr& q : quests) {
    EXPECT_EQ(q->button->image, Title::kLockedQuestImage);
    Click(*q->button);
    driver_.Frames(80);  // longer than a leave countdown
    // The counter still at zero shows that the click started no countdown, not merely that one has
    // yet to finish.
    EXPECT_EQ(Title::title_counter, 0.0f);
    EXPECT_EQ(CurrentEvent, title_);
    EXPECT_EQ(CurrentQuest, "");
    EXPECT_EQ(ScreenColorR->Get(), 255.0f);
  }
  EXPECT_NE(overlay_test::FindText(platform_.video, "Quest is locked"), nullptr);
  // Escape still goes back to the lit menu.
  Escape();
  driver_.Frames(5);
  EXPECT_EQ(Title::title_state, Title::kMainMenu);
  EXPECT_EQ(ScreenColorR->Get(), 255.0f);
}

}  // namespace
}  // namespace title_test
