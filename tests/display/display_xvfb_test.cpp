// The real display in a real window: draws with every part of the render state, reads the back
// buffer and checks the pixels that show whether each part took effect.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/image.h"
#include "platform/sdl_input.h"
#include "platform/sdl_system.h"
#include "platform/sdl_video.h"
#include "tests/display/frame_grab.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u, kWhite = 0xFFFFFFFFu, kClear = 0x00000000u;

// A one-frame image with its handle at the centre, as the loader makes them.
ImagePtr MakeImage(int width, int height, std::vector<uint32_t> argb, int flags = MASKEDIMAGE) {
  Pixmap frame;
  frame.width = width;
  frame.height = height;
  frame.argb = std::move(argb);
  return Image::Create({std::move(frame)}, flags);
}

ImagePtr Filled(int width, int height, uint32_t argb) {
  return MakeImage(width, height,
                   std::vector<uint32_t>(static_cast<std::size_t>(width) * height, argb));
}

// The grabbed frame, with readable accessors for the checks.
class SdlDisplay : public testing::Test {
 protected:
  void SetUp() override {
    system_.SetWindowTitle("Fleecewold");
    if (!video_->VideoAvailable()) GTEST_SKIP() << "SDL has no video device here";
    ASSERT_TRUE(video_->OpenDisplay(800, 600, 0, false));
  }

  // Declared before the video, so these outlive its textures and its context.
  ImagePtr sprite_;  // 40 x 20: left half red, right half transparent
  FontPtr font_;
  SdlSystem system_;
  std::unique_ptr<SdlVideo> video_ = std::make_unique<SdlVideo>(&system_);

  void MakeSprite() {
    std::vector<uint32_t> argb(40 * 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 40; ++x) argb[y * 40 + x] = x < 20 ? kRed : kClear;
    sprite_ = MakeImage(40, 20, argb);
  }

  void State(int blend, int r, int g, int b, float alpha = 1.0f, float sx = 1.0f, float sy = 1.0f) {
    video_->SetBlend(blend);
    video_->SetColor(r, g, b);
    video_->SetAlpha(alpha);
    video_->SetScale(sx, sy);
  }
};

