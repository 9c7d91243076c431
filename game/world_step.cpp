#include "game/world_step.h"

#include "framework/particlelist.h"
#include "game/character.h"
#include "platform/random.h"

namespace world {

namespace {

// Every member of CharacterList updated in list order. The list may be replaced meanwhile (a
// new level); the walk keeps the one it started on.
void UpdateMembers(float dt, const StepHooks& hooks) {
  if (CharacterListPtr list = CharacterList) {
    for (const CharacterPtr& c : *list) {
      if (hooks.before_each) hooks.before_each(*c);
      c->Update(dt);
    }
  }
}

}  // namespace

void SeedLevel() { SeedRnd(kLevelSeed); }

void StartPass(const StepHooks& hooks) { UpdateMembers(0.0f, hooks); }

bool Step(Map* map, float dt, bool playing, const StepHooks& hooks) {
  if (map) {
    map->Update(dt);
    map->UpdateConditions(dt);
  }
  if (hooks.before_tests && !hooks.before_tests()) return false;
  if (playing && map) {
    const bool lost = map->LoseCondition() != 0;
    if (lost || map->WinCondition()) {
      if (hooks.decided) hooks.decided(lost ? Decision::kLost : Decision::kWon);
    }
  }
  UpdateMembers(dt, hooks);
  if (hooks.after_updates) hooks.after_updates();
  ParticleList::Update(dt);
  if (map) map->clear_percent->Update(dt);
  if (CharacterListPtr list = CharacterList) list->Sort();
  return true;
}

}  // namespace world
