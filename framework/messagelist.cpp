#include "framework/messagelist.h"

#include <algorithm>

#include "framework/gui.h"
#include "framework/window.h"
#include "framework/xml.h"
#include "include/settings.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/video.h"

std::shared_ptr<MessageContainerList> MessageList::message_list = std::make_shared<MessageContainerList>();
std::shared_ptr<MessageContainerList> MessageList::removed_messages_list =
    std::make_shared<MessageContainerList>();
MessageContainerPtr MessageList::message;
int MessageList::status = 0;
InterpolationPtr MessageList::alpha = Interpolation::Create(0.0f);
MessageList::CallbackFunction MessageList::Callback = nullptr;
ClickButtonPtr MessageList::Control_OK;
std::vector<int> MessageList::unmatched_shown_ids;

namespace {
MessageContainerPtr FindById(const MessageContainerList& list, int id) {
  for (const auto& c : list)
    if (c->id == id) return c;
  return nullptr;
}

constexpr float kWindowAlpha = 0.8f;
constexpr float kDimmed = 128.0f;
constexpr float kFullColour = 255.0f;
constexpr int kOKButtonX = 400;       // the middle of the 800-pixel layout
constexpr int kOKButtonRise = 64;     // the button's centre above the window's bottom edge
constexpr int kButtonWindowRoom = 100;

// The follow-up the closing window chains to once it has faded out; 0 ends the chain. Set when
// the player confirms a message.
int chain_next = 0;

void SetTint(float value, int ticks) {
  ScreenColorR->Set(value, ticks);
  ScreenColorG->Set(value, ticks);
  ScreenColorB->Set(value, ticks);
}

// The end of a chain: the screen's controls come back, the scene brightens, and the
// continuation runs once. It stays stored only when it opened another message.
void FinishChain() {
  GUI::SetAllActive(1);
  SetTint(kFullColour, 20);
  if (MessageList::Callback) {
    const int status_before = MessageList::status;
    MessageList::Callback();
    if (MessageList::status == status_before) MessageList::Callback = nullptr;
  }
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

void MessageList::ReactivateMessage(int id) {
  MoveById(*removed_messages_list, *message_list, id);
  std::erase(unmatched_shown_ids, id);
}

void MessageList::RestoreShown(int id) {
  RemoveMessage(id);
  if (FindById(*removed_messages_list, id) || FindById(*message_list, id)) return;
  if (std::find(unmatched_shown_ids.begin(), unmatched_shown_ids.end(), id) == unmatched_shown_ids.end())
    unmatched_shown_ids.push_back(id);
}

int MessageList::Load(const std::string& path) {
  if (FileType(path) == FILE_NONE) return 0;
  xmlNodePtr root = xmlNode::Load(path);
  if (!root) return 0;

  message_list = std::make_shared<MessageContainerList>();
  removed_messages_list = std::make_shared<MessageContainerList>();
  unmatched_shown_ids.clear();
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

void MessageList::SetMessage(int id, CallbackFunction callback) {
  MessageContainerPtr c = GetMessageContainer(id);
  if (!c) return;
  message_list->Remove(c);
  removed_messages_list->Add(c);
  status = 3;
  message = c;
  Callback = callback;
}

void MessageList::CallbackOK() {
  if (Control_OK) Control_OK->alpha.Set(0.0f, 20);
  // A follow-up that cannot be shown (a number no message has, or one already shown, as a
  // cycle in the data gives) ends the chain here, as if there were none: waiting for it would
  // leave the screen dim and its controls disabled for good.
  const int next = message ? message->next : 0;
  chain_next = next != 0 && GetMessageContainer(next) ? next : 0;
  alpha->Set(0.0f, 20);
  status = 2;
  if (chain_next == 0) FinishChain();
}

void MessageList::Update(float dt) {
  if (status == 0) return;
  if (status == 3) {
    GUI::SetAllActive(0);
    const int h = WindowHeight(message->title, message->text) + kButtonWindowRoom;
    const int top = (ScreenHeight - h) / 2;
    Control_OK = ClickButton::Create(kOKButtonX, top + h - kOKButtonRise, "OK", CallbackOK);
    Control_OK->alpha.value = 0.01f;
    Control_OK->alpha.Set(1.0f, 50);
    GUI::AddControl(Control_OK);
    SetTint(kDimmed, 20);
    alpha->Set(kWindowAlpha, 50);
    status = 1;
  }
  alpha->Update(dt);
  if (alpha->Get() != 0.0f || status != 2) return;
  const int next = chain_next;
  chain_next = 0;
  if (next != 0) {
    SetMessage(next, Callback);
    if (status == 3) return;
    // The follow-up was shown or marked shown while this window faded: the chain ends now. The
    // continuation still sees the message that was confirmed (the quest map takes its power-up
    // from it); it is cleared after the call unless the call requested another one.
    status = 0;
    FinishChain();
    if (status == 0) message = nullptr;
    return;
  }
  message = nullptr;
  status = 0;
}

void MessageList::Draw() {
  if (status == 0 || !message) return;
  Gfx().SetColor(255, 255, 255);
  DrawButtonWindow(message->title, message->text, alpha->Get());
}
