/*
 * Runs the title screen as a state machine over title_state: main menu, quest list, profile list,
 * name entry and quitting. Callbacks change the state and rebuild the controls, Update counts down
 * a leave and then hands over to a quest map or the credits or ends the program, and Draw picks
 * the windows that belong to the state. The quest list depends on the loaded profile, so
 * LoadQuests follows each change of profile and comes before InitGUI. An open message delays the
 * main menu: InitGUI makes itself the message's callback and builds the buttons when called again.
 */
#include "events/title.h"

#include <algorithm>
#include <cmath>

#include "events/cheats.h"
#include "events/credits.h"
#include "events/cursor_trail.h"
#include "events/loading.h"
#include "events/quest_list.h"
#include "events/quest.h"
#include "framework/audiolist.h"
#include "framework/fatal.h"
#include "framework/fontlist.h"
#include "framework/imagelist.h"
#include "framework/messagelist.h"
#include "framework/particlelist.h"
#include "framework/window.h"
#include "framework/xml.h"
#include "include/fonts.h"
#include "include/settings.h"
#include "include/truncate.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/text.h"
#include "platform/video.h"
#include "profile/fatalsave.h"
#include "profile/profile.h"

int Title::title_state = Title::kMainMenu;
float Title::title_counter = 0.0f;
InterpolationPtr Title::volume;
InterpolationPtr Title::alpha;
InterpolationPtr Title::quest_alpha;
ClickButtonPtr Title::Control_Play;
ClickButtonPtr Title::Control_Options;
ClickButtonPtr Title::Control_Quit;
TextButtonPtr Title::Control_Change;
ClickButtonPtr Title::Control_Back;
std::shared_ptr<List<TitleQuest>> Title::quest_list;
std::string Title::profile_string;
std::shared_ptr<std::vector<std::string>> Title::profile_list;
// The callback a message had before InitGUI took its place; null when there is none to run.
Options::CallbackFunction Title::ExtraCallback = nullptr;

namespace {

constexpr int kEscape = 27;
constexpr int kReturn = 13;
constexpr int kLineFeed = 10;
constexpr int kBackspace = 8;
constexpr float kLeaveTicks = 60.0f;
constexpr int kFadeTicks = 50;
constexpr const char* kVersion = "1.01";

// The ten letters: image, centre x, start y (40 px apart, so they land left to right), offset.
struct LetterStart {
  int image, x;
  float y;
  int y_offset;
};
constexpr LetterStart kLetters[] = {
    {4009, 100, -100.0f, 0},  {4001, 176, -140.0f, 10}, {4002, 252, -180.0f, 6},
    {4002, 312, -220.0f, 10}, {4008, 376, -260.0f, 60}, {4003, 442, -300.0f, 20},
    {4004, 492, -340.0f, 8},  {4005, 552, -380.0f, 16}, {4006, 636, -420.0f, 70},
    {4007, 696, -460.0f, 16},
};
// The letters whose impact thuds: the first and the fifth.
constexpr int kThuddingLetters[] = {4009, 4008};

int Tint(const InterpolationPtr& channel) { return static_cast<int>(channel->Get()); }

void FadeScreen(float target) {
  for (const auto& tint : {ScreenColorR, ScreenColorG, ScreenColorB}) tint->Set(target, kFadeTicks);
}

// A button of the main menu: tinted, fading in from nothing over 50 ticks.
template <class B>
std::shared_ptr<B> FadingIn(std::shared_ptr<B> button) {
  button->tinted = 1;
  button->alpha.value = 0.0f;
  button->alpha.Set(1.0f, kFadeTicks);
  GUI::AddControl(button);
  return button;
}

// The quest callbacks get no argument, so the quest is found by the cursor. Null when the cursor
// is over no quest button; the buttons are missing until CallbackPlay makes them.
TitleQuestPtr QuestUnderCursor() {
  for (const TitleQuestPtr& q : *Title::quest_list)
    if (q->button && q->button->MouseOver()) return q;
  return nullptr;
}

}  // namespace

// --- Letters -----------------------------------------------------------------------------------

