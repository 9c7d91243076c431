/*
 * Runs a level as a chain of gates in Update(): an open message stops everything behind it, then
 * the pause flag stops the world, and only past both does world::Step() move the characters. Two
 * state variables steer it: game_state says where the level stands, and quit_state walks the end
 * sequence, which EndStep() advances from a hook inside world::Step(). Create() has to come first,
 * since Update() and Draw() use the map and the ramps it sets up. The button callbacks are static
 * and work on the type globals, so they reach the level without a pointer to the screen.
 */
#include "events/adventure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "events/credits.h"
#include "events/quest.h"
#include "events/screen_drawing.h"
#include "framework/audiolist.h"
#include "framework/imagelist.h"
#include "framework/messagelist.h"
#include "framework/options.h"
#include "framework/particlelist.h"
#include "framework/window.h"
#include "game/character.h"
#include "game/world_step.h"
#include "include/settings.h"
#include "include/truncate.h"
#include "platform/input.h"
#include "platform/text.h"
#include "platform/video.h"
#include "profile/profile.h"

MapPtr game_map;

int Adventure::game_state = Adventure::kCreated;
int Adventure::quit_state = Adventure::kNoEnd;
float Adventure::quit_time = 0.0f;
InterpolationPtr Adventure::text_alpha;
InterpolationPtr Adventure::volume;
int Adventure::message = 0;
ButtonPtr Adventure::Control_Menu;
ButtonPtr Adventure::Control_Continue;
ButtonPtr Adventure::Control_Options;
ButtonPtr Adventure::Control_GiveUp;

// Drops the ramps that Update() uses without a null test, so a level screen must not be updated
// after this until Create() has run again.
void Adventure::ResetTypeGlobals() {
  game_state = kCreated;
  quit_state = kNoEnd;
  quit_time = 0.0f;
  text_alpha = nullptr;
  volume = nullptr;
  message = 0;
  Control_Menu = Control_Continue = Control_Options = Control_GiveUp = nullptr;
}

namespace {

constexpr float kPlayVolume = 0.5f;
constexpr float kPauseVolume = 0.25f;
// Tints run from 0, the target of the closing fade, to 255 for normal play.
constexpr float kIntroTint = 192.0f;
constexpr float kDialogTint = 128.0f;
constexpr int kSecretPowerupBase = 63;  // power-up id of secret n is n + 63

// "M:SS" of a time in ticks; a time below zero (a countdown run out) shows as 0:00.
std::string ClockText(float ticks) {
  if (ticks < 0.0f) ticks = 0.0f;
  const int minutes = Int(ticks / 6000.0f);
  // 100 ticks make a second: 7550 ticks give 1 minute and fmod(75.5, 60) = 15.5, shown as 1:15.
  const int seconds = Int(std::fmod(ticks / 100.0f, 60.0f));
  return IntToText(minutes) + ":" + (seconds < 10 ? "0" : "") + IntToText(seconds);
}

void SaveResult() { Profile::Save(); }

}  // namespace

// With thresholds 100 and 300 a score of 150 gives 50 / 200 = 0.25. The low test comes first, so
// with equal thresholds a score below them still gets 0.
float Adventure::RankFraction(int s, int low, int high) {
  if (s < low) return 0.0f;
  // Equal thresholds would divide 0 by 0: a score that reaches them has reached the top.
  if (s > high || high == low) return 1.0f;
  // The differences in 64 bits: thresholds far apart do not fit an Int's difference.
  return static_cast<float>(int64_t{s} - low) / static_cast<float>(int64_t{high} - low);
}

