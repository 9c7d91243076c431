/*
 * Runs the shared list of on-screen controls and implements the clickable ones. Each frame
 * GUI::Update advances a control's ramps and then, if it is active, tests it for a click;
 * GUI::Draw picks the look from active, armed and the cursor, which starts the ramps that later
 * Updates advance. Drawing therefore also drives state: hover sounds and the bounce progress only
 * while a control is drawn. One press is shared by all controls through clickOK, and the buttons
 * reuse the same free functions for look, colour, fade and click.
 */
#include "framework/gui.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "framework/audiolist.h"
#include "framework/fontlist.h"
#include "framework/imagelist.h"
#include "include/fonts.h"
#include "include/settings.h"
#include "platform/random.h"
#include "platform/video.h"

List<Control> GUI::mControls;
int GUI::clickOK = 1;

namespace {

// Look targets and speeds per tick.
constexpr float kIdleScale = 0.94f, kHoverScale = 1.0f, kDisabledScale = 0.84f;
constexpr float kIdleBrightness = 248.0f, kHoverBrightness = 255.0f, kDisabledBrightness = 128.0f;

// The left (or top) edge of a box of `size` centred on `centre`, held where the far edge
// still is an Int: a centre at the ends of the Int range (a hostile quest file) moves inward.
int Corner(int centre, int size) {
  // The sum is done in 64 bits so that it cannot overflow before the clamp. With centre INT_MAX
  // and size 100 the plain edge would be INT_MAX - 50; it is held at INT_MAX - 100, so x + width
  // still fits an int.
  return static_cast<int>(std::clamp<int64_t>(int64_t{centre} - size / 2, INT_MIN, int64_t{INT_MAX} - size));
}

}  // namespace

int Control::MouseOver() {
  // The far edges are excluded, so two touching controls never both hold the cursor, and a 0 x 0
  // control (picture not registered) can be neither hovered nor clicked.
  return MouseXPos >= x && MouseXPos < x + width && MouseYPos >= y && MouseYPos < y + height
             ? 1
             : 0;
}

// --- The list ------------------------------------------------------------------------------

void GUI::Clear() { mControls.Clear(); }

void GUI::AddControl(ControlPtr c) {
  // Null is dropped here because the walks below dereference every element unchecked.
  if (c) mControls.Add(std::move(c));
}

void GUI::RemoveControl(const Control* c) { mControls.Remove(c); }

void GUI::SetAllActive(int flag) {
  for (const ControlPtr& c : mControls) c->active = flag;
}

void GUI::Update(float dt) {
  if (ActionKey == 0) clickOK = 1;
  // The copy keeps a control alive while it runs, even when it or its callback takes it out
  // of the list (or empties the list) meanwhile.
  for (ControlPtr c : mControls) {
    c->Update(dt);
    // active is read after Update and at this control's turn, so a control disabled by an earlier
    // control's callback gets no input in the same frame.
    if (c->active != 0) c->UpdateActions(dt);
  }
}

void GUI::Draw() {
  for (ControlPtr c : mControls) c->Draw();
}

// --- Shared pieces of the clickable controls -----------------------------------------------

void ApplyLook(ControlLook look, Interpolation* scale, Interpolation& brightness,
               int& hover_ready) {
  switch (look) {
    case ControlLook::BOUNCE:
      if (scale) scale->SetDelta(kHoverScale, 0.02f);
      brightness.SetDelta(kHoverBrightness, 4.0f);
      break;
    case ControlLook::DISABLED:
      if (scale) scale->SetDelta(kDisabledScale, 0.025f);
      brightness.SetDelta(kDisabledBrightness, 6.0f);
      break;
    case ControlLook::HOVER:
      if (scale) scale->SetDelta(kHoverScale, 0.01f);
      brightness.SetDelta(kHoverBrightness, 4.0f);
      // hover_ready starts at 0 and only the idle look sets it, so a button that appears under a
      // resting cursor stays silent until the cursor has left it once.
      if (hover_ready != 0) {
        hover_ready = 0;
        AudioList::Play(kHoverSound, 0.0f, 1.0f);
      }
      break;
    case ControlLook::IDLE:
      if (scale) scale->SetDelta(kIdleScale, 0.01f);
      brightness.SetDelta(kIdleBrightness, 4.0f);
      hover_ready = 1;
      break;
  }
}

