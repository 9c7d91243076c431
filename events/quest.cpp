/*
 * Runs the quest map from entry to the hand-over to a level or the title. Create reads the quest
 * file, builds the controls and then either lets an open message finish first or adds the level
 * buttons at once. The level callbacks take no argument, so they find their level through the
 * cursor; they change static state, and Update acts on it when quest_counter runs out. As that
 * state outlives a visit, Create resets what LoadQuest and InitLevels write only in some cases.
 */
#include "events/quest.h"

#include <algorithm>

#include "events/adventure.h"
#include "events/cursor_trail.h"
#include "events/quest_file.h"
#include "events/title.h"
#include "framework/animationlist.h"
#include "framework/audiolist.h"
#include "framework/fatal.h"
#include "framework/imagelist.h"
#include "framework/messagelist.h"
#include "framework/particlelist.h"
#include "framework/window.h"
#include "framework/xml.h"
#include "include/settings.h"
#include "include/truncate.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/text.h"
#include "platform/video.h"
#include "profile/fatalsave.h"
#include "profile/profile.h"

int Quest::quest_state = 0;
float Quest::quest_counter = 0.0f;
InterpolationPtr Quest::volume;
InterpolationPtr Quest::map_alpha;
// The level that "Next >>" starts. Null while InitLevels has found no unlocked level without stars
// and none has been bought; CallbackNext then starts nothing.
LevelInfoPtr Quest::next_level;
int Quest::music = 0;
std::shared_ptr<List<LevelInfo>> Quest::level_list;
std::string Quest::selected_filename;
ClickButtonPtr Quest::Control_Back;
ClickButtonPtr Quest::Control_Next;
// Set by a purchase and cleared by Update once ActionKey is 0 again. It keeps the press that
// bought a level from also starting it, because the button's callback has by then become
// CallbackLevel.
int Quest::mouse_clicked = 0;
int Quest::secret_id = 0;
int Quest::secret_tokens = 0;

namespace {

constexpr int kEscape = 27;
constexpr float kLeaveTicks = 60.0f;
constexpr int kFadeTicks = 50;

// The ramps end after 50 ticks, 10 before the leave countdown of 60, so the screen is dark and
// silent when the next one takes over. Needs the volume ramp that Create makes.
void FadeOut() {
  for (const auto& tint : {ScreenColorR, ScreenColorG, ScreenColorB}) tint->Set(0.0f, kFadeTicks);
  Quest::volume->Set(0.0f, kFadeTicks);
}

// The first level whose button is under the cursor.
LevelInfoPtr LevelUnderCursor() {
  for (const LevelInfoPtr& level : *Quest::level_list)
    if (level->button && level->button->MouseOver()) return level;
  return nullptr;
}

// Either secret alone keeps the level shut. A number goes to 0 once the profile holds that secret,
// so one above 0 is still missing.
int Locked(const LevelInfo& level) { return level.secret > 0 || level.additional_secret > 0; }

// The screen tint times the map's brightness, per channel, times `factor`.
struct MapTint {
  int r, g, b;
};
MapTint GetMapTint(double factor = 1.0) {
  const double a = Quest::map_alpha->Get();
  return {Int(ScreenColorR->Get() * a * factor), Int(ScreenColorG->Get() * a * factor),
          Int(ScreenColorB->Get() * a * factor)};
}
void SetMapTint(double factor = 1.0) {
  const MapTint t = GetMapTint(factor);
  Gfx().SetColor(t.r, t.g, t.b);
}

// The width of an upgrade level's bar: 104 pixels at level 9. The viewport is cut to the screen,
// so holding the width within it draws the same and keeps the viewport's far edge an Int for
// any level a profile holds.
int BarWidth(int level) {
  return std::clamp(Int(static_cast<float>(level) / 9.0f * 104.0f), 0, ScreenWidth);
}

}  // namespace

// --- The quest file ----------------------------------------------------------------------------