std::shared_ptr<Adventure> Adventure::Create(const std::string& level_file) {
  auto screen = std::make_shared<Adventure>();
  world::SeedLevel();
  Profile::ResetCurrentScore();
  ControlType = 1;
  MouseXPosBackup = Keys().MouseX();
  MouseYPosBackup = Keys().MouseY();
  InitGUI();
  // This replaces the previous level's map even when loading fails; CurrentEvent is only switched
  // at the end, once the new screen is complete.
  game_map = Map::Create(level_file);
  // An invalid level file has ended the program (Map::Create): there is no level to start.
  if (!game_map) return nullptr;
  screen->elapsed = 0.0f;
  screen->timer = 0.0f;
  screen->last_second = 0;
  quit_state = kNoEnd;
  quit_time = 0.0f;
  screen->score = Interpolation::Create(0.0f);
  screen->bonus = Interpolation::Create(0.0f);
  game_state = kCreated;
  text_alpha = Interpolation::Create(0.0f);
  // Has to follow InitGUI(), which sets Paused to 0. The world then stands still until the intro
  // closes.
  Paused = 1;
  screen_drawing::FadeTint(kIntroTint, 50);
  screen->music = CurrentLevelMusic;
  volume = Interpolation::Create(0.0f);
  volume->Set(kPlayVolume, 50);
  AudioList::PlayMusic(screen->music, 0.0f, volume->Get());
  ParticleList::Clear();
  MessageList::SetMessage(kHowToPlayMessage);
  if (game_map->message != 0) {
    // If the how-to-play message did not open, the level's own message is shown directly.
    // Otherwise it waits in the type global, and CallbackOK() shows it afterwards.
    if (!MessageList::Active()) {
      MessageList::SetMessage(game_map->message);
    } else {
      message = game_map->message;
      MessageList::Callback = CallbackOK;
    }
  }
  world::StartPass();
  CurrentEvent = screen;
  return screen;
}

void Adventure::CallbackOK() { MessageList::SetMessage(message); }

void Adventure::Update(float dt) {
  if (Active == 0) return;
  // Volume and buttons come before the message test, so a music fade goes on behind an open
  // message.
  volume->Update(dt);
  AudioList::Update(music, volume->Get(), 0.0f);
  // A callback may leave the screen; it stays alive until this Update returns.
  GUI::Update(dt);
  if (Options::Shown()) {
    Options::Update(dt);
  } else {
    MessageList::Update(dt);
  }
  // An open message holds the intro clock, the Escape handling, the world and the end sequence
  // alike.
  if (MessageList::Active()) return;

  if (Keys().KeyDown(kEscapeKey)) {
    if (escape_held == 0) {
      escape_held = 1;
      if (Paused == 1) {
        // With the Options dialog open, Escape acts as its OK and leaves the pause menu's own
        // handling alone.
        if (Options::Active()) {
          Options::CallbackOK();
        } else {
          CallbackContinue();
        }
      } else if (quit_state == kNoEnd) {
        CallbackMenu();
      }
    }
  } else {
    escape_held = 0;
  }

  // With keys or a joystick the pause menu is reached through Escape only.
  if (Control_Menu) {
    if (ControlType == 0 && Control_Menu->active == 0 && Paused == 0 && quit_state == kNoEnd) {
      Control_Menu->active = 1;
    } else if (ControlType == 1 && Control_Menu->active != 0) {
      Control_Menu->active = 0;
    }
  }

  timer += dt;
  // Comes before the pause test because the intro itself runs with Paused at 1; behind that test
  // it could never reach the step that clears the flag.
  if (InIntro()) IntroStep(dt);
  if (Paused == 1) return;
  if (!Decided()) elapsed += dt;

  world::StepHooks hooks;
  // Until the level is decided this hook just returns true. Its false means Leave() has already
  // created the next screen.
  hooks.before_tests = [this, dt] { return quit_state == kNoEnd || EndStep(dt); };
  hooks.decided = [this](world::Decision d) { Decide(d == world::Decision::kWon); };
  if (!world::Step(game_map.get(), dt, game_state == kPlaying, hooks)) return;
  CountdownTick();
}

// Makes at most one state change a call. Untouched, the window starts to appear at 35 ticks,
// starts to close at 800, and play begins at 850.
void Adventure::IntroStep(float dt) {
  switch (game_state) {
    case kCreated:
      game_state = kIntroWait;
      break;
    case kIntroWait:
      if (timer >= 35.0f) {
        game_state = kIntroShown;
        text_alpha->Set(1.0f, 65);
      }
      break;
    case kIntroShown:
      text_alpha->Update(dt);
      // A press moves the clock instead of the state, so it shares the timeout's path: pressed at
      // 300, the timer jumps to 800 and the closing still takes its 50 ticks.
      if (ActionKey) timer = 800.0f;
      if (timer >= 800.0f) {
        game_state = kIntroClosing;
        text_alpha->Set(0.0f, 65);
        screen_drawing::FadeTint(255.0f, 50);
        Paused = 0;
        // The press that ended the intro does not reach the dog.
        ActionOK = 0;
        ActionKey = 0;
      }
      break;
    case kIntroClosing:
      text_alpha->Update(dt);
      if (timer >= 850.0f) game_state = kPlaying;
      break;
    default:
      break;
  }
}

