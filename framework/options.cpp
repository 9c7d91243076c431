/*
 * Runs the options window and implements the toggle, text button and slider it is built from.
 * Activate makes a fresh set of controls, adds them to the GUI list and dims the screen; Update
 * then advances the window's fade, pulls the volumes toward the sliders and stores a captured key.
 * Capturing is a handshake through ActionKeyWaiting: a binding's button sets it, the frame loop
 * changes it once a key has arrived, and Update notices the difference. Confirming starts the
 * fade-out and runs the continuation right away, while status returns to 0 only when the fade has
 * ended. A display toggle changes its option at once, but Initialize is set only when the message
 * it requests is confirmed.
 */
#include "framework/options.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "framework/audiolist.h"
#include "framework/fontlist.h"
#include "framework/imagelist.h"
#include "framework/messagelist.h"
#include "framework/window.h"
#include "include/fonts.h"
#include "include/settings.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/video.h"

// --- Controls ------------------------------------------------------------------------------

std::shared_ptr<ToggleButton> ToggleButton::CreateI(int x, int y, int image,
                                                    ControlCallback callback) {
  return Make<ToggleButton>(x, y, image, "", callback);
}

void ToggleButton::Draw() {
  Gfx().SetBlend(ALPHABLEND);
  Gfx().SetAlpha(alpha.Get());
  ApplyClickLook();
  SetFaceState();
  DrawPicture();
  // Drawn last so that the mark lies over the button's picture; image 0 stands for an unchecked
  // toggle.
  if (check_image != 0) ImageList::DrawSimple(check_image, check_x, check_y);
}

std::shared_ptr<TextButton> TextButton::Create(int x, int y, const std::string& text,
                                               ControlCallback callback) {
  auto b = std::make_shared<TextButton>();
  FontList::SetFont(AdventureInfoFont);
  b->x = x;
  b->y = y;
  // The minimum keeps a short key name such as "A" from making a tiny button. The size is taken
  // once, here: a text assigned later, like a capture prompt, does not change it.
  b->width = std::max(Gfx().TextWidth(text), kMinWidth);
  b->height = Gfx().TextHeight(text);
  b->callback = callback;
  b->text = text;
  return b;
}

void TextButton::Draw() {
  Video& v = Gfx();
  v.SetBlend(ALPHABLEND);
  ApplyClickLook();
  const float s = scale.Get();
  v.SetScale(s, s);
  v.SetAlpha(alpha.Get());
  if (text.empty()) return;
  FontList::SetFont(TextButtonFont);
  v.SetColor(0, 0, 0);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // Scaling grows the text from its top-left corner, so half the size difference is taken off to
  // keep it centred: at width 100 and scale 1.1 the text starts 5 pixels further left.
  v.DrawText(text, static_cast<float>(x) + (w - w * s) / 2.0f,
             static_cast<float>(y) + (h - h * s) / 2.0f);
}

std::shared_ptr<SliderControl> SliderControl::Create(int x, int y) {
  auto s = std::make_shared<SliderControl>();
  int w = 0, h = 0;
  ImageFrameSize(kTrackImage, w, h);
  // The control is a quarter as high as the track image's frame, and the given point becomes its
  // centre, not its corner.
  const int q = h / 4;
  s->x = x - w / 2;
  s->y = y - q / 2;
  s->width = w;
  s->height = q;
  return s;
}

void SliderControl::Update(float dt) { UpdateFade(*this, brightness, scale, alpha, dt); }

void SliderControl::UpdateActions(float /*dt*/) {
  if (MouseOver() != 1 || ActionKey == 0 || GUI::clickOK == 0) {
    // Leaving the slider or releasing the button arms the click sound again and keeps the last
    // value. A drag that leaves the slider and returns with the button still held therefore clicks
    // a second time.
    armed = 1;
    return;
  }
  if (armed != 0) {
    armed = 0;
    AudioList::Play(kClickSound, 0.0f, 1.0f);
  }
  // The clamp keeps value within 0 to 1 even when the mouse is over the slider's margins, left or
  // right of the knob's travel.
  const int d = std::clamp(MouseXPos - x - kValueOffset, 0, kTravel);
  value = static_cast<float>(d) / static_cast<float>(kTravel);
}

