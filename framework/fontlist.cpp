#include "framework/fontlist.h"

#include "platform/video.h"

List<FontContainer> FontList::mFonts;

FontContainerPtr FontList::GetFontContainer(int id) {
  for (const auto& c : mFonts)
    if (c->id == id) return c;
  return nullptr;
}

int FontList::AddFont(const std::string& path, int id, int size) {
  if (GetFontContainer(id)) return 0;
  FontPtr font = Font::Load(path, size);
  if (!font) return 0;
  auto container = std::make_shared<FontContainer>();
  container->id = id;
  container->font = std::move(font);
  mFonts.Add(container);
  return 1;
}

void FontList::SetFont(int id) {
  if (const FontContainerPtr c = GetFontContainer(id)) Gfx().SetFont(c->font.get());
}
