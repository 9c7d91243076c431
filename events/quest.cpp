#include "events/quest.h"

#include <string>

#include "events/adventure.h"
#include "events/loading.h"
#include "events/title.h"
#include "framework/gui.h"
#include "framework/imagelist.h"
#include "framework/particlelist.h"
#include "framework/window.h"
#include "include/settings.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/video.h"
#include "profile/profile.h"

namespace {
constexpr int kEscape = 27;
constexpr int kFadeTicks = 50;
}  // namespace

std::shared_ptr<Quest> Quest::Create() {
  auto screen = std::make_shared<Quest>();
  screen->escape_held = Keys().KeyDown(kEscape) ? 1 : 0;
  GUI::Clear();
  ParticleList::Clear();
  for (const auto& tint : {ScreenColorR, ScreenColorG, ScreenColorB}) tint->Set(255.0f, kFadeTicks);
  CurrentEvent = screen;
  return screen;
}

void Quest::Update(float /*dt*/) {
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
    // The quest's first level, "level1.xml" beside the quest file, when there is one.
    const std::string level = CurrentQuest.substr(0, CurrentQuest.find_last_of("/\\") + 1) + "level1.xml";
    if (FileType(level) == FILE_NORMAL) {
      Profile::SetCurrentLevel(1);
      Adventure::Create(level);
      return;
    }
    back = true;
  }
  if (back) Title::Create();
}

void Quest::Draw() {
  if (Active == 0) return;
  Video& video = Gfx();
  video.Cls();
  video.SetColor(static_cast<int>(ScreenColorR->Get() / 2.0f), static_cast<int>(ScreenColorG->Get() / 2.0f),
                 static_cast<int>(ScreenColorB->Get() / 2.0f));
  video.SetBlend(SOLIDBLEND);
  video.SetAlpha(1.0f);
  video.SetScale(1.0f, 1.0f);
  const int picture = ImageList::GetImageContainer(CurrentQuestMap) ? CurrentQuestMap : kTitlePictureId;
  ImageList::DrawSimple(picture, ScreenWidth / 2, ScreenHeight / 2);
  const std::string sign(1, '\xA7');
  DrawWindow(CurrentQuestName, sign + "The map of this quest is still being drawn.||" + sign +
                                   "A click plays the first level; Escape goes back.",
             0.8f, 0, 0, 0, 1);
  video.SetColor(255, 255, 255);
  video.SetBlend(ALPHABLEND);
  video.SetAlpha(1.0f);
  video.SetScale(1.0f, 1.0f);
  ImageList::DrawSimple(Title::kPointerImage, MouseXPos + 6, MouseYPos + 6);
}