void Letter::Update(float dt) {
  // The speed grows by 0.2 a tick before the position moves, so a letter falls faster the longer
  // it drops.
  speed_y = speed_y + dt * 0.2f;
  y = y + dt * speed_y;
  if (y <= kFloor) return;
  for (int thud : kThuddingLetters) {
    if (image != thud) continue;
    if (AudioList::IsPlaying(Title::kLetterThud)) AudioList::Stop(Title::kLetterThud);
    AudioList::Play(Title::kLetterThud, 0.0f, 1.0f);
  }
  // A hit takes a quarter off bounce and then scales the rebound with it, so the rebounds die away
  // ever faster: a bounce of 0.4 becomes 0.3, and a fall at speed 10 returns at 3. Below 0.1 the
  // letter rests on the floor, and UpdateLetters passes it over.
  bounce = bounce * 0.75f;
  speed_y = -speed_y * bounce;
  y = kFloor;
  if (bounce < 0.1f) active = 0;
}

// --- Creation and the main menu ----------------------------------------------------------------

Title::Title() : letters(std::make_shared<List<Letter>>()) {}

std::shared_ptr<Title> Title::Create() {
  auto screen = std::make_shared<Title>();
  screen->trail_timer = 0.0f;
  for (const LetterStart& s : kLetters) {
    auto letter = std::make_shared<Letter>();
    letter->image = s.image;
    letter->x = s.x;
    letter->y = s.y;
    letter->y_offset = s.y_offset;
    screen->letters->Add(letter);
  }
  ParticleList::Clear();  // the previous screen's effects stay behind
  // LoadQuests compares the quests with the profile, so it waits until there is one. On the first
  // start EnterName calls it after making the profile.
  if (NoProfile == 0) {
    if (!LoadQuests(kQuestsFile)) {
      FatalInvalidFile(kQuestsFile, FatalErrorAfterSave);
      return nullptr;
    }
    InitGUI();
    title_state = kMainMenu;
  } else {
    title_state = kNameEntry;  // the first start: no control yet
  }
  quest_alpha = Interpolation::Create(0.0f);
  alpha = Interpolation::Create(0.0f);
  alpha->Set(1.0f, kFadeTicks);
  FadeScreen(255.0f);
  volume = Interpolation::Create(0.0f);
  volume->Set(0.5f, 100);
  AudioList::PlayMusic(kTitleMusic, 0.0f, volume->Get());
  CurrentEvent = screen;
  return screen;
}

void Title::InitGUI() {
  if (MessageList::Active()) {
    // Put off until the player has confirmed the message; its own continuation runs first.
    if (MessageList::Callback != InitGUI) {
      // Without the test above, a second call would store InitGUI as its own ExtraCallback and
      // lose the first callback.
      ExtraCallback = MessageList::Callback;
      MessageList::Callback = InitGUI;
    }
    return;
  }
  if (ExtraCallback) {
    // Copied and cleared before the call, so it runs once even if it leads back here. After an
    // Escape from the quest map with a message open this is Quest::CallbackOK, which grants the
    // power-up and then stops, as the map is no longer the current screen.
    const Options::CallbackFunction callback = ExtraCallback;
    ExtraCallback = nullptr;
    callback();
  }
  GUI::Clear();
  Control_Play = FadingIn(ClickButton::Create(280, 320, "Play", CallbackPlay));
  Control_Options = FadingIn(ClickButton::Create(300, 400, "Options", CallbackOptions));
  Control_Quit = FadingIn(ClickButton::Create(320, 480, "Quit", CallbackQuit));
  Control_Change = FadingIn(TextButton::Create(622, 488, "Change Profile", CallbackChange));
}

void Title::CallbackOptions() {
  for (const auto& b : {Control_Play, Control_Options, Control_Quit})
    if (b) b->alpha.Set(0.0f, 20);
  // InitGUI is the dialog's way back to the menu: it makes the faded buttons anew.
  Options::Activate(InitGUI);
}

