// The message window over a screen: requests, the window's opening, confirmation, chains and
// the continuation, driven frame by frame as the frame loop runs the game.
#include <gtest/gtest.h>

#include <vector>

#include "framework/window.h"
#include "tests/overlay_driver.h"
#include "tests/overlay_support.h"

namespace {

using namespace overlay_test;

constexpr const char* kMessages =
    "<?xml version=\"1.0\"?>\r\n<messages>\r\n"
    "  <message id=\"1\" title=\"Welcome\" text=\"Herd them all|\xA7Good luck\"/>\r\n"
    "  <message id=\"2\" title=\"Chain A\" text=\"First\" next=\"3\"/>\r\n"
    "  <message id=\"3\" title=\"Chain B\" text=\"Second\"/>\r\n"
    "  <message id=\"4\" title=\"Dead end\" text=\"Nothing follows\" next=\"99\"/>\r\n"
    "  <message id=\"5\" title=\"Loop A\" text=\"Round\" next=\"6\"/>\r\n"
    "  <message id=\"6\" title=\"Loop B\" text=\"And round\" next=\"5\"/>\r\n"
    "  <message id=\"7\" title=\"Prize\" text=\"A bone\" powerup=\"70\"/>\r\n"
    "</messages>\r\n";

int calls = 0;
void Count() { ++calls; }
void Other() {}
int seen_message = -1;  // the message a continuation found, 0 none
void CountAndSeeTheMessage() {
  ++calls;
  seen_message = MessageList::message ? MessageList::message->id : 0;
}
void CountAndOpenSeven() {
  ++calls;
  MessageList::SetMessage(7, Count);
}

std::vector<int> Ids(const MessageContainerList& list) {
  std::vector<int> ids;
  for (const auto& c : list) ids.push_back(c->id);
  return ids;
}

class MessageWindowTest : public OverlayTest {
 protected:
  MessageWindowTest() : OverlayTest(kMessages) {}
  void SetUp() override {
    OverlayTest::SetUp();
    calls = 0;
  }

  // Waits for the open window and confirms it with a click on its "OK" button.
  void Confirm() {
    driver.Frames(60);
    ASSERT_EQ(MessageList::status, 1);
    driver.Click(*MessageList::Control_OK);
  }
  int MessageId() const { return MessageList::message ? MessageList::message->id : 0; }
};

TEST_F(MessageWindowTest, RequestOpensTheWindowOnceAndCountsAsShownAtOnce) {
  MessageList::SetMessage(1, Count);
  EXPECT_EQ(MessageList::status, 3);
  EXPECT_EQ(MessageList::Active(), 1);
  EXPECT_EQ(Ids(*MessageList::removed_messages_list), std::vector<int>{1});
  EXPECT_EQ(MessageList::GetMessageContainer(1), nullptr);
  // A second request for it, or one for a number without a message, changes nothing.
  MessageList::SetMessage(1, Other);
  MessageList::SetMessage(99, Other);
  EXPECT_EQ(MessageList::Callback, &Count);
  EXPECT_EQ(MessageId(), 1);

  driver.Frame();
  EXPECT_EQ(MessageList::status, 1);
  EXPECT_EQ(OverlayScreen::options_button->active, 0);
  const ClickButtonPtr ok = MessageList::Control_OK;
  ASSERT_TRUE(ok);
  EXPECT_TRUE(InGui(ok));
  EXPECT_EQ(ok->active, 1);
  EXPECT_EQ(ok->text, "OK");
  EXPECT_EQ(ok->tinted, 0);
  // Centred on x 400 and 64 pixels above the bottom of the button window.
  const int h = WindowHeight("Welcome", "Herd them all|\xA7Good luck") + 100;
  EXPECT_EQ(ok->x + ok->width / 2, 400);
  EXPECT_EQ(ok->y + ok->height / 2, (600 - h) / 2 + h - 64);
  EXPECT_FLOAT_EQ(ok->alpha.Get(), 0.01f);
  EXPECT_FLOAT_EQ(ok->alpha.target, 1.0f);
  EXPECT_FLOAT_EQ(MessageList::alpha->Get(), 0.8f / 50);
  EXPECT_FLOAT_EQ(ScreenColorR->target, 128.0f);

  // Fully open: the scene is dimmed, the window drawn bright over it.
  driver.Frames(60);
  EXPECT_FLOAT_EQ(ScreenColorG->Get(), 128.0f);
  EXPECT_FLOAT_EQ(MessageList::alpha->Get(), 0.8f);
  const HeadlessVideo::DrawCall* title = FindText(platform.video, "Welcome");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->state.font, &FontOf(TitleFont));
  EXPECT_FLOAT_EQ(title->state.alpha, 0.8f);
  EXPECT_TRUE(FindText(platform.video, "Good luck"));
  const Image* frame = ImageList::GetImageContainer(kFrameImage)->image.get();
  int pieces = 0;
  for (const auto& c : platform.video.Calls()) {
    if (c.kind != HeadlessVideo::DRAW_IMAGE || c.image != frame) continue;
    ++pieces;
    EXPECT_EQ(c.state.red, 255);
    EXPECT_FLOAT_EQ(c.state.alpha, 0.6f);
  }
  EXPECT_EQ(pieces, 4);

