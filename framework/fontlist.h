// The font registry: TrueType fonts under integer ids, each loaded once at its pixel size,
// anti-aliased. SetFont makes one the current font of the drawing layer.
#pragma once

#include <memory>
#include <string>

#include "platform/font.h"
#include "platform/list.h"

struct FontContainer {
  int id = 0;
  FontPtr font;  // never empty once registered
};
using FontContainerPtr = std::shared_ptr<FontContainer>;

class FontList {
 public:
  // In registration order; only grows. Lookups go through a table by id that is made again
  // whenever this list is seen to have changed.
  static List<FontContainer> mFonts;

  // The first container with that id, or null.
  static FontContainerPtr GetFontContainer(int id);
  // 1, or 0 when the id is already registered (the file is not opened) or the file cannot be
  // loaded as a font at that size.
  static int AddFont(const std::string& path, int id, int size);
  // Makes that font current for measuring and drawing text; an unknown id changes nothing.
  static void SetFont(int id);
  // Has the video make the font's glyph texture now (the loading screen does it for every
  // font), so that its first text waits for nothing. Unknown id: nothing.
  static void Prepare(int id);
};