TEST_F(SdlDisplay, DrawsEveryPartOfTheRenderState) {
  SdlVideo& v = *video_;
  EXPECT_EQ(v.WindowCaption(), "Fleecewold");
  MakeSprite();
  v.Cls();

  // Mirroring: the red half changes sides about the handle.
  State(ALPHABLEND, 255, 255, 255);
  v.DrawImage(*sprite_, 100, 100, 0);
  State(ALPHABLEND, 255, 255, 255, 1.0f, -1.0f, 1.0f);
  v.DrawImage(*sprite_, 100, 160, 0);

  // Tint: a white picture in the current colour.
  const ImagePtr white = Filled(20, 20, kWhite);
  State(ALPHABLEND, 0, 255, 0);
  v.DrawImage(*white, 200, 100, 0);

  // Alpha blending over blue.
  State(SOLIDBLEND, 0, 0, 255);
  v.DrawRect(240, 140, 40, 40);
  State(ALPHABLEND, 255, 255, 255, 0.5f);
  v.DrawImage(*white, 260, 160, 0);

  // Additive: grey plus grey.
  State(SOLIDBLEND, 100, 100, 100);
  v.DrawRect(300, 80, 40, 40);
  State(LIGHTBLEND, 100, 100, 100);
  v.DrawImage(*white, 320, 100, 0);

  // A colour-keyed picture with a see-through middle: drawn solid it covers its whole
  // rectangle (the keyed pixels show as the black they were), alpha blended the white shows.
  std::vector<uint32_t> ring(20 * 20, kRed);
  for (int y = 5; y < 15; ++y)
    for (int x = 5; x < 15; ++x) ring[y * 20 + x] = kClear;
  const ImagePtr framed = MakeImage(20, 20, ring);
  State(SOLIDBLEND, 255, 255, 255, 0.25f);
  v.DrawRect(400, 80, 40, 40);
  v.DrawRect(460, 80, 40, 40);
  v.DrawImage(*framed, 420, 100, 0);
  State(ALPHABLEND, 255, 255, 255);
  v.DrawImage(*framed, 480, 100, 0);

  // Scale about the handle: 10 x 10 at scale (2, 3) covers 20 x 30 around (600, 110).
  const ImagePtr small = Filled(10, 10, kWhite);
  State(ALPHABLEND, 255, 255, 255, 1.0f, 2.0f, 3.0f);
  v.DrawImage(*small, 600, 110, 0);

  // Filtering: black | white, 2 x 1, scaled 20 times.
  const ImagePtr sharp = MakeImage(2, 1, {0xFF000000u, kWhite});
  const ImagePtr smooth = MakeImage(2, 1, {0xFF000000u, kWhite}, MASKEDIMAGE | FILTEREDIMAGE);
  State(SOLIDBLEND, 255, 255, 255, 1.0f, 20.0f, 20.0f);
  v.DrawImage(*sharp, 700, 110, 0);
  v.DrawImage(*smooth, 700, 160, 0);

  // A filled oval and a rectangle cut by the viewport.
  State(SOLIDBLEND, 255, 255, 255);
  v.DrawOval(100, 250, 60, 40);
  v.SetViewport(200, 250, 50, 40);
  v.DrawRect(150, 200, 200, 200);
  v.SetViewport(0, 0, 800, 600);

  // Text: coverage in the current colour.
  font_ = Font::Load(FONT_PATH, 24);
  ASSERT_NE(font_, nullptr);
  v.SetFont(font_.get());
  State(ALPHABLEND, 255, 64, 0);
  const std::string text = "Fleecewold \xA7 Wj";
  v.DrawText(text, 300.4f, 250.0f);
  const int tw = v.TextWidth(text), th = v.TextHeight(text);
  // Solid text ignores alpha but keeps the glyphs' shapes (no filled cells).
  State(SOLIDBLEND, 255, 255, 255, 0.25f);
  v.DrawText("Il", 300, 320);

  const ScreenFrame f = Grab(v);
  SaveScreenshot(f, "display_xvfb_test.png");

  EXPECT_EQ(f.Rgb(90, 100), 0xFF0000u);
  EXPECT_EQ(f.Rgb(110, 100), 0u);
  EXPECT_EQ(f.Rgb(90, 160), 0u);
  EXPECT_EQ(f.Rgb(110, 160), 0xFF0000u);
  EXPECT_EQ(f.Rgb(81, 91), 0xFF0000u);  // the sprite's top-left pixel lands at (80, 90)
  EXPECT_EQ(f.Rgb(79, 100), 0u);

  EXPECT_EQ(f.Rgb(200, 100), 0x00FF00u);

  EXPECT_NEAR(f.R(260, 160), 128, 2);
  EXPECT_NEAR(f.B(260, 160), 255, 1);
  EXPECT_EQ(f.Rgb(245, 160), 0x0000FFu);

  EXPECT_NEAR(f.R(320, 100), 200, 2);
  EXPECT_NEAR(f.G(320, 100), 200, 2);
  EXPECT_EQ(f.Rgb(305, 100), 0x646464u);

  EXPECT_EQ(f.Rgb(420, 100), 0u);         // solid: keyed middle is black
  EXPECT_EQ(f.Rgb(412, 100), 0xFF0000u);  // ring
  EXPECT_EQ(f.Rgb(405, 100), 0xFFFFFFu);  // beside the picture
  EXPECT_EQ(f.Rgb(480, 100), 0xFFFFFFu);  // alpha: keyed middle lets the white through
  EXPECT_EQ(f.Rgb(472, 100), 0xFF0000u);

  EXPECT_EQ(f.Rgb(591, 96), 0xFFFFFFu);
  EXPECT_EQ(f.Rgb(609, 124), 0xFFFFFFu);
  EXPECT_EQ(f.Rgb(589, 110), 0u);
  EXPECT_EQ(f.Rgb(610, 110), 0u);
  EXPECT_EQ(f.Rgb(600, 94), 0u);
  EXPECT_EQ(f.Rgb(600, 125), 0u);

  EXPECT_EQ(f.Rgb(699, 110), 0u);
  EXPECT_EQ(f.Rgb(700, 110), 0xFFFFFFu);
  EXPECT_GT(f.G(697, 160), 20);  // a ramp between the two texel centres
  EXPECT_LT(f.G(697, 160), 128);
  EXPECT_GT(f.G(703, 160), 128);
  EXPECT_LT(f.G(703, 160), 235);

  EXPECT_EQ(f.Rgb(130, 270), 0xFFFFFFu);
  EXPECT_EQ(f.Rgb(101, 251), 0u);
  EXPECT_EQ(f.Rgb(158, 288), 0u);

  EXPECT_EQ(f.Rgb(200, 250), 0xFFFFFFu);
  EXPECT_EQ(f.Rgb(249, 289), 0xFFFFFFu);
  EXPECT_EQ(f.Rgb(199, 270), 0u);
  EXPECT_EQ(f.Rgb(250, 270), 0u);
  EXPECT_EQ(f.Rgb(225, 249), 0u);
  EXPECT_EQ(f.Rgb(225, 290), 0u);
  EXPECT_EQ(f.Rgb(160, 210), 0u);

  // The text's box holds coloured pixels in the text colour; the rows just around it do not.
  ASSERT_GT(tw, 100);
  ASSERT_GT(th, 20);
  int lit = 0;
  for (int y = 250; y < 250 + th; ++y)
    for (int x = 300; x < 300 + tw; ++x)
      if (f.Rgb(x, y) != 0) {
        ++lit;
        EXPECT_EQ(f.B(x, y), 0);
        EXPECT_GE(f.R(x, y), f.G(x, y));
      }
  EXPECT_GT(lit, 200);
  for (int x = 290; x < 310 + tw; ++x) {
    EXPECT_EQ(f.Rgb(x, 248), 0u) << x;
    EXPECT_EQ(f.Rgb(x, 252 + th), 0u) << x;
  }
  int solid_lit = 0;
  for (int y = 320; y < 320 + th; ++y)
    for (int x = 300; x < 300 + v.TextWidth("Il"); ++x) solid_lit += f.Rgb(x, y) == 0xFFFFFFu;
  EXPECT_GT(solid_lit, 20);
  EXPECT_LT(solid_lit, v.TextWidth("Il") * th / 3);
  EXPECT_EQ(f.Rgb(300 + v.TextWidth("I"), 330), 0u);  // between the letters

  // The first glyph's stem: at least one full-coverage pixel, so the text stands on whole pixels.
  bool full = false;
  for (int y = 250; y < 250 + th; ++y)
    for (int x = 300; x < 306; ++x) full = full || f.R(x, y) == 255;
  EXPECT_TRUE(full);
  v.Flip(0);
}

