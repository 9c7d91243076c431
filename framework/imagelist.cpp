#include "framework/imagelist.h"

#include <algorithm>
#include <cstdint>

#include "include/settings.h"
#include "platform/video.h"

List<ImageContainer> ImageList::mImages;

namespace {

// Every id to the first container, in registration order, whose range holds it: a dense table
// over the ids in use, made from the registry as it was when last looked at. Ranges too wide for
// a table are walked in registration order instead.
class IdTable {
 public:
  const ImageContainerPtr* Find(int id) {
    if (Stale()) Build();
    if (dense_) {
      const long long slot = static_cast<long long>(id) - low_;
      if (slot < 0 || slot >= static_cast<long long>(slots_.size()) || slots_[slot] < 0)
        return nullptr;
      return &containers_[slots_[slot]];
    }
    for (const ImageContainerPtr& c : containers_)
      if (Answers(*c, id)) return &c;
    return nullptr;
  }

 private:
  static constexpr long long kMaxSlots = 1 << 20;

  static bool Answers(const ImageContainer& c, int id) {
    return id >= c.first_id && static_cast<long long>(id) - c.first_id < c.frame_count;
  }

  // The registry only grows, and tests empty it: its count and its two ends tell whether it is
  // still the one the table was made from.
  bool Stale() const {
    const List<ImageContainer>& list = ImageList::mImages;
    if (list.Count() != count_) return true;
    if (count_ == 0) return false;
    return list.First().get() != first_ || list.Last().get() != last_;
  }

  void Build() {
    const List<ImageContainer>& list = ImageList::mImages;
    containers_.clear();
    for (const ImageContainerPtr& c : list) containers_.push_back(c);
    count_ = list.Count();
    first_ = count_ ? list.First().get() : nullptr;
    last_ = count_ ? list.Last().get() : nullptr;

    long long low = 0, high = -1, ids = 0;
    for (const ImageContainerPtr& c : containers_) {
      if (c->frame_count <= 0) continue;
      const long long first = c->first_id, last = first + c->frame_count - 1;
      low = high < low ? first : std::min(low, first);
      high = std::max(high, std::min<long long>(last, INT32_MAX));
      ids += c->frame_count;
    }
    slots_.clear();
    dense_ = high - low + 1 <= kMaxSlots && ids <= kMaxSlots;
    if (!dense_) return;
    low_ = low;
    slots_.assign(static_cast<std::size_t>(high - low + 1), -1);
    for (std::size_t i = 0; i < containers_.size(); ++i) {
      const ImageContainer& c = *containers_[i];
      for (long long id = c.first_id; id < static_cast<long long>(c.first_id) + c.frame_count &&
                                      id <= high;
           ++id)
        if (slots_[id - low] < 0) slots_[id - low] = static_cast<int32_t>(i);
    }
  }

  std::size_t count_ = 0;
  const ImageContainer* first_ = nullptr;
  const ImageContainer* last_ = nullptr;
  std::vector<ImageContainerPtr> containers_;
  bool dense_ = false;
  long long low_ = 0;
  std::vector<int32_t> slots_;
};

IdTable& Table() {
  static IdTable table;
  return table;
}

const ImageContainer* Find(int id) {
  const ImageContainerPtr* c = Table().Find(id);
  return c ? c->get() : nullptr;
}

constexpr int kImageFlags = MASKEDIMAGE | FILTEREDIMAGE;

int Register(int id, int frame_count, ImagePtr image) {
  if (!image) return 0;
  auto container = std::make_shared<ImageContainer>();
  container->first_id = id;
  container->frame_count = frame_count;
  container->image = std::move(image);
  ImageList::mImages.Add(container);
  return 1;
}

}  // namespace

ImageContainerPtr ImageList::GetImageContainer(int id) {
  const ImageContainerPtr* c = Table().Find(id);
  return c ? *c : nullptr;
}

int ImageList::AddImage(const std::string& path, int id) {
  if (Find(id)) return 0;
  return Register(id, 1, Image::Load(path, kImageFlags));
}

int ImageList::AddAnimImage(const std::string& path, int id, int cellWidth, int cellHeight,
                            int frames) {
  if (Find(id)) return 0;
  return Register(id, frames, Image::LoadStrip(path, cellWidth, cellHeight, frames, kImageFlags));
}

