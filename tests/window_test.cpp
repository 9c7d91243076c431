#include "framework/window.h"

#include <gtest/gtest.h>

#include "tests/overlay_support.h"

namespace {

using namespace overlay_test;
using Call = HeadlessVideo::DrawCall;

// One piece of a frame as drawn: the screen rectangle it was clipped to and the corner of the
// picture it came from.
struct Piece {
  int x, y, w, h;  // the viewport
  int src_x, src_y;
  bool operator==(const Piece&) const = default;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettings();
    RegisterResources();
  }
  void TearDown() override {
    ClearResources();
    ResetSettings();
  }

  // The frame pieces drawn since the calls were last cleared.
  std::vector<Piece> Pieces() const {
    std::vector<Piece> pieces;
    for (const auto& c : video.Calls()) {
      if (c.kind != HeadlessVideo::DRAW_IMAGE) continue;
      const RenderState& s = c.state;
      // The picture is drawn centred so that its part (src_x, src_y) lands on the viewport.
      pieces.push_back({s.viewport_x, s.viewport_y, s.viewport_w, s.viewport_h,
                        s.viewport_x + 256 - static_cast<int>(c.x),
                        s.viewport_y + 256 - static_cast<int>(c.y)});
    }
    return pieces;
  }
  // Left, top, width and height of the frame drawn since the calls were last cleared.
  Piece FrameBox() const {
    const auto p = Pieces();
    EXPECT_EQ(p.size(), 4u);
    if (p.size() != 4) return {};
    return {p[0].x, p[0].y, p[0].w + p[3].w, p[0].h + p[3].h, 0, 0};
  }

  HeadlessVideo& video = test_support::TestPlatform::Fresh().video;
};

TEST_F(WindowTest, SizesFollowTheFontsAndTheMargin) {
  const int tw = Width(TitleFont, "Dog Statistics"), th = Height(TitleFont);
  const int lh = Height(AdventureInfoFont);
  const std::string text = "Speed:|A longer second line|\xA7" "centred";
  const int text_w = Width(AdventureInfoFont, "A longer second line");
  ASSERT_GT(text_w, tw);
  struct Case {
    std::string title, text;
    int width, height;
  };
  const Case cases[] = {
      {"", "", 48, 48},  // a bare frame
      {"Dog Statistics", "", tw + 48, th + 40},
      {"", text, text_w + 48, 3 * lh + 48},
      {"Dog Statistics", text, text_w + 48, 3 * lh + th + th / 2 + 48},
      {"Dog Statistics", "x", tw + 48, lh + th + th / 2 + 48},  // the title is wider
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WindowWidth(c.title, c.text), c.width) << c.title << " / " << c.text;
    EXPECT_EQ(WindowHeight(c.title, c.text), c.height) << c.title << " / " << c.text;
  }
  // A small window measures its title in the text font and its text in the hint font.
  const int small_title = Width(AdventureInfoFont, "Welcome"), small_th = Height(AdventureInfoFont);
  EXPECT_EQ(SmallWindowWidth("Welcome", "x"), small_title + 48);
  EXPECT_EQ(SmallWindowHeight("Welcome", "a|b"),
            2 * Height(OptionsInfoFont) + small_th + small_th / 2 + 48);
  EXPECT_EQ(SmallWindowHeight("Welcome", ""), small_th + 40);
  // The last font measured stays current.
  EXPECT_EQ(video.State().font, &FontOf(AdventureInfoFont));
}

TEST_F(WindowTest, FrameIsCutIntoFourCornersOfTheRoundedSize) {
  ScreenColorR->value = 128.7f;
  ScreenColorG->value = 64.2f;
  ScreenColorB->value = 12.9f;
  video.SetColor(10, 20, 30);
  // 50 x 101 becomes 52 x 104: pieces of 26 x 52 from the picture's four corners.
  DrawFrame(100, 50, 50, 101, 0.5f, 0);
  EXPECT_EQ(Pieces(), (std::vector<Piece>{{100, 50, 26, 52, 0, 0},
                                          {126, 50, 26, 52, 486, 0},
                                          {100, 102, 26, 52, 0, 460},
                                          {126, 102, 26, 52, 486, 460}}));
  for (const auto& c : video.Calls()) {
    EXPECT_EQ(c.state.alpha, 0.5f);
    EXPECT_EQ(c.state.blend, ALPHABLEND);
    EXPECT_EQ(c.state.scale_x, 1.0f);
    EXPECT_EQ(c.state.scale_y, 1.0f);
    // Untinted: the caller's colour.
    EXPECT_EQ(c.state.red, 10);
    EXPECT_EQ(c.state.blue, 30);
  }
  const RenderState& after = video.State();
  EXPECT_EQ(after.viewport_x, 0);
  EXPECT_EQ(after.viewport_w, 800);
  EXPECT_EQ(after.viewport_h, 600);

  // Sizes already multiples of 4 stay; tinted takes the tint, truncated.
  video.ClearCalls();
  DrawFrame(0, 0, 52, 512, 1.0f, 1);
  const auto pieces = Pieces();
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[3], (Piece{26, 256, 26, 256, 486, 256}));
  EXPECT_EQ(video.Calls()[0].state.red, 128);
  EXPECT_EQ(video.Calls()[0].state.green, 64);
  EXPECT_EQ(video.Calls()[0].state.blue, 12);
}

