// The on-screen controls: one program-wide list, GUI::mControls, that the current screen updates
// and draws once per frame, and the clickable controls in it. The overlays (message window,
// Options dialog) put their controls into the same list and disable the screen's meanwhile.
//
// Controls see the input only through the input globals: ActionKey with its release latch
// ActionOK, and the virtual cursor MouseXPos, MouseYPos. Each press of the action input clicks
// at most one control in the whole list: a click clears GUI::clickOK, which GUI::Update sets
// again only in a frame without ActionKey. A Button (and every control built on it) also
// clears ActionKey and ActionOK, hiding the press from the rest of the frame and from the
// frame loop until the input was released; an AnimatedButton leaves them for the screen.
//
// Creation (Create, CreateI) never adds a control to the list; the owner adds it with
// GUI::AddControl. A control whose alpha has reached exactly 0 after its Update leaves the list
// by itself, so a fade-out is alpha.Set(0, ticks).
#pragma once

#include <memory>
#include <string>

#include "framework/animationlist.h"
#include "framework/misc.h"
#include "platform/list.h"

// A control's click handler: a plain function without arguments.
using ControlCallback = void (*)();

// Fixed resources of the clickable controls.
constexpr int kButtonImage = 16;  // the standard button picture
constexpr int kHoverSound = 4;    // entering the hover look
constexpr int kClickSound = 6;    // a click

// A ramp resting at value (target value, no step), as Interpolation::Create makes it.
constexpr Interpolation Resting(float value) { return Interpolation{value, value, 0.0f}; }

class Control {
 public:
  int x = 0;  // left edge, screen pixels
  int y = 0;  // top edge
  int width = 0;
  int height = 0;
  int active = 1;  // non-zero: enabled, GUI::Update calls UpdateActions

  virtual ~Control() = default;
  // Per-frame animation; dt in ticks of 10 ms.
  virtual void Update(float /*dt*/) {}
  // Input handling; only while active.
  virtual void UpdateActions(float /*dt*/) {}
  virtual void Draw() {}
  // 1 when the virtual cursor lies in [x, x + width) by [y, y + height).
  virtual int MouseOver();
};
using ControlPtr = std::shared_ptr<Control>;

class GUI {
 public:
  GUI() = delete;

  // Insertion order is update order and drawing order (later controls over earlier ones).
  static List<Control> mControls;
  // 1 while the current press of the action input has not been taken by a click.
  static int clickOK;

  static void Clear();
  // Appends c; a control already in the list is not looked for.
  static void AddControl(ControlPtr c);
  // Removes the first element that is c itself; nothing when it is not in the list.
  static void RemoveControl(const Control* c);
  static void RemoveControl(const ControlPtr& c) { RemoveControl(c.get()); }
  // Writes flag into active of every control in the list.
  static void SetAllActive(int flag);
  // clickOK becomes 1 when ActionKey is 0; then for each control in order its Update and,
  // when active is then non-zero, its UpdateActions. Callbacks run inside and may call every
  // GUI function: a control removed before the walk reaches it is not visited, one appended
  // is visited later in the same walk unless the walk had already stepped past the end (the
  // visited control was the last one, or the controls after it were all removed before the
  // append), and after a Clear the walk ends: the rules of the list's own walk.
  static void Update(float dt);
  // Draws every control in list order; the render state is left as the last one set it.
  static void Draw();
};

// The looks of a clickable control, as ramps of its scale and brightness.
enum class ControlLook {
  IDLE,      // enabled, not hovered: scale 0.94, brightness 248; readies the hover sound
  HOVER,     // enabled, under the cursor and armed: 1.0 and 255; hover sound once
  DISABLED,  // 0.84 and 128
  BOUNCE,    // a disabled ClickButton that reached 0.84 springs back: 1.0 and 255
};
// Starts the look's ramps (scale may be null: a slider changes only its brightness). Entering
// the hover look with hover_ready set plays the hover sound and clears it; the idle look sets it.
void ApplyLook(ControlLook look, Interpolation* scale, Interpolation& brightness, int& hover_ready);
// The look of an enabled or disabled control before any bounce.
ControlLook PlainLook(Control& c, int armed);
// The drawing colour of a control's picture: the screen tint scaled by brightness / 255 when
// tinted, else grey at the brightness; each channel truncated.
void SetControlColor(int tinted, float brightness);
// The pixel size of one frame of a registered image; false (0 x 0) for an unknown id.
bool ImageFrameSize(int id, int& width, int& height);
// Advances a control's three ramps by dt, in this order; when alpha then stands exactly on 0
// the control takes itself out of the GUI list (a finished fade-out).
void UpdateFade(Control& c, Interpolation& brightness, Interpolation& scale, Interpolation& alpha,
                float dt);