// Serves the Quit button, Escape and the credits code; show_credits decides in Update what
// follows. The fades take 50 ticks and the countdown 60, so the screen is dark before the change.
void Title::StartQuit() {
  FadeScreen(0.0f);
  alpha->Set(0.0f, kFadeTicks);
  title_state = kQuitting;
  title_counter = kLeaveTicks;
  volume->Set(0.0f, kFadeTicks);
  // Nothing on the screen can be used while it fades out.
  GUI::SetAllActive(0);
}

void Title::CallbackQuit() { StartQuit(); }

// --- Profiles ----------------------------------------------------------------------------------

void Title::CallbackChange() {
  GUI::Clear();
  title_state = kProfileList;
  profile_string.clear();
  profile_list = std::make_shared<std::vector<std::string>>();
  std::vector<std::string> names;
  // Names ending in .usr are listed without the ending: "player1.usr" gives "player1". When the
  // folder cannot be read the list stays empty, and New and Back are still offered.
  if (ReadDir(DataDir + "/Profiles", names)) {
    for (const std::string& n : names)
      if (n.size() >= 4 && n.compare(n.size() - 4, 4, ".usr") == 0) profile_list->push_back(n.substr(0, n.size() - 4));
  }
  // In byte order, so that a row stands for the same player on every machine (and in a replay).
  std::sort(profile_list->begin(), profile_list->end());
  for (std::size_t i = 0; i < profile_list->size(); ++i) {
    auto row = TextButton::Create(224, 196 + 28 * static_cast<int>(i), (*profile_list)[i], CallbackSelectProfile);
    row->tinted = 1;
    GUI::AddControl(row);
  }
  auto create = Button::Create(316, 396, "New", CallbackNewProfile);
  create->tinted = 1;
  // No player can be added once six are listed: the sixth row stands at y 336, and the buttons
  // follow at 396.
  if (profile_list->size() >= 6) create->active = 0;
  GUI::AddControl(create);
  auto back = Button::Create(484, 396, "Back", CallbackBackProfile);
  back->tinted = 1;
  GUI::AddControl(back);
}

void Title::CallbackSelectProfile() {
  if (!profile_list || profile_list->empty()) return;
  // The row under the cursor, not the button: a tall caption reaches into the row below.
  int row = (MouseYPos - 196) / 28;
  // Rows are 28 pixels apart from y 196, so y 260 gives 64 / 28, row 2. A cursor above the first
  // row or below the last one counts as being on that row.
  if (row < 0) row = 0;
  if (row >= static_cast<int>(profile_list->size())) row = static_cast<int>(profile_list->size()) - 1;
  Profile::Save();  // this run's progress of the player who leaves
  // A Running of 0 after the save means that the program is ending; the old profile then stays
  // loaded.
  if (!Running) return;
  Profile::Load((*profile_list)[static_cast<std::size_t>(row)]);
  // Locks and percentages belong to the player, so the list is built again for the profile just
  // loaded.
  if (!LoadQuests(kQuestsFile)) {
    FatalInvalidFile(kQuestsFile, FatalErrorAfterSave);
    return;
  }
  InitGUI();
  title_state = kMainMenu;
}

void Title::CallbackNewProfile() {
  GUI::Clear();
  title_state = kNameEntry;
}

void Title::CallbackBackProfile() {
  InitGUI();
  title_state = kMainMenu;
}

void Title::EnterName(int c) {
  if (c == 0) return;
  // Enter with a name that is not valid or already has a file does nothing, and the entry goes on.
  if (c == kReturn || c == kLineFeed) {
    // An existing player's name would replace that player's file with an empty profile.
    if (!Profile::IsValidName(profile_string) || FileType(Profile::FilePath(profile_string)) != FILE_NONE) return;
    Profile::Save();  // this run's progress of the player who leaves
    if (!Running) return;
    Profile::NewProfile(profile_string);
    Profile::Save();
    if (!Running) return;
    if (!LoadQuests(kQuestsFile)) {
      FatalInvalidFile(kQuestsFile, FatalErrorAfterSave);
      return;
    }
    InitGUI();
    title_state = kMainMenu;
    return;
  }
  if (c == kBackspace) {
    if (!profile_string.empty()) profile_string.pop_back();
    return;
  }
  // The name becomes a file name: what a profile's name cannot hold is not taken.
  if (!Profile::IsNameCharacter(c)) return;
  if (profile_string.size() < kMaxNameLength) profile_string += static_cast<char>(c);
}