  // A shown message can be requested again only after it was made showable again.
  MessageList::status = 0;
  MessageList::SetMessage(1, Count);
  EXPECT_EQ(MessageList::status, 0);
  MessageList::ReactivateMessage(1);
  MessageList::SetMessage(1, Count);
  EXPECT_EQ(MessageList::status, 3);
}

TEST_F(MessageWindowTest, ConfirmRunsTheContinuationAtTheClickAndFadesOut) {
  OverlayScreen::options_button->active = 0;  // inactive before the message, active after it
  MessageList::SetMessage(1, Count);
  Confirm();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(MessageList::Callback, nullptr);
  EXPECT_EQ(MessageList::status, 2);
  EXPECT_EQ(MessageList::Active(), 0);
  EXPECT_EQ(OverlayScreen::options_button->active, 1);
  EXPECT_FLOAT_EQ(ScreenColorR->target, 255.0f);
  // The message stays readable while the window fades out over 20 ticks.
  EXPECT_EQ(MessageId(), 1);
  const ClickButtonPtr ok = MessageList::Control_OK;
  driver.Frames(14);
  EXPECT_EQ(MessageList::status, 2);
  EXPECT_TRUE(FindText(platform.video, "Welcome"));
  driver.Frames(10);
  EXPECT_EQ(MessageList::status, 0);
  EXPECT_EQ(MessageList::message, nullptr);
  EXPECT_FALSE(InGui(ok));
  EXPECT_FALSE(FindText(platform.video, "Welcome"));
  EXPECT_FLOAT_EQ(ScreenColorR->Get(), 255.0f);
  EXPECT_EQ(calls, 1);
}

TEST_F(MessageWindowTest, ChainShowsTheFollowUpAndRunsTheContinuationAfterTheLast) {
  MessageList::SetMessage(2, Count);
  Confirm();
  const ClickButtonPtr first_ok = MessageList::Control_OK;
  // Between the two windows the scene stays dim and the screen's controls disabled.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(MessageList::Callback, &Count);
  EXPECT_EQ(OverlayScreen::options_button->active, 0);
  EXPECT_FLOAT_EQ(ScreenColorR->target, 128.0f);
  driver.Frames(30);
  EXPECT_EQ(MessageList::status, 1);
  EXPECT_EQ(MessageId(), 3);
  EXPECT_NE(MessageList::Control_OK, first_ok);
  EXPECT_EQ(Ids(*MessageList::removed_messages_list), (std::vector<int>{2, 3}));
  Confirm();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(OverlayScreen::options_button->active, 1);
  driver.Frames(30);
  EXPECT_EQ(MessageList::status, 0);
  EXPECT_EQ(calls, 1);
}

TEST_F(MessageWindowTest, ContinuationThatRequestsAMessageKeepsTheWindowUp) {
  MessageList::SetMessage(1, CountAndOpenSeven);
  Confirm();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(MessageList::status, 1);
  EXPECT_EQ(MessageId(), 7);
  EXPECT_EQ(MessageList::Callback, &Count);
  EXPECT_EQ(OverlayScreen::options_button->active, 0);
  // The confirmed message's power-up is readable by a continuation through the message.
  EXPECT_EQ(MessageList::message->powerup, 70);
  Confirm();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(MessageList::Callback, nullptr);
}

// A follow-up that names no message that can be shown would leave the screen dim with its
// controls disabled and the continuation never run: the chain ends as if it had no follow-up.
TEST_F(MessageWindowTest, FollowUpThatCannotBeShownEndsTheChain) {
  struct Case {
    const char* what;
    int first;
    int removed;  // marked shown beforehand; 0 none
    std::vector<int> shown;
  };
  const Case cases[] = {
      {"no such message", 4, 0, {4}},
      {"a cycle", 5, 0, {5, 6}},
      {"already shown", 2, 3, {3, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(MessageList::Load(MessagesFile()), 1);
    if (c.removed) MessageList::RemoveMessage(c.removed);
    calls = 0;
    MessageList::SetMessage(c.first, Count);
    for (std::size_t i = 0; i < c.shown.size() - (c.removed ? 1 : 0); ++i) Confirm();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(OverlayScreen::options_button->active, 1);
    EXPECT_FLOAT_EQ(ScreenColorR->target, 255.0f);
    driver.Frames(30);
    EXPECT_EQ(MessageList::status, 0);
    EXPECT_FLOAT_EQ(ScreenColorR->Get(), 255.0f);
    EXPECT_EQ(Ids(*MessageList::removed_messages_list), c.shown);
    EXPECT_EQ(calls, 1);
  }
  // A follow-up that is marked shown while the first window fades out ends the chain then; the
  // continuation still reads the confirmed message (the quest map takes its power-up from it).
  ASSERT_EQ(MessageList::Load(MessagesFile()), 1);
  calls = 0;
  MessageList::SetMessage(2, CountAndSeeTheMessage);
  Confirm();
  MessageList::RemoveMessage(3);
  EXPECT_EQ(calls, 0);
  driver.Frames(30);
  EXPECT_EQ(MessageList::status, 0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen_message, 2);
  EXPECT_EQ(MessageList::message, nullptr) << "cleared after the continuation";
  EXPECT_EQ(OverlayScreen::options_button->active, 1);
  EXPECT_FLOAT_EQ(ScreenColorR->target, 255.0f);
}

}  // namespace
