// The Options dialog over a screen: its controls and texts, the key capture served by the frame
// loop's key wait, the display toggles with their confirmation message, the volumes and the
// opener's continuation.
#include <gtest/gtest.h>

#include <string>

#include "framework/audiolist.h"
#include "framework/window.h"
#include "platform/files.h"
#include "profile/optionsfile.h"
#include "tests/overlay_driver.h"
#include "tests/overlay_support.h"

namespace {

using namespace overlay_test;

constexpr const char* kMessages =
    "<messages>\r\n"
    "  <message id=\"18\" title=\"Display settings\" text=\"The display is set up again.\"/>\r\n"
    "</messages>\r\n";

int other_continuations = 0;
void OtherContinuation() { ++other_continuations; }

TEST(KeyNames, NamedCodesAndTheUndefinedOnes) {
  const std::pair<int, const char*> named[] = {
      {8, "Backspace"}, {27, "Escape"}, {32, "Space"}, {37, "Cursor Left"}, {40, "Cursor Down"},
      {46, "Delete"}, {48, "0"}, {57, "9"}, {65, "A"}, {90, "Z"}, {92, "Sys Key Right"},
      {96, "Numpad 0"}, {105, "Numpad 9"}, {106, "Numpad *"}, {110, "Numpad ,"}, {112, "F1"},
      {116, "F5"}, {123, "F12"}, {145, "Scroll Lock"}, {165, "Alt Gr"}, {186, ";"},
      {192, "Tilde"}, {222, "\""}, {226, "\\"},
  };
  for (const auto& [code, name] : named) EXPECT_EQ(GetKeyName(code), name) << code;
  for (int code : {0, 1, 108, 124, 220, 248, 249, 255, -1, -37, 1 << 30})
    EXPECT_EQ(GetKeyName(code), "(Undefined key name)") << code;
  int count = 0;
  for (const auto& name : KeyString) count += name.empty() ? 0 : 1;
  EXPECT_EQ(count, 106);
}

class OptionsDialogTest : public OverlayTest {
 protected:
  OptionsDialogTest() : OverlayTest(kMessages) {}
  void SetUp() override {
    OverlayTest::SetUp();
    other_continuations = 0;
  }

