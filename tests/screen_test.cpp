/*
 * Drives display set-up against a headless video that keeps a log of what was opened and closed,
 * so no real screen is needed. TestModes only fills in a ModeInfo, while SetupScreen closes the
 * open display, opens the requested one and, on success, hides the pointer and seeds the random
 * sequence from the platform clock. Graphics validity, the seed and the image and font lists are
 * global state, so the tests set the values they depend on before they check them.
 */
#include <gtest/gtest.h>

#include "framework/fontlist.h"
#include "framework/imagelist.h"
#include "framework/screen.h"
#include "platform/random.h"
#include "tests/graphics_support.h"

namespace {

using test_support::Filled;
using test_support::TempDir;
using test_support::TestPlatform;

void ExpectMode(const ModeInfo& m, int status, int width, int height, int depth, int fullscreen) {
  EXPECT_EQ(m.status, status);
  EXPECT_EQ(m.width, width);
  EXPECT_EQ(m.height, height);
  EXPECT_EQ(m.depth, depth);
  EXPECT_EQ(m.fullscreen, fullscreen);
}

// The members initialise in order: Fresh() supplies the platform first, then `video` binds to a
// part of it. OldGraphicsType is global and would carry over between tests, hence the reset on
// both sides.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { OldGraphicsType = 0; }
  void TearDown() override {
    video.Reset();
    OldGraphicsType = 0;
  }

  TestPlatform& platform = TestPlatform::Fresh();
  HeadlessVideo& video = platform.video;
};

// Status stays -1 even for a usable size, since nothing is opened. A nonzero fullscreen flag
// becomes 1 with depth 32, so 7 gives 1 and 32; zero gives depth 0.
TEST_F(ScreenTest, TestModesOnlyDescribesTheRequest) {
  ExpectMode(ModeInfo(), -1, 0, 0, 0, 0);
  ExpectMode(TestModes(800, 600, 1), -1, 800, 600, 32, 1);
  ExpectMode(TestModes(800, 600, 0), -1, 800, 600, 0, 0);
  ExpectMode(TestModes(640, 480, 7), -1, 640, 480, 32, 1);
  EXPECT_TRUE(video.DisplayLog().empty());
}

TEST_F(ScreenTest, SuccessfulSetupOpensHidesThePointerAndSeedsFromTheClock) {
  platform.clock.Set(123456);
  SeedRnd(99);
  ExpectMode(SetupScreen(800, 600, 1), 1, 800, 600, 32, 1);
  EXPECT_EQ(IsGraphicsValid(), 1);
  EXPECT_EQ(OldGraphicsType, 1);
  EXPECT_TRUE(video.DisplayOpen());
  EXPECT_EQ(video.DisplayLog(), std::vector<std::string>{"open 800x600x32 fullscreen"});
  EXPECT_FALSE(video.PointerVisible());
  EXPECT_EQ(RndSeed(), 123456);

  // Every set-up starts the random sequence afresh from the clock.
  Rand(0, 10);
  platform.clock.Set(777);
  ExpectMode(SetupScreen(640, 480, 0), 1, 640, 480, 0, 0);
  EXPECT_EQ(RndSeed(), 777);
  EXPECT_EQ(video.Width(), 640);
  EXPECT_FALSE(video.Fullscreen());
}

TEST_F(ScreenTest, TheFirstDisplayIsClosedBeforeTheSecondIsOpened) {
  SetupScreen(800, 600, 0);
  SetupScreen(800, 600, 1);
  EXPECT_EQ(video.DisplayLog(), (std::vector<std::string>{"open 800x600x0 window", "close",
                                                          "open 800x600x32 fullscreen"}));
}

TEST_F(ScreenTest, FailedSetupLeavesNoDisplayAndChangesNothingElse) {
  ASSERT_EQ(SetupScreen(800, 600, 0).status, 1);
  // Pointer, seed and clock get values that a successful set-up would overwrite: it would hide the
  // pointer and leave the seed at 5, not 4242.
  video.ShowPointer(true);
  SeedRnd(4242);
  platform.clock.Set(5);
  video.SetOpenFails(true);
  ExpectMode(SetupScreen(1024, 768, 1), -1, 1024, 768, 32, 1);
  EXPECT_EQ(IsGraphicsValid(), 0);
  EXPECT_FALSE(video.DisplayOpen());
  EXPECT_EQ(video.DisplayLog().back(), "open failed 1024x768x32 fullscreen");
  // Entry 0 is the first open. The old display goes before the new one is tried, so a failed open
  // leaves none.
  EXPECT_EQ(video.DisplayLog()[1], "close");
  EXPECT_TRUE(video.PointerVisible());
  EXPECT_EQ(RndSeed(), 4242);

  video.SetOpenFails(false);
  EXPECT_EQ(SetupOpenGL(1024, 768, 1).status, 1);
  EXPECT_EQ(IsGraphicsValid(), 0);  // only SetupScreen makes the graphics valid
}

// Registered pictures and fonts keep working on a display that was set up again.
TEST_F(ScreenTest, ResourcesSurviveANewDisplay) {
  ImageList::mImages.Clear();
  FontList::mFonts.Clear();
  TempDir dir;
  ASSERT_TRUE(SavePng(dir.File("p.png"), Filled(4, 4, 0xFF00FF00u)));
  ASSERT_EQ(SetupScreen(64, 32, 0).status, 1);
  ASSERT_EQ(ImageList::AddImage(dir.File("p.png"), 1), 1);
  ASSERT_EQ(FontList::AddFont(test_support::kFontPath, 1, 12), 1);
  ASSERT_EQ(SetupScreen(64, 32, 0).status, 1);
  EXPECT_EQ(video.Generation(), 2);

  video.SetPainting(true);
  video.SetBlend(SOLIDBLEND);
  ImageList::DrawSimple(1, 10, 10);
  FontList::SetFont(1);
  EXPECT_GT(video.TextWidth("Baa"), 0);
  int w, h;
  std::vector<uint32_t> px;
  ASSERT_TRUE(video.GrabScreen(w, h, px));
  // Pixels lie row by row: with w = 64, the drawing point (10, 10) is index 650.
  EXPECT_EQ(px[10 * w + 10], 0xFF00FF00u);
  ImageList::mImages.Clear();
  // The font is deselected before the list that registered it is emptied.
  video.SetFont(nullptr);
  FontList::mFonts.Clear();
}

}  // namespace