namespace {

Area OpaqueBox(const Pixmap& pixels) {
  const int w = pixels.width, h = pixels.height;
  auto opaque = [&](int x, int y) { return (pixels.At(x, y) >> 24) != 0; };
  auto row_opaque = [&](int y) {
    for (int x = 0; x < w; ++x)
      if (opaque(x, y)) return true;
    return false;
  };
  auto column_opaque = [&](int x) {
    for (int y = 0; y < h; ++y)
      if (opaque(x, y)) return true;
    return false;
  };

  // The first index from `from` toward `to` (exclusive) that holds an opaque pixel, or -1.
  auto first = [](int from, int to, auto holds_opaque) {
    const int step = from <= to ? 1 : -1;
    for (int i = from; i != to; i += step)
      if (holds_opaque(i)) return i;
    return -1;
  };

  Area area;
  const int top = first(0, h, row_opaque);
  if (top >= 0) {  // else nothing is opaque and the box stays 0 before the centring
    area.y = top;
    area.height = first(h - 1, -1, row_opaque) - top + 1;
    area.x = first(0, w, column_opaque);
    area.width = first(w - 1, -1, column_opaque) - area.x + 1;
  }
  area.x -= (w - area.width) / 2;
  area.y -= (h - area.height) / 2;
  return area;
}

}  // namespace

std::shared_ptr<Area> ImageList::GetSize(int id) {
  const ImageContainer* c = Find(id);
  if (!c || !c->image) return nullptr;
  const int frame = id - c->first_id;
  const Image& image = *c->image;
  if (frame >= image.FrameCount()) return nullptr;
  const Pixmap& pixels = image.frames[frame];
  if (pixels.argb.size() != static_cast<std::size_t>(pixels.width) * pixels.height) return nullptr;
  if (c->boxes_of != &image || c->opaque_boxes.size() != image.frames.size()) {
    c->boxes_of = &image;
    c->opaque_boxes.assign(image.frames.size(), std::nullopt);
  }
  std::optional<Area>& box = c->opaque_boxes[frame];
  if (!box) box = OpaqueBox(pixels);
  return std::make_shared<Area>(*box);
}

void ImageList::Draw(int id, int x, int y, int mirror, int lowShadow) {
  const ImageContainer* c = Find(id);
  if (!c) return;
  const Image& image = *c->image;
  const int frame = id - c->first_id;
  const float scale_x = mirror != 0 ? -1.0f : 1.0f;
  Video& video = Gfx();

  const float shadow_drop = static_cast<float>(image.height) * (lowShadow != 0 ? 0.3f : 0.38f);
  video.SetColor(0, 0, 0);
  video.SetBlend(ALPHABLEND);
  video.SetAlpha(0.7f);
  video.SetScale(scale_x, 0.3f);
  video.DrawImage(image, static_cast<float>(x), static_cast<float>(y) + shadow_drop, frame);

  video.SetColor(static_cast<int>(ScreenColorR->Get()), static_cast<int>(ScreenColorG->Get()),
                 static_cast<int>(ScreenColorB->Get()));
  video.SetBlend(ALPHABLEND);
  video.SetAlpha(1.0f);
  video.SetScale(scale_x, 1.0f);
  video.DrawImage(image, static_cast<float>(x), static_cast<float>(y), frame);
}

void ImageList::DrawSimple(int id, int x, int y) {
  const ImageContainer* c = Find(id);
  if (!c) return;
  Gfx().DrawImage(*c->image, static_cast<float>(x), static_cast<float>(y), id - c->first_id);
}

void ImageList::DrawSimpleRect(int id, int srcX, int srcY, int width, int height, int x, int y) {
  const ImageContainer* c = Find(id);
  if (!c) return;
  const Image& image = *c->image;
  Video& video = Gfx();
  video.SetViewport(x - width / 2, y - height / 2, width, height);
  const int centre_x = x + image.width / 2 - width / 2 - srcX;
  const int centre_y = y + image.height / 2 - height / 2 - srcY;
  video.DrawImage(image, static_cast<float>(centre_x), static_cast<float>(centre_y),
                  id - c->first_id);
  video.SetViewport(0, 0, ScreenWidth, ScreenHeight);
}

void ImageList::Prepare(int id) {
  if (const ImageContainer* c = Find(id); c && c->image) Gfx().PrepareImage(c->image);
}
