// What the screens draw alike: the rank stars of the won level and of the quest map's level
// windows, and the meadow under its clouds of the level screen and the credits.
#include <gtest/gtest.h>

#include <vector>

#include "events/screen_drawing.h"
#include "framework/imagelist.h"
#include "include/settings.h"
#include "tests/graphics_support.h"
#include "tests/overlay_support.h"

namespace {

class ScreenDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_ = &test_support::TestPlatform::Fresh();
    ImageList::mImages.Clear();
    for (int id : {screen_drawing::kMeadowImage, screen_drawing::kCloudImage, screen_drawing::kStarImage})
      overlay_test::RegisterPicture(id, test_support::Filled(16, 16, 0xFFFFFFFFu));
  }
  void TearDown() override {
    ImageList::mImages.Clear();
    for (const auto& tint : {ScreenColorR, ScreenColorG, ScreenColorB}) tint->value = 255.0f;
  }
  static void Tint(float r, float g, float b) {
    ScreenColorR->value = r;
    ScreenColorG->value = g;
    ScreenColorB->value = b;
  }
  // The draws of picture `id` in the calls made so far.
  std::vector<HeadlessVideo::DrawCall> DrawsOf(int id) const {
    const Image* image = ImageList::GetImageContainer(id)->image.get();
    std::vector<HeadlessVideo::DrawCall> draws;
    for (const auto& call : platform_->video.Calls())
      if (call.kind == HeadlessVideo::DRAW_IMAGE && call.image == image) draws.push_back(call);
    return draws;
  }

  test_support::TestPlatform* platform_ = nullptr;
};

// Star i keeps the tint's red and gets 0.68 + 0.08 i of its green and blue, summed as a Float: at
// full tint 173, 193, 214, 234 and 254, so the fifth stays just below white.
TEST_F(ScreenDrawingTest, StarsRunFromTheTintsRedTowardFullColour) {
  const struct {
    float r, g, b;
    int greens[5], blues[5];
  } cases[] = {
      {255, 255, 255, {173, 193, 214, 234, 254}, {173, 193, 214, 234, 254}},
      {200, 100, 50, {68, 76, 84, 91, 99}, {34, 38, 42, 45, 49}},
  };
  for (const auto& c : cases) {
    platform_->video.ClearCalls();
    Tint(c.r, c.g, c.b);
    screen_drawing::DrawStarRow(5, 100, 362, 0.5f);
    const auto stars = DrawsOf(screen_drawing::kStarImage);
    ASSERT_EQ(stars.size(), 5u);
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(stars[i].x, 100.0f + 21.0f * i);
      EXPECT_EQ(stars[i].y, 362.0f);
      EXPECT_EQ(stars[i].state.red, static_cast<int>(c.r));
      EXPECT_EQ(stars[i].state.green, c.greens[i]);
      EXPECT_EQ(stars[i].state.blue, c.blues[i]);
      EXPECT_EQ(stars[i].state.alpha, 0.5f);
      EXPECT_EQ(stars[i].state.blend, ALPHABLEND);
    }
  }
  platform_->video.ClearCalls();
  screen_drawing::DrawStarRow(0, 100, 362, 1.0f);
  EXPECT_TRUE(DrawsOf(screen_drawing::kStarImage).empty());
}

// The meadow in the tint, solid, then the near clouds (alpha 0.5, scale 1.2, y 64) and the far
// ones (0.4, 1.3, y 56), which drift left from x 800 and 1200 and start again 1600 px right.
TEST_F(ScreenDrawingTest, TheMeadowsCloudsDriftLeftAndStartAgain) {
  const struct {
    float clock;
    float near_x, far_x;
  } cases[] = {{0, 800, 1200}, {10, 799, 1199}, {12000, 1200, 450}, {25600, -160, 1200}};
  Tint(128, 64, 32);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clock);
    platform_->video.ClearCalls();
    screen_drawing::DrawMeadow(c.clock);
    const auto meadow = DrawsOf(screen_drawing::kMeadowImage);
    ASSERT_EQ(meadow.size(), 1u);
    EXPECT_EQ(meadow[0].x, 400.0f);
    EXPECT_EQ(meadow[0].y, 300.0f);
    EXPECT_EQ(meadow[0].state.blend, SOLIDBLEND);
    EXPECT_EQ(meadow[0].state.red, 128);
    EXPECT_EQ(meadow[0].state.green, 64);
    EXPECT_EQ(meadow[0].state.blue, 32);
    const auto clouds = DrawsOf(screen_drawing::kCloudImage);
    ASSERT_EQ(clouds.size(), 2u);
    EXPECT_EQ(clouds[0].x, c.near_x);
    EXPECT_EQ(clouds[0].y, 64.0f);
    EXPECT_EQ(clouds[0].state.alpha, 0.5f);
    EXPECT_EQ(clouds[0].state.scale_x, 1.2f);
    EXPECT_EQ(clouds[1].x, c.far_x);
    EXPECT_EQ(clouds[1].y, 56.0f);
    EXPECT_EQ(clouds[1].state.alpha, 0.4f);
    EXPECT_EQ(clouds[1].state.scale_x, 1.3f);
    for (const auto& cloud : clouds) {
      EXPECT_EQ(cloud.state.blend, ALPHABLEND);
      EXPECT_EQ(cloud.state.green, 64);
    }
  }
}

}  // namespace
