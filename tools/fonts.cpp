// The seven fonts: DejaVu faces copied from Debian's fonts-dejavu-core into Data/Fonts and
// registered at the pixel sizes the game's layouts are built around. DejaVu's line height at
// pixel size s is about 1.164 s, so size 24 gives the 28 px lines of the window texts, 26 the
// 30 px lines of the titles and 14 the 16 px lines of the small windows.
#include <cstdio>

#include "tools/demo_data.h"

namespace demo {

namespace {

struct FontUse {
  int id;
  const char* file;
  int size;
};

const FontUse kFonts[] = {
    {1, "DejaVuSans-Bold.ttf", 18},           // button captions: "Continue" fits 120 px
    {2, "DejaVuSansCondensed.ttf", 24},       // window texts: 28 px lines, long credits lines
    {3, "DejaVuSans-Bold.ttf", 18},           // floating points
    {4, "DejaVuSansCondensed-Bold.ttf", 26},  // window titles: 30 px lines
    {5, "DejaVuSansCondensed.ttf", 14},       // small-window texts: 16 px lines
    {6, "DejaVuSansCondensed.ttf", 15},       // text buttons (measured in font 2)
    {7, "DejaVuSans-Bold.ttf", 36},           // the quest list heading
};

std::string ReadFile(const std::string& path) {
  std::string bytes;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) DataSet::Fail("cannot read '" + path + "' (is fonts-dejavu-core installed?)");
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  std::fclose(f);
  return bytes;
}

}  // namespace

void MakeFonts(DataSet& data) {
  std::vector<std::string> copied;
  for (const FontUse& f : kFonts) {
    const std::string relative = std::string("Data/Fonts/") + f.file;
    bool done = false;
    for (const std::string& c : copied) done = done || c == relative;
    if (!done) {
      data.WriteText(relative, ReadFile(std::string(kDejaVuDir) + f.file));
      copied.push_back(relative);
    }
    data.AddFont(f.id, relative, f.size);
  }
  // The fonts' licence travels with them.
  data.WriteText("Data/Fonts/LICENSE.txt", ReadFile("/usr/share/doc/fonts-dejavu-core/copyright"));
}

}  // namespace demo