void SliderControl::Draw() {
  Video& v = Gfx();
  v.SetBlend(ALPHABLEND);
  v.SetAlpha(alpha.Get());
  ApplyLook(PlainLook(*this, armed), nullptr, brightness, hover_ready);
  const float s = scale.Get();
  v.SetScale(s, s);
  SetControlColor(tinted, brightness.Get());
  const int cx = x + width / 2, cy = y + height / 2;
  ImageList::DrawSimple(kTrackImage, cx, cy);
  // The knob spans cx - 44 (value 0) to cx + 46 (value 1).
  ImageList::DrawSimple(kKnobImage, cx - 44 + static_cast<int>(value * kTravel), cy);
}

// ---- Key names ----

namespace {

// Builds the table once, indexed by key code. Codes without a name stay empty strings, which
// GetKeyName relies on to recognise them.
std::array<std::string, 249> MakeKeyNames() {
  std::array<std::string, 249> names;
  const std::pair<int, const char*> named[] = {
      {8, "Backspace"}, {9, "Tab"}, {12, "Clear"}, {13, "Return"}, {19, "Pause"},
      {20, "Caps Lock"}, {27, "Escape"}, {32, "Space"}, {33, "Page Up"}, {34, "Page Down"},
      {35, "End"}, {36, "Home"}, {37, "Cursor Left"}, {38, "Cursor Up"}, {39, "Cursor Right"},
      {40, "Cursor Down"}, {41, "Select"}, {42, "Print"}, {43, "Execute"}, {44, "Screen"},
      {45, "Insert"}, {46, "Delete"}, {91, "Sys Key Left"}, {92, "Sys Key Right"},
      {106, "Numpad *"}, {107, "Numpad +"}, {109, "Numpad -"}, {110, "Numpad ,"},
      {111, "Numpad /"}, {144, "Num Lock"}, {145, "Scroll Lock"}, {160, "Left Shift"},
      {161, "Right Shift"}, {162, "Left Ctrl"}, {163, "Right Ctrl"}, {164, "Left Alt"},
      {165, "Alt Gr"}, {186, ";"}, {187, "="}, {188, ","}, {189, "-"}, {190, "."}, {191, "/"},
      {192, "Tilde"}, {219, "["}, {221, "]"}, {222, "\""}, {226, "\\"},
  };
  for (const auto& [code, name] : named) names[code] = name;
  for (int d = 0; d <= 9; ++d) {
    names[48 + d] = std::string(1, static_cast<char>('0' + d));
    names[96 + d] = "Numpad " + std::string(1, static_cast<char>('0' + d));
  }
  for (int n = 0; n < 26; ++n) names[65 + n] = std::string(1, static_cast<char>('A' + n));
  // Starts at n = 1, so F1 lands on 112 and F12 on 123, and the "Numpad /" entry at 111 is left
  // intact.
  for (int n = 1; n <= 12; ++n) names[111 + n] = "F" + std::to_string(n);
  return names;
}

}  // namespace

const std::array<std::string, 249> KeyString = MakeKeyNames();

std::string GetKeyName(int code) {
  // The range is tested before the table is indexed; valid codes are 0 to 248.
  if (code < 0 || code >= static_cast<int>(KeyString.size()) || KeyString[code].empty())
    return "(Undefined key name)";
  return KeyString[code];
}

// ---- The Options dialog ----

std::shared_ptr<SliderControl> Options::Control_Music;
// Nothing here clears these pointers when the dialog closes, so they keep the last dialog's
// controls. Whether it is open is told by status, not by a null pointer.
std::shared_ptr<SliderControl> Options::Control_Sound;
std::shared_ptr<ToggleButton> Options::Control_Fullscreen;
std::shared_ptr<ToggleButton> Options::Control_Renderer;
std::shared_ptr<TextButton> Options::Control_Left;
std::shared_ptr<TextButton> Options::Control_Right;
std::shared_ptr<TextButton> Options::Control_Up;
std::shared_ptr<TextButton> Options::Control_Down;
std::shared_ptr<TextButton> Options::Control_Action;
std::shared_ptr<ClickButton> Options::Control_OK;
// Number of the binding whose key is being captured, 1 to 5; 0 when none is.
int Options::Control_Waiting = 0;
Options::CallbackFunction Options::Callback = nullptr;
// 0 closed, 1 open, 2 confirmed and fading out.
int Options::status = 0;
InterpolationPtr Options::alpha = Interpolation::Create(0.0f);

