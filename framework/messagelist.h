// The game's numbered one-shot messages from "Data/messages.xml". Each message is shown at most
// once per player: the list keeps the messages that can still be shown and those already shown
// (the player's profile stores the numbers of the latter).
#pragma once

#include <memory>
#include <string>

#include "framework/misc.h"
#include "platform/list.h"

// One message of the messages file.
class MessageContainer {
 public:
  int id = 0;         // the message's number
  std::string title;  // the window's title
  std::string text;   // the window's text; "|" breaks lines, a leading "\xA7" centres one
  int powerup = 0;    // power-up granted by whoever confirms the message; 0 = none
  int next = 0;       // number of the message that follows this one; 0 = none
};
using MessageContainerPtr = std::shared_ptr<MessageContainer>;
using MessageContainerList = List<MessageContainer>;

class MessageList {
 public:
  using CallbackFunction = void (*)();

  // Messages that can still be shown, in file order (reactivated ones at the end).
  static std::shared_ptr<MessageContainerList> message_list;
  // Messages already shown or marked shown, in the order they were removed.
  static std::shared_ptr<MessageContainerList> removed_messages_list;
  // The message in the window; it stays set while the window fades out.
  static MessageContainerPtr message;
  // 0 no message, 3 requested, 1 shown, 2 closing.
  static int status;
  // The window's alpha, 0 to 0.8.
  static InterpolationPtr alpha;
  // Called once when the message (or the last one of its chain) is confirmed.
  static CallbackFunction Callback;

  // The first showable message with that number, or null (a shown message is not found).
  static MessageContainerPtr GetMessageContainer(int id);
  // 1 while a message is requested or shown; a closing window is not active.
  static int Active();
  // Marks a message as shown without showing it: it moves to the end of the shown list.
  static void RemoveMessage(int id);
  // The first shown message with that number becomes showable again, at the end of the list.
  static void ReactivateMessage(int id);
  // Reads the messages file. 0 with nothing changed when nothing is at path or it does not
  // parse; otherwise both lists start anew, and a message without "id", "title" or "text"
  // stops the reading with 0, keeping the messages read before it.
  static int Load(const std::string& path);
};
