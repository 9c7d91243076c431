// The Options dialog's unit. It holds the controls the dialog is built from, which other screens
// use as well: the check-mark toggle, the caption-only text button and the volume slider.
#pragma once

#include <memory>
#include <string>

#include "framework/gui.h"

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