namespace {

constexpr int kToggleImage = 3006;
constexpr int kCheckImage = 3032;
constexpr int kDisplayMessage = 18;  // asks before the display is set up again
constexpr int kFadeIn = 50;
constexpr int kFadeOut = 20;
constexpr int kBindingFadeOut = 10;
constexpr int kVolumeTicks = 20;
constexpr int kLabelX = 250;
constexpr int kControlX = 500;
constexpr int kBindingX = 452;

// One re-bindable key: the global it lives in, its button and the prompt while capturing.
struct Binding {
  // A pointer to the global itself, so that a captured key is written straight into it. The button
  // is likewise reached through its static pointer, which keeps the row valid when Activate
  // replaces the button.
  int* key;
  std::shared_ptr<TextButton>* button;
  const char* prompt;
  Options::CallbackFunction callback;
  int button_y;  // top of its button
};
// The row order is fixed by the callbacks: StartCapture(1) to StartCapture(5) pick rows 0 to 4, so
// a row that moves needs its callback's number changed too.
const Binding kBindings[] = {
    {&ActionKeyLeft, &Options::Control_Left, "Press key for left", Options::CallbackLeft, 250},
    {&ActionKeyRight, &Options::Control_Right, "Press key for right", Options::CallbackRight, 282},
    {&ActionKeyUp, &Options::Control_Up, "Press key for up", Options::CallbackUp, 314},
    {&ActionKeyDown, &Options::Control_Down, "Press key for down", Options::CallbackDown, 346},
    {&ActionKeyOK, &Options::Control_Action, "Press action key", Options::CallbackAction, 378},
};

// The labels, their fonts and top-left corners.
struct Label {
  const char* text;
  int font;
  int y;
};
const Label kLabels[] = {
    {"Music volume", AdventureInfoFont, 108},
    {"Sound FX volume", AdventureInfoFont, 140},
    {"Fullscreen", AdventureInfoFont, 172},
    {"Alternate renderer", AdventureInfoFont, 204},
    {"Left key", AdventureInfoFont, 248},
    {"Right key", AdventureInfoFont, 280},
    {"Up key", AdventureInfoFont, 312},
    {"Down key", AdventureInfoFont, 344},
    {"Action key", AdventureInfoFont, 376},
    {"For gamepad control: use the default", OptionsInfoFont, 408},
    {"X And Y axis, and button 0.", OptionsInfoFont, 424},
};

void SetTint(float value, int ticks) {
  ScreenColorR->Set(value, ticks);
  ScreenColorG->Set(value, ticks);
  ScreenColorB->Set(value, ticks);
}

// Fades a new control in from almost 0 (exactly 0 would take it out of the list) and adds it.
template <class C>
void AddFadingIn(const std::shared_ptr<C>& control) {
  control->tinted = 0;
  control->alpha.value = 0.01f;
  // Set derives the step from the current value, so the value has to be assigned first: (1 - 0.01)
  // / 50 gives about 0.02 per tick.
  control->alpha.Set(1.0f, kFadeIn);
  GUI::AddControl(control);
}

std::shared_ptr<ToggleButton> MakeToggle(int y, int checked, Options::CallbackFunction callback) {
  auto toggle = ToggleButton::CreateI(kControlX, y, kToggleImage, callback);
  toggle->check_x = toggle->x + 20;
  toggle->check_y = toggle->y + 12;
  toggle->check_image = checked ? kCheckImage : 0;
  return toggle;
}

// Starts capturing the key of binding n (1 to 5): the prompt shows on its button until the frame
// loop has taken the next key press.
void StartCapture(int n) {
  const Binding& b = kBindings[n - 1];
  TextButton& button = **b.button;
  button.active = 1;
  button.text = b.prompt;
  // Both numbers start out equal, which means "still waiting"; Update applies the key as soon as
  // ActionKeyWaiting differs from Control_Waiting.
  ActionKeyWaiting = n;
  Options::Control_Waiting = n;
}

// Applies the key the frame loop captured for the binding being waited for.
void ApplyCapturedKey() {
  const Binding& b = kBindings[Options::Control_Waiting - 1];
  // Escape cancels: the binding keeps its old key, and the button's prompt is replaced by that
  // key's name again.
  if (ActionKeyPressed == kEscapeKey) {
    if (GetPlatform().input) Keys().FlushKeys();
  } else {
    *b.key = ActionKeyPressed;
  }
  (*b.button)->text = GetKeyName(*b.key);
  Options::Control_Waiting = 0;
  MouseXPos = MouseXPosBackup = ScreenWidth / 2;
  MouseYPos = MouseYPosBackup = ScreenHeight / 2;
  if (GetPlatform().input) Keys().MoveMouse(MouseXPos, MouseYPos);
}

// Flips a display option and asks, once the dialog has closed, before the display changes.
void ToggleDisplayOption(ToggleButton& toggle, int& option, bool on) {
  toggle.active = 1;
  // `on` is the state before the click, so an option that is on becomes 0 and loses its check
  // mark.
  option = on ? 0 : 1;
  toggle.check_image = on ? 0 : kCheckImage;
  // A second toggle before the message is confirmed finds it no longer showable, so this call
  // changes nothing and the first request stands.
  MessageList::SetMessage(kDisplayMessage, Options::CallbackScreenOK);
}

// Moves a volume toward its slider, closing a twentieth of the gap per tick.
void FollowSlider(const SliderControl* slider, Interpolation& volume) {
  // Set is called anew in every update with a gap left, so the step shrinks with the gap: from 0
  // toward 1 with dt 1 the volume goes 0.05, 0.0975 and so on. The approach slows down near the
  // slider, which is why closing the dialog uses SettleOnSlider.
  if (slider && slider->value != volume.Get()) volume.Set(slider->value, kVolumeTicks);
}

// Puts a volume onto its slider's value at once.
void SettleOnSlider(const SliderControl* slider, Interpolation& volume) {
  if (!slider) return;
  // With value equal to target, Interpolation::Update does nothing, so no earlier ramp can move
  // the volume away again.
  volume.value = volume.target = slider->value;
  volume.step = 0.0f;
}

}  // namespace

