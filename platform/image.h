// Decoded pictures: a single image or a strip of equal cells, kept in memory as 32-bit ARGB so
// that a display set up again can upload them anew and the game can read a frame's pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// 32-bit ARGB pixels (0xAARRGGBB), rows from the top.
struct Pixmap {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;
  uint32_t At(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
};

// The longest side a picture may have; a larger one fails to load as an unreadable file does,
// before its pixels are decoded. The game's largest pictures are screen-sized (800 x 600) and its
// sheets under 1024 pixels a side; 4096 is a texture size every GL driver the game runs on
// takes, and such a picture holds 64 MB as ARGB (decoding briefly needs twice that), so that a
// data set of hostile pictures cannot make one picture cost gigabytes.
constexpr int kMaxPictureSide = 4096;

// PNG through libpng. `has_alpha` tells whether the file carried an alpha channel (or tRNS).
bool LoadPng(const std::string& path, Pixmap& out, bool& has_alpha);
// The same from the file's bytes.
bool DecodePng(const std::string& bytes, Pixmap& out, bool& has_alpha);
// Without alpha the file is 8-bit RGB and the alpha bytes are dropped.
bool SavePng(const std::string& path, const Pixmap& pixmap, bool with_alpha = true);

enum ImageFlags {
  MASKEDIMAGE = 1,    // a picture without alpha gets black (0,0,0) as its colour key
  FILTEREDIMAGE = 2,  // linear filtering when scaled
};

class Image {
 public:
  // An image of frames made in memory, all of one size, with the handle at the centre. Null
  // when there are no frames, a frame is empty or its size differs from the first's.
  static std::shared_ptr<Image> Create(std::vector<Pixmap> frames, int flags);
  // One picture as one frame. Null when the file cannot be read.
  static std::shared_ptr<Image> Load(const std::string& path, int flags);
  // The most cells a strip may have: far more than any character sheet needs, and few enough
  // that a hostile manifest cannot ask for millions of frames of one large picture.
  static constexpr int kMaxFrames = 4096;
  // A strip of `frames` cells of cell_width x cell_height, cut row by row from the top left.
  // Null when a size or the count is not above 0, the count is above kMaxFrames (the file is
  // then not opened) or the picture holds too few whole cells.
  static std::shared_ptr<Image> LoadStrip(const std::string& path, int cell_width, int cell_height,
                                          int frames, int flags);

  int width = 0;   // of one frame
  int height = 0;
  int flags = 0;
  float handle_x = 0.0f;  // drawing at (x, y) puts this point of the frame there
  float handle_y = 0.0f;
  std::vector<Pixmap> frames;

  int FrameCount() const { return static_cast<int>(frames.size()); }

  // Backend data (textures) tagged with the display generation that made it; a backend that
  // sees another generation uploads the pixels again.
  mutable std::shared_ptr<void> backend_data;
  mutable int backend_generation = -1;
};
using ImagePtr = std::shared_ptr<Image>;
