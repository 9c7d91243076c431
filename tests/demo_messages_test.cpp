// The demo data set's "Data/messages.xml": it loads, holds every message the game and the demo
// quests ask for, keeps to 8-bit Latin-1, chains only to messages that exist, and every window
// fits the screen in the demo fonts.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "framework/fontlist.h"
#include "framework/messagelist.h"
#include "framework/window.h"
#include "framework/xml.h"
#include "include/fonts.h"
#include "platform/files.h"
#include "platform/text.h"
#include "tests/graphics_support.h"

namespace {

const std::string kDir = DEMO_DATA_DIR;

class DemoMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::TestPlatform::Fresh();
    FontList::mFonts.Clear();
    ASSERT_TRUE(ReadWholeFile(kDir + "/Data/messages.xml", bytes)) << "no messages file";
    ASSERT_EQ(MessageList::Load(kDir + "/Data/messages.xml"), 1);
  }
  void TearDown() override {
    FontList::mFonts.Clear();
    MessageList::message_list = std::make_shared<MessageContainerList>();
    MessageList::removed_messages_list = std::make_shared<MessageContainerList>();
  }
  std::string bytes;
};

TEST_F(DemoMessagesTest, HoldsTheAskedForMessagesInLatin1) {
  std::set<int> ids;
  for (const auto& m : *MessageList::message_list) {
    EXPECT_TRUE(ids.insert(m->id).second) << "message " << m->id << " twice";
    EXPECT_NE(m->id, 0);
    EXPECT_FALSE(m->title.empty()) << m->id;
    EXPECT_FALSE(m->text.empty()) << m->id;
    EXPECT_EQ(m->title.find('|'), std::string::npos) << m->id;
  }
  // Named by the screens (first level, first tokens, display change, the last level) and by the
  // demo quests and levels (quest intro chain, level start, prize, end message, secret stages).
  for (int id : {2, 3, 18, 20, 21, 30, 31, 32, 40, 41, 55, 56})
    EXPECT_TRUE(ids.count(id)) << "message " << id;
  for (const auto& m : *MessageList::message_list) {
    if (m->next != 0) {
      EXPECT_TRUE(ids.count(m->next)) << m->id << " chains to " << m->next;
    }
  }
  EXPECT_EQ(MessageList::GetMessageContainer(20)->next, 21);
  EXPECT_EQ(MessageList::GetMessageContainer(21)->next, 0);
  // Power-ups that open the demo's secret stages.
  EXPECT_EQ(MessageList::GetMessageContainer(31)->powerup, 67);
  EXPECT_EQ(MessageList::GetMessageContainer(40)->powerup, 68);
  EXPECT_EQ(MessageList::GetMessageContainer(41)->powerup, 66);

  // The centring sign is the single byte 167, never the two bytes of UTF-8; no byte-order mark.
  EXPECT_NE(bytes.find('\xA7'), std::string::npos);
  EXPECT_EQ(bytes.find("\xC2\xA7"), std::string::npos);
  EXPECT_NE(bytes.rfind("<?xml", 0), std::string::npos);
}

// The player may bind any key to the four directions and the action in the Options, so no
// message names the keys bound at first; the first level's help points to the Options instead.
TEST_F(DemoMessagesTest, NoMessageNamesTheKeysBoundAtFirst) {
  for (const auto& m : *MessageList::message_list) {
    std::string text = m->text;
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* key : {"arrow key", "cursor key", "space"})
      EXPECT_EQ(text.find(key), std::string::npos) << "message " << m->id << " names the " << key;
  }
  EXPECT_NE(MessageList::GetMessageContainer(2)->text.find("Options"), std::string::npos);
}

TEST_F(DemoMessagesTest, EveryWindowFitsTheScreen) {
  // The window fonts as the manifest registers them.
  const xmlNodePtr root = xmlNode::Load(kDir + "/files.xml");
  ASSERT_NE(root, nullptr);
  for (int i = 0; i < root->ChildCount(); ++i) {
    const xmlNodePtr e = root->GetChild(i);
    if (e->name != "font") continue;
    const int id = ParseInt(e->Attribute("id")->value);
    if (id != AdventureInfoFont && id != TitleFont) continue;
    ASSERT_EQ(FontList::AddFont(kDir + "/" + e->Attribute("path")->value, id,
                                ParseInt(e->Attribute("size")->value)), 1);
  }
  ASSERT_EQ(FontList::mFonts.Count(), 2u);
  for (const auto& m : *MessageList::message_list) {
    // The button window, with room for its "OK" button, inside the 800 x 600 screen.
    EXPECT_LE(WindowWidth(m->title, m->text), 780) << "message " << m->id;
    EXPECT_LE(WindowHeight(m->title, m->text) + 100, 580) << "message " << m->id;
  }
}

}  // namespace
