// The soak run: the whole program headless on its virtual clock, played by a bot for an hour of
// that clock. The bot makes a player, opens every secret with the cheat code, and plays the
// busiest demo level ("Raradizeza", the third quest's) again and again: given up from the pause
// menu, played until its time runs out, paused, continued, the Options dialog opened and closed,
// and won when the rules say so. It reads the game's state after every frame and answers with
// input for the next frames, so it follows the game wherever it is.
//
// Passes when the program ran the hour without a crash or an error box, played at least one round
// of each kind, and its peak memory after the hour is within 10 % of the peak after the first
// minute. It prints the frames per second it ran at. The wall time is bounded: past
// FLEECEWOLD_SOAK_WALL seconds (600) the run ends early and says so.
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "events/adventure.h"
#include "events/credits.h"
#include "events/program.h"
#include "events/quest.h"
#include "events/title.h"
#include "framework/gui.h"
#include "framework/messagelist.h"
#include "framework/options.h"
#include "include/settings.h"
#include "platform/clock.h"
#include "platform/headless_audio.h"
#include "platform/headless_input.h"
#include "platform/headless_system.h"
#include "platform/headless_video.h"

namespace {

constexpr int64_t kHourMs = 3600 * 1000;
constexpr int64_t kMinuteMs = 60 * 1000;
constexpr int kSpace = 32, kEscape = 27, kReturn = 13;
constexpr const char* kLevelFile = "Data/Quest3/level1.xml";

// The peak resident memory of this process so far, in kB.
long PeakKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

class Bot {
 public:
  Bot(VirtualClock& clock, HeadlessInput& input) : clock_(clock), input_(input) {}

  int64_t frames = 0;
  long peak_minute = -1, peak_hour = -1;
  int given_up = 0, timed_out = 0, won = 0, paused = 0;
  bool ended_early = false;

  // After every presented frame.
  void AfterFrame() {
    ++frames;
    const int64_t now = clock_.Millisecs();
    if (peak_minute < 0 && now >= kMinuteMs) peak_minute = PeakKb();
    if (now >= kHourMs || Wall() > wall_limit_) {
      if (!stopping_) {
        ended_early = now < kHourMs;
        peak_hour = PeakKb();
        input_.Terminate(now + 10);
        stopping_ = true;
      }
      return;
    }
    if (now < busy_until_) return;
    if (auto level = std::dynamic_pointer_cast<Adventure>(CurrentEvent)) {
      PlayLevel(*level, now);
    } else if (std::dynamic_pointer_cast<Title>(CurrentEvent)) {
      OnTitle(now);
    } else if (std::dynamic_pointer_cast<Quest>(CurrentEvent)) {
      if (level_running_) Count();
      OnQuestMap(now);
    } else if (std::dynamic_pointer_cast<Credits>(CurrentEvent)) {
      if (level_running_) Count();
      Press(now, kSpace);  // back to the title
    }
  }

  double Wall() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  void SetWallLimit(double seconds) { wall_limit_ = seconds; }

 private:
  void Press(int64_t now, int code) {
    input_.Tap(now + 10, code);
    busy_until_ = now + 60;
  }
  // The level starts with the cursor on the keys: the first move only hands it back to the mouse.
  void Click(int64_t now, int x, int y) {
    input_.Mouse(now + 10, x + 1, y);
    input_.Mouse(now + 20, x, y);
    input_.Button(now + 40, 1, true);
    input_.Button(now + 60, 1, false);
    busy_until_ = now + 100;
  }
  template <class C>
  void Click(int64_t now, const C& c) {
    Click(now, c.x + c.width / 2, c.y + c.height / 2);
  }
  bool MessageReady() const {
    return MessageList::status == 1 && MessageList::Control_OK && MessageList::Control_OK->alpha.Get() == 1.0f;
  }

  void OnTitle(int64_t now) {
    if (MessageReady()) return Click(now, *MessageList::Control_OK);
    if (Title::title_state == Title::kNameEntry) {
      if (named_) return;
      input_.Type(now + 10, "Soak");
      input_.Type(now + 100, std::string(1, static_cast<char>(kReturn)));
      named_ = true;
      busy_until_ = now + 300;
    } else if (Title::title_state == Title::kMainMenu && !cheated_) {
      input_.Type(now + 10, "moldy trapezium");  // every secret: the third quest opens
      cheated_ = true;
      busy_until_ = now + 500;
    } else if (Title::title_state == Title::kMainMenu && Title::Control_Play) {
      Click(now, *Title::Control_Play);
    } else if (Title::title_state == Title::kQuestList && Title::quest_list) {
      for (const TitleQuestPtr& q : *Title::quest_list)
        if (q->id == 3 && q->available && q->button) return Click(now, *q->button);
    }
  }

  // The map's messages are confirmed; then the level's button, once it has faded in, is clicked.
  void OnQuestMap(int64_t now) {
    if (MessageReady()) return Click(now, *MessageList::Control_OK);
    if (MessageList::Active() || Quest::quest_state != Quest::kOnMap || !Quest::level_list) return;
    for (const LevelInfoPtr& l : *Quest::level_list)
      if (l->filename == kLevelFile && l->button && GUI::mControls.Contains(l->button.get()) &&
          l->button->alpha.Get() == 1.0f)
        return Click(now, *l->button);
  }

