/*
 * Runs a scene in which one clock, time, drives both the scrolling text and the meadow. Create
 * fills every sheep slot and sets up the volume before the screen becomes current, since Update
 * uses them unchecked. Update moves and sorts the sheep, and Draw paints them in that order with
 * the text on top. Either of the two can begin the leaving; Update then waits for the global tint
 * to reach black.
 */
#include "events/credits.h"

#include <cmath>

#include "events/screen_drawing.h"
#include "events/title.h"
#include "framework/animationlist.h"
#include "framework/audiolist.h"
#include "framework/fontlist.h"
#include "framework/gui.h"
#include "framework/imagelist.h"
#include "include/fonts.h"
#include "include/settings.h"
#include "include/truncate.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/video.h"

// kLineCount must match the entries here: a larger count would leave null pointers at the end for
// Draw to measure.
const std::array<const char*, Credits::kLineCount> Credits::kLines = {
    "Congratulations!",
    "",
    "You have brought your sheep all the way to Raradizeza,",
    "and received first prize in the sheep-jumping competition!",
    "",
    "In your travels you have fought off hungry wolves, avoided menacing",
    "eagles, thwarted bothersome bandits and made sure that your",
    "stubborn sheep behave.",
    "",
    "In short: you have proven yourself to be the best shepherd",
    "for miles and miles!",
    "",
    "Thank you for playing Fleecewold!",
    "",
    "",
    "",
    "Credits",
    "",
    "Programming: Venno",
    "",
    "Art: Druvel",
    "",
    "Sound: Venno",
    "",
    "GUI and additional art: Venno",
    "",
    "Playtesting:",
    "Mirel, Tessany, and many others.",
    "",
    "",
    "And special thanks to you for playing the game!",
    "",
    "",
    "The End",
};

namespace {

// At 10 ms a tick, half a second in and two seconds out.
constexpr int kFadeInTicks = 50;
constexpr int kFadeOutTicks = 200;
// The walking animations of the three breeds.
constexpr int kWalking[] = {101, 501, 801};

}  // namespace

std::shared_ptr<Credits> Credits::Create() {
  auto screen = std::make_shared<Credits>();
  GUI::Clear();
  screen_drawing::FadeTint(255.0f, kFadeInTicks);
  for (int i = 0; i < kSheepCount; ++i) {
    screen->NewSheep(i);
    // Spreads the first herd between x = -64 and -414, so the sheep enter one after another.
    screen->sheep[i]->x = screen->sheep[i]->x - static_cast<float>(Rand(0, 350));
  }
  screen->volume = Interpolation::Create(0.0f);
  screen->volume->Set(0.5f, 100);
  AudioList::PlayMusic(kMusic, 0.0f, screen->volume->Get());
  CurrentEvent = screen;
  return screen;
}

void Credits::NewSheep(int i) {
  auto s = std::make_shared<Character>();
  s->animation = AnimationList::GetAnimation(kWalking[Rand(0, 2)]);
  s->angle = 0;
  s->speed = static_cast<float>(Rnd(2.5, 5.5));
  s->x = -64.0f;
  s->y = static_cast<float>(Rand(250, 550));
  sheep[i] = s;
}

void Credits::StartLeaving() {
  // Both callers test this flag first, so the fades are set once per visit.
  leaving = 1;
  screen_drawing::FadeTint(0.0f, kFadeOutTicks);
  volume->Set(0.0f, kFadeOutTicks);
}

void Credits::Update(float dt) {
  if (Active == 0) return;
  if ((Keys().KeyDown(kEscapeKey) || ActionKey == 1) && leaving == 0) StartLeaving();
  // The frame loop advances the tint before this Update. The return keeps the music just stopped
  // from being updated again.
  if (leaving == 1 && ScreenColorR->Get() == 0.0f) {
    AudioList::Stop(kMusic);
    Title::Create();
    return;
  }
  time = time + dt;
  volume->Update(dt);
  AudioList::Update(kMusic, volume->Get(), 0.0f);
  for (int i = 0; i < kSheepCount; ++i) {
    Character& s = *sheep[i];
    if (s.animation) s.animation->Update(dt);
    // Angle 0 gives cosine 1, so speed 2.5 moves a sheep 0.25 pixels per tick.
    s.x = s.x + s.speed * dt / 10.0f * static_cast<float>(std::cos(s.angle * M_PI / 180.0));
    // NewSheep replaces the pointer in the slot, so s must not be used after this call.
    if (s.x > static_cast<float>(ScreenWidth + 64)) NewSheep(i);
  }
  // Back to front. Sheep of one height compare as -1 both ways, so the sort exchanges two
  // neighbours only when the earlier one must come later.
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (int i = 0; i + 1 < kSheepCount; ++i) {
      if (sheep[i]->Compare(*sheep[i + 1]) > 0) {
        std::swap(sheep[i], sheep[i + 1]);
        swapped = true;
      }
    }
  }
  GUI::Update(dt);
}

void Credits::Draw() {
  if (Active == 0) return;
  Video& video = Gfx();
  video.Cls();
  screen_drawing::DrawMeadow(time);
  video.SetScale(1.0f, 1.0f);
  video.SetAlpha(1.0f);
  for (const auto& s : sheep) s->Draw();

  FontList::SetFont(AdventureInfoFont);
  video.SetColor(0, 0, 0);
  video.SetAlpha(1.0f);
  video.SetScale(1.0f, 1.0f);
  video.SetBlend(ALPHABLEND);
  const int h = video.TextHeight(kLines[0]);
  int y = Int(static_cast<float>(ScreenHeight) - time / 6.0f);
  // Stops at the first line below the screen, so y can end negative only after the whole text has
  // been passed. With height 600 and h = 20, the 34 lines take 680 pixels, and leaving starts
  // after about 7680 ticks.
  for (std::size_t i = 0; i < kLines.size() && y < ScreenHeight; ++i) {
    if (y > -h) {
      video.DrawText(kLines[i], static_cast<float>((ScreenWidth - video.TextWidth(kLines[i])) / 2),
                     static_cast<float>(y));
    }
    y += h;
  }
  if (y < 0 && leaving == 0) StartLeaving();
}

void Credits::Pause() { AudioList::Pause(kMusic); }

void Credits::Resume() { AudioList::Resume(kMusic); }
