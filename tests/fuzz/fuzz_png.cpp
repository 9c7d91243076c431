// Feeds arbitrary bytes to the PNG decoder: every picture it accepts has a size within the limit
// and exactly its pixels, and makes an image.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/image.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Pixmap pixmap;
  bool has_alpha = false;
  if (!DecodePng(fuzz::Bytes(data, size), pixmap, has_alpha)) return 0;
  fuzz::Check(pixmap.width > 0 && pixmap.width <= 8192 && pixmap.height > 0 && pixmap.height <= 8192);
  fuzz::Check(pixmap.argb.size() == static_cast<std::size_t>(pixmap.width) * pixmap.height);
  if (!has_alpha)
    for (uint32_t p : pixmap.argb) fuzz::Check(p >> 24 == 0xFF);
  std::vector<Pixmap> frames;
  frames.push_back(std::move(pixmap));
  fuzz::Check(Image::Create(std::move(frames), MASKEDIMAGE) != nullptr);
  return 0;
}
