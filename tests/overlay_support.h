// Shared pieces of the window, message window and Options dialog tests: the headless platform
// with real fonts (DejaVu) under the game's font ids and plain pictures under the interface's
// image ids, registered in memory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/fontlist.h"
#include "framework/imagelist.h"
#include "include/fonts.h"
#include "include/settings.h"
#include "tests/graphics_support.h"

namespace overlay_test {

// The pictures the overlays use, with plausible sizes.
struct Picture {
  int id, width, height;
  uint32_t argb;
};
constexpr Picture kPictures[] = {
    {16, 120, 48, 0xFF8080C0u},   // standard button
    {24, 512, 512, 0xC0F0E0C0u},  // window frame
    {77, 128, 28, 0xFF406040u},   // slider track
    {3033, 16, 24, 0xFFC0C0C0u},  // slider knob
    {3006, 40, 24, 0xFFE0E0E0u},  // toggle box
    {3032, 24, 20, 0xFF20A020u},  // check mark
};

// The game's fonts at the sizes of the demo data set.
constexpr int kFontSizes[][2] = {
    {GUITextFont, 18}, {AdventureInfoFont, 22}, {AdventurePointsFont, 18}, {TitleFont, 26},
    {OptionsInfoFont, 13}, {TextButtonFont, 22}, {BigFont, 38},
};

inline void RegisterPicture(int id, Pixmap pixmap) {
  auto c = std::make_shared<ImageContainer>();
  c->first_id = id;
  c->frame_count = 1;
  c->image = Image::Create({std::move(pixmap)}, MASKEDIMAGE | FILTEREDIMAGE);
  ASSERT_TRUE(c->image);
  ImageList::mImages.Add(c);
}

inline void RegisterResources() {
  ImageList::mImages.Clear();
  FontList::mFonts.Clear();
  for (const auto& p : kPictures)
    RegisterPicture(p.id, test_support::Filled(p.width, p.height, p.argb));
  for (const auto& f : kFontSizes)
    ASSERT_EQ(FontList::AddFont(test_support::kFontPath, f[0], f[1]), 1);
}

inline void ClearResources() {
  ImageList::mImages.Clear();
  FontList::mFonts.Clear();
}

inline const Font& FontOf(int id) { return *FontList::GetFontContainer(id)->font; }
inline int Width(int font, const std::string& s) { return FontOf(font).TextWidth(s); }
inline int Height(int font) { return FontOf(font).TextHeight("X"); }

// The texts drawn since the calls were last cleared, in order.
inline std::vector<const HeadlessVideo::DrawCall*> Texts(const HeadlessVideo& video) {
  std::vector<const HeadlessVideo::DrawCall*> texts;
  for (const auto& c : video.Calls())
    if (c.kind == HeadlessVideo::DRAW_TEXT) texts.push_back(&c);
  return texts;
}

// The first text call that drew exactly that text, or null.
inline const HeadlessVideo::DrawCall* FindText(const HeadlessVideo& video, const std::string& s) {
  for (const auto& c : video.Calls())
    if (c.kind == HeadlessVideo::DRAW_TEXT && c.text == s) return &c;
  return nullptr;
}

}  // namespace overlay_test
