// Shared pieces of the drawing tests: a temporary folder for picture fixtures, pixmaps made in
// code, and the headless video service installed as the platform's.
#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/clock.h"
#include "platform/headless_video.h"
#include "platform/image.h"
#include "platform/platform.h"
#include "tests/temp_dir.h"

namespace test_support {

// The shared temporary folder of the tests.
using ::TempDir;

inline Pixmap Filled(int width, int height, uint32_t argb) {
  Pixmap p;
  p.width = width;
  p.height = height;
  p.argb.assign(static_cast<std::size_t>(width) * height, argb);
  return p;
}

inline void Set(Pixmap& p, int x, int y, uint32_t argb) {
  p.argb[static_cast<std::size_t>(y) * p.width + x] = argb;
}

// The headless video and virtual clock of the test program: static, so the platform never
// points at a finished test's objects. Fresh() resets both and installs them again.
struct TestPlatform {
  HeadlessVideo video;
  VirtualClock clock;

  static TestPlatform& Fresh() {
    static TestPlatform platform;
    platform.video.Reset();
    platform.clock.Set(0);
    SetPlatform({.clock = &platform.clock, .video = &platform.video});
    return platform;
  }
};

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace test_support
