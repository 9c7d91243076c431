/*
 * Small pictures are built in memory, in most cases written as PNG files to a temporary directory
 * and registered under ids, and then examined as decoded pixels, size boxes or draw calls.
 * ImageList::mImages is shared static state, as are the settings, so both are reset around each
 * test. The headless video records each drawing with a copy of the render state, which lets a test
 * tell what was drawn from what state was left behind. Where pixels themselves matter, a test
 * opens a display and turns painting on before it draws and grabs the screen.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>

#include "framework/imagelist.h"
#include "include/settings.h"
#include "platform/files.h"
#include "tests/graphics_support.h"

namespace {

using test_support::Filled;
using test_support::Set;
using test_support::TempDir;
using test_support::TestPlatform;

// Pixels are packed as alpha, red, green, blue from the top byte down; all five colours here are
// fully opaque.
constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu;
constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;

class ImageListTest : public ::testing::Test {
 protected:
  // An id that is still registered would be refused, so containers left by an earlier test would
  // make the adds of the next one fail.
  void SetUp() override {
    ImageList::mImages.Clear();
    ResetSettings();
  }
  void TearDown() override {
    ImageList::mImages.Clear();
    ResetSettings();
  }

  // Passing false for with_alpha writes a file without an alpha channel, which is what brings the
  // black colour key into play on loading. The check is an EXPECT because gtest's ASSERT macros
  // cannot be used in a function that returns a value.
  std::string Save(const std::string& name, const Pixmap& p, bool with_alpha = true) {
    const std::string path = dir.File(name);
    EXPECT_TRUE(SavePng(path, p, with_alpha)) << path;
    return path;
  }

  // The image and frame that DrawSimple draws for an id, or null.
  using Shown = std::pair<const Image*, int>;
  Shown Drawn(int id) {
    // Without the clearing, an id that draws nothing would report the call of an earlier drawing
    // instead of the null image and frame -1.
    video.ClearCalls();
    ImageList::DrawSimple(id, 0, 0);
    if (video.Calls().empty()) return {nullptr, -1};
    return {video.Calls().back().image, video.Calls().back().frame};
  }

  TempDir dir;
  // gtest constructs a new fixture for each test and this initialiser runs during that
  // construction, so the platform exists before SetUp touches the settings.
  HeadlessVideo& video = TestPlatform::Fresh().video;
};

TEST_F(ImageListTest, PngRoundTripKeepsPixelsAndTellsAboutAlpha) {
  Pixmap p = Filled(3, 2, kRed);
  Set(p, 1, 0, 0x80123456u);
  Set(p, 2, 1, 0x00000000u);
  Pixmap back;
  bool alpha = false;
  ASSERT_TRUE(LoadPng(Save("rgba.png", p), back, alpha));
  EXPECT_TRUE(alpha);
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.argb, p.argb);

  // The flag still holds true from the first load, so finding it false proves that LoadPng writes
  // it in both cases.
  ASSERT_TRUE(LoadPng(Save("rgb.png", p, false), back, alpha));
  EXPECT_FALSE(alpha);
  EXPECT_EQ(back.At(1, 0), 0xFF123456u);  // alpha dropped: every pixel opaque
  EXPECT_EQ(back.At(2, 1), kBlack);
}

// Grey and palette files come out as 32-bit ARGB too; a palette with transparent entries
// (tRNS) counts as a picture with alpha and gets no colour key.
TEST_F(ImageListTest, GreyAndPaletteFilesDecode) {
  // Chosen so that both ends of the range and two values between them are seen: 40 is 0x28 and 200
  // is 0xC8, repeated in red, green and blue after decoding.
  const uint8_t grey[4] = {0, 40, 200, 255};
  png_image g{};
  g.version = PNG_IMAGE_VERSION;
  g.width = 2;
  g.height = 2;
  g.format = PNG_FORMAT_GRAY;
  const std::string grey_path = dir.File("grey.png");
  // The arguments after the path are no conversion to 8 bits, the pixels, a row stride of 2 bytes,
  // and no colour map. The structure must start zeroed with its version set, or libpng refuses it.
  ASSERT_TRUE(png_image_write_to_file(&g, grey_path.c_str(), 0, grey, 2, nullptr));

  const uint8_t indexes[4] = {0, 1, 1, 0};
  // Entry 0 has alpha 0, which makes the file carry transparency; entry 1 is opaque 10, 20, 30, so
  // it decodes to 0xFF0A141E.
  const uint8_t colormap[8] = {0, 0, 0, 0, 10, 20, 30, 255};  // RGBA entries
  png_image c{};
  c.version = PNG_IMAGE_VERSION;
  c.width = 2;
  c.height = 2;
  c.format = PNG_FORMAT_RGBA_COLORMAP;
  c.colormap_entries = 2;
  const std::string palette_path = dir.File("palette.png");
  ASSERT_TRUE(png_image_write_to_file(&c, palette_path.c_str(), 0, indexes, 2, colormap));

  Pixmap p;
  // Starts as true so that the false expected for the grey file has to come from the loader.
  bool alpha = true;
  ASSERT_TRUE(LoadPng(grey_path, p, alpha));
  EXPECT_FALSE(alpha);
  EXPECT_EQ(p.argb, (std::vector<uint32_t>{kBlack, 0xFF282828u, 0xFFC8C8C8u, kWhite}));
  ASSERT_TRUE(LoadPng(palette_path, p, alpha));
  EXPECT_TRUE(alpha);
  EXPECT_EQ(p.argb, (std::vector<uint32_t>{0, 0xFF0A141Eu, 0xFF0A141Eu, 0}));

  // LoadPng gave this file's first pixel as opaque black just above. Here the same pixel becomes
  // 0, so the colour key is applied on the way into the registry and not by the PNG decoder.
  ASSERT_EQ(ImageList::AddImage(grey_path, 1), 1);
  EXPECT_EQ(ImageList::GetImageContainer(1)->image->frames[0].At(0, 0), 0u);  // keyed
}

TEST_F(ImageListTest, BlackIsTransparentOnlyInPicturesWithoutAlpha) {
  Pixmap p = Filled(4, 4, kBlack);
  Set(p, 1, 1, 0xFF010000u);  // nearly black is not the key
  Set(p, 2, 2, kWhite);
  // Saved without alpha, so the key applies: the opaque pixels left are (1, 1) and (2, 2), which
  // span the 2 x 2 box checked below.
  ASSERT_EQ(ImageList::AddImage(Save("key.png", p, false), 10), 1);
  const Pixmap& keyed = ImageList::GetImageContainer(10)->image->frames[0];
  EXPECT_EQ(keyed.At(0, 0) >> 24, 0u);
  EXPECT_EQ(keyed.At(1, 1), 0xFF010000u);
  EXPECT_EQ(keyed.At(2, 2), kWhite);
  const auto box = ImageList::GetSize(10);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->x, 0);  // columns and rows 1 to 2: x = 1 - (4 - 2) / 2
  EXPECT_EQ(box->y, 0);
  EXPECT_EQ(box->width, 2);
  EXPECT_EQ(box->height, 2);

  // With an alpha channel, black pixels are opaque and stored alpha stays as it is.
  Pixmap q = Filled(4, 4, 0x00FFFFFFu);
  Set(q, 0, 0, kBlack);
  Set(q, 3, 3, 0x01000000u);
  ASSERT_EQ(ImageList::AddImage(Save("alpha.png", q), 11), 1);
  EXPECT_EQ(ImageList::GetImageContainer(11)->image->frames[0].At(0, 0), kBlack);
  // The two corner pixels are the only ones with alpha above 0. The box reaches the full 4 x 4
  // only if the opaque black one and the one with alpha 1 both count.
  const auto full = ImageList::GetSize(11);
  EXPECT_EQ(full->width, 4);
  EXPECT_EQ(full->height, 4);
}

// Odd sizes are used because integer division would hide the fraction: 5 / 2 must give 2.5, not 2.
// For a strip the handle comes from the cell, so a 14 x 5 sheet of 7 x 5 cells has it at 3.5, 2.5.
TEST_F(ImageListTest, HandlesSitAtTheCentreWithFractionsKept) {
  ASSERT_EQ(ImageList::AddImage(Save("odd.png", Filled(5, 3, kRed)), 1), 1);
  const Image& single = *ImageList::GetImageContainer(1)->image;
  EXPECT_EQ(single.handle_x, 2.5f);
  EXPECT_EQ(single.handle_y, 1.5f);
  ASSERT_EQ(ImageList::AddAnimImage(Save("strip.png", Filled(14, 5, kRed)), 2, 7, 5, 2), 1);
  const Image& strip = *ImageList::GetImageContainer(2)->image;
  EXPECT_EQ(strip.width, 7);
  EXPECT_EQ(strip.height, 5);
  EXPECT_EQ(strip.handle_x, 3.5f);
  EXPECT_EQ(strip.handle_y, 2.5f);
}

TEST_F(ImageListTest, ImagesMadeInMemoryNeedFramesOfOneSize) {
  EXPECT_EQ(Image::Create({}, 0), nullptr);
  EXPECT_EQ(Image::Create({Filled(2, 2, kRed), Filled(2, 3, kRed)}, 0), nullptr);
  EXPECT_EQ(Image::Create({Filled(0, 0, kRed)}, 0), nullptr);
  // The size still says 2 x 2 while just three pixels are left; Create has to compare the pixel
  // count with the size, or later reads would run past the end.
  Pixmap short_of_pixels = Filled(2, 2, kRed);
  short_of_pixels.argb.pop_back();
  EXPECT_EQ(Image::Create({short_of_pixels}, 0), nullptr);
  const ImagePtr image = Image::Create({Filled(3, 2, kRed), Filled(3, 2, kBlue)}, FILTEREDIMAGE);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->FrameCount(), 2);
  EXPECT_EQ(image->flags, FILTEREDIMAGE);
  EXPECT_EQ(image->handle_x, 1.5f);
  EXPECT_EQ(image->handle_y, 1.0f);
}

TEST_F(ImageListTest, StripCellsAreCutRowByRowFromTheTopLeft) {
  // Three 4 x 4 cells across and two down, each filled with its own colour, plus a spare
  // column and row of pixels that make no whole cell.
  const uint32_t colours[6] = {kRed, kGreen, kBlue, kWhite, 0xFF808080u, 0xFF123456u};
  // 14 x 9 leaves 2 columns and 1 row over after the 3 x 2 cells. The filler colour belongs to no
  // cell, so a cut that strays into the margin changes a frame's pixels.
  Pixmap sheet = Filled(14, 9, 0xFFABCDEFu);
  // Cells count across and then down: cell 4 is in column 4 % 3 = 1 and row 4 / 3 = 1, so its top
  // left pixel is (4, 4).
  for (int cell = 0; cell < 6; ++cell)
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) Set(sheet, cell % 3 * 4 + x, cell / 3 * 4 + y, colours[cell]);
  const std::string path = Save("sheet.png", sheet);

  ASSERT_EQ(ImageList::AddAnimImage(path, 100, 4, 4, 5), 1);  // the sixth cell is surplus
  const auto strip = ImageList::GetImageContainer(100);
  EXPECT_EQ(strip->first_id, 100);
  EXPECT_EQ(strip->frame_count, 5);
  ASSERT_EQ(strip->image->FrameCount(), 5);
  for (int cell = 0; cell < 5; ++cell) {
    const Pixmap& f = strip->image->frames[cell];
    EXPECT_EQ(f.width, 4);
    EXPECT_EQ(f.argb, std::vector<uint32_t>(16, colours[cell])) << "cell " << cell;
    // Each id of the strip leads to the same container; the frame drawn is the id's distance from
    // first_id, so 103 draws frame 3.
    EXPECT_EQ(ImageList::GetImageContainer(100 + cell), strip);
    EXPECT_EQ(Drawn(100 + cell), Shown(strip->image.get(), cell));
  }
  // The ids directly after and before the range 100 to 104, where an off-by-one in the lookup
  // would show.
  EXPECT_EQ(ImageList::GetImageContainer(105), nullptr);
  EXPECT_EQ(ImageList::GetImageContainer(99), nullptr);

  // 3 x 2 whole cells hold six frames, not seven; sizes and counts must be above 0.
  struct Case {
    // The last two fail on the cell size alone: a width of 15 exceeds the 14 columns and a height
    // of 10 exceeds the 9 rows, so not one whole cell fits.
    int w, h, frames;
  } refused[] = {{4, 4, 7}, {0, 4, 1}, {4, 0, 1}, {4, 4, 0}, {-4, 4, 1}, {4, -4, 1}, {4, 4, -1},
                 {15, 4, 1}, {4, 10, 1}};
  for (const Case& c : refused) {
    EXPECT_EQ(ImageList::AddAnimImage(path, 200, c.w, c.h, c.frames), 0)
        << c.w << " x " << c.h << " x " << c.frames;
    EXPECT_EQ(Image::LoadStrip(path, c.w, c.h, c.frames, 0), nullptr);
  }
  EXPECT_EQ(ImageList::GetImageContainer(200), nullptr);
  // Six frames use up the 3 x 2 cells exactly. This also shows that the refusals above did not
  // take id 200.
  EXPECT_EQ(ImageList::AddAnimImage(path, 200, 4, 4, 6), 1);
}

TEST_F(ImageListTest, AStripMayHaveNoMoreCellsThanTheBound) {
  // Single-pixel cells: the picture holds far more whole cells than the bound allows.
  const std::string path = Save("dots.png", Filled(128, 64, kRed));
  const struct {
    int frames;
    int registered;
  } cases[] = {{Image::kMaxFrames, 1}, {Image::kMaxFrames + 1, 0}, {128 * 64, 0}};
  // Ids move on by 10000 each time, more than the 8192 cells of the picture, so a refusal cannot
  // come from a range that is already taken. The last case asks for just the cells that exist,
  // which leaves the frame bound as the reason to refuse it.
  int id = 0;
  for (const auto& c : cases) {
    id += 10000;
    EXPECT_EQ(ImageList::AddAnimImage(path, id, 1, 1, c.frames), c.registered) << c.frames;
  }
  EXPECT_EQ(ImageList::mImages.Count(), 1u);
  EXPECT_EQ(ImageList::GetImageContainer(10000)->image->FrameCount(), Image::kMaxFrames);
}

TEST_F(ImageListTest, AnIdAlreadyAnsweredIsRefusedAndTheFirstMatchWins) {
  const std::string a = Save("a.png", Filled(16, 4, kRed));
  const std::string b = Save("b.png", Filled(16, 4, kGreen));
  ASSERT_EQ(ImageList::AddAnimImage(a, 100, 4, 4, 4), 1);
  const auto first = ImageList::GetImageContainer(100);

  EXPECT_EQ(ImageList::AddImage(b, 102), 0);             // inside the strip's range
  EXPECT_EQ(ImageList::AddImage(b, 100), 0);
  // The strip at 100 has four frames and ends at 103, so the first id of this one is taken
  // although its second, 104, is free.
  EXPECT_EQ(ImageList::AddAnimImage(b, 103, 4, 4, 2), 0);
  EXPECT_EQ(ImageList::mImages.Count(), 1u);

  // Only the first id of a new strip is checked: 98 to 101 is accepted, and the ids both
  // strips cover stay with the earlier one.
  ASSERT_EQ(ImageList::AddAnimImage(b, 98, 4, 4, 4), 1);
  const auto second = ImageList::GetImageContainer(98);
  ASSERT_NE(second, first);
  EXPECT_EQ(Drawn(98), Shown(second->image.get(), 0));
  EXPECT_EQ(Drawn(99), Shown(second->image.get(), 1));
  // Both strips cover 100 and 101. In the later strip these would be frames 2 and 3, so frames 0
  // and 1 of the first image show which one answered.
  EXPECT_EQ(Drawn(100), Shown(first->image.get(), 0));
  EXPECT_EQ(Drawn(101), Shown(first->image.get(), 1));

  EXPECT_EQ(ImageList::GetImageContainer(104), nullptr);
  EXPECT_EQ(ImageList::AddImage(b, 104), 1);
}

// The registry is a public list that the tests also fill and empty by hand: lookups must follow
// it however it changed, and ranges too wide for a table must still be found.
TEST_F(ImageListTest, LookupsFollowTheRegistryAsItIsChanged) {
  // Adds straight to the list and so skips the check for taken ids. The image has one frame
  // whatever frame_count says, which is enough because these tests look containers up without
  // drawing them.
  auto add = [](int first_id, int frame_count) {
    auto c = std::make_shared<ImageContainer>();
    c->first_id = first_id;
    c->frame_count = frame_count;
    c->image = Image::Create({Filled(2, 2, kRed)}, MASKEDIMAGE);
    ImageList::mImages.Add(c);
    return c;
  };
  // The declarators are evaluated from left to right, so a is registered before b and wins id 100,
  // which both cover.
  const auto a = add(100, 4), b = add(98, 4);
  EXPECT_EQ(ImageList::GetImageContainer(99), b);
  EXPECT_EQ(ImageList::GetImageContainer(100), a);

  // Emptied and filled again with as many containers: the old ones answer nothing.
  ImageList::mImages.Clear();
  // Two containers again, as before the clearing: a lookup table that is renewed only when the
  // count changes would still answer with the old pair.
  const auto c = add(100, 1), d = add(500, 1);
  EXPECT_EQ(ImageList::GetImageContainer(100), c);
  EXPECT_EQ(ImageList::GetImageContainer(99), nullptr);
  EXPECT_EQ(ImageList::GetImageContainer(101), nullptr);
  EXPECT_EQ(ImageList::GetImageContainer(500), d);
  // Id 101 was looked up just above and had no answer; the new container must be found although
  // the list was not cleared in between.
  const auto e = add(101, 2);  // appended after the last lookup
  EXPECT_EQ(ImageList::GetImageContainer(102), e);

  // Ranges that reach the ends of Int, and ranges without ids.
  ImageList::mImages.Clear();
  // For high, first_id + frame_count lies beyond the largest int, so an end computed in 32 bits
  // would overflow. The ids it can answer are the ten from INT32_MAX - 9 to INT32_MAX.
  const auto low = add(INT32_MIN, 3), high = add(INT32_MAX - 9, 1000);
  // Counts of zero and below cover no id, not even first_id itself, hence the null answers
  // expected for 0 and 1.
  add(0, 0);
  add(1, -5);
  const struct {
    int id;
    std::shared_ptr<ImageContainer> answer;
  } cases[] = {{INT32_MIN, low}, {INT32_MIN + 2, low}, {INT32_MIN + 3, nullptr}, {0, nullptr},
               {1, nullptr}, {INT32_MAX - 10, nullptr}, {INT32_MAX, high}};
  for (const auto& k : cases) EXPECT_EQ(ImageList::GetImageContainer(k.id), k.answer) << k.id;
}

TEST_F(ImageListTest, FilesThatAreNoPicturesFailWithoutRegistering) {
  const std::string text = dir.File("text.png");
  std::FILE* f = std::fopen(text.c_str(), "wb");
  std::fputs("not a picture", f);
  std::fclose(f);
  // A real PNG cut short in its pixel data.
  const std::string whole = Save("whole.png", Filled(64, 64, 0x80808080u));
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(whole, bytes));
  const std::string cut = dir.File("cut.png");
  f = std::fopen(cut.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size() / 2, f);
  std::fclose(f);

  // The list also holds a file that was not written and the directory itself. All attempts share
  // id 1, which works because a failed add must leave the id free; one wrong registration would
  // show in the empty check after the loop.
  for (const std::string& path : {dir.File("missing.png"), text, cut, dir.Path()}) {
    EXPECT_EQ(ImageList::AddImage(path, 1), 0) << path;
    EXPECT_EQ(ImageList::AddAnimImage(path, 1, 4, 4, 1), 0) << path;
  }
  EXPECT_TRUE(ImageList::mImages.Empty());
  EXPECT_EQ(ImageList::GetSize(1), nullptr);
}

TEST_F(ImageListTest, PathsMayUseBackslashes) {
  Save("pic.png", Filled(2, 2, kRed));
  // The directory keeps its own separators and just the last one is a backslash, so the loader has
  // to cope with both kinds in one path.
  EXPECT_EQ(ImageList::AddImage(dir.Path() + "\\pic.png", 1), 1);
}

TEST_F(ImageListTest, GetSizeGivesTheOpaqueBoxAroundTheCentre) {
  struct Case {
    const char* name;
    int w, h;
    int left, top, right, bottom;  // opaque block, inclusive; left -1: none
    // The x and y are not the block's corner but its distance from where a centred box of that
    // size would start: x = left - (w - width) / 2 in whole numbers. Columns 10 to 29 of 64 give
    // 10 - (64 - 20) / 2 = -12, and column 5 of 16 gives 5 - 15 / 2 = -2. An empty frame gives
    // -32, -24 for 64 x 48, with width and height 0.
    Area expected;
  } cases[] = {
      {"columns 10-29, rows 40-63", 64, 64, 10, 40, 29, 63, {-12, 20, 20, 24}},
      {"fully opaque", 30, 20, 0, 0, 29, 19, {0, 0, 30, 20}},
      {"nothing opaque", 64, 48, -1, 0, 0, 0, {-32, -24, 0, 0}},
      {"single pixel (5, 7)", 16, 16, 5, 7, 5, 7, {-2, 0, 1, 1}},
      {"odd sizes", 7, 5, 0, 0, 1, 0, {-2, -2, 2, 1}},
  };
  int id = 1;
  for (const Case& c : cases) {
    // The ground is white with alpha 0 and is saved with its alpha channel, so the box depends on
    // alpha alone and the black key plays no part.
    Pixmap p = Filled(c.w, c.h, 0x00FFFFFFu);
    if (c.left >= 0)
      for (int y = c.top; y <= c.bottom; ++y)
        for (int x = c.left; x <= c.right; ++x) Set(p, x, y, 0x01000000u);  // faint still counts
    ASSERT_EQ(ImageList::AddImage(Save(std::to_string(id) + ".png", p), id), 1);
    const auto box = ImageList::GetSize(id);
    ASSERT_TRUE(box) << c.name;
    EXPECT_EQ(box->x, c.expected.x) << c.name;
    EXPECT_EQ(box->y, c.expected.y) << c.name;
    EXPECT_EQ(box->width, c.expected.width) << c.name;
    EXPECT_EQ(box->height, c.expected.height) << c.name;
    ++id;
  }
  // After the loop id is one past the last registered picture, so there is no box to give.
  EXPECT_EQ(ImageList::GetSize(id), nullptr);
}

TEST_F(ImageListTest, GetSizeReadsTheCellOfAStripId) {
  Pixmap sheet = Filled(16, 8, 0x00000000u);
  Set(sheet, 8 + 7, 7, kRed);  // cell 1's bottom-right pixel
  ASSERT_EQ(ImageList::AddAnimImage(Save("s.png", sheet), 700, 8, 8, 2), 1);
  // Cell 0 is wholly transparent. A width of 0 shows that the box is taken from the cell of the id
  // and not from the whole sheet, where the red pixel would count.
  EXPECT_EQ(ImageList::GetSize(700)->width, 0);
  auto box = ImageList::GetSize(701);
  EXPECT_EQ(box->x, 4);  // 7 - (8 - 1) / 2
  EXPECT_EQ(box->y, 4);
  EXPECT_EQ(box->width, 1);
  // Every call hands out its own box: changing one changes no later answer.
  box->x = 99;
  box->width = 99;
  box = ImageList::GetSize(701);
  EXPECT_EQ(box->x, 4);
  EXPECT_EQ(box->width, 1);
}

TEST_F(ImageListTest, DrawPutsAShadowUnderTheTintedSprite) {
  ASSERT_EQ(ImageList::AddAnimImage(Save("s.png", Filled(80, 100, kRed)), 300, 40, 100, 2), 1);
  const Image* image = ImageList::GetImageContainer(300)->image.get();
  // The tint is cut to whole numbers, not rounded: 200.9 must arrive as 200 and 0.5 as 0.
  ScreenColorR->value = 200.9f;
  ScreenColorG->value = 128.0f;
  ScreenColorB->value = 0.5f;

  struct Case {
    // The mirror flag turns scale_x negative for sprite and shadow alike. The low_shadow flag
    // shortens the shadow's drop below the sprite's y from 38 to 30 for this 100 pixel high frame.
    int mirror, low_shadow;
    float scale_x, drop;
  } cases[] = {{0, 0, 1.0f, 38.0f}, {1, 0, -1.0f, 38.0f}, {0, 1, 1.0f, 30.0f}, {1, 1, -1.0f, 30.0f}};
  for (const Case& c : cases) {
    video.ClearCalls();
    ImageList::Draw(301, 120, 250, c.mirror, c.low_shadow);
    ASSERT_EQ(video.Calls().size(), 2u);
    // The order matters: the shadow is recorded first, so the sprite is painted over it where they
    // overlap.
    const auto& shadow = video.Calls()[0];
    const auto& sprite = video.Calls()[1];
    for (const auto* call : {&shadow, &sprite}) {
      EXPECT_EQ(call->kind, HeadlessVideo::DRAW_IMAGE);
      EXPECT_EQ(call->image, image);
      EXPECT_EQ(call->frame, 1);
      EXPECT_EQ(call->x, 120.0f);
      EXPECT_EQ(call->state.blend, ALPHABLEND);
      EXPECT_EQ(call->state.scale_x, c.scale_x);
    }
    EXPECT_EQ(shadow.y, 250.0f + c.drop);
    EXPECT_EQ(shadow.state.red + shadow.state.green + shadow.state.blue, 0);
    EXPECT_EQ(shadow.state.alpha, 0.7f);
    EXPECT_EQ(shadow.state.scale_y, 0.3f);
    EXPECT_EQ(sprite.y, 250.0f);
    EXPECT_EQ(sprite.state.red, 200);
    EXPECT_EQ(sprite.state.green, 128);
    EXPECT_EQ(sprite.state.blue, 0);
    EXPECT_EQ(sprite.state.alpha, 1.0f);
    EXPECT_EQ(sprite.state.scale_y, 1.0f);
  }
  // The sprite's state stays.
  EXPECT_EQ(video.State().red, 200);
  // The last case was mirrored, so its negative scale is what remains; a caller that draws next
  // with the state as it is gets a mirrored picture.
  EXPECT_EQ(video.State().scale_x, -1.0f);
  EXPECT_EQ(video.State().blend, ALPHABLEND);
}

TEST_F(ImageListTest, MirroringFlipsSpriteAndShadowAboutTheCentre) {
  // 4 x 100: the left half opaque red, the right half transparent.
  Pixmap p = Filled(4, 100, 0x00000000u);
  for (int y = 0; y < 100; ++y) Set(p, 0, y, kRed), Set(p, 1, y, kRed);
  ASSERT_EQ(ImageList::AddImage(Save("half.png", p), 1), 1);
  // The height of 120 leaves room below the sprite's last row, 99, for the part of the shadow that
  // sticks out.
  ASSERT_TRUE(video.OpenDisplay(100, 120, 0, false));
  video.SetPainting(true);

  // The sprite covers x 48 to 51 and y 0 to 99; its shadow, 30 rows centred at y 88, shows
  // below it in rows 100 to 102: white under black at alpha 0.7 gives grey 77.
  constexpr uint32_t kShadow = 0xFF4D4D4Du;
  int w, h;
  std::vector<uint32_t> px;
  for (int mirror : {0, 1}) {
    // Draw leaves its tint, blend and scale set, so the second pass has to restore them before the
    // rectangle can wipe the screen to plain white.
    video.SetColor(255, 255, 255);
    video.SetBlend(SOLIDBLEND);
    video.SetScale(1, 1);
    video.DrawRect(0, 0, 100, 120);
    ImageList::Draw(1, 50, 50, mirror, 0);
    ASSERT_TRUE(video.GrabScreen(w, h, px));
    auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y) * w + x]; };
    // The opaque half covers x 48 and 49 unmirrored and moves to 50 and 51 when mirrored; the
    // transparent half takes the other pair.
    const int opaque = mirror ? 50 : 48, clear = mirror ? 48 : 50;
    EXPECT_EQ(at(opaque, 0), kRed);
    EXPECT_EQ(at(opaque + 1, 99), kRed);
    EXPECT_EQ(at(clear, 50), kWhite);
    EXPECT_EQ(at(clear + 1, 50), kWhite);
    EXPECT_EQ(at(opaque, 100), kShadow);
    EXPECT_EQ(at(opaque + 1, 102), kShadow);
    EXPECT_EQ(at(opaque, 103), kWhite);
    // The transparent half casts no shadow: its column stays white in row 101, where the opaque
    // half shows grey.
    EXPECT_EQ(at(clear, 101), kWhite);
  }
}

TEST_F(ImageListTest, UnknownIdsDrawNothingAndLeaveTheRenderState) {
  ASSERT_EQ(ImageList::AddImage(Save("p.png", Filled(8, 8, kRed)), 5), 1);
  // Each part of the state gets an unusual value, so that a draw which sets or resets anything
  // before it finds the id unknown is noticed.
  video.SetColor(1, 2, 3);
  video.SetAlpha(0.25f);
  video.SetBlend(LIGHTBLEND);
  video.SetScale(2.0f, -3.0f);
  video.SetViewport(10, 20, 30, 40);
  // Has to be a copy: a reference to the live state would be compared with itself below and hide
  // any change.
  const RenderState before = video.State();
  video.ClearCalls();
  ImageList::Draw(6, 1, 1, 1, 1);
  ImageList::DrawSimple(4, 1, 1);
  ImageList::DrawSimpleRect(-5, 0, 0, 4, 4, 10, 10);
  EXPECT_TRUE(video.Calls().empty());
  const RenderState& after = video.State();
  EXPECT_EQ(after.red, before.red);
  EXPECT_EQ(after.green, before.green);
  EXPECT_EQ(after.blue, before.blue);
  EXPECT_EQ(after.alpha, before.alpha);
  EXPECT_EQ(after.blend, before.blend);
  EXPECT_EQ(after.scale_x, before.scale_x);
  EXPECT_EQ(after.scale_y, before.scale_y);
  EXPECT_EQ(after.viewport_x, 10);
  EXPECT_EQ(after.viewport_y, 20);
  EXPECT_EQ(after.viewport_w, 30);
  EXPECT_EQ(after.viewport_h, 40);

  // DrawSimple uses the state as it is.
  ImageList::DrawSimple(5, 7, 9);
  ASSERT_EQ(video.Calls().size(), 1u);
  EXPECT_EQ(video.Calls()[0].state.blend, LIGHTBLEND);
  EXPECT_EQ(video.Calls()[0].state.scale_y, -3.0f);
  EXPECT_EQ(video.Calls()[0].x, 7.0f);
  EXPECT_EQ(video.Calls()[0].y, 9.0f);
}

TEST_F(ImageListTest, DrawSimpleRectShowsThePartAndResetsTheViewport) {
  // 8 x 8 frame whose every pixel has its own colour.
  Pixmap p = Filled(8, 8, 0);
  // Column and row go into red and green as 10 to 220 in steps of 30. They fit a byte, differ for
  // each pixel and are never 0, so no pixel can be mistaken for the black background.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) Set(p, x, y, 0xFF000000u | (x * 30 + 10) << 16 | (y * 30 + 10) << 8);
  ASSERT_EQ(ImageList::AddImage(Save("grid.png", p), 9), 1);
  // The reset viewport is expected to be 160 x 120, so the screen size settings are made to agree
  // with the display opened next.
  ScreenWidth = 160;
  ScreenHeight = 120;
  ASSERT_TRUE(video.OpenDisplay(160, 120, 0, false));
  video.SetPainting(true);
  // A viewport unlike the full screen, so that the reset checked after the call cannot pass merely
  // because nothing was changed.
  video.SetViewport(3, 3, 5, 5);

  // The 4 x 2 part at (2, 4), centred at (100, 50): viewport (98, 49, 4, 2), frame centre at
  // (100 + 4 - 2 - 2, 50 + 4 - 1 - 4).
  ImageList::DrawSimpleRect(9, 2, 4, 4, 2, 100, 50);
  ASSERT_EQ(video.Calls().size(), 1u);
  const auto& call = video.Calls()[0];
  EXPECT_EQ(call.x, 100.0f);
  EXPECT_EQ(call.y, 49.0f);
  EXPECT_EQ(call.state.viewport_x, 98);
  EXPECT_EQ(call.state.viewport_y, 49);
  EXPECT_EQ(call.state.viewport_w, 4);
  EXPECT_EQ(call.state.viewport_h, 2);
  EXPECT_EQ(video.State().viewport_x, 0);
  EXPECT_EQ(video.State().viewport_y, 0);
  EXPECT_EQ(video.State().viewport_w, 160);
  EXPECT_EQ(video.State().viewport_h, 120);

  int w, h;
  std::vector<uint32_t> px;
  ASSERT_TRUE(video.GrabScreen(w, h, px));
  // Without the viewport the 8 x 8 frame centred at (100, 49) would cover x 96 to 103 and y 45 to
  // 52. The scan takes in all of that and a margin, so any pixel leaking out of the part is found.
  for (int y = 45; y < 55; ++y)
    for (int x = 94; x < 106; ++x) {
      const bool inside = x >= 98 && x < 102 && y >= 49 && y < 51;
      // Screen pixel (98, 49) is the viewport's corner and must show frame pixel (2, 4), the
      // corner of the part asked for.
      const uint32_t expected = inside ? p.At(x - 98 + 2, y - 49 + 4) : kBlack;
      EXPECT_EQ(px[static_cast<std::size_t>(y) * w + x], expected) << x << ", " << y;
    }
}

}  // namespace
