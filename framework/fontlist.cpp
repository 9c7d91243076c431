#include "framework/fontlist.h"

#include <algorithm>
#include <vector>

#include "platform/video.h"

List<FontContainer> FontList::mFonts;

namespace {

// Every id to its first container: a table over the ids in use (a walk in registration order
// when they are too far apart), made from the registry as it was when last looked at.
class IdTable {
 public:
  const FontContainerPtr* Find(int id) {
    if (Stale()) Build();
    if (dense_) {
      const long long slot = static_cast<long long>(id) - low_;
      if (slot < 0 || slot >= static_cast<long long>(slots_.size()) || slots_[slot] < 0)
        return nullptr;
      return &containers_[slots_[slot]];
    }
    for (const FontContainerPtr& c : containers_)
      if (c->id == id) return &c;
    return nullptr;
  }

 private:
  static constexpr long long kMaxSlots = 4096;

  // The registry only grows, and tests empty it: its count and its two ends tell whether it is
  // still the one the table was made from.
  bool Stale() const {
    const List<FontContainer>& list = FontList::mFonts;
    if (list.Count() != count_) return true;
    if (count_ == 0) return false;
    return list.First().get() != first_ || list.Last().get() != last_;
  }

  void Build() {
    const List<FontContainer>& list = FontList::mFonts;
    containers_.clear();
    for (const FontContainerPtr& c : list) containers_.push_back(c);
    count_ = list.Count();
    first_ = count_ ? list.First().get() : nullptr;
    last_ = count_ ? list.Last().get() : nullptr;
    long long low = 0, high = -1;
    for (const FontContainerPtr& c : containers_) {
      low = high < low ? c->id : std::min<long long>(low, c->id);
      high = std::max<long long>(high, c->id);
    }
    slots_.clear();
    dense_ = high - low + 1 <= kMaxSlots;
    if (!dense_) return;
    low_ = low;
    slots_.assign(static_cast<std::size_t>(high - low + 1), -1);
    for (std::size_t i = 0; i < containers_.size(); ++i) {
      int& slot = slots_[containers_[i]->id - low];
      if (slot < 0) slot = static_cast<int>(i);
    }
  }

  std::size_t count_ = 0;
  const FontContainer* first_ = nullptr;
  const FontContainer* last_ = nullptr;
  std::vector<FontContainerPtr> containers_;
  bool dense_ = false;
  long long low_ = 0;
  std::vector<int> slots_;
};

IdTable& Table() {
  static IdTable table;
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
  if (const FontContainerPtr* c = Table().Find(id); c && (*c)->font) Gfx().SetFont((*c)->font.get());
}

void FontList::Prepare(int id) {
  if (const FontContainerPtr* c = Table().Find(id); c && (*c)->font) Gfx().PrepareFont((*c)->font);
}
