#include "framework/messagelist.h"

#include "framework/xml.h"
#include "platform/files.h"
#include "platform/text.h"

std::shared_ptr<MessageContainerList> MessageList::message_list = std::make_shared<MessageContainerList>();
std::shared_ptr<MessageContainerList> MessageList::removed_messages_list =
    std::make_shared<MessageContainerList>();
MessageContainerPtr MessageList::message;
int MessageList::status = 0;
InterpolationPtr MessageList::alpha = Interpolation::Create(0.0f);
MessageList::CallbackFunction MessageList::Callback = nullptr;

namespace {
MessageContainerPtr FindById(const MessageContainerList& list, int id) {
  for (const auto& c : list)
    if (c->id == id) return c;
  return nullptr;
}

// Moves the first message with that number from one list to the end of the other.
void MoveById(MessageContainerList& from, MessageContainerList& to, int id) {
  MessageContainerPtr c = FindById(from, id);
  if (!c) return;
  from.Remove(c);
  to.Add(c);
}
}  // namespace

MessageContainerPtr MessageList::GetMessageContainer(int id) { return FindById(*message_list, id); }

int MessageList::Active() { return status == 1 || status == 3 ? 1 : 0; }

void MessageList::RemoveMessage(int id) { MoveById(*message_list, *removed_messages_list, id); }

void MessageList::ReactivateMessage(int id) { MoveById(*removed_messages_list, *message_list, id); }

int MessageList::Load(const std::string& path) {
  if (FileType(path) == FILE_NONE) return 0;
  xmlNodePtr root = xmlNode::Load(path);
  if (!root) return 0;

  message_list = std::make_shared<MessageContainerList>();
  removed_messages_list = std::make_shared<MessageContainerList>();
  for (const auto& child : root->children) {
    auto id = child->Attribute("id");
    auto title = child->Attribute("title");
    auto text = child->Attribute("text");
    if (!id || !title || !text) return 0;
    auto c = std::make_shared<MessageContainer>();
    c->id = ParseInt(id->value);
    c->title = title->value;
    c->text = text->value;
    if (auto powerup = child->Attribute("powerup")) c->powerup = ParseInt(powerup->value);
    if (auto next = child->Attribute("next")) c->next = ParseInt(next->value);
    message_list->Add(c);
  }
  return 1;
}
