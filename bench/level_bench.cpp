// The whole level screen headless, frame by frame as the frame loop runs it: the level's rules,
// every character, the particles, the HUD and all the drawing into the headless video, then the
// flip. On the busiest demo level ("Raradizeza", 30 characters) and on the same level with 20
// more sheep (50 characters). The level runs from the end of its intro; when it ends (its time
// runs out, after about 24,000 frames) it leaves for the map of its quest, as in the game, and
// starts again, outside the timing.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "bench/screen_frame.h"
#include "events/adventure.h"
#include "events/input_mapping.h"
#include "events/quest.h"
#include "framework/animationlist.h"
#include "framework/messagelist.h"
#include "framework/screen.h"
#include "game/animations.h"
#include "include/settings.h"
#include "platform/backends.h"
#include "platform/clock.h"
#include "platform/video.h"
#include "profile/profile.h"
#include "tests/demo_resources.h"

namespace {

constexpr const char* kBusiestLevel = "Data/Quest3/level1.xml";
// The quest that holds it: a level that ends opens the map of the quest chosen on the title.
constexpr int kBusiestQuest = 3;
constexpr const char* kBusiestQuestFile = "Data/Quest3/quest.xml";
constexpr const char* kBusiestQuestName = "The Mountain Pass";
constexpr int kBusiestQuestMap = 2003;

// The busiest level with `extra` more sheep of the three breeds spread over the field, written
// into `folder`; its path.
std::string LevelWithExtraSheep(const std::string& folder, int extra) {
  std::ifstream in(kBusiestLevel, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t end = text.rfind("</level>");
  std::string more;
  const int breeds[] = {100, 500, 800};
  for (int i = 0; i < extra; ++i)
    more += "  <character id=\"" + std::to_string(breeds[i % 3]) + "\" x=\"" + std::to_string(200 + 40 * (i % 10)) +
            "\" y=\"" + std::to_string(300 + 60 * (i / 10)) + "\"/>\r\n";
  text.insert(end, more);
  const std::string path = folder + "/busy.xml";
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

class LevelScreen {
 public:
  LevelScreen() : backend_(MakeHeadlessBackend()) {
    ReplacePlatform(backend_->Services());
    clock_ = dynamic_cast<VirtualClock*>(backend_->Services().clock);
    char folder[] = "/tmp/fleecewold-level-bench-XXXXXX";
    if (!mkdtemp(folder) || chdir(DEMO_DATA_DIR) != 0) std::abort();
    folder_ = folder;
    DataDir = folder_;
    LogFile = folder_ + "/Fleecewold.log";
    SetupScreen(800, 600, 0);
    std::string failed;
    if (!demo_test::RegisterDemoResources(&failed)) {
      std::fprintf(stderr, "level_bench: %s does not load\n", failed.c_str());
      std::abort();
    }
    InitAnimations();
    MessageList::Load("Data/messages.xml");
    Profile::NewProfile("Bench");
    Profile::SetCurrentQuest(kBusiestQuest);
    CurrentQuest = kBusiestQuestFile;
    CurrentQuestName = kBusiestQuestName;
    CurrentQuestMap = kBusiestQuestMap;
  }
  ~LevelScreen() {
    CurrentEvent = nullptr;
    game_map = nullptr;
    CharacterList = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  const std::string& Folder() const { return folder_; }

  // The level from the end of its intro on; every message counts as seen.
  void Start(const std::string& level) {
    level_ = level;
    for (int id = 0; id < 200; ++id) MessageList::RemoveMessage(id);
    Adventure::Create(level);
    while (Adventure::InIntro() && CurrentEvent) {
      ActionKey = Adventure::game_state == Adventure::kIntroShown ? 1 : 0;
      Frame();
    }
  }
  // One frame of 10 ms; a level that has ended starts again.
  void Frame() {
    RunScreenFrame(*clock_);
  }
  bool Ended() const { return !std::dynamic_pointer_cast<Adventure>(CurrentEvent); }
  void Restart() { Start(level_); }

 private:
  std::unique_ptr<Backend> backend_;
  VirtualClock* clock_ = nullptr;
  std::string folder_;
  std::string level_;
};

void Run(benchmark::State& state, int extra) {
  AnimationList::mAnimations.Clear();
  LevelScreen screen;
  screen.Start(extra == 0 ? std::string(kBusiestLevel) : LevelWithExtraSheep(screen.Folder(), extra));
  for (auto _ : state) {
    screen.Frame();
    if (screen.Ended()) {
      state.PauseTiming();
      screen.Restart();
      state.ResumeTiming();
    }
  }
  state.counters["characters"] = CharacterList ? static_cast<double>(CharacterList->Count()) : 0.0;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  AnimationList::mAnimations.Clear();
}

void BusiestLevel(benchmark::State& state) { Run(state, 0); }
void BusiestLevelPlus20Sheep(benchmark::State& state) { Run(state, 20); }
BENCHMARK(BusiestLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BusiestLevelPlus20Sheep)->Unit(benchmark::kMicrosecond);

// The busiest level played to its end, onto its quest's map and into the level again, as one
// iteration: that the frames of a long run survive the level's end. Only with
// --through_level_end, which the tests use.
constexpr long kMostFrames = 200000;  // the level's time is 24,000 frames
bool through_level_end_failed = false;

void BusiestLevelThroughItsEnd(benchmark::State& state) {
  AnimationList::mAnimations.Clear();
  LevelScreen screen;
  screen.Start(kBusiestLevel);
  long frames = 0;
  for (auto _ : state) {
    while (!screen.Ended() && frames < kMostFrames) {
      screen.Frame();
      ++frames;
    }
    if (!screen.Ended() || !std::dynamic_pointer_cast<Quest>(CurrentEvent)) {
      through_level_end_failed = true;
      state.SkipWithError("the level did not end on its quest's map");
      break;
    }
    screen.Restart();
    for (int i = 0; i < 100 && !screen.Ended(); ++i) screen.Frame();
    if (screen.Ended()) {
      through_level_end_failed = true;
      state.SkipWithError("the level did not start again after its end");
      break;
    }
  }
  state.counters["frames"] = static_cast<double>(frames);
  AnimationList::mAnimations.Clear();
}

}  // namespace

int main(int argc, char** argv) {
  int kept = 1;
  bool through_level_end = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--through_level_end") == 0) through_level_end = true;
    else argv[kept++] = argv[i];
  }
  argc = kept;
  if (through_level_end)
    benchmark::RegisterBenchmark("BusiestLevelThroughItsEnd", BusiestLevelThroughItsEnd)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return through_level_end_failed ? 1 : 0;
}