TEST_F(WindowTest, WindowIsPlacedOrCentredAndItsContentLaidOut) {
  const std::string title = "Meadow", text = "Bring them home.|Mind the wolves.";
  const int w = WindowWidth(title, text), h = WindowHeight(title, text);
  const int th = Height(TitleFont), lh = Height(AdventureInfoFont);
  struct Case {
    int x, y, left, top;
  };
  const int cl = (800 - w) / 2, ct = (600 - h) / 2;
  // A window cannot stand at x 0 or y 0: either centres it on both axes.
  const Case cases[] = {{0, 200, cl, ct}, {300, 0, cl, ct}, {0, 0, cl, ct}, {100, 120, 100, 120}};
  for (const auto& c : cases) {
    video.ClearCalls();
    DrawWindow(title, text, 1.0f, c.x, c.y, 0, 0);
    const Piece box = FrameBox();
    EXPECT_EQ(box.x, c.left) << c.x << "," << c.y;
    EXPECT_EQ(box.y, c.top) << c.x << "," << c.y;
    EXPECT_EQ(box.w, (w + 3) / 4 * 4);
    EXPECT_EQ(box.h, (h + 3) / 4 * 4);
    const auto texts = Texts(video);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->text, title);
    EXPECT_EQ(texts[0]->x, c.left + (w - Width(TitleFont, title)) / 2);
    EXPECT_EQ(texts[0]->y, c.top + 24);
    const int text_top = static_cast<int>(static_cast<float>(c.top) + 1.5f * th + 24.0f);
    EXPECT_EQ(texts[1]->x, c.left + 24);
    EXPECT_EQ(texts[1]->y, text_top);
    EXPECT_EQ(texts[2]->y, text_top + lh);
  }
  // Without a title the text starts 24 pixels below the top.
  video.ClearCalls();
  DrawWindow("", "one line", 1.0f, 40, 60, 0, 0);
  ASSERT_EQ(Texts(video).size(), 1u);
  EXPECT_EQ(Texts(video)[0]->x, 64);
  EXPECT_EQ(Texts(video)[0]->y, 84);
}

TEST_F(WindowTest, MinimumWidthWidensFrameTitleAndCentredLines) {
  const std::string title = "Hi", text = "\xA7" "mid|left";
  const int w = WindowWidth(title, text);
  for (int min : {0, w - 10, w}) {
    video.ClearCalls();
    DrawWindow(title, text, 1.0f, 100, 100, min, 0);
    EXPECT_EQ(FrameBox().w, (w + 3) / 4 * 4) << min;
  }
  video.ClearCalls();
  DrawWindow(title, text, 1.0f, 100, 100, 401, 0);
  EXPECT_EQ(FrameBox().w, 404);
  const auto texts = Texts(video);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0]->x, 100 + (401 - Width(TitleFont, title)) / 2);
  EXPECT_EQ(texts[1]->text, "mid");
  EXPECT_EQ(texts[1]->x, 124 + (401 - 48 - Width(AdventureInfoFont, "mid")) / 2);
  EXPECT_EQ(texts[2]->x, 124);
  // Centring on the screen uses the widened width; the height has no minimum.
  video.ClearCalls();
  DrawWindowCenter(title, text, 1.0f, 401, 0);
  EXPECT_EQ(FrameBox().x, (800 - 401) / 2);
  EXPECT_EQ(FrameBox().y, (600 - WindowHeight(title, text)) / 2);
}

TEST_F(WindowTest, FrameHasThreeQuartersOfTheAlphaAndContentIsBlackInItsFonts) {
  video.SetColor(255, 255, 255);
  DrawWindow("Title", "Text", 0.8f, 50, 50, 0, 0);
  for (const auto& c : video.Calls()) {
    if (c.kind == HeadlessVideo::DRAW_IMAGE) {
      EXPECT_FLOAT_EQ(c.state.alpha, 0.6f);
      EXPECT_EQ(c.state.red, 255);
    } else {
      EXPECT_EQ(c.state.alpha, 0.8f);
      EXPECT_EQ(c.state.red, 0);
      EXPECT_EQ(c.state.blend, ALPHABLEND);
    }
  }
  EXPECT_EQ(FindText(video, "Title")->state.font, &FontOf(TitleFont));
  EXPECT_EQ(FindText(video, "Text")->state.font, &FontOf(AdventureInfoFont));
  // The small window: title in the window-text font, text in the hint font, the text's top
  // from the title's height in its own font.
  video.ClearCalls();
  DrawSmallWindow("Title", "Text", 1.0f, 50, 50, 0, 0);
  const Call* small_title = FindText(video, "Title");
  const Call* small_text = FindText(video, "Text");
  ASSERT_TRUE(small_title && small_text);
  EXPECT_EQ(small_title->state.font, &FontOf(AdventureInfoFont));
  EXPECT_EQ(small_text->state.font, &FontOf(OptionsInfoFont));
  EXPECT_EQ(small_text->y, static_cast<int>(50 + 1.5f * Height(AdventureInfoFont) + 24));
}

TEST_F(WindowTest, ButtonWindowIsTallerCentredAndNeverTinted) {
  const std::string title = "Welcome", text = "Line one|Line two";
  const int w = WindowWidth(title, text), h = WindowHeight(title, text) + 100;
  ScreenColorR->value = ScreenColorG->value = ScreenColorB->value = 128.0f;
  video.SetColor(255, 255, 255);
  DrawButtonWindow(title, text, 0.8f);
  const Piece box = FrameBox();
  EXPECT_EQ(box.x, (800 - w) / 2);
  EXPECT_EQ(box.y, (600 - h) / 2);
  EXPECT_EQ(box.h, (h + 3) / 4 * 4);
  EXPECT_EQ(video.Calls()[0].state.red, 255);
  EXPECT_FLOAT_EQ(video.Calls()[0].state.alpha, 0.6f);
  // The content is placed from the top, as in a plain window.
  EXPECT_EQ(FindText(video, title)->y, (600 - h) / 2 + 24);
}

}  // namespace