  // Opens the dialog with the screen's "Options" button and lets it fade in.
  void Open() {
    driver.Click(*OverlayScreen::options_button);
    ASSERT_EQ(Options::status, 1);
    driver.Frames(60);
  }
  // Clicks a binding button with a key press scripted to come during the key wait that the
  // click asks for.
  void Capture(const TextButton& button, int code) {
    platform.input.Tap(platform.clock.Millisecs() + 200, code);
    driver.Click(button);
    EXPECT_EQ(ActionKeyPressed, code);
    EXPECT_EQ(Options::Control_Waiting, 0);
  }
};

TEST_F(OptionsDialogTest, OpeningBuildsTheControlsOverTheDimmedScreen) {
  Fullscreen = 1;
  Renderer = 2;  // any value but 1 shows no check mark
  ActionKeyDown = 255;
  driver.Click(*OverlayScreen::options_button);
  EXPECT_EQ(Options::status, 1);
  EXPECT_EQ(Options::Active(), 1);
  EXPECT_EQ(OverlayScreen::options_button->active, 0);
  EXPECT_FLOAT_EQ(ScreenColorR->target, 128.0f);

  // The ten controls, in this order after the screen's own, untinted and fading in.
  const std::vector<ControlPtr> controls = {
      Options::Control_Music, Options::Control_Sound, Options::Control_Fullscreen,
      Options::Control_Renderer, Options::Control_Left, Options::Control_Right,
      Options::Control_Up, Options::Control_Down, Options::Control_Action, Options::Control_OK};
  std::vector<ControlPtr> in_gui;
  for (const auto& c : GUI::mControls) in_gui.push_back(c);
  ASSERT_EQ(in_gui.size(), 11u);
  EXPECT_EQ(std::vector<ControlPtr>(in_gui.begin() + 1, in_gui.end()), controls);
  for (const auto& c : controls) EXPECT_EQ(c->active, 1);
  EXPECT_FLOAT_EQ(Options::Control_OK->alpha.target, 1.0f);
  EXPECT_LT(Options::Control_OK->alpha.Get(), 0.1f);
  EXPECT_EQ(Options::Control_OK->tinted, 0);
  EXPECT_EQ(Options::Control_Music->alpha.target, 1.0f);

  EXPECT_FLOAT_EQ(Options::Control_Music->value, 1.0f);
  EXPECT_FLOAT_EQ(Options::Control_Sound->value, 0.5f);
  EXPECT_EQ(Options::Control_Music->x + Options::Control_Music->width / 2, 500);
  EXPECT_EQ(Options::Control_Sound->y + Options::Control_Sound->height / 2, 154);
  const ToggleButton& full = *Options::Control_Fullscreen;
  EXPECT_EQ(full.x, 480);
  EXPECT_EQ(full.y, 174);
  EXPECT_EQ(full.check_image, 3032);
  EXPECT_EQ(full.check_x, 500);
  EXPECT_EQ(full.check_y, 186);
  EXPECT_EQ(Options::Control_Renderer->check_image, 0);
  EXPECT_EQ(Options::Control_Renderer->check_y, 218);
  EXPECT_EQ(Options::Control_Left->text, "Cursor Left");
  EXPECT_EQ(Options::Control_Right->text, "Cursor Right");
  EXPECT_EQ(Options::Control_Up->text, "Cursor Up");
  EXPECT_EQ(Options::Control_Down->text, "(Undefined key name)");
  EXPECT_EQ(Options::Control_Action->text, "Space");
  EXPECT_EQ(Options::Control_Left->x, 452);
  EXPECT_EQ(Options::Control_Action->y, 378);
  EXPECT_EQ(Options::Control_OK->text, "OK");
  EXPECT_EQ(Options::Control_OK->x + Options::Control_OK->width / 2, 400);
  EXPECT_EQ(Options::Control_OK->y + Options::Control_OK->height / 2, 490);

  // Faded in: two panels, the title and the labels, black at full alpha.
  driver.Frames(60);
  EXPECT_FLOAT_EQ(Options::alpha->Get(), 1.0f);
  const auto& calls = platform.video.Calls();
  const Image* frame = ImageList::GetImageContainer(kFrameImage)->image.get();
  std::vector<std::pair<int, int>> panels;  // top-left corner of each panel's first piece
  std::vector<float> panel_alphas;
  int pieces = 0;
  for (const auto& c : calls) {
    if (c.kind != HeadlessVideo::DRAW_IMAGE || c.image != frame) continue;
    EXPECT_EQ(c.state.red, 255);
    if (pieces++ % 4 != 0) continue;
    panels.push_back({c.state.viewport_x, c.state.viewport_y});
    panel_alphas.push_back(c.state.alpha);
  }
  EXPECT_EQ(panels, (std::vector<std::pair<int, int>>{{144, 24}, {152, 32}}));
  EXPECT_EQ(panel_alphas, (std::vector<float>{0.6f, 0.2f}));
  const HeadlessVideo::DrawCall* title = FindText(platform.video, "Options");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->x, (800 - Width(TitleFont, "Options")) / 2);
  EXPECT_EQ(title->y, 60);
  EXPECT_EQ(title->state.font, &FontOf(TitleFont));
  struct Label {
    const char* text;
    int font, y;
  };
  const Label labels[] = {
      {"Music volume", AdventureInfoFont, 108}, {"Sound FX volume", AdventureInfoFont, 140},
      {"Fullscreen", AdventureInfoFont, 172}, {"Alternate renderer", AdventureInfoFont, 204},
      {"Left key", AdventureInfoFont, 248}, {"Right key", AdventureInfoFont, 280},
      {"Up key", AdventureInfoFont, 312}, {"Down key", AdventureInfoFont, 344},
      {"Action key", AdventureInfoFont, 376},
      {"For gamepad control: use the default", OptionsInfoFont, 408},
      {"X And Y axis, and button 0.", OptionsInfoFont, 424},
  };
  for (const auto& l : labels) {
    const HeadlessVideo::DrawCall* t = FindText(platform.video, l.text);
    ASSERT_TRUE(t) << l.text;
    EXPECT_EQ(t->x, 250) << l.text;
    EXPECT_EQ(t->y, l.y) << l.text;
    EXPECT_EQ(t->state.font, &FontOf(l.font)) << l.text;
    EXPECT_EQ(t->state.red, 0) << l.text;
    EXPECT_FLOAT_EQ(t->state.alpha, 1.0f) << l.text;
  }
}

