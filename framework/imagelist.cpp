/*
 * Registers pictures and strips under integer ids and draws or measures the frame that answers an
 * id. Loading goes through Register, which appends a container to mImages; each lookup goes
 * through one shared IdTable, which notices the changed list and rebuilds itself at the next Find.
 * The frame index is the id minus the container's first id. Opaque boxes are cached inside the
 * containers, so measuring a frame scans its pixels once.
 */
#include "framework/imagelist.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "framework/idtable.h"
#include "include/settings.h"
#include "platform/video.h"

List<ImageContainer> ImageList::mImages;

namespace {

// A picture answers its own id, a strip one id for each of its cells.
struct ImageIds {
  std::pair<int, long long> operator()(const ImageContainer& c) const {
    return {c.first_id, c.frame_count};
  }
};
using ImageTable = IdTable<ImageContainer, ImageIds>;

ImageTable& Table() {
  // Built on the first lookup and bound to mImages by reference. Ids spread over more than 1 << 20
  // slots are still found, by a walk in registration order.
  static ImageTable table(ImageList::mImages, 1 << 20);
  return table;
}

// The pointer is borrowed from the table's own shared copies, so don't keep it across a change of
// mImages: the next lookup drops those copies.
const ImageContainer* Find(int id) {
  const ImageContainerPtr* c = Table().Find(id);
  return c ? c->get() : nullptr;
}

constexpr int kImageFlags = MASKEDIMAGE | FILTEREDIMAGE;

int Register(int id, int frame_count, ImagePtr image) {
  // A failed load leaves no entry, so the id stays free and the drawing functions can rely on a
  // non-null image.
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
  // If 12 is taken, a strip of 4 cells can still be registered under 10; id 12 then keeps
  // answering the earlier entry.
  if (Find(id)) return 0;
  return Register(id, frames, Image::LoadStrip(path, cellWidth, cellHeight, frames, kImageFlags));
}

namespace {

// With w = 10 and opaque columns 2 to 5, width is 4 and x becomes 2 - (10 - 4) / 2 = -1: the box's
// centre lies one pixel left of the image's.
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
    // One opaque row guarantees that the remaining three searches succeed, so their -1 never
    // enters the arithmetic.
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
  // The cache belongs to one image; replacing the container's image or changing its number of
  // frames discards all boxes.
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

  // The shadow goes first so that the sprite covers it. An image 100 high drops it by 38 pixels,
  // or 30 with lowShadow.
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
  // Places the whole image so that source column srcX falls on the viewport's left edge. With
  // image width 100, width 20, srcX 30 and x 400, the viewport starts at 390 and the centre is
  // 410; the image then starts at 360, and 360 + 30 = 390.
  const int centre_x = x + image.width / 2 - width / 2 - srcX;
  const int centre_y = y + image.height / 2 - height / 2 - srcY;
  video.DrawImage(image, static_cast<float>(centre_x), static_cast<float>(centre_y),
                  id - c->first_id);
  // A viewport the caller had set before is not restored.
  video.SetViewport(0, 0, ScreenWidth, ScreenHeight);
}

void ImageList::Prepare(int id) {
  if (const ImageContainer* c = Find(id); c && c->image) Gfx().PrepareImage(c->image);
}