int Quest::LoadQuest(const std::string& file) {
  // A missing or unparsable file returns before anything is changed. A faulty level is reported
  // only at the end, after the root's settings and the levels before it have been taken over.
  if (FileType(file) == 0) return 0;
  const xmlNodePtr root = xmlNode::Load(file);
  if (!root) return 0;
  QuestFileData data;
  const int complete = ReadQuestFile(*root, data);
  if (data.has_level_music) CurrentLevelMusic = data.level_music;
  if (data.has_quest_music) music = data.quest_music;
  if (data.has_message && !MessageList::Active()) MessageList::SetMessage(data.message);
  level_list = std::make_shared<List<LevelInfo>>();
  for (const QuestFileLevel& l : data.levels) {
    auto level = std::make_shared<LevelInfo>();
    level->id = l.id;
    level->name = l.name;
    level->filename = l.filename;
    level->hover_alpha = Interpolation::Create(0.0f);
    level->x = l.x;
    level->y = l.y;
    level->info = l.info;
    // Only a level with a price and no entry in the profile is for sale. A price of 0 still sets
    // unlocked to 0, so such a level has to be clicked once to be taken at no cost.
    if (l.has_cost && !Profile::GetLevel(l.id)) {
      // A price below 0 would pay the player for buying the level: it costs nothing instead.
      level->cost = l.cost > 0 ? l.cost : 0;
      level->unlocked = 0;
    }
    // A secret number below 1 names no secret, so it locks nothing.
    if (l.has_secret && l.secret >= 1 && !Profile::CheckSecret(l.secret)) level->secret = l.secret;
    if (l.has_additional_secret && l.additional_secret >= 1 && !Profile::CheckSecret(l.additional_secret))
      level->additional_secret = l.additional_secret;
    level_list->Add(level);
  }
  // A secret stage read before a faulty level stays set, as the levels before it do.
  if (data.has_secret_stage) {
    secret_id = data.secret_id;
    secret_tokens = data.secret_tokens;
  }
  if (!complete) return 0;
  Profile::SetQuestTotalTokens(5 * static_cast<int>(level_list->Count()));
  return 1;
}

// --- Entry, buttons and callbacks ---------------------------------------------------------------

std::shared_ptr<Quest> Quest::Create() {
  auto screen = std::make_shared<Quest>();
  // LoadQuest writes these two only when the file describes a secret stage, and InitLevels writes
  // next_level only when it finds a level to play. Without the reset, values of the quest visited
  // before would stay in force.
  secret_id = 0;
  secret_tokens = 0;
  next_level = nullptr;
  if (!LoadQuest(CurrentQuest)) {
    FatalInvalidFile(CurrentQuest, FatalErrorAfterSave);
    return nullptr;
  }
  for (const auto& tint : {ScreenColorR, ScreenColorG, ScreenColorB}) tint->Set(255.0f, kFadeTicks);
  screen->InitGUI();
  // An open message, whoever requested it, gets CallbackOK here, as LoadQuest requests the intro
  // without a callback. Confirming it then leads on to the secret check and the level buttons.
  if (MessageList::Active()) MessageList::Callback = CallbackOK;
  // From here to InitLevels the steps run only while no message is open, so one message shows at a
  // time and the level buttons wait. InitGUI has cleared the GUI before, so it cannot remove them.
  if (!MessageList::Active() && Profile::old_total == 0 && Profile::total_tokens > 0)
    MessageList::SetMessage(kFirstTokensMessage, CallbackOK);
  if (!MessageList::Active()) CheckSecret();
  if (!MessageList::Active()) InitLevels(0);
  quest_state = kOnMap;
  map_alpha = Interpolation::Create(1.0f);
  volume = Interpolation::Create(0.0f);
  volume->Set(0.5f, kFadeTicks);
  AudioList::PlayMusic(music, 0.0f, volume->Get());
  CurrentEvent = screen;
  return screen;
}

void Quest::InitGUI() {
  GUI::Clear();
  Control_Back = ClickButton::Create(596, 556, "Menu", CallbackBack);
  Control_Back->tinted = 1;
  GUI::AddControl(Control_Back);
  Control_Next = ClickButton::Create(724, 556, "Next >>", CallbackNext);
  Control_Next->tinted = 1;
  GUI::AddControl(Control_Next);
}

// Takes the levels in file order and gives each the first case that fits: locked, for sale, five
// stars, open or next. The first unlocked level without stars becomes next_level, and later ones
// are shown as open. Unlocked levels with ranks 5, 3, 0 and 0 become five stars, open, next and
// open.
void Quest::InitLevels(int fade) {
  int found = 0;
  for (const LevelInfoPtr& level : *level_list) {
    // A confirmed message may have granted a power-up since LoadQuest read the file, so the locks
    // are compared with the profile again.
    if (level->secret > 0 && Profile::CheckSecret(level->secret)) level->secret = 0;
    if (level->additional_secret > 0 && Profile::CheckSecret(level->additional_secret))
      level->additional_secret = 0;
    int animation = kAnimNext;
    ControlCallback callback = CallbackLevel;
    if (Locked(*level)) {
      animation = kAnimSecret;
      callback = CallbackInactiveLevel;
    } else if (level->unlocked == 0) {
      animation = kAnimForSale;
      callback = CallbackInactiveLevel;
    } else {
      const ProfileLevelPtr p = Profile::GetLevel(level->id);
      if (p && p->rank == 5) {
        animation = kAnimFiveStars;
      } else if ((p && p->rank > 0) || found) {
        animation = kAnimOpen;
      } else {
        found = 1;
        next_level = level;
      }
    }
    level->button = AnimatedButton::Create(level->x, level->y, animation, callback);
    level->button->tinted = 1;
    if (fade) {
      level->button->alpha.value = 0.0f;
      level->button->alpha.Set(1.0f, 20);
    }
    GUI::AddControl(level->button);
  }
}

