// The demo data generator: the data set that the game reads (the manifest "files.xml", the
// pictures, the sounds, the fonts and later the XML data files), made by the project itself.
//
// Every group of resources has a maker function that draws or synthesises its files and
// registers them with a DataSet; main() runs the makers of kMakers in order and then writes the
// manifest. To add a resource, call one of the DataSet::Add* functions from a maker; to add a
// group, write a maker in a new tools/*.cpp and list it in kMakers (demo_data.cpp).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/paint.h"

namespace demo {

// Where Debian's fonts-dejavu-core keeps its files.
inline constexpr const char* kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";

// One element of the manifest.
struct Entry {
  enum Kind { Image, Font, Audio } kind = Image;
  int id = 0;
  std::string path;  // relative to the game folder, "/" separated
  // Images: a strip when number > 0.
  int size_x = 0, size_y = 0, number = 0;
  // Fonts.
  int size = 0;
  // Sounds.
  bool loop = false;
  std::string volume;  // empty: no attribute (1.0)
};

// A written picture, kept for the contact sheet.
struct Picture {
  std::string path;  // relative
  std::string label;
  int id = 0;        // first id answered (0 for the fixed pictures)
  int cell_w = 0, cell_h = 0;  // 0 for a single picture
  int number = 0;
};

class DataSet {
 public:
  explicit DataSet(std::string out_dir) : out_dir_(std::move(out_dir)) {}

  const std::string& out_dir() const { return out_dir_; }
  // The full path of a file of the data set; creates its folders.
  std::string PathFor(const std::string& relative);

  // Writes the picture to `relative` and registers it under `id`.
  void AddImage(int id, const std::string& relative, Canvas& canvas, const std::string& label);
  // Writes a strip and registers its cells under id .. id + count - 1. Unless `may_touch_edges`,
  // a cell whose drawing reaches its outermost pixels (art cut off by the cell) fails the run.
  void AddStrip(int id, const std::string& relative, Sheet& sheet, const std::string& label,
                bool may_touch_edges = false);
  // Writes a picture that the game opens by a fixed path and that the manifest does not name.
  void AddFixedImage(const std::string& relative, Canvas& canvas, const std::string& label);
  // Registers a font file already written under `relative`.
  void AddFont(int id, const std::string& relative, int size);
  // Registers a sound file already written under `relative`.
  void AddAudio(int id, const std::string& relative, bool loop, const std::string& volume);
  // Writes an 8-bit data file (CR LF line ends expected in `bytes`).
  void WriteText(const std::string& relative, const std::string& bytes);

  const std::vector<Entry>& entries() const { return entries_; }
  const std::vector<Picture>& pictures() const { return pictures_; }

  // Ids answered twice (a repeated id, or an id inside another strip's range, or 4000/5000);
  // one text per clash, empty when there is none.
  std::vector<std::string> Clashes() const;
  // The manifest in the game's strict XML syntax, Latin-1, CR LF.
  std::string ManifestText() const;

  // Fails the run with a message (the build then stops).
  [[noreturn]] static void Fail(const std::string& message);

 private:
  std::string out_dir_;
  std::vector<Entry> entries_;
  std::vector<Picture> pictures_;
};

// The makers, in the order main() runs them (demo_data.cpp lists them in kMakers).
void MakeFonts(DataSet& data);
void MakeInterfaceArt(DataSet& data);
void MakeScreenArt(DataSet& data);
void MakeSheepArt(DataSet& data);
void MakeCanineArt(DataSet& data);
void MakeEagleArt(DataSet& data);
void MakeBanditArt(DataSet& data);
void MakeWorldArt(DataSet& data);
void MakeSounds(DataSet& data);
void MakeMessages(DataSet& data);
void MakeLevels(DataSet& data);
void MakeTitleArt(DataSet& data);
void MakeLevelArt(DataSet& data);
void MakeQuests(DataSet& data);
void MakeQuestArt(DataSet& data);
void MakeMusic(DataSet& data);

// Renders every written picture onto one sheet, for looking at the art.
bool WriteContactSheet(const DataSet& data, const std::string& path);

}  // namespace demo
