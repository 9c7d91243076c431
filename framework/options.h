// The Options dialog's unit. It holds the controls the dialog is built from, which other screens
// use as well: the check-mark toggle, the caption-only text button and the volume slider.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "framework/gui.h"
#include "framework/misc.h"

// --- Controls ------------------------------------------------------------------------------

// A ClickButton that also draws a check mark where its owner puts it. It keeps no state of its
// own: the owner's callback decides what a click means and sets or clears the mark.
// ToggleButton::Create (the caption variant) is ClickButton's and makes a plain ClickButton.
class ToggleButton : public ClickButton {
 public:
  int check_image = 0;  // image id of the mark; 0 no mark
  int check_x = 0;      // centre of the mark, absolute screen pixels
  int check_y = 0;

  // As Button::CreateI, without mark.
  static std::shared_ptr<ToggleButton> CreateI(int x, int y, int image, ControlCallback callback);

  // The picture (alpha blended whatever solid says, with the ClickButton's bounce), then the
  // mark at the same scale, colour and alpha. No caption.
  void Draw() override;
};
using ToggleButtonPtr = std::shared_ptr<ToggleButton>;

// A ClickButton without picture that shows only its caption in TextButtonFont, black, placed by
// its top-left corner. Its rectangle is the caption's size in AdventureInfoFont at creation (at
// least kMinWidth wide) and stays so when the caption changes. TextButton::CreateI (the picture
// variant) is ClickButton's and makes a plain ClickButton.
class TextButton : public ClickButton {
 public:
  static constexpr int kMinWidth = 64;

  // Top-left corner at (x, y). Leaves AdventureInfoFont as the current font.
  static std::shared_ptr<TextButton> Create(int x, int y, const std::string& text,
                                            ControlCallback callback);

  // The caption from the top-left corner of the rectangle scaled about its centre.
  void Draw() override;
};
using TextButtonPtr = std::shared_ptr<TextButton>;

// A horizontal slider with a value from 0 to 1 that follows the cursor while the action input is
// held on it. No callback: the owner writes value to show a setting and reads it back. It never
// takes the press (GUI::clickOK, ActionKey and ActionOK stay as they are).
class SliderControl : public Control {
 public:
  static constexpr int kTrackImage = 77;
  static constexpr int kKnobImage = 3033;
  static constexpr int kTravel = 90;       // pixels of knob travel
  static constexpr int kValueOffset = 20;  // value 0 lies this far right of the left edge

  float value = 0.0f;
  Interpolation brightness = Resting(248.0f);
  Interpolation scale = Resting(0.94f);  // nothing changes its target
  Interpolation alpha = Resting(1.0f);   // exactly 0 after Update: leaves the list
  int tinted = 0;
  int armed = 0;  // 1 after an UpdateActions in which it did not take the input
  int hover_ready = 0;

  // Centred on (x, y): as wide as the track picture and a quarter of its height.
  static std::shared_ptr<SliderControl> Create(int x, int y);

  void Update(float dt) override;
  void UpdateActions(float dt) override;
  void Draw() override;
};
using SliderControlPtr = std::shared_ptr<SliderControl>;

// --- The dialog ----------------------------------------------------------------------------

// The Options dialog: the modal settings overlay over the dimmed current screen, with the two
// volume sliders, the full-screen and alternate-renderer toggles, five buttons that show and
// re-bind the keys for left, right, up, down and action, and "OK".
//
// The opener (the title screen, the level's pause menu) fades out its own buttons and calls
// Activate with its continuation. While status is 1 or 2 it calls Options::Update(dt) after
// GUI::Update(dt) and Options::Draw() after its own drawing and before GUI::Draw(), in place of
// the message window's pair; while Active() is 1 its Escape key calls CallbackOK.
//
// A binding button starts a key capture through ActionKeyWaiting: at the start of the next
// frame the frame loop waits for a key and leaves its code in ActionKeyPressed, which the
// dialog's Update applies (Escape cancels). A display toggle asks through message 18, shown
// once the dialog has closed, before the display is set up again.
class Options {
 public:
  Options() = delete;
  using CallbackFunction = void (*)();

  static std::shared_ptr<SliderControl> Control_Music;
  static std::shared_ptr<SliderControl> Control_Sound;
  static std::shared_ptr<ToggleButton> Control_Fullscreen;
  static std::shared_ptr<ToggleButton> Control_Renderer;
  static std::shared_ptr<TextButton> Control_Left;
  static std::shared_ptr<TextButton> Control_Right;
  static std::shared_ptr<TextButton> Control_Up;
  static std::shared_ptr<TextButton> Control_Down;
  static std::shared_ptr<TextButton> Control_Action;
  static std::shared_ptr<ClickButton> Control_OK;
  // The binding being captured: 0 none, 1 left, 2 right, 3 up, 4 down, 5 action.
  static int Control_Waiting;
  // The opener's continuation, called once when the dialog is confirmed.
  static CallbackFunction Callback;
  // 0 closed, 1 open, 2 closing.
  static int status;
  // Alpha of the dialog's panels and texts, 0 to 1.
  static InterpolationPtr alpha;

  // 1 while open; a closing dialog is not active.
  static int Active();
  // 1 while the dialog is open or fading out (status 1 or 2): its host screen keeps calling
  // Options::Update and Options::Draw for as long as this holds, so the closing fade and the
  // volume ramps always finish.
  static int Shown();
  // Opens the dialog over the current screen, whose controls it disables.
  static void Activate(CallbackFunction callback);
  // The binding buttons: start a key capture.
  static void CallbackLeft();
  static void CallbackRight();
  static void CallbackUp();
  static void CallbackDown();
  static void CallbackAction();
  // The display toggles: flip the option, show the check mark and ask through message 18.
  static void CallbackFullscreen();
  static void CallbackRenderer();
  // Message 18 confirmed: the display is set up again on the frame loop's next pass.
  static void CallbackScreenOK();
  // "OK": closes the dialog, puts the volumes on the sliders at once and runs the
  // continuation once.
  static void CallbackOK();
  // Applies a captured key, fades, and moves the volumes after the sliders.
  static void Update(float dt);
  // The panels, the title, the labels and the hints; the controls are drawn by the GUI.
  static void Draw();
};

// Names of the key codes 0 to 248 (Windows virtual-key numbering); empty for unnamed codes.
extern const std::array<std::string, 249> KeyString;
// The name of a key code, or "(Undefined key name)" for an unnamed code or one outside 0..248.
std::string GetKeyName(int code);
