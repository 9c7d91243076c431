// Feeds arbitrary bytes to the level loader and the character factory, with the demo data's
// pictures registered so that the boxes come from real opaque bounds, then runs a few frames of
// the level's timed spawns and rules. Besides crashes, hangs, leaks and undefined behaviour, it
// checks what must hold for every level that loads.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/fileloader.h"
#include "framework/imagelist.h"
#include "framework/particlelist.h"
#include "game/map.h"
#include "platform/files.h"
#include "platform/random.h"

namespace {
void Check(bool holds) {
  if (!holds) std::abort();
}

bool InUnitRange(float v) { return std::isfinite(v) && v >= 0.0f && v <= 1.0f; }

std::string LevelPath() {
  static const std::string path = "/tmp/fuzz_level-" + std::to_string(getpid()) + ".xml";
  return path;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string dir = DEMO_DATA_DIR;
  if (!FileLoader::LoadXML(dir + "/files.xml")) std::abort();
  for (const auto& e : FileLoader::FileList) {
    if (e->kind != FILEENTRY_IMAGE) continue;
    const std::string path = dir + "/" + e->path;
    const int ok = e->number > 0 ? ImageList::AddAnimImage(path, e->id, e->size, e->size_y, e->number)
                                 : ImageList::AddImage(path, e->id);
    if (!ok) std::abort();
  }
  FileLoader::FileList.Clear();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    auto s = Stream::Open(LevelPath(), Stream::WRITE);
    if (!s || !s->Write(std::string(reinterpret_cast<const char*>(data), size)) || !s->Close())
      std::abort();
  }
  SeedRnd(1337);
  Map map;
  const int loaded = map.LoadXML(LevelPath());
  Check(loaded == 0 || loaded == 1);
  Check(CharacterList && map.events && map.win_conditions && map.lose_conditions);
  if (loaded == 1) {
    Check(CharacterList->Count() + map.events->Count() <= static_cast<std::size_t>(Map::kMaxCharacters));
    Check(map.name.size() <= kMaxDataText && map.info.size() <= kMaxDataText);
    for (const CharacterPtr& c : *CharacterList) Check(c && c->max_hp == c->hp);
    for (int frame = 0; frame < 3; ++frame) {
      map.Update(frame == 0 ? 0.0f : 1.0f);
      map.UpdateConditions(1.0f);
      map.LoseCondition();
      map.WinCondition();
      for (const ConditionPtr& rule : *map.win_conditions) {
        float progress = -1.0f;
        rule->Fulfilled(progress);
        Check(InUnitRange(progress));
      }
      Check(map.clear_percent->target >= 0.5f && map.clear_percent->target <= 100.5f);
      map.clear_percent->Update(1.0f);
      ParticleList::Update(1.0f);
    }
  }
  ParticleList::Clear();
  CharacterList = nullptr;
  return 0;
}
