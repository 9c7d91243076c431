#include "platform/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>

#include "platform/files.h"

namespace {

// 26.6 fixed point to whole pixels, rounded.
int Pixels(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

// The rendered bitmap of the face's current glyph as 0..255 coverage rows.
void CopyCoverage(const FT_Bitmap& bitmap, Font::Glyph& glyph) {
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * glyph.height, 0);
  for (int y = 0; y < glyph.height; ++y) {
    // A negative pitch stores the rows bottom-up.
    const std::ptrdiff_t stored_row = bitmap.pitch >= 0 ? y : glyph.height - 1 - y;
    const unsigned char* row = bitmap.buffer + stored_row * std::abs(bitmap.pitch);
    uint8_t* out = &glyph.coverage[static_cast<std::size_t>(y) * glyph.width];
    for (int x = 0; x < glyph.width; ++x) {
      if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      } else if (bitmap.num_grays > 1 && bitmap.num_grays != 256) {
        out[x] = static_cast<uint8_t>(row[x] * 255 / (bitmap.num_grays - 1));
      } else {
        out[x] = row[x];
      }
    }
  }
}

// Owns the FreeType library and face while a font is rasterised.
struct FaceLoader {
  std::string bytes;  // the file, which FreeType reads in place while the face lives
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~FaceLoader() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

}  // namespace

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, int size) {
  if (size <= 0 || size > kMaxSize) return nullptr;
  FaceLoader loader;
  if (!ReadWholeFile(path, loader.bytes)) return nullptr;
  if (FT_Init_FreeType(&loader.library) != 0) return nullptr;
  if (FT_New_Memory_Face(loader.library, reinterpret_cast<const FT_Byte*>(loader.bytes.data()),
                         static_cast<FT_Long>(loader.bytes.size()), 0, &loader.face) != 0)
    return nullptr;
  FT_Face face = loader.face;
  if (!FT_IS_SCALABLE(face)) return nullptr;
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) return nullptr;
  // Byte codes are Latin-1, whose characters have the same numbers in Unicode.
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) return nullptr;

  std::shared_ptr<Font> font(new Font());
  font->size_ = size;
  const int ascender = Pixels(face->size->metrics.ascender);
  font->line_height_ = Pixels(face->size->metrics.height);
  font->glyphs_.resize(256);
  for (int code = 0; code < 256; ++code) {
    // A character the face does not have stays an empty glyph without advance, so control
    // codes in a text draw nothing instead of a placeholder box.
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
    if (index == 0) continue;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) continue;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) continue;
    Glyph& glyph = font->glyphs_[code];
    CopyCoverage(face->glyph->bitmap, glyph);
    glyph.left = face->glyph->bitmap_left;
    glyph.top = ascender - face->glyph->bitmap_top;
    glyph.advance = Pixels(face->glyph->advance.x);
  }
  return font;
}

const Font::Glyph& Font::GetGlyph(unsigned char code) const { return glyphs_[code]; }

int Font::TextWidth(const std::string& text) const {
  int width = 0;
  for (unsigned char c : text) width += glyphs_[c].advance;
  return width;
}

int Font::TextHeight(const std::string&) const { return line_height_; }