void Adventure::Decide(bool won) {
  game_state = won ? kWon : kLost;
  quit_state = kCounting;
  if (Control_Menu) Control_Menu->active = 0;
  quit_time = 0.0f;
  // The intro's closing fade is set to 65 ticks but play begins after 50, so text_alpha can be
  // left partway. The result window has to start from 0.
  text_alpha->value = 0.0f;
  text_alpha->Set(1.0f, 65);
  if (!won) {
    // A loss has no bonus to count. This ramp serves as a 200-tick timer, so that EndStep() can
    // end kCounting on the same test, bonus at 0, for both outcomes.
    bonus->value = 1.0f;
    bonus->Set(0.0f, 200);
    AudioList::Play(kLostSound, 0.0f, 1.0f);
    return;
  }
  const int max_time = game_map->max_time;
  // One point for each tick left: an allowance of 9000 with 7500 elapsed gives 1500, and a win
  // past the allowance gives 0.
  const int b = max_time == 0 ? kUntimedBonus : std::max(0, Int(static_cast<float>(max_time) - elapsed));
  bonus->value = static_cast<float>(b);
  bonus->SetDelta(0.0f, 10.0f);
  const int now = Profile::GetCurrentScore();
  score->value = static_cast<float>(now);
  // Both ramps get the same delta of 10, so the score climbs as the bonus falls: from 400 with a
  // bonus of 1500 it heads for 1900.
  score->SetDelta(static_cast<float>(now + b), 10.0f);
  count_done = 0;
  AudioList::Play(kWonSound, 0.0f, 1.0f);
}

bool Adventure::EndStep(float dt) {
  text_alpha->Update(dt);
  quit_time += dt;
  score->Update(dt);
  bonus->Update(dt);
  if (game_state == kWon && count_done == 0) {
    // The exact comparison needs the ramp to land on its target of 0, not merely near it.
    if (bonus->Get() == 0.0f) {
      AudioList::Stop(kWonSound);
      AudioList::Stop(kCountSound);
      AudioList::Play(kCountDoneSound, 0.0f, 1.0f);
      count_done = 1;
    } else if (!AudioList::IsPlaying(kWonSound) && !AudioList::IsPlaying(kCountSound)) {
      AudioList::Play(kCountSound, 0.0f, 1.0f);
    }
  }
  if (quit_state == kCounting && bonus->Get() == 0.0f) {
    // Leaves kCounting before recording, so Ending() cannot record the same win a second time.
    quit_state = kResultShown;
    quit_time = 0.0f;
    if (game_state == kWon) RecordWin(true);
  } else if (quit_state == kResultShown && quit_time >= 200.0f) {
    quit_state = kFadingOut;
    quit_time = 0.0f;
    text_alpha->Set(0.0f, 150);
    screen_drawing::FadeTint(0.0f, 200);
    if (Control_Menu) Control_Menu->tinted = 1;
    volume->Set(0.0f, 150);
  } else if (quit_state == kFadingOut && quit_time >= 200.0f) {
    Leave();
    return false;
  }
  return true;
}

// Reads the ramp's target and not its current value, so the result is the same in the middle of
// the count. It holds only after Decide() has set the ramp for a win.
Adventure::WonResult Adventure::CountedResult() const {
  // The score the count arrives at: the profile's score at the win plus the whole time bonus.
  const int s = Int(score->target);
  return {s, RankFraction(s, game_map->score_low, game_map->score_high)};
}

void Adventure::RecordWin(bool show_messages) {
  const WonResult result = CountedResult();
  Profile::SetLevel(result.score, result.fraction);
  if (game_map->name == kFinalLevelName) {
    const bool top = Profile::Stars(result.fraction) >= 5;
    // While this message is open Update() does not reach EndStep(), so the result's 200 ticks wait
    // for the player to close it.
    if (show_messages) MessageList::SetMessage(top ? kFinalFiveStarsMessage : kFinalLevelMessage);
    if (top) Profile::won = 1;
  }
  // A result is kept at once: a crash or a lost display later in the session keeps it.
  SaveResult();
}

