// The image registry: every picture of the game under an integer id, loaded once and kept for
// the whole run. A strip of F cells registered under N answers the ids N to N + F - 1.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/misc.h"
#include "platform/image.h"
#include "platform/list.h"

// One registered picture or strip.
struct ImageContainer {
  int first_id = 0;     // the id it was registered under
  int frame_count = 0;  // 1 for a picture, the number of cells for a strip
  ImagePtr image;       // width and height are those of one cell

  // The opaque boxes of the frames, worked out on the first GetSize of each (for this image).
  mutable const Image* boxes_of = nullptr;
  mutable std::vector<std::optional<Area>> opaque_boxes;
};
using ImageContainerPtr = std::shared_ptr<ImageContainer>;

class ImageList {
 public:
  // In registration order; only grows. Lookups go through a table by id that is made again
  // whenever this list is seen to have changed.
  static List<ImageContainer> mImages;

  // The opaque box (alpha not 0) of the frame that answers id: its size, and the offset of its
  // centre from the image's centre (halves truncated). Null for an id nobody answers. Worked out
  // once per frame; every call hands out a copy of its own.
  static std::shared_ptr<Area> GetSize(int id);
  // The first container, in registration order, whose range holds id; null when none does.
  static ImageContainerPtr GetImageContainer(int id);
  // Loads a picture (masked, filtered) as one frame. 1, or 0 when some container already
  // answers id (the file is not opened) or the picture cannot be loaded.
  static int AddImage(const std::string& path, int id);
  // The same for a strip of `frames` cells, cut row by row from the top left. Only id itself
  // is checked against earlier ranges.
  static int AddAnimImage(const std::string& path, int id, int cellWidth, int cellHeight,
                          int frames);
  // A play-field sprite: its black shadow (alpha 0.7, squashed to 0.3, 0.38 image heights
  // below, or 0.3 with lowShadow), then the frame in the screen tint; mirror flips both.
  // Leaves colour, blend, alpha and scale as the sprite used them. Unknown id: nothing.
  static void Draw(int id, int x, int y, int mirror, int lowShadow);
  // The frame centred at (x, y) in the current render state. Unknown id: nothing.
  static void DrawSimple(int id, int x, int y);
  // The width x height part of the frame that starts at (srcX, srcY), with the part's centre
  // at (x, y), clipped by the viewport; the viewport is then the whole screen again.
  // Unknown id: nothing, the viewport included.
  static void DrawSimpleRect(int id, int srcX, int srcY, int width, int height, int x, int y);
  // Has the video make the textures of the picture or strip that answers id now (the loading
  // screen does it for every entry), so that its first draw waits for nothing. Unknown id:
  // nothing.
  static void Prepare(int id);
};
