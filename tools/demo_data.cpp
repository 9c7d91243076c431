// make_demo_data OUTDIR [--contact-sheet SHEET.png]: writes the demo data set into OUTDIR (the
// folder the game runs in) and, on request, a contact sheet of every picture it drew.
#include "tools/demo_data.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/files.h"

namespace demo {

namespace {

// The groups of the data set, made in this order.
using Maker = void (*)(DataSet&);
// Each maker appends to one shared list, so this order is also the order of the manifest's
// elements, and in a clash the later group is reported against the earlier one.
const Maker kMakers[] = {
    MakeFonts, MakeScreenArt, MakeInterfaceArt, MakeSheepArt,
    MakeCanineArt, MakeEagleArt, MakeBanditArt, MakeWorldArt, MakeSounds, MakeMessages, MakeLevels,
    MakeTitleArt, MakeQuests, MakeQuestArt, MakeMusic, MakeLevelArt,
};

// The two pictures the loading screen opens by their fixed paths answer these ids.
constexpr int kFixedImageIds[] = {4000, 5000};

// Creates each leading folder in turn: "out/Data/Fonts" gives "out", "out/Data", then the whole
// path. Starting at 1 keeps a leading slash from yielding an empty name. It runs again for every
// file, so CreateDir has to accept a folder that already exists.
void MakeDirs(const std::string& path) {
  for (std::size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      const std::string part = path.substr(0, i);
      if (!CreateDir(part)) DataSet::Fail("cannot create the folder '" + part + "'");
    }
  }
}

// Values go into the manifest unescaped between double quotes, so a quote would end the attribute
// early.
void CheckValue(const std::string& value) {
  for (unsigned char c : value)
    if (c == '"' || c == '\r' || c == '\n')
      DataSet::Fail("a manifest value cannot hold quotes or line breaks: " + value);
}

// The edges of cell k ("top", "left"...) on which some pixel has alpha; empty when none.
std::string EdgesTouched(Sheet& sheet, int k) {
  // Cairo may still hold pending drawing; the flush must come before the pixels are read directly.
  cairo_surface_t* s = sheet.canvas().surface();
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  // Cells run row by row: with 4 columns of 32 x 48 cells, cell 6 is column 2, row 1, so its
  // origin is (64, 48).
  const int x0 = (k % sheet.columns()) * sheet.cell_w(), y0 = (k / sheet.columns()) * sheet.cell_h();
  // The stride counts bytes, so it is applied before the cast to 32-bit pixels; alpha is the top
  // byte of each pixel.
  auto alpha = [&](int x, int y) {
    return reinterpret_cast<const uint32_t*>(data + (y0 + y) * stride)[x0 + x] >> 24;
  };
  // Only the outermost ring of pixels is tested, and a corner pixel counts for both of its edges.
  bool top = false, bottom = false, left = false, right = false;
  for (int x = 0; x < sheet.cell_w(); ++x) {
    top = top || alpha(x, 0);
    bottom = bottom || alpha(x, sheet.cell_h() - 1);
  }
  for (int y = 0; y < sheet.cell_h(); ++y) {
    left = left || alpha(0, y);
    right = right || alpha(sheet.cell_w() - 1, y);
  }
  std::string edges;
  for (auto [hit, name] : {std::pair{top, "top"}, {bottom, "bottom"}, {left, "left"}, {right, "right"}})
    if (hit) edges += std::string(edges.empty() ? "" : ", ") + name;
  return edges;
}

}  // namespace

// Exits without unwinding, so callers need no error path after a check; files already written stay
// on disk.
void DataSet::Fail(const std::string& message) {
  std::fprintf(stderr, "make_demo_data: %s\n", message.c_str());
  std::exit(1);
}

// The joined path has at least one slash, so rfind cannot miss; for a bare name such as
// "files.xml" the folder created is the output folder itself.
std::string DataSet::PathFor(const std::string& relative) {
  const std::string full = out_dir_ + "/" + relative;
  const std::size_t slash = full.rfind('/');
  MakeDirs(full.substr(0, slash));
  return full;
}

void DataSet::AddImage(int id, const std::string& relative, Canvas& canvas,
                       const std::string& label) {
  if (!canvas.WritePng(PathFor(relative))) Fail("cannot write '" + relative + "'");
  Entry e;
  e.kind = Entry::Image;
  e.id = id;
  e.path = relative;
  entries_.push_back(e);
  pictures_.push_back({relative, std::to_string(id) + " " + label, id, 0, 0, 0});
}

// The edge check precedes the write, so a cut-off strip never reaches the disk. With id 100 and 8
// cells, the ids are 100 to 107, and a failure names the cell by its own id.
void DataSet::AddStrip(int id, const std::string& relative, Sheet& sheet,
                       const std::string& label, bool may_touch_edges) {
  if (!may_touch_edges) {
    for (int k = 0; k < sheet.count(); ++k) {
      const std::string edges = EdgesTouched(sheet, k);
      if (!edges.empty())
        Fail("cell " + std::to_string(id + k) + " of '" + relative + "' is cut off (" + edges + ")");
    }
  }
  if (!sheet.canvas().WritePng(PathFor(relative))) Fail("cannot write '" + relative + "'");
  Entry e;
  e.kind = Entry::Image;
  e.id = id;
  e.path = relative;
  e.size_x = sheet.cell_w();
  e.size_y = sheet.cell_h();
  e.number = sheet.count();
  entries_.push_back(e);
  pictures_.push_back({relative,
                       std::to_string(id) + "-" + std::to_string(id + sheet.count() - 1) + " " + label,
                       id, sheet.cell_w(), sheet.cell_h(), sheet.count()});
}