// --- The quest list ----------------------------------------------------------------------------

int Title::LoadQuests(const std::string& file) {
  if (FileType(file) == FILE_NONE) return 0;
  xmlNodePtr root = xmlNode::Load(file);
  if (!root) return 0;
  // A missing or unparsable file has returned by now and left the old list as it was. From here
  // the list is replaced, even when a faulty quest makes the result 0.
  quest_list = std::make_shared<List<TitleQuest>>();
  std::vector<QuestListEntry> entries;
  const int valid = ReadQuestList(*root, entries);
  // The quests before a faulty one stay in the list.
  for (const QuestListEntry& e : entries) {
    auto q = std::make_shared<TitleQuest>();
    q->id = e.id;
    q->name = e.name;
    q->info = e.info;
    q->filename = e.filename;
    q->alpha = Interpolation::Create(0.0f);
    q->image = e.image;
    const ProfileQuestPtr progress = Profile::GetQuest(q->id);
    // The test keeps a total of 0 out of the division. 7 tokens of 30 give 23, from 23.3.
    if (progress && progress->total_tokens > 0) {
      // In single precision, step by step.
      const float share = static_cast<float>(progress->tokens) / static_cast<float>(progress->total_tokens);
      const float percent = share * 100.0f;
      q->percent = Int(percent);
    }
    if (e.has_secret) {
      q->secret = e.secret;
      // A number below 1 names no secret: such a quest is open.
      if (q->secret >= 1 && Profile::CheckSecret(q->secret) == 0) q->available = 0;
    }
    if (!e.has_file) {
      q->has_file = 0;
      q->available = 0;  // never entered: there is no quest to fade out to
    }
    quest_list->Add(q);
  }
  return valid;
}

void Title::CallbackPlay() {
  title_state = kQuestList;
  quest_alpha->Set(1.0f, 40);
  for (const auto& b : {Control_Play, Control_Options, Control_Quit})
    if (b) b->alpha.Set(0.0f, 1);
  // The buttons step 20 right and 76 down. With three quests they stand at (324, 220), (344, 296)
  // and (364, 372), and Menu at (404, 524).
  int x = 324, y = 220;
  for (const TitleQuestPtr& q : *quest_list) {
    // The picture id wraps as the game's Ints do.
    const int picture = static_cast<int>(static_cast<unsigned>(q->image) + 16u);
    q->button = q->available ? ClickButton::CreateI(x, y, picture, CallbackQuest)
                             : ClickButton::CreateI(x, y, kLockedQuestImage, CallbackInactive);
    q->button->solid = 1;
    q->button->alpha.value = 0.0f;
    q->button->alpha.Set(1.0f, 40);
    q->button->tinted = 1;
    GUI::AddControl(q->button);
    x += 20;
    y += 76;
  }
  Control_Back = ClickButton::Create(x + 20, y + 76, "Menu", CallbackBack);
  Control_Back->alpha.value = 0.0f;
  Control_Back->alpha.Set(1.0f, 40);
  Control_Back->tinted = 1;
  GUI::AddControl(Control_Back);
}

void Title::CallbackQuest() {
  const TitleQuestPtr q = QuestUnderCursor();
  // The quest map is never entered without a quest.
  if (!q) return;
  // The state stays kQuestList: together with a non-empty CurrentQuest it tells Update at the end
  // of the countdown to enter the map. Choosing another open quest before then replaces these
  // values and starts the countdown again.
  Profile::SetCurrentQuest(q->id);
  CurrentQuest = q->filename;
  CurrentQuestName = q->name;
  CurrentQuestMap = q->image;
  FadeScreen(0.0f);
  alpha->Set(0.0f, kFadeTicks);
  title_counter = kLeaveTicks;
  volume->Set(0.0f, kFadeTicks);
  // While the screen fades out only the open quests can still be chosen.
  if (Control_Back) Control_Back->active = 0;
  if (Control_Change) Control_Change->active = 0;
}

