/*
 * Registers fonts from a real font file under ids, makes them current on a headless video and
 * checks lookup, measuring and drawing. AddFont puts a container into the static FontList::mFonts,
 * GetFontContainer finds it by id, and SetFont hands its font to the video, whose state the tests
 * then read. Measuring and drawing use that current font, so SetFont has to come first. The later
 * tests look at single glyphs and at painted pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "framework/fontlist.h"
#include "tests/graphics_support.h"

namespace {

using test_support::kFontPath;
using test_support::TempDir;
using test_support::TestPlatform;

// Gives each test an empty font registry and a fresh video.
class FontListTest : public ::testing::Test {
 protected:
  void SetUp() override { FontList::mFonts.Clear(); }
  void TearDown() override {
    // The video holds a plain pointer to the font, so it lets go before the list is cleared and
    // the font may be destroyed.
    video.SetFont(nullptr);
    FontList::mFonts.Clear();
  }

  HeadlessVideo& video = TestPlatform::Fresh().video;
};

TEST_F(FontListTest, AnIdIsRegisteredOnceAndBadFilesAreRefused) {
  ASSERT_EQ(FontList::AddFont(kFontPath, 4, 24), 1);
  // The font is kept to show that the second call, with size 12, does not replace what id 4 holds.
  const FontPtr first = FontList::GetFontContainer(4)->font;
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Size(), 24);
  EXPECT_EQ(FontList::AddFont(kFontPath, 4, 12), 0);
  EXPECT_EQ(FontList::GetFontContainer(4)->font, first);

  TempDir dir;
  const std::string text = dir.File("font.ttf");
  std::FILE* f = std::fopen(text.c_str(), "wb");
  std::fputs("not a font", f);
  std::fclose(f);
  // The failing calls share the unused id 5, so a duplicate id cannot be the reason for the
  // refusal, and the id must still be unknown afterwards.
  EXPECT_EQ(FontList::AddFont(text, 5, 12), 0);
  EXPECT_EQ(FontList::AddFont(dir.File("missing.ttf"), 5, 12), 0);
  EXPECT_EQ(FontList::AddFont(kFontPath, 5, 0), 0);
  EXPECT_EQ(FontList::AddFont(kFontPath, 5, -3), 0);
  EXPECT_EQ(FontList::mFonts.Count(), 1u);
  EXPECT_EQ(FontList::GetFontContainer(5), nullptr);
}

TEST_F(FontListTest, ASizeBeyondTheBoundIsRefused) {
  const struct {
    int size;
    int registered;
  } cases[] = {{Font::kMaxSize, 1}, {Font::kMaxSize + 1, 0}};
  int id = 0;
  for (const auto& c : cases) {
    // Each case gets a new id, otherwise the second would be refused as a duplicate and say
    // nothing about the size.
    EXPECT_EQ(FontList::AddFont(kFontPath, ++id, c.size), c.registered) << c.size;
  }
  EXPECT_EQ(FontList::mFonts.Count(), 1u);
  EXPECT_EQ(FontList::GetFontContainer(1)->font->Size(), Font::kMaxSize);
}

TEST_F(FontListTest, SetFontOfAnUnknownIdKeepsTheCurrentFont) {
  ASSERT_EQ(FontList::AddFont(kFontPath, 4, 24), 1);
  ASSERT_EQ(FontList::AddFont(kFontPath, 2, 12), 1);
  const Font* big = FontList::GetFontContainer(4)->font.get();
  // Without a font, measuring answers 0 instead of failing.
  EXPECT_EQ(video.TextWidth("Sheep"), 0);  // no font yet
  EXPECT_EQ(video.TextHeight("Sheep"), 0);
  FontList::SetFont(4);
  EXPECT_EQ(video.State().font, big);
  const int width = video.TextWidth("Sheep");
  FontList::SetFont(9);
  EXPECT_EQ(video.State().font, big);
  EXPECT_EQ(video.TextWidth("Sheep"), width);
  FontList::SetFont(2);
  EXPECT_LT(video.TextWidth("Sheep"), width);
}

// Lookups follow the public list however it changed, ids near and far apart alike.
TEST_F(FontListTest, LookupsFollowTheRegistryAsItIsChanged) {
  ASSERT_EQ(FontList::AddFont(kFontPath, 4, 24), 1);
  FontList::SetFont(4);
  // Holding the container keeps its font alive after the list is cleared; the video still points
  // to that font further down.
  const FontContainerPtr four = FontList::GetFontContainer(4);
  // Emptied and filled again by hand with as many containers: 4 is unknown now.
  FontList::mFonts.Clear();
  // The list held one container before and holds one again, so a lookup that noticed changes by
  // the count alone would still find 4.
  auto five = std::make_shared<FontContainer>();
  five->id = 5;
  five->font = Font::Load(kFontPath, 12);
  FontList::mFonts.Add(five);
  EXPECT_EQ(FontList::GetFontContainer(4), nullptr);
  EXPECT_EQ(FontList::GetFontContainer(5), five);
  FontList::SetFont(4);
  EXPECT_EQ(video.State().font, four->font.get());  // unknown: the current font stays

  // A negative id and 1073741824 lie too far apart for a plain table indexed by id.
  for (int id : {-7, 1 << 30})
    ASSERT_EQ(FontList::AddFont(kFontPath, id, 12), 1) << id;
  for (int id : {-7, 5, 1 << 30}) {
    const FontContainerPtr c = FontList::GetFontContainer(id);
    ASSERT_NE(c, nullptr) << id;
    EXPECT_EQ(c->id, id);
    FontList::SetFont(id);
    EXPECT_EQ(video.State().font, c->font.get()) << id;
  }
  EXPECT_EQ(FontList::GetFontContainer(6), nullptr);
  EXPECT_EQ(FontList::AddFont(kFontPath, 1 << 30, 12), 0);
}

TEST_F(FontListTest, TextIsMeasuredUnscaledByAdvancesAndLineHeight) {
  ASSERT_EQ(FontList::AddFont(kFontPath, 1, 24), 1);
  FontList::SetFont(1);
  const Font& font = *video.State().font;
  // The scale must not enter the measurements: the widths below are bare sums of advances.
  video.SetScale(3.0f, 3.0f);
  EXPECT_EQ(video.TextWidth(""), 0);
  EXPECT_EQ(video.TextWidth("AB"), font.GetGlyph('A').advance + font.GetGlyph('B').advance);
  EXPECT_EQ(video.TextWidth("WWW"), 3 * font.GetGlyph('W').advance);
  EXPECT_GT(font.GetGlyph('W').advance, font.GetGlyph('i').advance);
  // One line of the font, whatever the text.
  const int line = video.TextHeight("x");
  EXPECT_GE(line, 24);
  EXPECT_LE(line, 32);
  // The hexadecimal escape ends before the g, which is no hexadecimal digit, so the first byte is
  // 0xC9, an E acute.
  EXPECT_EQ(video.TextHeight("\xC9ggs|\xA7"), line);
}

TEST_F(FontListTest, EveryByteCodeIsItsLatin1Character) {
  const FontPtr font = Font::Load(kFontPath, 20);
  ASSERT_TRUE(font);
  for (int code = 0; code < 256; ++code) {
    const Font::Glyph& g = font->GetGlyph(static_cast<unsigned char>(code));
    // Coverage holds one byte for each pixel of the glyph's box.
    EXPECT_EQ(g.coverage.size(), static_cast<std::size_t>(g.width) * g.height);
    // Codes 0 to 31 and 127 to 159 are control characters: they take no room and have no pixels.
    const bool control = code < 32 || (code >= 127 && code < 160);
    if (control) {
      EXPECT_EQ(g.advance, 0) << code;
      EXPECT_TRUE(g.coverage.empty()) << code;
    } else {
      EXPECT_GT(g.advance, 0) << code;
    }
    // The space and the no-break space, 160, move the pen on but need not have any pixels.
    const bool blank = code == ' ' || code == 160 || control;
    if (!blank) {
      EXPECT_GT(g.width * g.height, 0) << code;
    }
  }
  // Anti-aliased: coverage between empty and full.
  const auto& a = font->GetGlyph('A').coverage;
  EXPECT_TRUE(std::any_of(a.begin(), a.end(), [](uint8_t c) { return c > 0 && c < 255; }));
  // Accented letters are their own glyphs; the section sign is there for centred lines.
  EXPECT_NE(font->GetGlyph(233).coverage, font->GetGlyph('e').coverage);  // e acute
  EXPECT_GT(font->GetGlyph(167).height, 0);                              // section sign
}

TEST_F(FontListTest, GlyphTopsAreMeasuredFromTheTopLineOfTheText) {
  const FontPtr font = Font::Load(kFontPath, 30);
  ASSERT_TRUE(font);
  // Tops count downwards from the top line, so top plus height is the lower edge and a smaller top
  // lies higher.
  auto bottom = [&](unsigned char c) { return font->GetGlyph(c).top + font->GetGlyph(c).height; };
  const Font::Glyph& cap = font->GetGlyph('E');
  const Font::Glyph& accented = font->GetGlyph(201);  // E acute
  EXPECT_GE(cap.top, 0);
  EXPECT_GE(accented.top, 0);
  EXPECT_LT(accented.top, cap.top);
  EXPECT_GT(font->GetGlyph('x').top, cap.top);
  EXPECT_EQ(bottom('x'), bottom('E'));  // one baseline
  // The g reaches below the baseline, yet has to end within the height of the line.
  EXPECT_GT(bottom('g'), bottom('E'));
  EXPECT_LE(bottom('g'), font->TextHeight("g"));
}

TEST_F(FontListTest, TextIsDrawnFromItsTopLeftInTheCurrentState) {
  ASSERT_EQ(FontList::AddFont(kFontPath, 2, 24), 1);
  FontList::SetFont(2);
  ASSERT_TRUE(video.OpenDisplay(200, 80, 0, false));
  // Painting is turned on before the text is drawn, because the pixels are read back below.
  video.SetPainting(true);
  video.SetColor(255, 255, 0);
  video.SetBlend(ALPHABLEND);
  const std::string text = "Wool \xA7 \xE9t\xE9";  // with a section sign and e acutes
  video.DrawText(text, 20, 10);
  ASSERT_EQ(video.Calls().size(), 1u);
  const auto& call = video.Calls()[0];
  EXPECT_EQ(call.kind, HeadlessVideo::DRAW_TEXT);
  EXPECT_EQ(call.text, text);
  EXPECT_EQ(call.x, 20.0f);
  EXPECT_EQ(call.y, 10.0f);
  EXPECT_EQ(call.w, static_cast<float>(video.TextWidth(text)));
  EXPECT_EQ(call.state.font, FontList::GetFontContainer(2)->font.get());

  int w, h;
  std::vector<uint32_t> px;
  ASSERT_TRUE(video.GrabScreen(w, h, px));
  const int right = 20 + video.TextWidth(text), below = 10 + video.TextHeight(text);
  int lit = 0, partial = 0, outside = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t p = px[static_cast<std::size_t>(y) * w + x];
      // Opaque black is the untouched background.
      if (p == 0xFF000000u) continue;
      EXPECT_EQ(p & 0xFF, 0u);  // yellow only
      // Glyphs may reach a little past their advance, so two pixels are allowed on the left and
      // right, but none above or below.
      const bool inside = x >= 20 - 2 && x < right + 2 && y >= 10 && y < below;
      outside += !inside;
      ++lit;
      // Bits 16 to 23 are red. A pixel such as 0xFF808000 has red 128, so it is only partly
      // covered, as at a smoothed edge.
      partial += (p >> 16 & 0xFF) < 255;
    }
  EXPECT_EQ(outside, 0);
  EXPECT_GT(lit, 100);
  EXPECT_GT(partial, 20);
}

}  // namespace
