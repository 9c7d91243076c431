#include "framework/screen.h"

#include <cstdint>

#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "platform/video.h"

int OldGraphicsType = 0;

ModeInfo TestModes(int width, int height, int fullscreen) {
  ModeInfo mode;
  mode.status = -1;
  mode.width = width;
  mode.height = height;
  mode.fullscreen = fullscreen != 0 ? 1 : 0;
  mode.depth = fullscreen != 0 ? 32 : 0;
  return mode;
}

ModeInfo SetupOpenGL(int width, int height, int fullscreen) {
  ModeInfo mode = TestModes(width, height, fullscreen);
  if (!GetPlatform().video) return mode;
  Video& video = Gfx();
  // There is never more than one display: the old one goes before the new one is made.
  if (video.DisplayOpen()) video.CloseDisplay();
  if (video.OpenDisplay(mode.width, mode.height, mode.depth, mode.fullscreen != 0)) mode.status = 1;
  return mode;
}

ModeInfo SetupScreen(int width, int height, int fullscreen) {
  OldGraphicsType = 0;
  const ModeInfo mode = SetupOpenGL(width, height, fullscreen);
  if (mode.status != 1) return mode;
  OldGraphicsType = 1;
  // The keyboard and mouse are polled by the frame loop through the platform's input service,
  // and every image is loaded with its handle at its centre (platform/image.h); neither needs
  // switching on here.
  Gfx().ShowPointer(false);  // the screens draw their own cursor
  SeedRnd(static_cast<int32_t>(Millisecs()));
  return mode;
}

int IsGraphicsValid() { return OldGraphicsType == 1 ? 1 : 0; }
