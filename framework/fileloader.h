// The resource manifest ("files.xml"): every image, font and sound of the game with the integer
// id the rest of the game addresses it by. Reading it only queues the entries; the loading screen
// takes them from FileLoader::FileList one per frame and registers them.
#pragma once

#include <string>

#include "platform/list.h"

enum FileEntryKind { FILEENTRY_FONT = 1, FILEENTRY_IMAGE = 2, FILEENTRY_AUDIO = 3 };

// One resource waiting to be loaded. Fields that do not belong to the entry's kind stay as made.
struct FileEntry {
  int kind = 0;  // FILEENTRY_FONT, FILEENTRY_IMAGE or FILEENTRY_AUDIO
  std::string path;
  int id = 0;
  int loop = 0;         // audio: 1 when the element has "loop", whatever its value
  int size = 0;         // font: pixel size (12 when not given); image: cell width of a strip
  int size_y = 0;       // image: cell height of a strip
  int number = 0;       // image: cells of a strip
  float volume = 0.0f;  // audio: base volume (1.0 when not given)
  // The manifest's values are kept as written: an image whose size, size_y or number is below 0
  // is no strip and no picture, and registering it must fail.
};

class FileLoader {
 public:
  // The entries in the manifest's document order, not yet loaded.
  static List<FileEntry> FileList;

  // Reads the manifest at path and appends its "font", "image" and "audio" entries to FileList
  // (elements of other names are skipped). 1 on success; 0, with nothing appended, when there is
  // no such file, it is not valid XML, its root has no child element, or a font, image or audio
  // element lacks "id" or "path".
  static int LoadXML(const std::string& path);
  // The same for a manifest's bytes already in memory.
  static int ParseXML(const std::string& bytes);
};
