// The predators on the real display, with the demo data's pictures: a field made by the level
// loader from a small level file, played headless for a while and drawn as the level screen
// lays it out. The first frame and one 85 frames on are saved for a look; the checks make sure
// that what should be seen is drawn where the world says it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "framework/particlelist.h"
#include "game/bandit.h"
#include "game/eagle.h"
#include "game/map.h"
#include "game/wolf.h"
#include "tests/display/field_display.h"
#include "tests/display/frame_grab.h"
#include "tests/replay_driver.h"
#include "tests/temp_dir.h"

namespace {

// A wolf beside a sheep, an eagle over one and another far from the herd, the bandit beside a
// sheep that a boulder keeps from sidestepping him, a hurdle, swamp and grass; the dog stands
// quietly in a corner.
const char* const kLevel =
    "<?xml version=\"1.0\"?>\r\n<level name=\"Predators\" info=\"Look\">\r\n"
    "  <character id=\"6000\" x=\"300\" y=\"540\" w=\"1\" h=\"1\"/>\r\n"
    "  <character id=\"6001\" x=\"620\" y=\"260\" w=\"1\" h=\"1\"/>\r\n"
    "  <character id=\"76\" x=\"110\" y=\"470\" w=\"1\" h=\"1\"/>\r\n"
    "  <character id=\"300\" x=\"760\" y=\"570\"/>\r\n"
    "  <character id=\"200\" x=\"200\" y=\"290\"/>\r\n"
    "  <character id=\"100\" x=\"226\" y=\"296\"/>\r\n"
    "  <character id=\"800\" x=\"488\" y=\"292\"/>\r\n"
    "  <character id=\"400\" x=\"500\" y=\"300\"/>\r\n"
    "  <character id=\"400\" x=\"660\" y=\"440\"/>\r\n"
    "  <character id=\"700\" x=\"420\" y=\"440\"/>\r\n"
    "  <character id=\"800\" x=\"446\" y=\"444\"/>\r\n"
    "  <character id=\"65\" x=\"494\" y=\"444\" w=\"1\" h=\"1\"/>\r\n"
    "  <character id=\"100\" x=\"300\" y=\"400\"/>\r\n"
    "</level>\r\n";

class PredatorsDisplay : public FieldDisplay {
 protected:
  // How many pixels of the square of half size r around (x, y) are not the background: the
  // meadow below its top edge, black above.
  static int Drawn(const ScreenFrame& f, float x, float y, int r) {
    int n = 0;
    for (int dy = -r; dy < r; ++dy)
      for (int dx = -r; dx < r; ++dx) {
        const int px = static_cast<int>(x) + dx, py = static_cast<int>(y) + dy;
        if (px < 0 || px >= 800 || py < 0 || py >= 600) continue;
        n += f.Rgb(px, py) != (py >= 188 ? kMeadow : 0u);
      }
    return n;
  }
  // The mean grey of that square.
  static double Grey(const ScreenFrame& f, float x, float y, int r) {
    double sum = 0;
    int n = 0;
    for (int dy = -r; dy < r; ++dy)
      for (int dx = -r; dx < r; ++dx) {
        sum += f.Grey(static_cast<int>(x) + dx, static_cast<int>(y) + dy);
        ++n;
      }
    return sum / n;
  }
};

TEST_F(PredatorsDisplay, WolfEagleAndBanditAtWork) {
  replay::Driver driver;
  ASSERT_NO_FATAL_FAILURE(Open());
  TempDir dir;
  const std::string path = dir.Write("predators.xml", kLevel);
  auto map = std::make_shared<Map>();
  ASSERT_EQ(map->LoadXML(path), 1);
  WolfCharacterPtr wolf;
  EagleCharacterPtr diver, hunter;
  BanditCharacterPtr bandit;
  for (const CharacterPtr& c : *CharacterList) {
    if (auto w = std::dynamic_pointer_cast<WolfCharacter>(c)) wolf = w;
    if (auto e = std::dynamic_pointer_cast<EagleCharacter>(c)) (diver ? hunter : diver) = e;
    if (auto b = std::dynamic_pointer_cast<BanditCharacter>(c)) bandit = b;
  }
  ASSERT_TRUE(wolf && diver && hunter && bandit);

  driver.Start();
  DrawField(false);
  const ScreenFrame start = Grab(*video_);
  SaveScreenshot(start, "predators_start.png");
  video_->Flip(0);
  EXPECT_EQ(wolf->state, WolfCharacter::kCarrying) << "the sheep beside it is caught at once";
  EXPECT_EQ(diver->state, EagleCharacter::kDiving);
  EXPECT_EQ(hunter->state, EagleCharacter::kHunting);
  // The hunting eagle is only a dark shadow on the meadow.
  EXPECT_LT(Grey(start, hunter->x, hunter->y, 6), 80.0) << "no shadow under the hunting eagle";

  for (int frame = 1; frame <= 85; ++frame) driver.Frame(1.0f);
  ASSERT_EQ(driver.Problems(), std::vector<std::string>{});
  ASSERT_EQ(wolf->state, WolfCharacter::kCarrying);
  ASSERT_EQ(diver->state, EagleCharacter::kDiving);
  ASSERT_EQ(bandit->state, BanditCharacter::kCarrying);
  DrawField(false);
  const ScreenFrame hunt = Grab(*video_);
  SaveScreenshot(hunt, "predators_hunt.png");
  video_->Flip(0);

  EXPECT_GT(Drawn(hunt, wolf->x, wolf->y, 12), 150) << "no wolf at " << wolf->x << "," << wolf->y;
  EXPECT_GT(Drawn(hunt, wolf->carried->x, wolf->carried->y, 10), 120) << "no sheep in its jaws";
  EXPECT_GT(Drawn(hunt, diver->x, diver->bird_y, 16), 200) << "no bird at its height";
  EXPECT_GT(Drawn(hunt, bandit->x, bandit->y, 12), 150) << "no bandit";
  video_->CloseDisplay();
}

}  // namespace
