/*
 * Turns PNG data into 32-bit ARGB pixels and back, and builds drawable images out of them. Loading
 * runs from the file's bytes through libpng into an RGBA buffer, from there into a Pixmap, then
 * through the optional colour key, and ends in Image::Create, which checks the frames and sets the
 * handle. All state of one decode sits in a PngReader owned by DecodePng, so nothing is shared
 * between calls. Failures come back as false or null, with libpng's errors turned into a plain
 * return by a long jump.
 */
#include "platform/image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/files.h"

namespace {

constexpr png_uint_32 kMaxSide = kMaxPictureSide;

// Everything the decoder touches after its setjmp lives here, on the caller's frame, so a
// libpng error that jumps back loses nothing and leaves no object half-destroyed.
struct PngReader {
  // Borrowed from DecodePng's caller. pos starts at 8, behind the signature, and never passes the
  // size, so the subtraction in PngRead cannot wrap.
  const std::string* bytes = nullptr;
  std::size_t pos = 0;
  png_structp png = nullptr;
  png_infop info = nullptr;
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  bool has_alpha = false;
  std::vector<png_byte> rgba;
  std::vector<png_bytep> rows;

  // Runs on every way out of DecodePng, including a failed info struct, hence the test of info.
  ~PngReader() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }
};

// libpng requires that an error handler does not return. This one drops the message and jumps to
// the setjmp in Decode.
void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

// libpng's reads from the file's bytes in memory; reading past their end is a libpng error.
void PngRead(png_structp png, png_bytep out, png_size_t count) {
  auto* r = static_cast<PngReader*>(png_get_io_ptr(png));
  if (count > r->bytes->size() - r->pos) png_error(png, "unexpected end of file");
  std::memcpy(out, r->bytes->data() + r->pos, count);
  r->pos += count;
}

// Decodes to 8-bit RGBA whatever the file holds (palette, grey, 16 bits, interlaced), keeping
// the stored values as they are: no gamma correction, so a colour key of pure black stays exact.
bool Decode(PngReader& r) {
  // An error raised in any libpng call below lands here a second time with a nonzero value. The
  // jump is valid only while this function is active, so these calls must stay in it.
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_set_read_fn(r.png, &r, PngRead);
  // Has to come before png_read_info: a side above the limit then fails while the header is read,
  // before the pixel buffer is allocated.
  png_set_user_limits(r.png, kMaxSide, kMaxSide);
  png_read_info(r.png, r.info);
  r.width = png_get_image_width(r.png, r.info);
  r.height = png_get_image_height(r.png, r.info);
  const int color_type = png_get_color_type(r.png, r.info);
  const int bit_depth = png_get_bit_depth(r.png, r.info);
  const bool trns = png_get_valid(r.png, r.info, PNG_INFO_tRNS) != 0;
  // Taken from the file's own format, since after the conversions below every picture has four
  // channels.
  r.has_alpha = (color_type & PNG_COLOR_MASK_ALPHA) != 0 || trns;

  // The conversions bring each format to four 8-bit channels. The filler adds an opaque alpha only
  // to rows that have none by then, so real alpha and tRNS values survive.
  if (color_type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(r.png);
  if (color_type == PNG_COLOR_TYPE_GRAY && bit_depth < 8) png_set_expand_gray_1_2_4_to_8(r.png);
  if (trns) png_set_tRNS_to_alpha(r.png);
  if (bit_depth == 16) png_set_scale_16(r.png);
  if ((color_type & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(r.png);
  png_set_filler(r.png, 0xFF, PNG_FILLER_AFTER);
  // Makes png_read_image go over all passes of an interlaced file. Like the conversions, it must
  // be set before png_read_update_info.
  png_set_interlace_handling(r.png);
  png_read_update_info(r.png, r.info);
  // The buffer and the row pointers count on exactly 4 bytes per pixel; any other row size would
  // make libpng write out of step with them.
  if (png_get_rowbytes(r.png, r.info) != static_cast<std::size_t>(r.width) * 4) return false;

  r.rgba.resize(static_cast<std::size_t>(r.width) * r.height * 4);
  r.rows.resize(r.height);
  // The row pointers aim into rgba, which therefore must not be resized until the image is read.
  for (png_uint_32 y = 0; y < r.height; ++y)
    r.rows[y] = r.rgba.data() + static_cast<std::size_t>(y) * r.width * 4;
  png_read_image(r.png, r.rows.data());
  return true;
}

// Black (0, 0, 0) becomes fully transparent; everything else stays as it is (opaque).
void ApplyColorKey(Pixmap& pixmap) {
  // The test ignores alpha and the store clears it too: 0xFF000000 becomes 0, while 0xFF000001 is
  // kept.
  for (uint32_t& p : pixmap.argb)
    if ((p & 0x00FFFFFFu) == 0) p = 0;
}

// The picture as it will be drawn: decoded and, when asked for, colour-keyed.
bool LoadPicture(const std::string& path, int flags, Pixmap& pixmap) {
  bool has_alpha = false;
  if (!LoadPng(path, pixmap, has_alpha)) return false;
  // A file with its own alpha is never keyed, so its opaque black pixels stay visible even with
  // MASKEDIMAGE set.
  if ((flags & MASKEDIMAGE) != 0 && !has_alpha) ApplyColorKey(pixmap);
  return true;
}

}  // namespace

bool LoadPng(const std::string& path, Pixmap& out, bool& has_alpha) {
  std::string bytes;
  return ReadWholeFile(path, bytes) && DecodePng(bytes, out, has_alpha);
}

// Writes out and has_alpha only after the whole picture has decoded; a bad file leaves both as
// they were.
bool DecodePng(const std::string& bytes, Pixmap& out, bool& has_alpha) {
  PngReader r;
  r.bytes = &bytes;
  // The size test comes first because png_sig_cmp reads 8 bytes.
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0)
    return false;
  r.pos = 8;
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!r.png) return false;
  r.info = png_create_info_struct(r.png);
  if (!r.info) return false;
  // Tells libpng that the signature is already consumed. The count must match pos, or it would
  // look for the signature in the wrong place.
  png_set_sig_bytes(r.png, 8);
  if (!Decode(r) || r.width == 0 || r.height == 0) return false;

  out.width = static_cast<int>(r.width);
  out.height = static_cast<int>(r.height);
  out.argb.resize(static_cast<std::size_t>(r.width) * r.height);
  // Reorders bytes R, G, B, A into one ARGB word: 10 20 30 FF (hex) becomes 0xFF102030.
  for (std::size_t i = 0; i < out.argb.size(); ++i) {
    const png_byte* p = &r.rgba[i * 4];
    out.argb[i] = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
                  static_cast<uint32_t>(p[1]) << 8 | p[2];
  }
  has_alpha = r.has_alpha;
  return true;
}

