// A TrueType face at a pixel size, rasterised anti-aliased by FreeType. Byte codes 0 to 255
// are Latin-1 characters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Font {
 public:
  struct Glyph {
    int width = 0;       // coverage bitmap size
    int height = 0;
    int left = 0;        // from the pen position to the bitmap's left edge
    int top = 0;         // from the text's top line down to the bitmap's top edge
    int advance = 0;     // pen advance in pixels
    std::vector<uint8_t> coverage;  // width * height, 0..255
  };

  // The largest pixel size a font is rasterised at: beyond any line of text on the screen, and
  // small enough that the 256 glyphs take megabytes, not gigabytes.
  static constexpr int kMaxSize = 256;
  // Null when the file cannot be read as a font or the size is not from 1 to kMaxSize (the file
  // is then not opened).
  static std::shared_ptr<Font> Load(const std::string& path, int size);
  ~Font();

  int Size() const { return size_; }
  // The glyph of a byte code (the Latin-1 character of that code).
  const Glyph& GetGlyph(unsigned char code) const;
  // Unscaled width of a text: the sum of its advances.
  int TextWidth(const std::string& text) const;
  // Unscaled height of a line of text in this font.
  int TextHeight(const std::string& text) const;

  // Backend data (a glyph texture) tagged with the display generation that made it.
  mutable std::shared_ptr<void> backend_data;
  mutable int backend_generation = -1;

 private:
  Font() = default;
  int size_ = 0;
  int line_height_ = 0;
  std::vector<Glyph> glyphs_;  // all 256, rasterised at load
};
using FontPtr = std::shared_ptr<Font>;
