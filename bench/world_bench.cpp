// The world's frame, headless and without drawing: sheep of the three breeds among trees and
// fences, in the frame loop's and the level screen's order (input mapping, updates in list order,
// particles, the depth sort). Each field first plays 100 frames so the herd is spread over its
// states. In WorldFrame the dog stands; in HerdingFrame a player herds with the keys, running the
// dog at one sheep after another and barking, so sheep flee and trees and fences take hits.
#include <benchmark/benchmark.h>

#include <memory>

#include "framework/animationlist.h"
#include "game/animations.h"
#include "tests/replay_driver.h"
#include "tests/world_scene.h"

namespace {

// Plays the field of `sheep` sheep for 100 frames, then times its frames; a herder steers the
// dog when `herding`.
void Run(benchmark::State& state, bool herding) {
  AnimationList::mAnimations.Clear();
  InitAnimations();
  replay::Driver driver;
  driver.SetChecks(false);
  scene::Field(static_cast<int>(state.range(0)));
  std::unique_ptr<scene::Herder> herder;
  if (herding) {
    for (const CharacterPtr& c : *CharacterList)
      if (auto d = std::dynamic_pointer_cast<DogCharacter>(c)) herder = std::make_unique<scene::Herder>(d);
    driver.play_input = [&](int frame, Input& in) { herder->Hands(frame, in); };
  }
  driver.Start();
  for (int i = 0; i < 100; ++i) driver.Frame(1.0f);
  for (auto _ : state) driver.Frame(1.0f);
  state.counters["characters"] = static_cast<double>(CharacterList->Count());
  AnimationList::mAnimations.Clear();
}

void WorldFrame(benchmark::State& state) { Run(state, false); }
BENCHMARK(WorldFrame)->Arg(20)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

void HerdingFrame(benchmark::State& state) { Run(state, true); }
BENCHMARK(HerdingFrame)->Arg(20)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