int Options::Active() { return status == 1 ? 1 : 0; }

int Options::Shown() { return status == 1 || status == 2 ? 1 : 0; }

void Options::Activate(CallbackFunction callback) {
  // Comes before the new controls are added, so that only those already in the list are disabled.
  GUI::SetAllActive(0);
  Control_Music = SliderControl::Create(kControlX, 122);
  // Starting the slider at the current volume leaves no gap for FollowSlider, so opening the
  // dialog does not itself start a volume change.
  Control_Music->value = MusicVolume->Get();
  AddFadingIn(Control_Music);
  Control_Sound = SliderControl::Create(kControlX, 154);
  Control_Sound->value = SoundVolume->Get();
  AddFadingIn(Control_Sound);
  Control_Fullscreen = MakeToggle(186, Fullscreen != 0, CallbackFullscreen);
  AddFadingIn(Control_Fullscreen);
  Control_Renderer = MakeToggle(218, Renderer == 1, CallbackRenderer);
  AddFadingIn(Control_Renderer);
  for (const Binding& b : kBindings) {
    *b.button = TextButton::Create(kBindingX, b.button_y, GetKeyName(*b.key), b.callback);
    AddFadingIn(*b.button);
  }
  Control_OK = ClickButton::Create(ScreenWidth / 2, 490, "OK", CallbackOK);
  AddFadingIn(Control_OK);
  SetTint(128.0f, 20);
  // The ramp starts from wherever alpha stands: reopened halfway through a fade-out, at 0.5, the
  // window rises by 0.01 per tick instead of jumping to 0 first.
  alpha->Set(1.0f, kFadeIn);
  status = 1;
  Callback = callback;
}