TEST_F(OptionsDialogTest, KeyCaptureTakesTheNextKeyAndEscapeCancels) {
  Open();
  // The click shows the prompt in the same frame and asks the frame loop for a key.
  const TextButton& left = *Options::Control_Left;
  const int64_t now = platform.clock.Millisecs();
  platform.input.Mouse(now + 10, left.x + 5, left.y + 5);
  platform.input.Button(now + 10, 1, true);
  platform.input.Button(now + 30, 1, false);
  platform.input.Tap(now + 500, 116, 200);  // held on after the capture
  driver.Frame();
  EXPECT_EQ(ActionKeyWaiting, 1);
  EXPECT_EQ(Options::Control_Waiting, 1);
  EXPECT_EQ(left.text, "Press key for left");
  EXPECT_EQ(left.active, 1);
  EXPECT_TRUE(FindText(platform.video, "Press key for left"));
  // The next frame waits for the key: F5 becomes the binding, the cursor goes to the centre.
  driver.Frame();
  EXPECT_EQ(ActionKeyWaiting, 0);
  EXPECT_EQ(ActionKeyPressed, 116);
  EXPECT_EQ(ActionKeyLeft, 116);
  EXPECT_EQ(left.text, "F5");
  EXPECT_EQ(Options::Control_Waiting, 0);
  EXPECT_EQ(MouseXPos, 400);
  EXPECT_EQ(MouseYPos, 300);
  EXPECT_EQ(MouseXPosBackup, 400);
  EXPECT_EQ(MouseYPosBackup, 300);
  EXPECT_EQ(platform.input.MouseX(), 400);
  EXPECT_EQ(platform.input.MouseY(), 300);
  // The capture took the press: F5, held on, does not also steer as the new left key.
  for (int i = 0; i < 5; ++i) {
    driver.Frame();
    EXPECT_EQ(ActionLeft, 0) << i;
    EXPECT_EQ(ControlType, 0) << i;
    EXPECT_EQ(MouseXPos, 400) << i;
  }

  // A key already bound elsewhere, or one without a name, is taken as it is.
  Capture(*Options::Control_Right, 32);
  EXPECT_EQ(ActionKeyRight, 32);
  EXPECT_EQ(ActionKeyOK, 32);
  EXPECT_EQ(Options::Control_Right->text, "Space");
  Capture(*Options::Control_Action, 220);
  EXPECT_EQ(ActionKeyOK, 220);
  EXPECT_EQ(Options::Control_Action->text, "(Undefined key name)");
}

TEST_F(OptionsDialogTest, EscapeDuringACaptureCancelsItAndLeavesTheDialogOpen) {
  // Escape cancels the capture: the binding and its name stay, and the captured Escape does not
  // close the dialog as well, whether the host asks for Escape after the dialog's update (the
  // level screen) or before it (the title).
  struct Host {
    const char* name;
    bool escape_first;
  };
  for (const Host& host : {Host{"level screen", false}, Host{"title", true}}) {
    OverlayScreen::escape_first = host.escape_first;
    Open();
    Capture(*Options::Control_Up, 27);
    EXPECT_EQ(ActionKeyUp, 38) << host.name;
    EXPECT_EQ(Options::Control_Up->text, "Cursor Up") << host.name;
    EXPECT_EQ(Options::status, 1) << host.name;
    driver.Frames(5);
    EXPECT_EQ(Options::status, 1) << host.name;
    // A later Escape still closes it.
    platform.input.Tap(platform.clock.Millisecs() + 10, 27);
    driver.Frames(3);
    EXPECT_EQ(Options::status, 2) << host.name;
    driver.Frames(25);
    ASSERT_EQ(Options::status, 0) << host.name;
  }
}