void Quest::ChooseLevel(const LevelInfoPtr& level) {
  quest_state = kToLevel;
  quest_counter = kLeaveTicks;
  selected_filename = level->filename;
  Profile::SetCurrentLevel(level->id);
  FadeOut();
}

void Quest::CallbackLevel() {
  const LevelInfoPtr level = LevelUnderCursor();
  if (!level) return;
  // The press that bought a level is still held: the button is made active again, and nothing
  // starts until Update has seen the release.
  if (mouse_clicked) {
    level->button->active = 1;
    return;
  }
  ChooseLevel(level);
}

void Quest::CallbackNext() {
  if (!next_level) {
    Control_Next->active = 1;
    return;
  }
  ChooseLevel(next_level);
}

void Quest::CallbackBack() {
  quest_state = kToTitle;
  quest_counter = kLeaveTicks;
  FadeOut();
}

void Quest::CallbackInactiveLevel() {
  const LevelInfoPtr level = LevelUnderCursor();
  if (!level) return;
  // The lock is tested as well as the price, because tokens must not buy off a missing secret.
  // With 7 tokens a price of 7 is enough and one of 8 is refused.
  if (Locked(*level) || Profile::GetTokens() < level->cost) {
    level->button->active = 1;
    return;
  }
  AudioList::Stop(kClickSound);
  AudioList::Play(kConfirmSound, 0.0f, 1.0f);
  Profile::RemoveTokens(level->cost);
  Profile::SetCurrentLevel(level->id);
  level->cost = 0;
  level->unlocked = 1;
  // A bought level takes over as next only when there is none or its id is lower. With 7 as next,
  // buying 4 moves the marker to 4 and shows 7 as open; buying 9 leaves 7 in place.
  if (!next_level) {
    level->button->animation = AnimationList::GetAnimation(kAnimNext);
    next_level = level;
  } else if (next_level->id > level->id) {
    if (next_level->button) next_level->button->animation = AnimationList::GetAnimation(kAnimOpen);
    level->button->animation = AnimationList::GetAnimation(kAnimNext);
    next_level = level;
  } else {
    level->button->animation = AnimationList::GetAnimation(kAnimOpen);
  }
  level->button->active = 1;
  level->button->callback = CallbackLevel;
  mouse_clicked = 1;
}

int Quest::CheckSecret() {
  // The result tells whether a window is open after the request, not whether the threshold is
  // reached, so the callers go on to the level buttons when none opened.
  if (Profile::GetTotalTokens() < secret_tokens) return 0;
  MessageList::SetMessage(secret_id, CallbackOK);
  return MessageList::Active();
}

void Quest::CallbackOK() {
  const int powerup = MessageList::message ? MessageList::message->powerup : 0;
  if (powerup > 0) {
    Profile::AddPowerup(powerup);
    AudioList::Play(kConfirmSound, 0.0f, 1.0f);
  }
  // Escape leaves the map while a message is open, so the window may be confirmed on the title:
  // the buttons of this quest have no place there.
  if (!dynamic_cast<Quest*>(CurrentEvent.get())) return;
  if (CheckSecret()) return;
  InitLevels(1);
}

void Quest::Pause() { AudioList::Pause(music); }

void Quest::Resume() { AudioList::Resume(music); }

// --- Update --------------------------------------------------------------------------------------