// Cells share textures with other cells and pictures: scaled and filtered, each must still show
// only itself, up to its edges, as it would from a texture of its own.
TEST_F(SdlDisplay, CellsOfSharedTexturesShowNothingOfTheirNeighbours) {
  SdlVideo& v = *video_;
  const uint32_t kBlue = 0xFF0000FFu;
  std::vector<Pixmap> cells;
  for (uint32_t colour : {kWhite, kBlue, kRed}) {
    Pixmap p;
    p.width = p.height = 3;  // odd: the handle is on half a pixel, so filtering always mixes
    p.argb.assign(9, colour);
    cells.push_back(p);
  }
  const ImagePtr strip = Image::Create(cells, MASKEDIMAGE | FILTEREDIMAGE);
  const ImagePtr other = Filled(5, 5, kRed);  // beside them in the same texture
  ASSERT_TRUE(strip && other);
  v.Cls();
  State(ALPHABLEND, 255, 255, 255, 1.0f, 10.0f, 10.0f);
  v.DrawImage(*other, 400, 300, 0);
  v.DrawImage(*strip, 100, 100, 0);  // 30 x 30 from (85, 85)
  v.DrawImage(*strip, 200, 100, 1);
  State(ALPHABLEND, 255, 255, 255, 1.0f, -10.0f, 0.5f);  // mirrored, squashed
  v.DrawImage(*strip, 300, 100, 2);
  const ScreenFrame f = Grab(v);
  SaveScreenshot(f, "display_xvfb_cells.png");

  const struct {
    int left, right, top, bottom;
    uint32_t rgb;
  } boxes[] = {{85, 114, 85, 114, 0xFFFFFFu}, {185, 214, 85, 114, 0x0000FFu},
               {285, 314, 100, 100, 0xFF0000u}};
  for (const auto& b : boxes) {
    for (int x = b.left; x <= b.right; ++x) {
      EXPECT_EQ(f.Rgb(x, b.top), b.rgb) << x << ", " << b.top;
      EXPECT_EQ(f.Rgb(x, b.bottom), b.rgb) << x << ", " << b.bottom;
    }
    for (int y = b.top; y <= b.bottom; ++y) {
      EXPECT_EQ(f.Rgb(b.left, y), b.rgb) << b.left << ", " << y;
      EXPECT_EQ(f.Rgb(b.right, y), b.rgb) << b.right << ", " << y;
    }
    EXPECT_EQ(f.Rgb(b.left - 1, (b.top + b.bottom) / 2), 0u);
    EXPECT_EQ(f.Rgb(b.right + 1, (b.top + b.bottom) / 2), 0u);
  }
  EXPECT_EQ(f.Rgb(100, 84), 0u);
  EXPECT_EQ(f.Rgb(100, 115), 0u);
  v.Flip(0);

  // Pictures too many for one shared texture, on shelves and on a further texture: each still
  // shows its own colour, and its corners.
  std::vector<ImagePtr> big;
  for (uint32_t i = 0; i < 10; ++i) {
    std::vector<uint32_t> argb(700u * 500u, 0xFF000000u | (i * 25 + 10) << 16 | (250 - i * 25));
    argb[0] = argb[699] = argb[499u * 700u] = argb[700u * 500u - 1] = kWhite;
    big.push_back(MakeImage(700, 500, argb));
    v.PrepareImage(big.back());  // all placed before any is drawn
  }
  State(SOLIDBLEND, 255, 255, 255);
  for (uint32_t i = 0; i < big.size(); ++i) {
    v.Cls();
    v.DrawImage(*big[i], 400, 300, 0);  // 50..749 x 50..549
    const ScreenFrame g = Grab(v);
    EXPECT_EQ(g.Rgb(400, 300), (i * 25 + 10) << 16 | (250 - i * 25)) << i;
    for (const auto& [x, y] : {std::pair{50, 50}, {749, 50}, {50, 549}, {749, 549}})
      EXPECT_EQ(g.Rgb(x, y), 0xFFFFFFu) << i << ": " << x << ", " << y;
    EXPECT_EQ(g.Rgb(49, 300), 0u) << i;
  }
  v.Flip(0);
}