void Adventure::Ending() {
  // While a won level's bonus is still counting, its result as the finished count records it.
  if (game_state == kWon && quit_state == kCounting) RecordWin(false);
}

void Adventure::Leave() {
  ParticleList::Clear();
  AudioList::Stop(music);
  bool changed = false;
  if (game_state == kWon) {
    if (game_map->end_message != 0) MessageList::SetMessage(game_map->end_message);
    // Only the profile's secrets 1 to 32 exist; another number opens nothing.
    if (game_map->end_secret >= 1 && game_map->end_secret <= Profile::kSecrets) {
      Profile::AddPowerup(game_map->end_secret + kSecretPowerupBase);
      changed = true;
    }
  }
  // Not tied to the level just left: if won was set and the credits have not followed yet, leaving
  // any level leads to them, even a lost one. The credits flag is set before the save, so they
  // come once per profile.
  if (Profile::won == 1 && Profile::credits == 0) {
    Profile::credits = 1;
    SaveResult();
    Credits::Create();
    return;
  }
  if (changed) SaveResult();
  Quest::Create();
}

void Adventure::CountdownTick() {
  if (game_map->countdown <= 0) return;
  const float rem = static_cast<float>(game_map->countdown) - elapsed;
  // A countdown run out (a win rule still pending) stays at 0:00 and ticks no more.
  if (rem < 0.0f) return;
  const int m = Int(rem / 6000.0f);
  const int s = Int(std::fmod(rem / 100.0f, 60.0f));
  // s is only the second within its minute, so m must be 0 too: 6500 ticks left also give s = 5.
  // last_second limits the sound to one per second; with 1050 left, s is 10 and the first one
  // plays.
  if (m == 0 && s < 11 && s != last_second) {
    last_second = s;
    AudioList::Play(kCountdownSound, 0.0f, 1.0f);
  }
}

void Adventure::Pause() {
  AudioList::Pause(music);
  // The test keeps a second set of buttons from being added to an open menu. Resume() restarts
  // only the music, so the player leaves the menu by hand.
  if (Paused == 0) OpenPauseMenu();
}

void Adventure::Resume() { AudioList::Resume(music); }

// --- Drawing ---------------------------------------------------------------------------------

std::string Adventure::HudText() const {
  std::string text = "Time: " + ClockText(elapsed) + "|Score: " + IntToText(Profile::GetCurrentScore()) + "|";
  if (game_map->countdown > 0)
    text += "|Countdown: " + ClockText(static_cast<float>(game_map->countdown) - elapsed);
  if (game_map->show_percent != 0)
    text += "|Clear: " + IntToText(Int(game_map->clear_percent->Get())) + "%";
  return text;
}

void Adventure::Draw() {
  if (Active == 0) return;
  Video& video = Gfx();
  screen_drawing::DrawMeadow(timer);

  // The characters in depth order, which is also the order of the next frame's updates.
  if (CharacterListPtr list = CharacterList) {
    list->Sort();
    for (const CharacterPtr& c : *list) c->Draw();
  }
  ParticleList::Draw();

  const float shown = text_alpha ? text_alpha->Get() : 0.0f;
  if (!Decided()) {
    DrawWindow("", HudText(), 1.0f, 568, 8, 224, 1);
  } else if (quit_state == kCounting) {
    // The HUD fades out as the result window fades in. From kResultShown on it is not drawn, or
    // the closing fade of text_alpha would bring it back.
    DrawWindow("", HudText(), 1.0f - shown, 568, 8, 224, 1);
  }
  const std::string& name = game_map->name;
  if (InIntro()) {
    const std::string& info = game_map->info;
    const std::string prompt = "Press button when ready";
    video.SetColor(255, 255, 255);
    DrawWindowCenter(name, info, shown, 256, 0);
    const int h = WindowHeight(name, info);
    video.SetColor(255, 255, 255);
    DrawWindow("", prompt, shown, (ScreenWidth - WindowWidth("", prompt)) / 2,
               (ScreenHeight - h) / 2 + h - 12, 0, 0);
  }
  if (game_state == kWon && !MessageList::Active()) {
    DrawWindowCenter("You did it!",
                     "Bonus: " + IntToText(Int(bonus->Get())) + "|Score: " + IntToText(Int(score->Get())) +
                         "||Rank:",
                     shown, 256, 1);
    DrawStars();
  }
  if (game_state == kLost) DrawWindowCenter("Oh no! You lost...", "", shown, 0, 1);
  DrawWindow(name, "", 1.0f, (ScreenWidth - WindowWidth(name, "")) / 2, 8, 0, 1);

  if (Options::Shown()) {
    Options::Draw();
  } else {
    MessageList::Draw();
  }
  GUI::Draw();
  // Under a pause the cursor is drawn for keys and joystick too.
  if ((ControlType == 0 && ActionKeyWaiting == 0) || Paused == 1) {
    video.SetColor(255, 255, 255);
    video.SetScale(1.0f, 1.0f);
    video.SetBlend(ALPHABLEND);
    video.SetAlpha(1.0f);
    ImageList::DrawSimple(kCursorImage, MouseXPos, MouseYPos);
  }
}