void Quest::Update(float dt) {
  if (Active == 0) return;
  if (Keys().KeyDown(kEscape)) CallbackBack();
  if (mouse_clicked && ActionKey == 0) mouse_clicked = 0;
  if (quest_counter > 0.0f) {
    quest_counter = quest_counter - dt;
    // Reached on the one step that crosses 0. The branches return at once, so nothing of this map
    // is updated after the hand-over.
    if (quest_counter <= 0.0f) {
      if (quest_state == kToLevel) {
        AudioList::Stop(music);
        // A quest file may only start levels of the game's own folder.
        if (!IsSafeRelativePath(selected_filename)) {
          FatalInvalidFile(selected_filename, FatalErrorAfterSave);
          return;
        }
        Adventure::Create(selected_filename);
        return;
      }
      if (quest_state == kToTitle) {
        AudioList::Stop(music);
        Title::Create();
        return;
      }
    }
  }
  MessageList::Update(dt);
  map_alpha->Update(dt);
  volume->Update(dt);
  AudioList::Update(music, volume->Get(), 0.0f);
  GUI::Update(dt);
  ParticleList::Update(dt);
  for (const LevelInfoPtr& level : *level_list) {
    // A button that is inactive or not yet made counts as not hovered. The window comes up over 25
    // ticks and goes within 10.
    const bool hovered = level->button && level->button->active && level->button->MouseOver();
    if (hovered) {
      level->hover_alpha->Set(1.0f, 25);
    } else {
      level->hover_alpha->Set(0.0f, 10);
    }
    level->hover_alpha->Update(dt);
  }
  // The phases move the pictures in DrawOverlay and wrap after whole periods, so nothing jumps.
  // 384 ticks at 2 pixels are 768, three rows of 256; 2048 at half a pixel are 1024, the four
  // columns. For the clouds, 3200 at a quarter pixel are 800, the distance between the two
  // pictures.
  if (CurrentQuestMap == kTiledMap) {
    scroll_phase = scroll_phase + dt;
    while (scroll_phase >= 384.0f) scroll_phase = scroll_phase - 384.0f;
    drift_phase = drift_phase + dt;
    while (drift_phase >= 2048.0f) drift_phase = drift_phase - 2048.0f;
  } else {
    scroll_phase = scroll_phase + dt;
    while (scroll_phase > 3200.0f) scroll_phase = scroll_phase - 3200.0f;
  }
  UpdateCursorTrail(sparkle_timer, dt);
}

// --- Drawing -------------------------------------------------------------------------------------

void Quest::DrawOverlay() {
  Video& video = Gfx();
  video.SetBlend(ALPHABLEND);
  if (CurrentQuestMap == kTiledMap) {
    video.SetAlpha(0.8f);
    const float p = scroll_phase;
    // The columns drift left, and one that passes -128 comes back 1024 further right. At
    // drift_phase 600 the first column goes from -300 to 724.
    for (int i = 0; i < 4; ++i) {
      int cx = Int(static_cast<float>(i * 256) - drift_phase / 2.0f);
      if (cx < -128) cx += 1024;
      // The rows stand 256 apart and move down together; the tests on p leave out rows too far
      // above or below. At p 100 the rows drawn are at 200, 456, -312, 712 and -56.
      ImageList::DrawSimple(kTileOverlay, cx, Int(2.0f * p));
      if (p >= 320.0f) ImageList::DrawSimple(kTileOverlay, cx, Int(2.0f * p - 768.0f));
      if (p < 236.0f) ImageList::DrawSimple(kTileOverlay, cx, Int(2.0f * p + 256.0f));
      ImageList::DrawSimple(kTileOverlay, cx, Int(2.0f * p - 512.0f));
      if (p < 108.0f) ImageList::DrawSimple(kTileOverlay, cx, Int(2.0f * p + 512.0f));
      ImageList::DrawSimple(kTileOverlay, cx, Int(2.0f * p - 256.0f));
    }
  } else {
    video.SetAlpha(0.4f);
    const float half = static_cast<float>(ScreenWidth / 2);
    ImageList::DrawSimple(kCloudOverlay, Int(half - scroll_phase / 4.0f), ScreenHeight / 4);
    ImageList::DrawSimple(kCloudOverlay, Int(half + (800.0f - scroll_phase / 4.0f)), ScreenHeight / 4);
  }
}

void Quest::DrawDogStatistics() {
  Video& video = Gfx();
  DrawWindow("Dog Statistics", "                     ||Speed:|Range:", 0.7f, 8, 8, 0, 1);
  SetMapTint();
  video.SetBlend(ALPHABLEND);
  video.SetScale(1.0f, 1.0f);
  video.SetAlpha(1.0f);
  ImageList::DrawSimple(kDogImage, 110, 100);
  video.SetAlpha(0.5f);
  // The full bars at a quarter of the tint and half opacity are the empty track; the bright bars
  // over them are cut by the viewport to the dog's level.
  SetMapTint(0.25);
  ImageList::DrawSimple(kBarImage, 150, 146);
  ImageList::DrawSimple(kBarImage, 150, 174);
  video.SetAlpha(1.0f);
  SetMapTint();
  video.SetViewport(100, 100, BarWidth(Profile::dog_speed), 100);
  ImageList::DrawSimple(kBarImage, 150, 146);
  video.SetViewport(100, 124, BarWidth(Profile::dog_range), 100);
  ImageList::DrawSimple(kBarImage, 150, 174);
  // Back to the whole screen, or what is drawn next would be cut to the range bar.
  video.SetViewport(0, 0, ScreenWidth, ScreenHeight);
}