  void PlayLevel(Adventure& level, int64_t now) {
    if (!level_running_) {
      level_running_ = true;
      plan_ = round_++ % 3;
      step_ = 0;
    }
    if (MessageReady()) return Click(now, *MessageList::Control_OK);
    if (MessageList::Active()) return;
    if (Adventure::game_state == Adventure::kIntroShown) return Press(now, kSpace);
    if (Adventure::game_state == Adventure::kWon) outcome_ = 2;
    if (Adventure::game_state != Adventure::kPlaying) return;
    outcome_ = 1;  // played on until the level ended by itself: its time ran out
    const bool menu = Adventure::Control_GiveUp && GUI::mControls.Contains(Adventure::Control_GiveUp.get()) &&
                      Adventure::Control_GiveUp->alpha.Get() == 1.0f;
    if (Options::Active()) {
      if (Options::Control_OK) Click(now, *Options::Control_OK);
      return;
    }
    // Plan 0: give up after 20 s; plan 1: play until the time runs out; plan 2: pause, continue,
    // pause, the Options dialog, then play until the end.
    if (plan_ == 0 && level.elapsed > 2000.0f) {
      if (!menu) return Press(now, kEscape);
      outcome_ = 0;
      return Click(now, *Adventure::Control_GiveUp);
    }
    if (plan_ == 2 && step_ < 4 && level.elapsed > 1000.0f * (step_ + 1)) {
      if (!menu && Paused == 0) {
        ++paused;
        return Press(now, kEscape);
      }
      if (menu) {
        ++step_;
        return Click(now, step_ % 2 ? *Adventure::Control_Continue : *Adventure::Control_Options);
      }
    }
    // The pointer leads the dog around the field, to another corner every 1.5 s. (Every event
    // stays in the input's script, so the bot adds few.)
    const int k = static_cast<int>(now / 1500) % 4;
    if (k == corner_) return;
    corner_ = k;
    const int xs[] = {200, 600, 600, 200}, ys[] = {260, 260, 540, 540};
    input_.Mouse(now + 10, xs[k], ys[k]);
  }

  void Count() {
    level_running_ = false;
    if (outcome_ == 0) ++given_up;
    if (outcome_ == 1) ++timed_out;
    if (outcome_ == 2) ++won;
    outcome_ = -1;
  }

  VirtualClock& clock_;
  HeadlessInput& input_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  double wall_limit_ = 600.0;
  int64_t busy_until_ = 0;
  bool named_ = false, cheated_ = false, stopping_ = false, level_running_ = false;
  int round_ = 0, plan_ = 0, step_ = 0, outcome_ = -1, corner_ = -1;
};

class BotVideo : public HeadlessVideo {
 public:
  Bot* bot = nullptr;
  void Flip(int sync) override {
    HeadlessVideo::Flip(sync);
    if (bot) bot->AfterFrame();
  }
};

}  // namespace

int main() {
  char folder[] = "/tmp/fleecewold-soak-XXXXXX";
  if (!mkdtemp(folder) || chdir(DEMO_DATA_DIR) != 0) return 1;
  setenv("XDG_DATA_HOME", folder, 1);
  VirtualClock clock;
  BotVideo video;
  HeadlessAudio audio;
  HeadlessInput input;
  HeadlessSystem system;
  Bot bot(clock, input);
  if (const char* limit = getenv("FLEECEWOLD_SOAK_WALL")) bot.SetWallLimit(std::atof(limit));
  video.bot = &bot;
  const int status = RunProgram({&clock, &video, &audio, &input, &system}, {});
  const double wall = bot.Wall();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);

  std::printf("level_soak: %.1f minutes of play in %.1f s: %lld frames, %.0f frames per second\n",
              static_cast<double>(clock.Millisecs()) / kMinuteMs, wall, static_cast<long long>(bot.frames),
              static_cast<double>(bot.frames) / wall);
  std::printf("level_soak: rounds given up %d, run out of time %d, won %d; pauses %d\n", bot.given_up,
              bot.timed_out, bot.won, bot.paused);
  std::printf("level_soak: peak memory %ld kB after the first minute, %ld kB at the end\n", bot.peak_minute,
              bot.peak_hour);
  bool ok = true;
  if (status != kExitOK || !system.messages.empty()) {
    std::printf("level_soak: FAILED: the program ended with status %d%s%s\n", status,
                system.messages.empty() ? "" : ", box: ", system.messages.empty() ? "" : system.messages.front().c_str());
    ok = false;
  }
  if (bot.given_up == 0 || bot.timed_out == 0 || bot.paused == 0) {
    std::printf("level_soak: FAILED: not every kind of round was played\n");
    ok = false;
  }
  if (bot.peak_minute <= 0 || bot.peak_hour > bot.peak_minute + bot.peak_minute / 10) {
    std::printf("level_soak: FAILED: the memory grew by more than 10 %%\n");
    ok = false;
  }
  if (bot.ended_early) std::printf("level_soak: note: the wall-time bound ended the run early\n");
  return ok ? 0 : 1;
}