ControlLook PlainLook(Control& c, int armed) {
  if (c.active == 0) return ControlLook::DISABLED;
  // A new button has armed 0 and looks idle even under the cursor until its first UpdateActions
  // without a click.
  return c.MouseOver() == 1 && armed != 0 ? ControlLook::HOVER : ControlLook::IDLE;
}

void SetControlColor(int tinted, float brightness) {
  if (tinted != 0) {
    // For example a tint of 128 at brightness 248 gives 128 / 255 * 248 = 124.49, drawn as 124.
    Gfx().SetColor(static_cast<int>(ScreenColorR->Get() / 255.0f * brightness),
                   static_cast<int>(ScreenColorG->Get() / 255.0f * brightness),
                   static_cast<int>(ScreenColorB->Get() / 255.0f * brightness));
  } else {
    const int grey = static_cast<int>(brightness);
    Gfx().SetColor(grey, grey, grey);
  }
}

bool ImageFrameSize(int id, int& width, int& height) {
  // Zeroed before the lookup, because callers ignore the result and rely on 0 x 0 for an unknown
  // id.
  width = height = 0;
  const ImageContainerPtr c = ImageList::GetImageContainer(id);
  if (!c || !c->image) return false;
  width = c->image->width;
  height = c->image->height;
  return true;
}

void UpdateFade(Control& c, Interpolation& brightness, Interpolation& scale, Interpolation& alpha,
                float dt) {
  brightness.Update(dt);
  scale.Update(dt);
  alpha.Update(dt);
  if (alpha.Get() == 0.0f) GUI::RemoveControl(&c);
}

bool ClickControl(Control& c, ControlCallback callback, int& armed, bool hidePress) {
  if (!callback || c.MouseOver() != 1 || ActionKey == 0 || GUI::clickOK == 0) {
    armed = 1;
    return false;
  }
  // The press is taken before the callback runs, so a control the callback appends, visited later
  // in the same walk, cannot be clicked by it too.
  GUI::clickOK = 0;
  if (hidePress) {
    ActionOK = 0;
    ActionKey = 0;
  }
  if (armed != 0) {
    armed = 0;
    AudioList::Play(kClickSound, 0.0f, 1.0f);
  }
  // Disabled before the callback, so that a callback which enables controls again, as the end of a
  // message chain does with SetAllActive(1), has the last word.
  c.active = 0;
  callback();
  return true;
}

// --- Button --------------------------------------------------------------------------------

void Button::Place(int cx, int cy, int picture) {
  int w = 0, h = 0;
  ImageFrameSize(picture, w, h);
  x = cx - w / 2;
  y = cy - h / 2;
  width = w;
  height = h;
  image = picture;
}

std::shared_ptr<Button> Button::CreateI(int x, int y, int image, ControlCallback callback) {
  return Make<Button>(x, y, image, "", callback);
}

std::shared_ptr<Button> Button::Create(int x, int y, const std::string& text,
                                       ControlCallback callback) {
  return Make<Button>(x, y, kButtonImage, text, callback);
}

void Button::Update(float dt) { UpdateFade(*this, brightness, scale, alpha, dt); }

void Button::UpdateActions(float /*dt*/) { ClickControl(*this, callback, armed, true); }

void Button::SetFaceState() {
  const float s = scale.Get();
  Gfx().SetScale(s, s);
  SetControlColor(tinted, brightness.Get());
}

// Adding width / 2 undoes the truncated half taken off in Place: a 101-pixel picture centred on
// 400 has x 350 and is drawn at 350 + 50 = 400 again.
void Button::DrawPicture() { ImageList::DrawSimple(image, x + width / 2, y + height / 2); }