void Quest::DrawLevelWindows() {
  Video& video = Gfx();
  for (const LevelInfoPtr& level : *level_list) {
    const float a = level->hover_alpha->Get();
    if (!(a > 0.0f)) continue;
    std::string title, text;
    int stars = 0;
    if (Locked(*level)) {
      text = "This level is locked!";
    } else if (level->unlocked == 0) {
      title = level->name;
      text = IntToText(level->cost) + " tokens needed to|unlock this level!";
      if (Profile::GetTokens() >= level->cost) text += "||Press left mouse button|to unlock.";
    } else {
      title = level->name;
      const ProfileLevelPtr p = Profile::GetLevel(level->id);
      if (p && p->rank > 0) {
        text = "High score: " + IntToText(p->score) + "|Rank: ";
        stars = std::clamp(p->rank, 0, Profile::kMaxRank);
      }
    }
    // The window stands right of the button, or left of it when it would pass the right edge, and
    // moves up when it would pass the bottom.
    int x = level->x + 8, y = level->y - 48;
    const int w = WindowWidth(title, text), h = WindowHeight(title, text);
    if (x + w > ScreenWidth) x = level->x - w - 8;
    if (y + h > ScreenHeight) y = ScreenHeight - h;
    DrawWindow(title, text, a, x, y, 0, 1);
    video.SetBlend(ALPHABLEND);
    video.SetAlpha(a);
    video.SetScale(1.0f, 1.0f);
    // Green and blue grow star by star while red stays at the tint: at full tint the first three
    // stars have 173, 193 and 214 in both.
    float b = 0.68f;
    for (int i = 0; i < stars; ++i) {
      video.SetColor(Int(ScreenColorR->Get()), Int(ScreenColorG->Get() * b), Int(ScreenColorB->Get() * b));
      ImageList::DrawSimple(kStarImage, x + 90 + 21 * i, y + h - 38);
      b = b + 0.08f;
    }
  }
}

void Quest::Draw() {
  if (Active == 0) return;
  Video& video = Gfx();
  video.Cls();  // black where a map picture is missing
  SetMapTint();
  video.SetBlend(SOLIDBLEND);
  video.SetAlpha(1.0f);
  video.SetScale(1.0f, 1.0f);
  ImageList::DrawSimple(CurrentQuestMap, ScreenWidth / 2, ScreenHeight / 2);
  DrawOverlay();
  DrawDogStatistics();
  DrawWindow(CurrentQuestName, "", 1.0f, (ScreenWidth - WindowWidth(CurrentQuestName, "")) / 2 - 32, 8, 0, 1);
  MessageList::Draw();
  ParticleList::Draw();
  GUI::Draw();
  // Colour, blend and scale are set again after the window and list calls, so the drawing below
  // does not depend on what those calls leave behind.
  SetMapTint();
  video.SetBlend(ALPHABLEND);
  video.SetScale(1.0f, 1.0f);
  DrawLevelWindows();
  if (Profile::GetTotalTokens() < secret_tokens) {
    const std::string text = "Total collected tokens: " + IntToText(Profile::GetTotalTokens()) +
                             "|To unlock last stage: " + IntToText(secret_tokens);
    DrawWindow("", text, 1.0f, ScreenWidth - WindowWidth("", text) - 8, 8, 0, 1);
  }
  DrawWindow("", "    : " + IntToText(Profile::GetTokens()), 1.0f, 32, 500, 0, 1);
  SetMapTint();
  video.SetBlend(ALPHABLEND);
  video.SetAlpha(1.0f);
  video.SetScale(1.0f, 1.0f);
  ImageList::DrawSimple(kStarImage, 64, 538);
  video.SetColor(255, 255, 255);
  video.SetScale(1.0f, 1.0f);
  video.SetBlend(ALPHABLEND);
  video.SetAlpha(1.0f);
  ImageList::DrawSimple(kPointerImage, MouseXPos + 6, MouseYPos + 6);
}
