// A temporary folder for one test, removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files.h"

class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/fleecewold-test-XXXXXX";
    if (mkdtemp(tmpl)) path_ = tmpl;
    EXPECT_FALSE(path_.empty());
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  std::string File(const std::string& name) const { return *this / name; }

  // Writes the bytes into the named file and returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = *this / name;
    auto s = Stream::Open(path, Stream::WRITE);
    EXPECT_TRUE(s && s->Write(bytes) && s->Close()) << path;
    return path;
  }
  // The whole file, or "<missing>".
  std::string Read(const std::string& name) const {
    std::string bytes;
    return ReadWholeFile(*this / name, bytes) ? bytes : "<missing>";
  }

 private:
  std::string path_;
};
