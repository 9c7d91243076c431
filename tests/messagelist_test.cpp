#include <gtest/gtest.h>

#include "framework/messagelist.h"
#include "profile_fixture.h"

namespace profile_test {
namespace {

std::vector<int> Ids(const MessageContainerList& list) {
  std::vector<int> ids;
  for (const auto& c : list) ids.push_back(c->id);
  return ids;
}

using MessageListTest = PlayerFilesTest;

TEST_F(MessageListTest, LoadReadsEveryChildWithDefaultsAndLenientNumbers) {
  WriteBytes("m.xml",
             "<list>\r\n"
             "  <a id=\" 7x\" title=\"T\" text=\"\xA7Line|two\"/>\r\n"
             "  <b id=\"$10\" title=\"\" text=\"\" powerup=\"70\" next=\"+7\"/>\r\n"
             "  <a id=\"7\" title=\"Again\" text=\"\"/>\r\n"
             "</list>\r\n");
  ASSERT_EQ(MessageList::Load("m.xml"), 1);
  EXPECT_EQ(Ids(*MessageList::message_list), (std::vector<int>{7, 16, 7}));
  auto first = MessageList::message_list->First();
  EXPECT_EQ(first->title, "T");
  EXPECT_EQ(first->text, "\xA7Line|two");
  EXPECT_EQ(first->powerup, 0);
  EXPECT_EQ(first->next, 0);
  auto second = MessageList::GetMessageContainer(16);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->powerup, 70);
  EXPECT_EQ(second->next, 7);
  // Several messages may share a number: the first showable one is found.
  EXPECT_EQ(MessageList::GetMessageContainer(7), first);
  MessageList::RemoveMessage(7);
  EXPECT_EQ(MessageList::GetMessageContainer(7)->title, "Again");
}

TEST_F(MessageListTest, LoadFailures) {
  ASSERT_EQ(MessageList::Load("Data/messages.xml"), 1);
  MessageList::RemoveMessage(2);
  // Nothing at the path, or a file that does not parse: 0 and nothing changes.
  WriteBytes("broken.xml", "<list><a id=\"1\" title=\"x\" text=\"y\"/>");
  for (const char* path : {"missing.xml", "broken.xml"}) {
    EXPECT_EQ(MessageList::Load(path), 0) << path;
    EXPECT_EQ(Ids(*MessageList::message_list), (std::vector<int>{1, 3})) << path;
    EXPECT_EQ(Ids(*MessageList::removed_messages_list), (std::vector<int>{2})) << path;
  }
  // A message without a title stops the reading: the two before it stay, every one showable.
  WriteBytes("third.xml",
             "<list><a id=\"1\" title=\"x\" text=\"y\"/><a id=\"2\" title=\"x\" text=\"y\"/>"
             "<a id=\"3\" text=\"y\"/><a id=\"4\" title=\"x\" text=\"y\"/></list>");
  EXPECT_EQ(MessageList::Load("third.xml"), 0);
  EXPECT_EQ(Ids(*MessageList::message_list), (std::vector<int>{1, 2}));
  EXPECT_TRUE(MessageList::removed_messages_list->Empty());
  // An empty root is a valid file without messages.
  WriteBytes("empty.xml", "<list></list>");
  EXPECT_EQ(MessageList::Load("empty.xml"), 1);
  EXPECT_TRUE(MessageList::message_list->Empty());
}

TEST_F(MessageListTest, RemoveAndReactivateMoveBetweenTheLists) {
  ASSERT_EQ(MessageList::Load("Data/messages.xml"), 1);
  MessageList::RemoveMessage(3);
  MessageList::RemoveMessage(1);
  MessageList::RemoveMessage(3);   // already shown: nothing
  MessageList::RemoveMessage(99);  // no such message: nothing
  EXPECT_EQ(Ids(*MessageList::message_list), (std::vector<int>{2}));
  EXPECT_EQ(Ids(*MessageList::removed_messages_list), (std::vector<int>{3, 1}));
  EXPECT_EQ(MessageList::GetMessageContainer(3), nullptr);
  MessageList::ReactivateMessage(3);
  MessageList::ReactivateMessage(2);  // not shown: nothing
  EXPECT_EQ(Ids(*MessageList::message_list), (std::vector<int>{2, 3}));
  EXPECT_EQ(Ids(*MessageList::removed_messages_list), (std::vector<int>{1}));
}

}  // namespace
}  // namespace profile_test
