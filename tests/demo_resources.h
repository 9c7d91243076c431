// The demo data set's resources in the registries, as the loading screen registers them: every
// picture, font and sound of its manifest. The working directory must be the data set's folder
// (the manifest's paths are relative to it).
#pragma once

#include <string>

#include "events/loading.h"
#include "framework/audiolist.h"
#include "framework/fileloader.h"
#include "framework/fontlist.h"
#include "framework/imagelist.h"

namespace demo_test {

// Empties the registries and registers the manifest's entries; false on the first entry that
// fails, whose path goes to `failed`.
inline bool RegisterDemoResources(std::string* failed = nullptr) {
  ImageList::mImages.Clear();
  FontList::mFonts.Clear();
  AudioList::mSounds.Clear();
  FileLoader::FileList.Clear();
  if (FileLoader::LoadXML("files.xml") != 1) {
    if (failed) *failed = "files.xml";
    return false;
  }
  LoadingEvent loader;
  for (const auto& e : FileLoader::FileList) {
    if (loader.Load(*e) != 1) {
      if (failed) *failed = e->path;
      FileLoader::FileList.Clear();
      return false;
    }
  }
  FileLoader::FileList.Clear();
  return true;
}

}  // namespace demo_test
