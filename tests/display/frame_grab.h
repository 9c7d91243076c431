// The real-window tests' view of a drawn frame: the 800 x 600 back buffer read back, its pixels,
// and a screenshot of it in the build folder.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/video.h"

struct ScreenFrame {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;
  uint32_t Rgb(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x] & 0xFFFFFFu; }
  int R(int x, int y) const { return (Rgb(x, y) >> 16) & 0xFF; }
  int G(int x, int y) const { return (Rgb(x, y) >> 8) & 0xFF; }
  int B(int x, int y) const { return Rgb(x, y) & 0xFF; }
  // The mean of the three channels at a pixel.
  int Grey(int x, int y) const { return (R(x, y) + G(x, y) + B(x, y)) / 3; }
};

// The 800 x 600 back buffer; a black one when it cannot be read, so that the checks fail.
inline ScreenFrame Grab(Video& video) {
  ScreenFrame f;
  const bool read = video.GrabScreen(f.width, f.height, f.argb);
  EXPECT_TRUE(read);
  if (!read || f.width != 800 || f.height != 600 || f.argb.size() != 800u * 600u) {
    ADD_FAILURE() << "the frame is not 800 x 600";
    f.width = 800;
    f.height = 600;
    f.argb.assign(800u * 600u, 0xFF000000u);
  }
  return f;
}

// Saves the frame as SCREENSHOT_DIR/name.
inline void SaveScreenshot(const ScreenFrame& f, const std::string& name) {
  Pixmap pixmap;
  pixmap.width = f.width;
  pixmap.height = f.height;
  pixmap.argb = f.argb;
  EXPECT_TRUE(SavePng(std::string(SCREENSHOT_DIR) + "/" + name, pixmap, false));
}
