#include "events/credits.h"

#include <string>

#include "events/title.h"
#include "framework/gui.h"
#include "framework/imagelist.h"
#include "framework/particlelist.h"
#include "framework/window.h"
#include "include/settings.h"
#include "include/truncate.h"
#include "platform/input.h"
#include "platform/video.h"

namespace {
constexpr int kEscape = 27;
constexpr int kBackgroundImage = 32;
}  // namespace

std::shared_ptr<Credits> Credits::Create() {
  auto screen = std::make_shared<Credits>();
  screen->escape_held = Keys().KeyDown(kEscape) ? 1 : 0;
  GUI::Clear();
  ParticleList::Clear();
  for (const auto& tint : {ScreenColorR, ScreenColorG, ScreenColorB}) tint->Set(255.0f, 50);
  CurrentEvent = screen;
  return screen;
}

void Credits::Update(float /*dt*/) {
  if (Active == 0) return;
  bool back = false;
  if (Keys().KeyDown(kEscape)) {
    back = escape_held == 0;
    escape_held = 1;
  } else {
    escape_held = 0;
  }
  if (ActionKey) {
    ActionKey = 0;  // the press is used up
    ActionOK = 0;
    back = true;
  }
  if (back) Title::Create();
}

void Credits::Draw() {
  if (Active == 0) return;
  Video& video = Gfx();
  video.Cls();
  video.SetColor(Int(ScreenColorR->Get()), Int(ScreenColorG->Get()), Int(ScreenColorB->Get()));
  video.SetBlend(SOLIDBLEND);
  video.SetAlpha(1.0f);
  video.SetScale(1.0f, 1.0f);
  ImageList::DrawSimple(kBackgroundImage, ScreenWidth / 2, ScreenHeight / 2);
  const std::string sign(1, '\xA7');
  DrawWindow("Fleecewold", sign + "Every flock is home.||" + sign + "Thank you for playing!", 0.8f, 0, 0, 0, 1);
}