void Options::CallbackLeft() { StartCapture(1); }
void Options::CallbackRight() { StartCapture(2); }
void Options::CallbackUp() { StartCapture(3); }
void Options::CallbackDown() { StartCapture(4); }
void Options::CallbackAction() { StartCapture(5); }

void Options::CallbackFullscreen() {
  ToggleDisplayOption(*Control_Fullscreen, Fullscreen, Fullscreen != 0);
}

void Options::CallbackRenderer() {
  ToggleDisplayOption(*Control_Renderer, Renderer, Renderer == 1);
}

void Options::CallbackScreenOK() {
  Initialize = 1;
  // SetMessage counted the message as shown, and messages open only once. Without this, the next
  // display toggle would request nothing and Initialize would not be set for it.
  MessageList::ReactivateMessage(kDisplayMessage);
}

void Options::CallbackOK() {
  // The element type is spelled out because the pointers have different classes, from which a
  // braced list cannot deduce a common one.
  for (Button* c : std::initializer_list<Button*>{Control_OK.get(), Control_Fullscreen.get(),
                                                  Control_Renderer.get()})
    if (c) c->alpha.Set(0.0f, kFadeOut);
  for (SliderControl* s : {Control_Music.get(), Control_Sound.get()})
    if (s) s->alpha.Set(0.0f, kFadeOut);
  for (const Binding& b : kBindings)
    if (*b.button) (*b.button)->alpha.Set(0.0f, kBindingFadeOut);
  GUI::SetAllActive(1);
  SetTint(255.0f, kFadeOut);
  alpha->Set(0.0f, kFadeOut);
  status = 2;
  // The volumes are the sliders' from the click on: a host that stops updating the dialog while
  // it fades out cannot leave a ramp half-way (and saved so).
  SettleOnSlider(Control_Music.get(), *MusicVolume);
  SettleOnSlider(Control_Sound.get(), *SoundVolume);
  // Cleared before the call, so that a continuation that opens the dialog again keeps the new
  // one.
  const CallbackFunction callback = Callback;
  Callback = nullptr;
  if (callback) callback();
}

void Options::Update(float dt) {
  if (status != 0) {
    if (Control_Waiting != 0 && Control_Waiting != ActionKeyWaiting) ApplyCapturedKey();
    alpha->Update(dt);
    // The exact comparison works because Interpolation stops precisely on its target. The status
    // test is needed as well, since alpha can also be 0 while the dialog is just opening.
    if (alpha->Get() == 0.0f && status == 2) {
      status = 0;
      // The volumes follow their sliders only while the dialog is updated: put them where the
      // player left the sliders, or a quick close would keep (and save) a volume short of it.
      SettleOnSlider(Control_Music.get(), *MusicVolume);
      SettleOnSlider(Control_Sound.get(), *SoundVolume);
    }
    FollowSlider(Control_Music.get(), *MusicVolume);
    FollowSlider(Control_Sound.get(), *SoundVolume);
  }
  // Outside the status test, so volume ramps started elsewhere also advance here while the dialog
  // is closed.
  MusicVolume->Update(dt);
  SoundVolume->Update(dt);
}

void Options::Draw() {
  if (status == 0) return;
  Video& video = Gfx();
  const float a = alpha->Get();
  video.SetColor(255, 255, 255);
  DrawFrame(144, 24, 512, 528, a * 0.6f, 0);
  // The inner frame is inset by 8 pixels on every side of the outer one, and both fade with the
  // window.
  DrawFrame(152, 32, 496, 512, a * 0.2f, 0);
  // Scale, alpha and colour are state shared with the controls' drawing, which leaves its own
  // values behind, so they are set again before the texts.
  video.SetScale(1.0f, 1.0f);
  video.SetBlend(ALPHABLEND);
  video.SetAlpha(a);
  video.SetColor(0, 0, 0);
  FontList::SetFont(TitleFont);
  // Measured after SetFont, because TextWidth uses the current font.
  const float title_x = static_cast<float>((ScreenWidth - video.TextWidth("Options")) / 2);
  video.DrawText("Options", title_x, 60.0f);
  for (const Label& l : kLabels) {
    FontList::SetFont(l.font);
    video.DrawText(l.text, static_cast<float>(kLabelX), static_cast<float>(l.y));
  }
}
