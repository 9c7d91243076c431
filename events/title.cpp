#include "events/title.h"

#include "events/loading.h"
#include "framework/imagelist.h"
#include "include/settings.h"
#include "platform/input.h"
#include "platform/video.h"

namespace {
constexpr int kEscape = 27;
}

std::shared_ptr<Title> Title::Create() {
  auto screen = std::make_shared<Title>();
  CurrentEvent = screen;
  return screen;
}

void Title::Update(float /*dt*/) {
  if (Keys().KeyDown(kEscape) || ActionKey) {
    ActionKey = 0;  // the press is used up
    ActionOK = 0;
    Running = 0;  // the frame loop ends and the program shuts down normally
  }
}

void Title::Draw() {
  Video& video = Gfx();
  video.Cls();
  video.SetColor(static_cast<int>(ScreenColorR->Get()), static_cast<int>(ScreenColorG->Get()),
                 static_cast<int>(ScreenColorB->Get()));
  video.SetAlpha(1.0f);
  video.SetScale(1.0f, 1.0f);
  video.SetBlend(SOLIDBLEND);
  ImageList::DrawSimple(kTitlePictureId, ScreenWidth / 2, ScreenHeight / 2);
}