void Title::CallbackInactive() {
  if (const TitleQuestPtr q = QuestUnderCursor()) q->button->active = 1;
}

void Title::CallbackBack() {
  InitGUI();
  title_state = kMainMenu;
}

// --- Cheat codes -------------------------------------------------------------------------------

void Title::ApplyCheat(int code) {
  switch (code) {
    case 1:
      show_credits = 1;
      StartQuit();
      return;
    case 2:
      Profile::secret_status.fill(1);
      if (quest_list) {
        for (const TitleQuestPtr& q : *quest_list)
          // Only a secret's lock opens: a quest without a usable file stays locked.
          if (q->available == 0 && q->has_file && q->secret <= Profile::kSecrets) q->available = 1;
      }
      break;
    // 9 is the level at which the bar on the quest map reaches its 104 pixels.
    case 3: Profile::dog_speed = 9; break;
    case 4: Profile::dog_range = 9; break;
    case 5:
      // Added as unsigned, so a count near the largest int wraps round; overflow in int itself
      // would be undefined.
      Profile::tokens = static_cast<int>(static_cast<unsigned>(Profile::tokens) + 50u);
      Profile::total_tokens = static_cast<int>(static_cast<unsigned>(Profile::total_tokens) + 50u);
      break;
    default: return;
  }
  AudioList::Play(kConfirmSound, 0.0f, 1.0f);
}

// --- Every frame -------------------------------------------------------------------------------

void Title::UpdateLetters(float dt) {
  for (const auto& letter : *letters)
    if (letter->active == 1) letter->Update(dt);
}

void Title::UpdateTrail(float dt) { UpdateCursorTrail(trail_timer, dt); }

void Title::Update(float dt) {
  if (Active == 0) return;
  Input& input = Keys();
  // Read once per update, because the cheat codes and the name entry need the same character.
  const int c = input.GetChar();
  const int code = CheckCheats(c);
  // The credits code is taken even during a leave, while the other codes are dropped then.
  if (code == 1) {
    ApplyCheat(1);
    return;
  }
  if (code > 1 && !Leaving()) ApplyCheat(code);

  // The Escape that cancelled a key capture of the Options dialog does not close the dialog too.
  const bool capture_served = Options::Control_Waiting != 0;
  if (input.KeyDown(kEscape)) {
    if (escape_held == 0 && !capture_served) {
      escape_held = 1;
      // While the screen is leaving, Escape acts only if it is already quitting. Otherwise it
      // closes the quest list, the dialog or the name entry, and quits elsewhere, as on the first
      // start, when the name entry has no profile to return to.
      if (Leaving()) {
        if (title_state == kQuitting) CallbackQuit();  // quitting again restarts the countdown
      } else if (title_state == kQuestList) {
        CallbackBack();
      } else if (Options::Active()) {
        Options::CallbackOK();
      } else if (title_state == kNameEntry && !Profile::name.empty()) {
        CallbackBackProfile();
      } else {
        CallbackQuit();
      }
    }
    // Set as well when the press served a key capture; otherwise the same press, still down in the
    // next update, would close the dialog after all.
    escape_held = 1;
  } else {
    escape_held = 0;
  }

  UpdateLetters(dt);

  if (title_counter > 0.0f) {
    title_counter = title_counter - dt;
    // Runs on the step that crosses 0. The branches return at once, so this screen does nothing
    // more after the hand-over.
    if (title_counter <= 0.0f) {
      AudioList::Stop(kTitleMusic);
      if (title_state == kQuitting) {
        if (show_credits) {
          Credits::Create();
        } else {
          Running = 0;
        }
        return;
      }
      if (title_state == kQuestList && !CurrentQuest.empty()) {
        Quest::Create();
        return;
      }
    }
  }

  if (title_state == kQuestList) {
    for (const TitleQuestPtr& q : *quest_list) {
      if (q->button && q->button->MouseOver()) {
        q->alpha->Set(1.0f, 20);
      } else {
        q->alpha->Set(0.0f, 10);
      }
      q->alpha->Update(dt);
    }
  }

  alpha->Update(dt);
  quest_alpha->Update(dt);
  volume->Update(dt);
  AudioList::Update(kTitleMusic, volume->Get(), 0.0f);

  GUI::Update(dt);
  ParticleList::Update(dt);
  if (Options::Shown()) {
    Options::Update(dt);
  } else {
    MessageList::Update(dt);
  }
  UpdateTrail(dt);
  // Handled last: Enter may build the main menu, which then gets its first GUI update in the next
  // frame.
  if (title_state == kNameEntry && c != 0) EnterName(c);
}