// Shared click of the buttons, in UpdateActions: with a callback, the cursor on c, ActionKey
// and GUI::clickOK set, the click takes the press (clickOK 0, and with hidePress also ActionKey
// and ActionOK 0), sounds when armed, disables c and calls the callback once. Without a click
// the control arms itself. True when it clicked.
bool ClickControl(Control& c, ControlCallback callback, int& armed, bool hidePress);

// The standard button: a picture with an optional caption in GUITextFont.
class Button : public Control {
 public:
  Interpolation brightness = Resting(248.0f);  // grey level of the picture
  Interpolation scale = Resting(0.94f);        // drawing scale of picture and caption
  Interpolation alpha = Resting(1.0f);         // exactly 0 after Update: leaves the list
  int tinted = 0;                               // non-zero: colour from the screen tint
  std::string text;                             // caption, measured at every draw; "" none
  int image = 0;                                // picture id
  int armed = 0;        // 1 after an UpdateActions without a click; clicks sound only armed
  int hover_ready = 0;  // 1 after a Draw in the idle look
  ControlCallback callback = nullptr;  // none: never clicked

  // A button of that picture centred on (x, y), sized to it, without caption.
  static std::shared_ptr<Button> CreateI(int x, int y, int image, ControlCallback callback);
  // A button of the standard picture centred on (x, y) with a caption.
  static std::shared_ptr<Button> Create(int x, int y, const std::string& text,
                                        ControlCallback callback);

  // Advances brightness, scale and alpha; alpha exactly 0 removes the button from the list.
  void Update(float dt) override;
  void UpdateActions(float dt) override;
  void Draw() override;

 protected:
  // A new button of type T centred on (cx, cy) with the size of the picture (0 x 0 for a
  // picture that is not registered).
  template <class T>
  static std::shared_ptr<T> Make(int cx, int cy, int picture, const std::string& caption,
                                 ControlCallback callback) {
    auto b = std::make_shared<T>();
    b->Place(cx, cy, picture);
    b->text = caption;
    b->callback = callback;
    return b;
  }
  void Place(int cx, int cy, int picture);
  // Scale (s, s) and the colour of the current ramps.
  void SetFaceState();
  // The picture centred on the button.
  void DrawPicture();
  // The caption in black, centred on the button at the current scale.
  void DrawCaption();
};
using ButtonPtr = std::shared_ptr<Button>;

// A Button that shows a click by shrinking and springing back, optionally drawn solid.
class ClickButton : public Button {
 public:
  int bounced = 0;  // set once a disabled ClickButton stood at 0.84; never cleared
  int solid = 0;    // non-zero: solid blending, the alpha left as it was

  static std::shared_ptr<ClickButton> CreateI(int x, int y, int image, ControlCallback callback);
  static std::shared_ptr<ClickButton> Create(int x, int y, const std::string& text,
                                             ControlCallback callback);

  void Draw() override;

 protected:
  // The look with the bounce of a disabled ClickButton.
  void ApplyClickLook();
};
using ClickButtonPtr = std::shared_ptr<ClickButton>;

// A button whose picture is a running frame animation; no caption. A click leaves ActionKey
// and ActionOK to the screen.
class AnimatedButton : public Control {
 public:
  Interpolation brightness = Resting(248.0f);
  Interpolation scale = Resting(0.94f);
  Interpolation alpha = Resting(1.0f);
  int tinted = 0;
  AnimationPtr animation;  // a private copy; may be replaced
  int armed = 0;
  int hover_ready = 0;
  ControlCallback callback = nullptr;

  // Centred on (x, y), sized to the image of the animation's first frame, the copy advanced by
  // Rand(0, 100) ticks. An unknown animation gives a 0 x 0 button at (0, 0) and draws nothing.
  static std::shared_ptr<AnimatedButton> Create(int x, int y, int animationId,
                                                ControlCallback callback);

  // Advances the ramps, then the animation (also while disabled or fading).
  void Update(float dt) override;
  void UpdateActions(float dt) override;
  void Draw() override;
};
using AnimatedButtonPtr = std::shared_ptr<AnimatedButton>;