bool SavePng(const std::string& path, const Pixmap& pixmap, bool with_alpha) {
  // The loop below writes one group of bytes per pixel while libpng reads width x height of them,
  // so a pixel count that disagrees with the sides is refused.
  if (pixmap.width <= 0 || pixmap.height <= 0 ||
      pixmap.argb.size() != static_cast<std::size_t>(pixmap.width) * pixmap.height)
    return false;
  const int channels = with_alpha ? 4 : 3;
  std::vector<png_byte> bytes(pixmap.argb.size() * channels);
  png_byte* out = bytes.data();
  for (uint32_t p : pixmap.argb) {
    *out++ = static_cast<png_byte>(p >> 16);
    *out++ = static_cast<png_byte>(p >> 8);
    *out++ = static_cast<png_byte>(p);
    // The order R, G, B and then A has to match the format given to libpng below.
    if (with_alpha) *out++ = static_cast<png_byte>(p >> 24);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pixmap.width);
  image.height = static_cast<png_uint_32>(pixmap.height);
  image.format = with_alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  // The positive row stride means the top row comes first; the 0 asks for no conversion, as the
  // data is 8-bit already.
  const int ok = png_image_write_to_file(&image, FixPath(path).c_str(), 0, bytes.data(),
                                         pixmap.width * channels, nullptr);
  png_image_free(&image);
  return ok != 0;
}

std::shared_ptr<Image> Image::Create(std::vector<Pixmap> frames, int flags) {
  if (frames.empty()) return nullptr;
  const int width = frames[0].width, height = frames[0].height;
  // Each frame is checked for its pixel count as well as its size, so Pixmap::At stays in bounds
  // for every x and y inside the image.
  for (const Pixmap& f : frames)
    if (f.width != width || f.height != height || width <= 0 || height <= 0 ||
        f.argb.size() != static_cast<std::size_t>(width) * height)
      return nullptr;
  auto image = std::make_shared<Image>();
  image->width = width;
  image->height = height;
  image->flags = flags;
  // Divided as float, so an odd size keeps its half: a width of 5 gives a handle at 2.5.
  image->handle_x = width / 2.0f;
  image->handle_y = height / 2.0f;
  image->frames = std::move(frames);
  return image;
}

std::shared_ptr<Image> Image::Load(const std::string& path, int flags) {
  Pixmap pixmap;
  if (!LoadPicture(path, flags, pixmap)) return nullptr;
  std::vector<Pixmap> frames;
  frames.push_back(std::move(pixmap));
  return Create(std::move(frames), flags);
}

std::shared_ptr<Image> Image::LoadStrip(const std::string& path, int cell_width, int cell_height,
                                        int frames, int flags) {
  if (cell_width <= 0 || cell_height <= 0 || frames <= 0 || frames > kMaxFrames) return nullptr;
  Pixmap sheet;
  if (!LoadPicture(path, flags, sheet)) return nullptr;
  const int across = sheet.width / cell_width;
  const int down = sheet.height / cell_height;
  // Also guards the divisions below: a cell wider than the sheet makes across 0, the product 0,
  // and the call returns before i % across. Pixels beyond the last whole cell are ignored.
  if (static_cast<long long>(across) * down < frames) return nullptr;

  std::vector<Pixmap> cells;
  cells.reserve(frames);
  for (int i = 0; i < frames; ++i) {
    // For a 100 x 64 sheet with 32 x 32 cells, across is 3, so cell 4 has column 1 and row 1: left
    // 32, top 32.
    const int left = i % across * cell_width;
    const int top = i / across * cell_height;
    Pixmap cell;
    cell.width = cell_width;
    cell.height = cell_height;
    cell.argb.reserve(static_cast<std::size_t>(cell_width) * cell_height);
    for (int y = 0; y < cell_height; ++y) {
      // Steps by the sheet's width, not the cell's, to reach the same column one row down.
      const auto row =
          sheet.argb.begin() + static_cast<std::ptrdiff_t>(top + y) * sheet.width + left;
      cell.argb.insert(cell.argb.end(), row, row + cell_width);
    }
    cells.push_back(std::move(cell));
  }
  return Create(std::move(cells), flags);
}
