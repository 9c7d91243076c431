// Pictures beyond the size the game allows are refused before they are decoded, and the
// loading screen then fails as for any picture it cannot read.
#include "platform/image.h"
#include "program_fixture.h"

namespace program_test {
namespace {

TEST(PictureLimits, ASideBeyondTheBoundIsRefused) {
  TempDir dir;
  const struct {
    int width, height;
    bool loads;
  } cases[] = {{kMaxPictureSide, 1, true}, {1, kMaxPictureSide, true}, {kMaxPictureSide + 1, 1, false},
               {1, kMaxPictureSide + 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const std::string path = dir.File("p.png");
    ASSERT_TRUE(SavePng(path, Filled(c.width, c.height, 0xFF808080), false));
    Pixmap pixmap;
    bool alpha = false;
    EXPECT_EQ(LoadPng(path, pixmap, alpha), c.loads);
    EXPECT_EQ(Image::Load(path, 0) != nullptr, c.loads);
    EXPECT_EQ(Image::LoadStrip(path, 1, 1, 1, 0) != nullptr, c.loads);
  }
}

TEST_F(ProgramTest, AnOversizedPictureFailsTheLoadingWithTheBoxAndTheLogLine) {
  ASSERT_TRUE(SavePng(game_ + "/Data/Sheep.png", Filled(kMaxPictureSide + 1, 2, 0xFFFFFFFF), false));
  EXPECT_EQ(Run(), kExitOK);
  EXPECT_EQ(rig_->system.messages, std::vector<std::string>{"Error: Failed to load 'Data\\Sheep.png'!"});
  const std::vector<std::string> lines = LogLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "# Failed to load 'Data\\Sheep.png'!");
  EXPECT_EQ(ImageList::GetImageContainer(10), nullptr);
  EXPECT_EQ(ReadBytes(OptionsPath()), DefaultOptions());  // the normal shutdown followed
}

}  // namespace
}  // namespace program_test
