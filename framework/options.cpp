#include "framework/options.h"

#include <algorithm>

#include "framework/audiolist.h"
#include "framework/fontlist.h"
#include "framework/imagelist.h"
#include "include/fonts.h"
#include "include/settings.h"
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
  if (check_image != 0) ImageList::DrawSimple(check_image, check_x, check_y);
}

std::shared_ptr<TextButton> TextButton::Create(int x, int y, const std::string& text,
                                               ControlCallback callback) {
  auto b = std::make_shared<TextButton>();
  FontList::SetFont(AdventureInfoFont);
  b->x = x;
  b->y = y;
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
  v.DrawText(text, static_cast<float>(x) + (w - w * s) / 2.0f,
             static_cast<float>(y) + (h - h * s) / 2.0f);
}

std::shared_ptr<SliderControl> SliderControl::Create(int x, int y) {
  auto s = std::make_shared<SliderControl>();
  int w = 0, h = 0;
  ImageFrameSize(kTrackImage, w, h);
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
    armed = 1;
    return;
  }
  if (armed != 0) {
    armed = 0;
    AudioList::Play(kClickSound, 0.0f, 1.0f);
  }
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