TEST_F(OptionsDialogTest, DisplayTogglesAskThroughMessage18AfterTheDialogClosed) {
  Open();
  driver.Click(*Options::Control_Fullscreen);
  EXPECT_EQ(Fullscreen, 1);
  EXPECT_EQ(Options::Control_Fullscreen->check_image, 3032);
  EXPECT_EQ(Options::Control_Fullscreen->active, 1);
  EXPECT_EQ(MessageList::status, 3);
  ASSERT_TRUE(MessageList::message);
  EXPECT_EQ(MessageList::message->id, 18);
  // Back again: asked only once in one opening.
  driver.Click(*Options::Control_Fullscreen);
  EXPECT_EQ(Fullscreen, 0);
  EXPECT_EQ(Options::Control_Fullscreen->check_image, 0);
  driver.Click(*Options::Control_Renderer);
  EXPECT_EQ(Renderer, 0);
  EXPECT_EQ(Options::Control_Renderer->check_image, 0);
  driver.Click(*Options::Control_Renderer);
  EXPECT_EQ(Renderer, 1);
  EXPECT_EQ(Options::Control_Renderer->check_image, 3032);
  EXPECT_EQ(MessageList::removed_messages_list->Count(), 1u);
  // The message waits while the dialog is updated in its place.
  EXPECT_EQ(MessageList::status, 3);
  EXPECT_FALSE(FindText(platform.video, "Display settings"));

  driver.Click(*Options::Control_OK);
  EXPECT_EQ(Options::status, 2);
  driver.Frames(25);
  EXPECT_EQ(Options::status, 0);
  // The dialog has faded: the message opens, and only its confirmation asks for the set-up.
  EXPECT_EQ(MessageList::status, 1);
  EXPECT_EQ(Initialize, 0);
  driver.Frames(60);
  EXPECT_TRUE(FindText(platform.video, "Display settings"));
  driver.Click(*MessageList::Control_OK);
  EXPECT_EQ(Initialize, 1);
  // Asked again at the next change.
  EXPECT_TRUE(MessageList::GetMessageContainer(18));
}

TEST_F(OptionsDialogTest, OkAndEscapeCloseTheDialogAndRunTheContinuationOnce) {
  Open();
  const auto ok = Options::Control_OK;
  const auto left = Options::Control_Left;
  driver.Click(*ok);
  EXPECT_EQ(OverlayScreen::continuations, 1);
  EXPECT_EQ(Options::Callback, nullptr);
  EXPECT_EQ(Options::status, 2);
  EXPECT_EQ(Options::Active(), 0);
  EXPECT_FLOAT_EQ(ScreenColorR->target, 255.0f);
  EXPECT_FLOAT_EQ(Options::alpha->target, 0.0f);
  // The continuation rebuilt the screen's controls, which dropped the dialog's at once.
  EXPECT_FALSE(InGui(ok));
  EXPECT_EQ(OverlayScreen::options_button->active, 1);
  EXPECT_FLOAT_EQ(ok->alpha.target, 0.0f);
  EXPECT_FLOAT_EQ(left->alpha.target, 0.0f);
  driver.Frames(25);
  EXPECT_EQ(Options::status, 0);
  EXPECT_FALSE(FindText(platform.video, "Music volume"));
  EXPECT_EQ(OverlayScreen::continuations, 1);

  // Escape closes it like "OK"; a new opening with another continuation calls only that one.
  Open();
  platform.input.Tap(platform.clock.Millisecs() + 10, 27);
  driver.Frames(3);
  EXPECT_EQ(Options::status, 2);
  EXPECT_EQ(OverlayScreen::continuations, 2);
  driver.Frames(25);
  Options::Activate(OtherContinuation);
  driver.Frames(60);
  driver.Click(*Options::Control_OK);
  EXPECT_EQ(other_continuations, 1);
  EXPECT_EQ(OverlayScreen::continuations, 2);
}

