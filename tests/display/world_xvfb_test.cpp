// The play field on the real display: The Orchard from its file with the demo data's pictures,
// the dog steered by the mouse to a tree and barking there. The frame mid-bark is saved as
// "world_bark.png" in the build folder for a look; the bark's rings must brighten the meadow
// around the dog against the same frame drawn without them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/particlelist.h"
#include "game/map.h"
#include "tests/display/field_display.h"
#include "tests/display/frame_grab.h"
#include "tests/first_member.h"
#include "tests/replay_driver.h"
#include "tests/world_scene.h"

namespace {

class WorldDisplay : public FieldDisplay {
 protected:
  // The mean grey of a ring of radius r around (x, y).
  static double RingGrey(const ScreenFrame& f, float x, float y, float r) {
    double sum = 0;
    int n = 0;
    for (int a = 0; a < 360; a += 5) {
      const int px = static_cast<int>(x + r * std::cos(a * M_PI / 180));
      const int py = static_cast<int>(y + r * std::sin(a * M_PI / 180));
      if (px < 0 || px >= 800 || py < 188 || py >= 600) continue;
      sum += f.Grey(px, py);
      ++n;
    }
    return n ? sum / n : 0;
  }
};

TEST_F(WorldDisplay, DogBarksAmongSheepAndTrees) {
  replay::Driver driver;
  ASSERT_NO_FATAL_FAILURE(Open());
  auto map = std::make_shared<Map>();
  ASSERT_EQ(map->LoadXML(std::string(DEMO_DATA_DIR) + "/Data/Quest1/level2.xml"), 1);
  const DogCharacterPtr dog = scene::FirstMember<DogCharacter>();
  ASSERT_TRUE(dog);

  // To the left of the tree at (380, 260), between the sheep, and bark there.
  scene::Player mouse(scene::Player::Hands::kMouse);
  const float px = 330, py = 300;
  int barked = 0;
  driver.play_input = [&](int frame, Input& in) {
    const float dx = px - dog->x, dy = py - dog->y;
    const bool bark = !barked && dx * dx + dy * dy <= 36.0f * 36.0f;
    if (bark) barked = frame;
    mouse.Play(in, *dog, px, py, 36.0f, bark);
  };
  driver.Start();
  for (int frame = 1; frame <= 400 && !(barked && dog->bark_timer <= 18.0f); ++frame) driver.Frame(1.0f);
  ASSERT_GT(barked, 0) << "the dog never reached the tree";
  ASSERT_GT(dog->bark_timer, 0.0f);

  DrawField(true);
  const ScreenFrame shot = Grab(*video_);
  SaveScreenshot(shot, "world_bark.png");
  video_->Flip(0);
  // The same frame without the rings (picture 1) to compare with.
  for (const ParticlePtr& p : ParticleList::mParticles)
    if (p->image == DogCharacter::kRingImage) ParticleList::mParticles.Remove(p.get());
  DrawField(true);
  const ScreenFrame plain = Grab(*video_);

  // The innermost ring has grown to about half the reach by now.
  const float r = static_cast<float>(dog->bark_range) * 0.4f;
  EXPECT_GT(RingGrey(shot, dog->x, dog->y, r), RingGrey(plain, dog->x, dog->y, r) + 2.0)
      << "no bark ring around the dog";
  // The dog is drawn: a good part of the 24 x 24 square round its centre is not meadow.
  int drawn = 0;
  for (int y = -12; y < 12; ++y)
    for (int x = -12; x < 12; ++x)
      drawn += plain.Rgb(static_cast<int>(dog->x) + x, static_cast<int>(dog->y) + y) != kMeadow;
  EXPECT_GT(drawn, 100) << "no dog at " << dog->x << "," << dog->y;
  video_->CloseDisplay();
}

}  // namespace