// Draws are gathered and drawn together: each keeps its own colour, alpha and clip, and the
// order in which they were made.
TEST_F(SdlDisplay, DrawsKeepTheirOrderAndTheirOwnState) {
  SdlVideo& v = *video_;
  const ImagePtr white = Filled(20, 20, kWhite);
  font_ = Font::Load(FONT_PATH, 30);
  ASSERT_NE(font_, nullptr);
  v.SetFont(font_.get());

  // Queued before the clear: gone with it.
  v.Cls();
  State(SOLIDBLEND, 255, 255, 255);
  v.DrawImage(*white, 50, 50, 0);
  v.Cls();

  // One picture in a row of colours, alphas and clips.
  const int colours[][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  for (int i = 0; i < 3; ++i) {
    State(ALPHABLEND, colours[i][0], colours[i][1], colours[i][2]);
    v.DrawImage(*white, 100 + 30 * i, 100, 0);
  }
  State(ALPHABLEND, 255, 255, 255, 0.5f);
  v.DrawImage(*white, 100, 150, 0);
  State(ALPHABLEND, 255, 255, 255, 0.25f);
  v.DrawImage(*white, 130, 150, 0);
  State(SOLIDBLEND, 255, 255, 255);
  v.SetViewport(95, 195, 5, 10);
  v.DrawImage(*white, 100, 200, 0);
  v.SetViewport(125, 200, 10, 5);
  v.DrawImage(*white, 130, 200, 0);
  v.SetViewport(0, 0, 800, 600);
  {
    // Dropped as soon as it was drawn: still shown. Filtered, it is alone in its texture.
    const ImagePtr passing =
        MakeImage(10, 10, std::vector<uint32_t>(100, 0xFF00FFFFu), MASKEDIMAGE | FILTEREDIMAGE);
    State(ALPHABLEND, 255, 255, 255);
    v.DrawImage(*passing, 200, 200, 0);
  }

  // Picture, rectangle, text and picture again over one another: the last made is on top.
  State(SOLIDBLEND, 255, 0, 0);
  v.DrawImage(*white, 300, 100, 0);  // 290..309
  State(SOLIDBLEND, 0, 255, 0);
  v.DrawRect(300, 90, 20, 20);       // 300..319
  State(ALPHABLEND, 0, 0, 255);
  v.DrawText("\xA7", 312, 85);
  State(SOLIDBLEND, 255, 255, 0, 1.0f, 2.0f, 2.0f);
  v.DrawImage(*white, 325, 100, 0);  // 305..344 x 80..119
  const ScreenFrame f = Grab(v);
  SaveScreenshot(f, "display_xvfb_order.png");

  EXPECT_EQ(f.Rgb(50, 50), 0u);
  EXPECT_EQ(f.Rgb(100, 100), 0xFF0000u);
  EXPECT_EQ(f.Rgb(130, 100), 0x00FF00u);
  EXPECT_EQ(f.Rgb(160, 100), 0x0000FFu);
  EXPECT_NEAR(f.R(100, 150), 128, 2);
  EXPECT_NEAR(f.R(130, 150), 64, 2);
  EXPECT_EQ(f.Rgb(97, 200), 0xFFFFFFu);
  EXPECT_EQ(f.Rgb(100, 200), 0u);  // right of its clip
  EXPECT_EQ(f.Rgb(97, 206), 0u);   // below it
  EXPECT_EQ(f.Rgb(130, 202), 0xFFFFFFu);
  EXPECT_EQ(f.Rgb(130, 199), 0u);
  EXPECT_EQ(f.Rgb(124, 202), 0u);
  EXPECT_EQ(f.Rgb(200, 200), 0x00FFFFu);

  EXPECT_EQ(f.Rgb(295, 100), 0xFF0000u);  // the first picture alone
  EXPECT_EQ(f.Rgb(302, 100), 0x00FF00u);  // the rectangle over it
  for (int y = 80; y < 120; ++y)           // the last picture over the text and everything
    for (int x = 305; x < 345; ++x) ASSERT_EQ(f.Rgb(x, y), 0xFFFF00u) << x << ", " << y;
  v.Flip(0);
}

// Prepared pictures and fonts have their textures before anything draws them, in the open
// display and in every one opened later; others wait for their first draw.
TEST_F(SdlDisplay, PreparedPicturesAndFontsAreReadyBeforeTheirFirstDraw) {
  SdlVideo& v = *video_;
  const ImagePtr prepared = Filled(10, 10, kWhite), unprepared = Filled(10, 10, kWhite);
  font_ = Font::Load(FONT_PATH, 16);
  ASSERT_NE(font_, nullptr);
  v.PrepareImage(prepared);
  v.PrepareFont(font_);
  EXPECT_EQ(prepared->backend_generation, v.Generation());
  EXPECT_EQ(font_->backend_generation, v.Generation());
  EXPECT_NE(unprepared->backend_generation, v.Generation());

  v.CloseDisplay();
  const ImagePtr later = Filled(4, 4, kRed);
  v.PrepareImage(later);  // no display: made when the next one opens
  ASSERT_TRUE(v.OpenDisplay(800, 600, 0, false));
  EXPECT_EQ(prepared->backend_generation, v.Generation());
  EXPECT_EQ(later->backend_generation, v.Generation());
  EXPECT_EQ(font_->backend_generation, v.Generation());
  EXPECT_NE(unprepared->backend_generation, v.Generation());

  v.Cls();
  State(ALPHABLEND, 255, 255, 255);
  v.DrawImage(*later, 100, 100, 0);
  v.DrawImage(*unprepared, 200, 100, 0);
  const ScreenFrame f = Grab(v);
  EXPECT_EQ(f.Rgb(100, 100), 0xFF0000u);
  EXPECT_EQ(f.Rgb(200, 100), 0xFFFFFFu);
  EXPECT_EQ(unprepared->backend_generation, v.Generation());
  v.Flip(0);
}

// The window's size is asked again only after the window's own events: a window made smaller
// from outside is followed once its events have been taken in.
TEST_F(SdlDisplay, TheCanvasFollowsTheWindowAfterItsEvents) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool";
  SdlInput input;
  ASSERT_TRUE(input.Init());
  SdlVideo& v = *video_;
  // A title of its own: the other real-window tests may have their windows open meanwhile.
  const std::string title = "Fleecewold resized " + std::to_string(getpid());
  system_.SetWindowTitle(title);
  v.Cls();
  ASSERT_EQ(v.Placement().width, 800);
  const std::string resize =
      "xdotool search --name '^" + title + "$' windowsize 400 400 >/dev/null 2>&1";
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  bool resized = false;
  while (!resized && std::chrono::steady_clock::now() < until) {
    input.Poll();
    resized = std::system(resize.c_str()) == 0;
  }
  ASSERT_TRUE(resized) << "xdotool does not find the window";
  until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (v.Placement().width == 800 && std::chrono::steady_clock::now() < until) {
    input.Poll();
    v.Cls();
    v.Flip(0);
  }
  const CanvasPlacement p = v.Placement();
  EXPECT_EQ(p.width, 400);
  EXPECT_EQ(p.height, 300);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 50);
  State(SOLIDBLEND, 255, 255, 255);
  v.DrawRect(0, 0, 800, 600);
  const ScreenFrame f = Grab(v);
  EXPECT_EQ(f.Rgb(400, 300), 0xFFFFFFu);
  input.Shutdown();
}