void Button::DrawCaption() {
  if (text.empty()) return;
  Video& v = Gfx();
  const float s = scale.Get();
  FontList::SetFont(GUITextFont);
  // The caption is measured at scale 1 and multiplied by s, whatever scale SetFaceState left. A
  // 100-pixel text at 0.94 counts as 94, so on a 200-pixel button it starts 53 pixels in.
  v.SetScale(1.0f, 1.0f);
  const float tw = static_cast<float>(v.TextWidth(text)) * s;
  const float th = static_cast<float>(v.TextHeight(text)) * s;
  v.SetScale(s, s);
  v.SetColor(0, 0, 0);
  v.DrawText(text, static_cast<float>(x) + (static_cast<float>(width) - tw) / 2.0f,
             static_cast<float>(y) + (static_cast<float>(height) - th) / 2.0f);
}

void Button::Draw() {
  Gfx().SetBlend(ALPHABLEND);
  Gfx().SetAlpha(alpha.Get());
  ApplyLook(PlainLook(*this, armed), &scale, brightness, hover_ready);
  SetFaceState();
  DrawPicture();
  DrawCaption();
}

// --- ClickButton ---------------------------------------------------------------------------

std::shared_ptr<ClickButton> ClickButton::CreateI(int x, int y, int image,
                                                  ControlCallback callback) {
  return Make<ClickButton>(x, y, image, "", callback);
}

std::shared_ptr<ClickButton> ClickButton::Create(int x, int y, const std::string& text,
                                                 ControlCallback callback) {
  return Make<ClickButton>(x, y, kButtonImage, text, callback);
}

void ClickButton::ApplyClickLook() {
  ControlLook look = PlainLook(*this, armed);
  if (active == 0) {
    // The ramp stops exactly on its target, so this holds once the shrink is over.
    if (scale.Get() == kDisabledScale) bounced = 1;
    // From 0.94 the shrink takes 4 ticks at 0.025, then the rise to 1.0 takes 8 at 0.02. Since
    // bounced stays set, a button enabled and disabled again goes straight to the bounce look
    // without shrinking.
    if (bounced != 0) look = ControlLook::BOUNCE;
  }
  ApplyLook(look, &scale, brightness, hover_ready);
}

void ClickButton::Draw() {
  if (solid != 0) {
    Gfx().SetBlend(SOLIDBLEND);
  } else {
    Gfx().SetBlend(ALPHABLEND);
    Gfx().SetAlpha(alpha.Get());
  }
  ApplyClickLook();
  SetFaceState();
  DrawPicture();
  DrawCaption();
}

// --- AnimatedButton ------------------------------------------------------------------------

std::shared_ptr<AnimatedButton> AnimatedButton::Create(int x, int y, int animationId,
                                                       ControlCallback callback) {
  auto b = std::make_shared<AnimatedButton>();
  b->animation = AnimationList::GetAnimation(animationId);
  if (b->animation) {
    int w = 0, h = 0;
    const int first = b->animation->GetFrame();
    // Frame 0 means no picture, here and in Draw; the button then keeps size 0 x 0.
    if (first != 0) ImageFrameSize(first, w, h);
    b->x = Corner(x, w);
    b->y = Corner(y, h);
    b->width = w;
    b->height = h;
    // A random phase, so that equal buttons side by side do not move in step.
    b->animation->Update(static_cast<float>(Rand(0, 100)));
  }
  b->callback = callback;
  return b;
}

void AnimatedButton::Update(float dt) {
  UpdateFade(*this, brightness, scale, alpha, dt);
  if (animation) animation->Update(dt);
}

// ActionKey stays set after this click, so clickOK alone keeps the controls later in the list from
// taking the same press.
void AnimatedButton::UpdateActions(float /*dt*/) { ClickControl(*this, callback, armed, false); }

void AnimatedButton::Draw() {
  Gfx().SetBlend(ALPHABLEND);
  Gfx().SetAlpha(alpha.Get());
  ApplyLook(PlainLook(*this, armed), &scale, brightness, hover_ready);
  const float s = scale.Get();
  Gfx().SetScale(s, s);
  SetControlColor(tinted, brightness.Get());
  if (!animation) return;
  const int frame = animation->GetFrame();
  if (frame != 0) ImageList::DrawSimple(frame, x + width / 2, y + height / 2);
}
