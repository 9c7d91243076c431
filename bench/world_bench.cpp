// The world's frame, headless and without drawing: sheep of the three breeds among trees and
// fences, in the frame loop's and the level screen's order (input mapping, updates in list order,
// particles, the depth sort). Each field first plays 100 frames so the herd is spread over its
// states. In WorldFrame the dog stands; in HerdingFrame a player herds with the keys, running the
// dog at one sheep after another and barking, so sheep flee and trees and fences take hits; in
// PredatorFrame the same player herds while two wolves, the eagle and the bandit hunt the flock
// among a hurdle, swamp and grass.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "framework/animationlist.h"
#include "game/animations.h"
#include "game/bandit.h"
#include "game/bar.h"
#include "game/eagle.h"
#include "game/grass.h"
#include "game/swamp.h"
#include "game/wolf.h"
#include "tests/replay_driver.h"
#include "tests/world_scene.h"

namespace {

// Two wolves, the eagle flying in, the bandit walking in, a hurdle, swamp and grass.
void AddPredators() {
  for (float x : {40.0f, 760.0f}) {
    auto wolf = scene::Put(WolfCharacter::New(), x, x < 400 ? 300 : 420, 13, 7, type_ids::kWolf,
                           kinds::kWolf, masks::kWolf);
    wolf->hp = wolf->max_hp = 5;
  }
  scene::Put(EagleCharacter::New(), -60, 330, 24, 24, type_ids::kEagle, kinds::kNone, masks::kEagle)
      ->layer = 2;
  auto bandit = scene::Put(BanditCharacter::New(), 840, 560, 20, 10, type_ids::kBandit,
                           kinds::kBandit, masks::kBandit);
  bandit->hp = bandit->max_hp = 5;
  scene::Put(BarCharacter::New(), 640, 340, 8, 22, type_ids::kBar)->image = 76;
  auto swamp = scene::Put(SwampCharacter::New(), 250, 540, 70, 40, type_ids::kSwamp, kinds::kNone,
                          masks::kNone);
  swamp->layer = 1;
  scene::Put(GrassCharacter::New(), 560, 470, 56, 30, type_ids::kGrass, kinds::kNone, masks::kNone);
}

// A crowd: `count` sheep of the three breeds on an even grid over the whole play field, among
// the trees and fences, and the dog. Unlike the field above it holds any number of sheep.
void Crowd(int count) {
  scene::Obstacles();
  const int breeds[] = {100, 500, 800};
  const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(count * 740.0 / 380.0))));
  const int rows = (count + columns - 1) / columns;
  for (int i = 0; i < count; ++i) {
    const float x = 30.0f + 740.0f * (static_cast<float>(i % columns) + 0.5f) / static_cast<float>(columns);
    const float y = 205.0f + 380.0f * (static_cast<float>(i / columns) + 0.5f) / static_cast<float>(rows);
    scene::Sheep(x, y, breeds[i % 3]);
  }
  scene::Dog(400, 400);
}

// Plays the field of `sheep` sheep for 100 frames, then times its frames; a herder steers the
// dog when `herding`, and the predators hunt when `predators`.
void Run(benchmark::State& state, bool herding, bool predators = false, void (*field)(int) = scene::Field) {
  AnimationList::mAnimations.Clear();
  InitAnimations();
  replay::Driver driver;
  driver.SetChecks(false);
  field(static_cast<int>(state.range(0)));
  if (predators) AddPredators();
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

void PredatorFrame(benchmark::State& state) { Run(state, true, true); }
BENCHMARK(PredatorFrame)->Arg(20)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// The frame grows with the square of the characters: these counts bound what a level may hold.
void CrowdFrame(benchmark::State& state) { Run(state, true, false, Crowd); }
BENCHMARK(CrowdFrame)->Arg(250)->Arg(500)->Arg(1000)->Arg(1500)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