void Title::Pause() { AudioList::Pause(kTitleMusic); }

void Title::Resume() { AudioList::Resume(kTitleMusic); }

// --- Drawing -----------------------------------------------------------------------------------

void Title::DrawQuestList() {
  Video& video = Gfx();
  const std::string heading = "Please select a quest!";
  FontList::SetFont(BigFont);
  const int w = video.TextWidth(heading), h = video.TextHeight(heading);
  DrawFrame(180, 64, w + 48, h + 48, 0.75f, 1);
  // The font is set again after the frame, so that the heading is drawn in the font it was
  // measured in. The frame is 48 larger than the text each way, and the text starts 24 inside it,
  // at (204, 88).
  FontList::SetFont(BigFont);
  video.SetBlend(ALPHABLEND);
  video.SetColor(0, 0, 0);
  video.SetScale(1.0f, 1.0f);
  video.SetAlpha(1.0f);
  video.DrawText(heading, 204.0f, 88.0f);
  for (const TitleQuestPtr& q : *quest_list) {
    if (!q->button) continue;
    const int bx = q->button->x, by = q->button->y;
    DrawWindow("", IntToText(q->percent) + "% complete", 1.0f, bx - 212, by - 24, 0, 1);
    // The bar's shadow, then the bar cut to the completed part.
    video.SetBlend(ALPHABLEND);
    video.SetAlpha(1.0f);
    video.SetScale(1.1f, 1.1f);
    video.SetColor(0, 0, 0);
    for (int k = 0; k < 4; ++k) ImageList::DrawSimple(kBarImage + k, bx - 170 + 32 * k, by + 32);
    video.SetScale(1.0f, 1.0f);
    video.SetColor(Tint(ScreenColorR), Tint(ScreenColorG), Tint(ScreenColorB));
    // At 50 percent the viewport is 55 pixels wide. At 5 percent the share is raised to 0.15,
    // which gives 16 pixels, and at 0 just the dark shadow shows.
    float f = static_cast<float>(q->percent) / 100.0f;
    if (f > 0.0f && f < 0.15f) f = 0.15f;  // a bar that has started is never thinner
    if (f > 1.0f) f = 1.0f;                 // a profile with more tokens than the quest holds
    if (f < 0.0f) f = 0.0f;
    video.SetViewport(bx - 186, by + 16, static_cast<int>(f * 110.0f), 32);
    for (int k = 0; k < 4; ++k) ImageList::DrawSimple(kBarImage + k, bx - 170 + 32 * k, by + 32);
    // Back to the whole screen before the hover window, which would otherwise be cut to the bar.
    video.SetViewport(0, 0, ScreenWidth, ScreenHeight);
    const float a = q->alpha->Get();
    if (a > 0.01f) {
      if (q->available) {
        DrawWindow(q->name, q->info, a, 476, 182, 0, 1);
      } else {
        DrawWindow("", "Quest is locked", a, bx + 200, by - 24, 0, 1);
      }
    }
  }
}