TEST_F(SdlDisplay, ImagesAndFontsStayDrawableWhenTheDisplayIsMadeAgain) {
  SdlVideo& v = *video_;
  MakeSprite();
  font_ = Font::Load(FONT_PATH, 20);
  ASSERT_NE(font_, nullptr);
  v.SetFont(font_.get());

  auto draw = [&](float x, float y) {
    State(ALPHABLEND, 255, 255, 255);
    v.DrawImage(*sprite_, x, y, 0);
    v.DrawText("Sheep", x - 20, y + 20);
  };
  auto count_text = [&](const ScreenFrame& f, int x, int y) {
    int lit = 0;
    for (int j = y; j < y + v.TextHeight("Sheep"); ++j)
      for (int i = x; i < x + v.TextWidth("Sheep"); ++i) lit += f.Rgb(i, j) != 0;
    return lit;
  };

  v.Cls();
  draw(100, 100);
  ScreenFrame first = Grab(v);
  EXPECT_EQ(first.Rgb(90, 100), 0xFF0000u);
  const int first_text = count_text(first, 80, 120);
  EXPECT_GT(first_text, 50);
  const int generation = v.Generation();
  EXPECT_EQ(sprite_->backend_generation, generation);
  v.Flip(0);

  // A picture dropped while its display is open takes its texture with it.
  {
    const ImagePtr passing = Filled(8, 8, kWhite);
    v.DrawImage(*passing, 10, 10, 0);
  }

  // Opened again, and with another title: the old textures are gone with the old context.
  system_.SetWindowTitle("Fleecewold \xA7");
  ASSERT_TRUE(v.OpenDisplay(800, 600, 0, false));
  EXPECT_EQ(v.WindowCaption(), "Fleecewold \xC2\xA7");
  EXPECT_GT(v.Generation(), generation);
  v.SetFont(font_.get());
  v.Cls();
  draw(300, 200);
  const ScreenFrame second = Grab(v);
  EXPECT_EQ(second.Rgb(290, 200), 0xFF0000u);
  EXPECT_EQ(second.Rgb(310, 200), 0u);
  EXPECT_EQ(second.Rgb(90, 100), 0u);  // the new display started black
  EXPECT_EQ(count_text(second, 280, 220), first_text);
  EXPECT_EQ(sprite_->backend_generation, v.Generation());
  SaveScreenshot(second, "display_xvfb_reopened.png");

  // A retitled open window follows at once.
  system_.SetWindowTitle("Fleecewold");
  EXPECT_EQ(v.WindowCaption(), "Fleecewold");
  v.Flip(0);

  // Full screen: the canvas is scaled into the desktop, and reads back at its own size.
  ASSERT_TRUE(v.OpenDisplay(800, 600, 32, true));
  v.Cls();
  State(SOLIDBLEND, 255, 255, 255);
  v.DrawRect(0, 0, 100, 100);
  v.SetViewport(600, 400, 100, 80);
  v.DrawRect(500, 300, 300, 300);
  v.SetViewport(0, 0, 800, 600);
  draw(400, 300);
  const ScreenFrame full = Grab(v);
  EXPECT_EQ(full.Rgb(50, 50), 0xFFFFFFu);
  EXPECT_EQ(full.Rgb(110, 50), 0u);
  EXPECT_EQ(full.Rgb(388, 300), 0xFF0000u);
  EXPECT_EQ(full.Rgb(412, 300), 0u);
  EXPECT_EQ(full.Rgb(601, 401), 0xFFFFFFu);  // the clip, scaled with the canvas
  EXPECT_EQ(full.Rgb(698, 478), 0xFFFFFFu);
  EXPECT_EQ(full.Rgb(598, 440), 0u);
  EXPECT_EQ(full.Rgb(701, 440), 0u);
  EXPECT_EQ(full.Rgb(650, 398), 0u);
  EXPECT_EQ(full.Rgb(650, 481), 0u);
  for (int p : {0, 1, 399, 640, 799}) {
    int wx = 0, wy = 0, cx = 0, cy = 0;
    v.CanvasToWindow(p, p * 3 / 4, wx, wy);
    v.WindowToCanvas(wx, wy, cx, cy);
    EXPECT_EQ(cx, p);
    EXPECT_EQ(cy, p * 3 / 4);
  }
  SaveScreenshot(full, "display_xvfb_fullscreen.png");

  // Closed: nothing draws and nothing can be read.
  v.CloseDisplay();
  EXPECT_FALSE(v.DisplayOpen());
  EXPECT_EQ(v.Generation(), 0);
  draw(100, 100);
  v.Flip(0);
  ScreenFrame none;
  EXPECT_FALSE(v.GrabScreen(none.width, none.height, none.argb));
  EXPECT_FALSE(v.OpenDisplay(0, 600, 0, false));
  EXPECT_FALSE(v.DisplayOpen());

  // The video goes before the picture and the font: their textures must not outlive it badly.
  ASSERT_TRUE(v.OpenDisplay(800, 600, 0, false));
  draw(100, 100);
  video_.reset();
}

}  // namespace
