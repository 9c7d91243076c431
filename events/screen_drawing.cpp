/*
 * Sets colour, blend, alpha and scale itself before it draws, so the pictures depend on the screen
 * tint ramps and not on the drawing state a caller leaves.
 */
#include "events/screen_drawing.h"

#include <cmath>
#include <initializer_list>

#include "framework/imagelist.h"
#include "include/settings.h"
#include "include/truncate.h"
#include "platform/video.h"

namespace screen_drawing {

void FadeTint(float value, int ticks) {
  for (const auto& tint : {ScreenColorR, ScreenColorG, ScreenColorB}) tint->Set(value, ticks);
}

void SetTintColor() {
  Gfx().SetColor(Int(ScreenColorR->Get()), Int(ScreenColorG->Get()), Int(ScreenColorB->Get()));
}

void DrawMeadow(float clock) {
  Video& video = Gfx();
  SetTintColor();
  video.SetBlend(SOLIDBLEND);
  video.SetAlpha(1.0f);
  video.SetScale(1.0f, 1.0f);
  ImageList::DrawSimple(kMeadowImage, ScreenWidth / 2, ScreenHeight / 2);
  video.SetBlend(ALPHABLEND);
  video.SetAlpha(0.5f);
  video.SetScale(1.2f, 1.2f);
  // fmod keeps the shift from 0 to below 1600, so x runs from 1200 down towards -400 and starts
  // again. The added 400 puts this layer at 800 for clock 0: 1600 - 400 - 400.
  ImageList::DrawSimple(kCloudImage, Int(1600.0f - std::fmod(clock / 10.0f + 400.0f, 1600.0f)) - 400, 64);
  video.SetAlpha(0.4f);
  video.SetScale(1.3f, 1.3f);
  ImageList::DrawSimple(kCloudImage, Int(1600.0f - std::fmod(clock / 16.0f, 1600.0f)) - 400, 56);
}

void DrawStarRow(int n, int x, int y, float alpha) {
  Video& video = Gfx();
  video.SetBlend(ALPHABLEND);
  video.SetAlpha(alpha);
  video.SetScale(1.0f, 1.0f);
  float b = 0.68f;
  // An n of 0 or less draws no star, but blend, alpha and scale are changed all the same.
  for (int i = 0; i < n; ++i) {
    video.SetColor(Int(ScreenColorR->Get()), Int(ScreenColorG->Get() * b), Int(ScreenColorB->Get() * b));
    ImageList::DrawSimple(kStarImage, x + 21 * i, y);
    b = b + 0.08f;
  }
}

}  // namespace screen_drawing
