// Level tests: a temporary game folder with a data folder (from the player files' fixture), small
// pictures with known opaque boxes in the image registry, and a helper that writes a level file
// and loads it. The world's state (CharacterList, particles, generator) starts fresh each test.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/fileloader.h"
#include "framework/imagelist.h"
#include "framework/particlelist.h"
#include "game/character.h"
#include "game/map.h"
#include "game/world.h"
#include "platform/image.h"
#include "platform/random.h"
#include "tests/profile_fixture.h"

namespace level_test {

// Registers a w x h picture under id whose opaque pixels fill (left, top, bw, bh).
inline void RegisterBox(int id, int w, int h, int left, int top, int bw, int bh) {
  Pixmap p;
  p.width = w;
  p.height = h;
  p.argb.assign(static_cast<std::size_t>(w) * h, 0u);
  for (int y = top; y < top + bh; ++y)
    for (int x = left; x < left + bw; ++x) p.argb[static_cast<std::size_t>(y) * w + x] = 0xFF808080u;
  auto c = std::make_shared<ImageContainer>();
  c->first_id = id;
  c->frame_count = 1;
  c->image = Image::Create({p}, 0);
  ImageList::mImages.Add(c);
}

// Registers every picture of the demo data set's manifest, strips as strips.
inline void RegisterDemoImages() {
  const std::string dir = DEMO_DATA_DIR;
  FileLoader::FileList.Clear();
  ASSERT_EQ(FileLoader::LoadXML(dir + "/files.xml"), 1);
  for (const auto& e : FileLoader::FileList) {
    if (e->kind != FILEENTRY_IMAGE) continue;
    const std::string path = dir + "/" + e->path;
    if (e->number > 0) {
      ASSERT_EQ(ImageList::AddAnimImage(path, e->id, e->size, e->size_y, e->number), 1) << path;
    } else {
      ASSERT_EQ(ImageList::AddImage(path, e->id), 1) << path;
    }
  }
  FileLoader::FileList.Clear();
}

// A level file: the root with its attributes around the given children, in the game's syntax.
inline std::string LevelText(const std::string& children,
                             const std::string& root_attributes = "name=\"Test\" info=\"Go\"") {
  return "<?xml version=\"1.0\"?>\r\n<level " + root_attributes + ">\r\n" + children + "</level>\r\n";
}

// Serves the world's draws from a queue (0 once it is empty, which Rand turns into min) and
// records each call as "Rand(min,max)" or "Rnd(min,max)".
class QueuedRandom : public RandomSource {
 public:
  std::vector<int> queue;
  std::vector<std::string> calls;
  double Rnd(double min, double max) override {
    calls.push_back("Rnd(" + std::to_string(min) + "," + std::to_string(max) + ")");
    return min;
  }
  int32_t Rand(int32_t min, int32_t max) override {
    calls.push_back("Rand(" + std::to_string(min) + "," + std::to_string(max) + ")");
    if (next_ >= queue.size()) return min;
    return queue[next_++];
  }

 private:
  std::size_t next_ = 0;
};

class LevelTest : public profile_test::PlayerFilesTest {
 protected:
  void SetUp() override {
    PlayerFilesTest::SetUp();
    ImageList::mImages.Clear();
    ParticleList::Clear();
    CharacterList = nullptr;
    SeedRnd(1337);
  }
  void TearDown() override {
    world::SetRandomSource(nullptr);
    CharacterList = nullptr;
    ParticleList::Clear();
    ImageList::mImages.Clear();
    PlayerFilesTest::TearDown();
  }

  // Writes the level as "level.xml" in the game folder and loads it into a new map.
  MapPtr Load(const std::string& children,
              const std::string& root_attributes = "name=\"Test\" info=\"Go\"") {
    profile_test::WriteBytes(root_ + "/level.xml", LevelText(children, root_attributes));
    auto map = std::make_shared<Map>();
    loaded_ = map->LoadXML("level.xml");
    return map;
  }

  // The members of CharacterList in order.
  static std::vector<CharacterPtr> Members() {
    std::vector<CharacterPtr> v;
    if (CharacterList)
      for (const CharacterPtr& c : *CharacterList) v.push_back(c);
    return v;
  }

  int loaded_ = -1;
};

}  // namespace level_test