void Title::DrawNameWindow() {
  const std::string title = "Please enter your name:";
  std::string text = profile_string;
  if (text.empty()) {
    text = "     ";
  } else if (text.size() == 1) {
    text += " ";
  }
  const float a = alpha->Get() * 0.8f;
  DrawWindow(title, text, a, 0, 0, 0, 1);
  // The text cursor shows in the second half of each 64 units of RunningTime: 32 off, then 32 on.
  if (std::fmod(RunningTime, 64.0f) < 32.0f) return;
  const int window_w = WindowWidth(title, text), window_h = WindowHeight(title, text);
  Video& video = Gfx();
  FontList::SetFont(AdventureInfoFont);
  const int name_w = video.TextWidth(profile_string);
  FontList::SetFont(TitleFont);
  const int title_h = video.TextHeight(title);
  // The text cursor follows the last letter: it stands right of the centred window's edge by a
  // margin of 24 and the width of the name without its padding. Its height depends on the title:
  // one 20 pixels high puts it 60 below the window's top.
  const int x = (ScreenWidth - window_w) / 2 + 24 + name_w;
  const int y = static_cast<int>(static_cast<float>((ScreenHeight - window_h) / 2) +
                                 1.5f * static_cast<float>(title_h) + 24.0f + 6.0f);
  video.SetBlend(ALPHABLEND);
  video.SetColor(0, 0, 0);
  video.SetAlpha(a);
  video.SetScale(1.0f, 1.0f);
  video.DrawRect(static_cast<float>(x), static_cast<float>(y), 2.0f, 20.0f);
}

void Title::Draw() {
  if (Active == 0) return;
  Video& video = Gfx();
  video.Cls();
  float shade = 1.0f;
  // The picture darkens to half as the quest list fades in: a full tint of 255 goes down to 127.
  if (title_state == kQuestList) shade = 1.0f - quest_alpha->Get() / 2.0f;
  video.SetColor(static_cast<int>(ScreenColorR->Get() * shade), static_cast<int>(ScreenColorG->Get() * shade),
                 static_cast<int>(ScreenColorB->Get() * shade));
  video.SetBlend(SOLIDBLEND);
  video.SetAlpha(1.0f);
  video.SetScale(1.0f, 1.0f);
  ImageList::DrawSimple(kTitlePictureId, ScreenWidth / 2, ScreenHeight / 2);

  const std::string sign(1, kCentreSign);
  const std::string version = sign + "Quilldown|" + sign + "Fleecewold v" + kVersion;
  const std::string text = title_state == kNameEntry ? version : "Welcome, " + Profile::name + "|||" + version;
  // A long name widens the window: it moves left so that it stays on the screen.
  const int width = (std::max(SmallWindowWidth("", text), 192) + 3) / 4 * 4;
  const int x = std::max(std::min(604, ScreenWidth - width), 1);
  DrawSmallWindow("", text, alpha->Get() * 0.8f, x, title_state == kNameEntry ? 508 : 444, 192, 1);

  video.SetColor(Tint(ScreenColorR), Tint(ScreenColorG), Tint(ScreenColorB));
  video.SetBlend(ALPHABLEND);
  video.SetAlpha(title_state == kQuestList ? 1.0f - quest_alpha->Get() : 1.0f);
  video.SetScale(1.0f, 1.0f);
  for (const auto& letter : *letters)
    ImageList::DrawSimple(letter->image, letter->x, static_cast<int>(letter->y + static_cast<float>(letter->y_offset)));

  if (title_state == kQuestList) DrawQuestList();
  if (title_state == kNameEntry) DrawNameWindow();
  // The empty lines give the window its height; the names in it are the row buttons, which
  // GUI::Draw puts on top later.
  if (title_state == kProfileList) DrawWindow("Available profiles:", "|||||||||", alpha->Get() * 0.8f, 200, 128, 400, 1);

  if (Options::Shown()) {
    Options::Draw();
  } else {
    MessageList::Draw();
  }
  GUI::Draw();
  if (ActionKeyWaiting == 0) {
    ParticleList::Draw();
    video.SetColor(255, 255, 255);
    video.SetScale(1.0f, 1.0f);
    video.SetBlend(ALPHABLEND);
    video.SetAlpha(1.0f);
    ImageList::DrawSimple(kPointerImage, MouseXPos + 6, MouseYPos + 6);
  }
}
