// Shared by the fuzz targets: the check that turns a broken promise into a finding, and one
// temporary folder per fuzzing process for readers that only read from a path. The folder is made
// under $TMPDIR (else /tmp) on first use and removed with everything in it when the process ends.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files.h"

namespace fuzz {

inline void Check(bool holds) {
  if (!holds) std::abort();
}

inline const std::string& Folder() {
  static const std::string folder = [] {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/fleecewold-fuzz-XXXXXX";
    Check(mkdtemp(pattern.data()) != nullptr);
    static std::string made;
    made = std::filesystem::absolute(pattern).string();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(made, ec);
    });
    return made;
  }();
  return folder;
}

inline std::string InFolder(const std::string& name) { return Folder() + "/" + name; }

inline void WriteFile(const std::string& path, const std::string& bytes) {
  auto stream = Stream::Open(path, Stream::WRITE);
  Check(stream && stream->Write(bytes) && stream->Close());
}

inline std::string ReadFile(const std::string& path) {
  std::string bytes;
  Check(ReadWholeFile(path, bytes));
  return bytes;
}

inline std::string Bytes(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
