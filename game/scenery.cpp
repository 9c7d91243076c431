#include "game/scenery.h"

#include "framework/imagelist.h"
#include "include/settings.h"
#include "platform/video.h"

std::shared_ptr<SceneryCharacter> SceneryCharacter::New() {
  return std::make_shared<SceneryCharacter>();
}

void SceneryCharacter::Draw() {
  Video& v = Gfx();
  v.SetColor(Int(ScreenColorR->Get()), Int(ScreenColorG->Get()), Int(ScreenColorB->Get()));
  v.SetScale(1.0f, 1.0f);
  v.SetBlend(ALPHABLEND);
  v.SetAlpha(1.0f);
  ImageList::DrawSimple(image, Int(x), Int(y));
}
