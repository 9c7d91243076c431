#include "events/loading.h"

#include <string>

#include "events/title.h"
#include "framework/audiolist.h"
#include "framework/fatal.h"
#include "framework/fileloader.h"
#include "framework/fontlist.h"
#include "framework/imagelist.h"
#include "game/animations.h"
#include "include/settings.h"
#include "platform/platform.h"
#include "platform/video.h"

namespace {
constexpr float kWaitTicks = 50.0f;    // before the first entry, and after the last one
constexpr int kFadeInTicks = 20;       // the screen and the dimmed title picture
constexpr int kOverlayFadeTicks = 50;  // the loading picture, in and out
constexpr float kDimmedTitle = 0.25f;

// A failed load: the box, then the log line once it is closed, then the loop ends after this
// frame and the normal shutdown follows. A terminate signal while the box is up ends the program
// at once, with the log line.
void FailedLoad(const std::string& path) {
  const std::string log_line = "# Failed to load '" + path + "'!";
  if (GetPlatform().system) ErrorBox("Error: Failed to load '" + path + "'!", log_line);
  Logging::LogMessage(log_line, LogFile);
  Running = 0;
}

int Tinted(const InterpolationPtr& tint, float factor) {
  return static_cast<int>(tint->Get() * factor);
}

void AddFixedPicture(const std::string& path, int id) {
  if (ImageList::AddImage(path, id))
    ImageList::Prepare(id);
  else
    FailedLoad(path);
}
}  // namespace

std::shared_ptr<LoadingEvent> LoadingEvent::Create() {
  auto screen = std::make_shared<LoadingEvent>();
  screen->overlay_alpha = Interpolation::Create(0.0f);
  screen->overlay_alpha->Set(1.0f, kOverlayFadeTicks);
  screen->title_brightness = Interpolation::Create(0.0f);
  screen->title_brightness->Set(kDimmedTitle, kFadeInTicks);
  for (const auto& tint : {ScreenColorR, ScreenColorG, ScreenColorB}) {
    tint->value = 0.0f;
    tint->Set(255.0f, kFadeInTicks);
  }
  // Both are tried, so that both can report.
  AddFixedPicture("Data\\Title1.png", kTitlePictureId);
  AddFixedPicture("Data\\Loading.png", kLoadingPictureId);
  CurrentEvent = screen;
  return screen;
}

// Pictures and fonts get their textures here, while the loading screen runs, so that the first
// frame of a later screen has nothing to upload.
int LoadingEvent::Load(const FileEntry& entry) {
  switch (entry.kind) {
    case FILEENTRY_FONT:
      if (!FontList::AddFont(entry.path, entry.id, entry.size)) return 0;
      FontList::Prepare(entry.id);
      return 1;
    case FILEENTRY_IMAGE: {
      const int added =
          entry.size != 0 && entry.size_y != 0 && entry.number != 0
              ? ImageList::AddAnimImage(entry.path, entry.id, entry.size, entry.size_y, entry.number)
              : ImageList::AddImage(entry.path, entry.id);
      if (added) ImageList::Prepare(entry.id);
      return added;
    }
    case FILEENTRY_AUDIO:
      return AudioList::AddSound(entry.path, entry.id, entry.loop & 1, entry.volume);
    default:
      return 0;
  }
}

void LoadingEvent::Update(float dt) {
  overlay_alpha->Update(dt);
  title_brightness->Update(dt);
  switch (state) {
    case 0:
      timer += dt;
      if (timer >= kWaitTicks) state = 1;
      break;
    case 1: {
      if (FileLoader::FileList.Empty()) {
        state = 2;
        timer = 0.0f;
        overlay_alpha->Set(0.0f, kOverlayFadeTicks);
        title_brightness->Set(1.0f, kOverlayFadeTicks);
        break;
      }
      const auto entry = FileLoader::FileList.First();
      const int loaded = Load(*entry);
      FileLoader::FileList.Remove(entry);
      if (!loaded) FailedLoad(entry->path);
      break;
    }
    case 2:
      timer += dt;
      if (timer >= kWaitTicks) {
        InitAnimations();
        Title::Create();  // releases this screen once its update has returned
      }
      break;
    default:
      break;
  }
}

void LoadingEvent::Draw() {
  Video& video = Gfx();
  video.Cls();
  const float b = title_brightness->Get();
  video.SetColor(Tinted(ScreenColorR, b), Tinted(ScreenColorG, b), Tinted(ScreenColorB, b));
  video.SetScale(1.0f, 1.0f);
  video.SetBlend(SOLIDBLEND);
  ImageList::DrawSimple(kTitlePictureId, ScreenWidth / 2, ScreenHeight / 2);
  video.SetColor(Tinted(ScreenColorR, 1.0f), Tinted(ScreenColorG, 1.0f), Tinted(ScreenColorB, 1.0f));
  video.SetBlend(ALPHABLEND);
  video.SetAlpha(overlay_alpha->Get());
  ImageList::DrawSimple(kLoadingPictureId, ScreenWidth / 2, ScreenHeight / 2);
}
