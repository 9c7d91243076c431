// The game's numbered one-shot messages from "Data/messages.xml". Each message is shown at most
// once per player: the list keeps the messages that can still be shown and those already shown
// (the player's profile stores the numbers of the latter).
//
// A requested message opens in a modal window with an "OK" button over the dimmed screen: the
// screen's controls are disabled and the button joins the GUI list. Confirming it closes the
// window, or chains to the message's follow-up, and after the last message of a chain runs the
// continuation given with the request, once. The current screen calls Update and Draw every
// frame (Draw after its own drawing, before the GUI) and holds back its own logic while
// Active() is 1.
#pragma once

#include <memory>
#include <string>
#include <vector>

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

class ClickButton;  // framework/gui.h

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
  // Called once when the message (or the last one of its chain) is confirmed. A screen that
  // finds a message open may put its own continuation here (and run the one it replaced).
  static CallbackFunction Callback;
  // The window's "OK" button, made anew for every message shown.
  static std::shared_ptr<ClickButton> Control_OK;
  // Numbers a player's profile marks as shown that no message of the messages file has (a
  // profile written with other data), each once, in the order they were read. The profile
  // writes them back, so that a messages file that lacks or renumbers a message never erases
  // the player's record of it. Emptied by Load, like the lists.
  static std::vector<int> unmatched_shown_ids;

  // The first showable message with that number, or null (a shown message is not found).
  static MessageContainerPtr GetMessageContainer(int id);
  // 1 while a message is requested or shown; a closing window is not active.
  static int Active();
  // Marks a message as shown without showing it: it moves to the end of the shown list.
  static void RemoveMessage(int id);
  // The first shown message with that number becomes showable again, at the end of the list
  // (and the number is no longer kept among the unmatched ones).
  static void ReactivateMessage(int id);
  // A number read from a profile as shown: RemoveMessage, and when no message of either list
  // has that number, it is kept in unmatched_shown_ids.
  static void RestoreShown(int id);
  // Requests a message: when it is showable it counts as shown from now on, becomes `message`
  // with `callback` as the continuation (replacing any request or window still open) and opens
  // at the next Update. A number without a showable message changes nothing at all.
  static void SetMessage(int id, CallbackFunction callback = nullptr);
  // The "OK" button's click: the window fades out; at the end of a chain the controls are
  // enabled again, the tint returns to full and the continuation runs once.
  static void CallbackOK();
  // Reads the messages file. 0 with nothing changed when nothing is at path or it does not
  // parse; otherwise both lists start anew, and a message without "id", "title" or "text"
  // stops the reading with 0, keeping the messages read before it.
  static int Load(const std::string& path);
  // The window's steps: opening a request, fading, chaining to the follow-up.
  static void Update(float dt);
  // The open or closing window; the "OK" button is drawn by the GUI.
  static void Draw();
};
