// Feeds arbitrary bytes to the messages file reader, then marks every message it read as shown
// and showable again, as a player's profile and the game do: each message stays in exactly one
// of the two lists, and a number is kept as unmatched only while no message has it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/messagelist.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
bool Has(const MessageContainerList& list, int id) {
  for (const auto& c : list)
    if (c->id == id) return true;
  return false;
}

void CheckLists(std::size_t messages) {
  fuzz::Check(MessageList::message_list->Count() + MessageList::removed_messages_list->Count() == messages);
  for (int id : MessageList::unmatched_shown_ids) {
    fuzz::Check(!Has(*MessageList::message_list, id) && !Has(*MessageList::removed_messages_list, id));
    fuzz::Check(std::count(MessageList::unmatched_shown_ids.begin(), MessageList::unmatched_shown_ids.end(), id) == 1);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::InFolder("messages.xml");
  fuzz::WriteFile(path, fuzz::Bytes(data, size));
  MessageList::message_list = std::make_shared<MessageContainerList>();
  MessageList::removed_messages_list = std::make_shared<MessageContainerList>();
  MessageList::unmatched_shown_ids = {12345};
  const int loaded = MessageList::Load(path);
  fuzz::Check(loaded == 0 || loaded == 1);
  if (MessageList::message_list->Empty() && MessageList::unmatched_shown_ids.size() == 1) return 0;  // not read
  fuzz::Check(MessageList::unmatched_shown_ids.empty());

  std::vector<int> ids;
  for (const auto& c : *MessageList::message_list) ids.push_back(c->id);
  const std::size_t messages = ids.size();
  for (int id : ids) {
    fuzz::Check(MessageList::GetMessageContainer(id) != nullptr || Has(*MessageList::removed_messages_list, id));
    MessageList::RestoreShown(id);
    MessageList::RestoreShown(id ^ 1);
    CheckLists(messages);
  }
  for (int id : ids) {
    MessageList::ReactivateMessage(id ^ 1);
    MessageList::ReactivateMessage(id);
    CheckLists(messages);
  }
  fuzz::Check(MessageList::unmatched_shown_ids.empty());
  return 0;
}