// Adds no manifest entry, so Clashes() knows these pictures only through kFixedImageIds. The id 0
// makes the contact sheet's sprite lookup skip them.
void DataSet::AddFixedImage(const std::string& relative, Canvas& canvas, const std::string& label) {
  if (!canvas.WritePng(PathFor(relative))) Fail("cannot write '" + relative + "'");
  pictures_.push_back({relative, label, 0, 0, 0, 0});
}

// Several ids may share one file at different sizes, since clashes are judged by id and not by
// path.
void DataSet::AddFont(int id, const std::string& relative, int size) {
  Entry e;
  e.kind = Entry::Font;
  e.id = id;
  e.path = relative;
  e.size = size;
  entries_.push_back(e);
}

void DataSet::AddAudio(int id, const std::string& relative, bool loop, const std::string& volume) {
  Entry e;
  e.kind = Entry::Audio;
  e.id = id;
  e.path = relative;
  e.loop = loop;
  e.volume = volume;
  entries_.push_back(e);
}

void DataSet::WriteText(const std::string& relative, const std::string& bytes) {
  std::FILE* f = std::fopen(PathFor(relative).c_str(), "wb");
  if (!f) Fail("cannot write '" + relative + "'");
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The file is closed even after a short write, and fclose can itself report a failure when it
  // flushes the last buffered bytes.
  if (std::fclose(f) != 0 || !ok) Fail("cannot write '" + relative + "'");
}

std::vector<std::string> DataSet::Clashes() const {
  std::vector<std::string> clashes;
  // Per number space, the ranges claimed so far: first id, last id, path.
  struct Claim {
    int first, last;
    std::string path;
  };
  std::map<int, std::vector<Claim>> spaces;
  // Claimed in the image space alone: a font or sound may still use 4000 or 5000.
  for (int id : kFixedImageIds) spaces[Entry::Image].push_back({id, id, "(loading picture)"});
  for (const Entry& e : entries_) {
    const int last = e.kind == Entry::Image && e.number > 0 ? e.id + e.number - 1 : e.id;
    std::vector<Claim>& claims = spaces[e.kind];
    // Both ends are inclusive: 100-107 clashes with 107-110 but not with 108-110. One entry can
    // produce several texts, one per range it overlaps.
    for (const Claim& c : claims)
      if (e.id <= c.last && c.first <= last)
        clashes.push_back("'" + e.path + "' (" + std::to_string(e.id) + "-" + std::to_string(last) +
                          ") overlaps '" + c.path + "' (" + std::to_string(c.first) + "-" +
                          std::to_string(c.last) + ")");
    claims.push_back({e.id, last, e.path});
  }
  return clashes;
}

std::string DataSet::ManifestText() const {
  std::string out = "<?xml version=\"1.0\"?>\r\n<files>\r\n";
  auto attr = [&](const char* name, const std::string& value) {
    CheckValue(value);
    out += std::string(" ") + name + "=\"" + value + "\"";
  };
  for (const Entry& e : entries_) {
    // Indexed by Entry::Kind, so the order must match that enum.
    static const char* const names[] = {"image", "font", "audio"};
    out += std::string("  <") + names[e.kind];
    attr("id", std::to_string(e.id));
    attr("path", e.path);
    if (e.kind == Entry::Image && e.number > 0) {
      attr("size_x", std::to_string(e.size_x));
      attr("size_y", std::to_string(e.size_y));
      attr("number", std::to_string(e.number));
    }
    if (e.kind == Entry::Font) attr("size", std::to_string(e.size));
    if (e.kind == Entry::Audio && e.loop) attr("loop", "1");
    if (e.kind == Entry::Audio && !e.volume.empty()) attr("volume", e.volume);
    out += "/>\r\n";
  }
  out += "</files>\r\n";
  return out;
}

}  // namespace demo

// Returns 0 when done, 1 when generation fails or ids clash, and 2 for a wrong command line.
int main(int argc, char** argv) {
  using demo::DataSet;
  std::string out_dir, sheet;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--contact-sheet" && i + 1 < argc) {
      sheet = argv[++i];
    } else if (out_dir.empty() && arg.rfind("--", 0) != 0) {
      out_dir = arg;
    } else {
      // An empty folder name doubles as the error mark: a second folder, an unknown option or
      // "--contact-sheet" without a value ends in the usage text.
      out_dir.clear();
      break;
    }
  }
  if (out_dir.empty()) {
    std::fprintf(stderr, "usage: make_demo_data OUTDIR [--contact-sheet SHEET.png]\n");
    return 2;
  }
  while (out_dir.size() > 1 && out_dir.back() == '/') out_dir.pop_back();

  DataSet data(out_dir);
  for (demo::Maker make : demo::kMakers) make(data);

  const std::vector<std::string> clashes = data.Clashes();
  // Every clash is printed before giving up, so one run shows them all, and files.xml is not
  // written.
  for (const std::string& c : clashes) std::fprintf(stderr, "make_demo_data: %s\n", c.c_str());
  if (!clashes.empty()) return 1;

  // The manifest goes last: the build takes it as the sign that the data set is complete.
  data.WriteText("files.xml", data.ManifestText());
  // The sheet loads the pictures back from the output folder, so it needs the makers' files in
  // place. If it fails, the manifest has already been written.
  if (!sheet.empty() && !demo::WriteContactSheet(data, sheet)) DataSet::Fail("cannot write " + sheet);
  return 0;
}