TEST_F(OptionsDialogTest, VolumesFollowTheSlidersAndSettleWhenTheDialogHasClosed) {
  Open();
  const SliderControl& music = *Options::Control_Music;
  const int64_t now = platform.clock.Millisecs();
  const int y = music.y + music.height / 2;
  // Dragged from the right end to the left end.
  platform.input.Mouse(now + 10, music.x + 110, y);
  platform.input.Button(now + 10, 1, true);
  platform.input.Mouse(now + 20, music.x + 20, y);
  driver.Frame();
  EXPECT_FLOAT_EQ(music.value, 1.0f);
  driver.Frame();
  EXPECT_FLOAT_EQ(music.value, 0.0f);
  // A twentieth of the remaining gap per tick.
  EXPECT_FLOAT_EQ(MusicVolume->Get(), 0.95f);
  driver.Frame();
  EXPECT_NEAR(MusicVolume->Get(), 0.95f * 0.95f, 1e-6f);
  EXPECT_FLOAT_EQ(SoundVolume->Get(), 0.5f);
  platform.input.Button(platform.clock.Millisecs() + 10, 1, false);
  driver.Frame();

  // Closed right away: the volume the player chose is the one that stays, and is saved.
  driver.Click(*Options::Control_OK);
  driver.Frames(25);
  EXPECT_EQ(Options::status, 0);
  EXPECT_EQ(MusicVolume->Get(), 0.0f);
  EXPECT_EQ(MusicVolume->step, 0.0f);
  EXPECT_EQ(SoundVolume->Get(), 0.5f);
  ASSERT_EQ(SaveOptions(dir.File("Fleecewold.ini")), 1);
  std::string saved;
  ASSERT_TRUE(ReadWholeFile(dir.File("Fleecewold.ini"), saved));
  EXPECT_NE(saved.find("music_volume=\"" + FormatVolume(0.0f) + "\""), std::string::npos) << saved;
}

TEST_F(OptionsDialogTest, VolumesSettleAtTheOkClickForAHostThatStopsUpdatingTheDialog) {
  // A host that updates the dialog only while it is Active() leaves it closing for good; the
  // volumes must still be the sliders' and be saved so, not a ramp frozen part-way.
  OverlayScreen::dialog_only_while_active = true;
  Open();
  const SliderControl& music = *Options::Control_Music;
  const int64_t now = platform.clock.Millisecs();
  const int y = music.y + music.height / 2;
  platform.input.Mouse(now + 10, music.x + 110, y);
  platform.input.Button(now + 10, 1, true);
  platform.input.Mouse(now + 20, music.x + 20, y);
  platform.input.Button(now + 40, 1, false);
  driver.Frames(4);
  ASSERT_FLOAT_EQ(music.value, 0.0f);
  ASSERT_GT(MusicVolume->Get(), 0.5f) << "still ramping down";

  driver.Click(*Options::Control_OK);
  driver.Frames(25);
  ASSERT_EQ(Options::status, 2) << "this host never finishes the closing fade";
  EXPECT_EQ(MusicVolume->Get(), 0.0f);
  EXPECT_EQ(MusicVolume->step, 0.0f);
  EXPECT_EQ(SoundVolume->Get(), 0.5f);
  ASSERT_EQ(SaveOptions(dir.File("Fleecewold.ini")), 1);
  std::string saved;
  ASSERT_TRUE(ReadWholeFile(dir.File("Fleecewold.ini"), saved));
  EXPECT_NE(saved.find("music_volume=\"" + FormatVolume(0.0f) + "\""), std::string::npos) << saved;
}

}  // namespace