void Adventure::DrawStars() {
  // Stars wait for the count to finish, so they rank the final score; a level with a threshold of
  // 0 shows none.
  if (bonus->Get() != 0.0f || game_map->score_low == 0 || game_map->score_high == 0) return;
  const int n = Profile::Stars(RankFraction(Int(score->Get()), game_map->score_low, game_map->score_high));
  screen_drawing::DrawStarRow(n, 376, 362, 1.0f);
}

// --- The "Menu" button and the pause menu ------------------------------------------------------

void Adventure::InitGUI() {
  Paused = 0;
  // Also removes the pause menu's buttons, so closing the Options dialog returns to play and not
  // to the menu.
  GUI::Clear();
  Control_Menu = Button::Create(76, 44, "Menu", CallbackMenu);
  GUI::AddControl(Control_Menu);
}

// Call it only while Paused is 0. The three pointers are what CallbackContinue() and
// CallbackGiveUp() remove the buttons by, and a second call would overwrite them with the first
// set still in the GUI.
void Adventure::OpenPauseMenu() {
  Control_Continue = Button::Create(ScreenWidth / 2, 200, "Continue", CallbackContinue);
  Control_Options = Button::Create(ScreenWidth / 2, 264, "Options", CallbackOptions);
  Control_GiveUp = Button::Create(ScreenWidth / 2, 328, "Give Up", CallbackGiveUp);
  for (const ButtonPtr& b : {Control_Continue, Control_Options, Control_GiveUp}) GUI::AddControl(b);
  if (Control_Menu) Control_Menu->active = 0;
  Paused = 1;
  screen_drawing::FadeTint(kDialogTint, 50);
  if (volume) volume->Set(kPauseVolume, 50);
}

void Adventure::CallbackMenu() { OpenPauseMenu(); }

void Adventure::CallbackContinue() {
  for (const ButtonPtr& b : {Control_Continue, Control_Options, Control_GiveUp}) GUI::RemoveControl(b);
  if (Control_Menu) Control_Menu->active = 1;
  Paused = 0;
  screen_drawing::FadeTint(255.0f, 20);
  if (volume) volume->Set(kPlayVolume, 50);
}

void Adventure::CallbackOptions() {
  // The buttons are only faded here and Paused stays 1; InitGUI(), handed over as the
  // continuation, clears both.
  for (const ButtonPtr& b : {Control_Continue, Control_GiveUp, Control_Options, Control_Menu})
    if (b) b->alpha.Set(0.0f, 20);
  Options::Activate(InitGUI);
}

void Adventure::CallbackGiveUp() {
  for (const ButtonPtr& b : {Control_Continue, Control_Options, Control_GiveUp}) GUI::RemoveControl(b);
  if (Control_Menu) {
    Control_Menu->active = 0;
    Control_Menu->tinted = 1;
  }
  // EndStep() is reached only unpaused, so the end sequence could not run without this.
  Paused = 0;
  screen_drawing::FadeTint(255.0f, 20);
  // Goes without Decide(): the bonus of an undecided level is still the 0 from Create(), so the
  // first EndStep() passes kCounting at once, with no 200-tick ramp and no lost sound.
  game_state = kLost;
  quit_state = kCounting;
  quit_time = 0.0f;
  text_alpha->value = 0.0f;
  text_alpha->Set(1.0f, 65);
  if (volume) volume->Set(0.0f, 50);
}
