/*
 * Loads fonts once per id and passes them to the drawing layer. AddFont fills mFonts, and every
 * lookup goes through one table built over that list.
 */
#include "framework/fontlist.h"

#include <utility>

#include "framework/idtable.h"
#include "platform/video.h"

List<FontContainer> FontList::mFonts;

namespace {

// A font answers its own id only.
struct FontIds {
  std::pair<int, long long> operator()(const FontContainer& c) const { return {c.id, 1}; }
};
using FontTable = IdTable<FontContainer, FontIds>;

// The table is made at the first lookup and keeps working on mFonts itself, so AddFont only has to
// add to the list.
FontTable& Table() {
  static FontTable table(FontList::mFonts, 4096);
  return table;
}

}  // namespace

FontContainerPtr FontList::GetFontContainer(int id) {
  const FontContainerPtr* c = Table().Find(id);
  return c ? *c : nullptr;
}

int FontList::AddFont(const std::string& path, int id, int size) {
  if (Table().Find(id)) return 0;
  FontPtr font = Font::Load(path, size);
  if (!font) return 0;
  auto container = std::make_shared<FontContainer>();
  container->id = id;
  container->font = std::move(font);
  mFonts.Add(container);
  return 1;
}

void FontList::SetFont(int id) {
  // The video gets a plain pointer here; the container in mFonts keeps the font alive.
  if (const FontContainerPtr* c = Table().Find(id); c && (*c)->font) Gfx().SetFont((*c)->font.get());
}

void FontList::Prepare(int id) {
  if (const FontContainerPtr* c = Table().Find(id); c && (*c)->font) Gfx().PrepareFont((*c)->font);
}
