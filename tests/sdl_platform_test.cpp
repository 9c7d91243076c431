// The parts of the SDL platform that need no window: where the canvas lies on a full-screen
// desktop, the system service's title and message box without a display, and which of SDL's
// video drivers count as a display.
#include <gtest/gtest.h>
#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sdl_system.h"
#include "platform/sdl_video.h"
#include "scoped_env.h"

namespace {

TEST(CanvasPlacement, FitsTheCanvasCentredAtTheLargestScaleThatKeepsItsShape) {
  struct Case {
    int dw, dh, x, y, w, h;
  };
  const Case cases[] = {
      {800, 600, 0, 0, 800, 600},       // the window itself
      {1024, 768, 0, 0, 1024, 768},     // same shape, larger
      {1920, 1080, 240, 0, 1440, 1080}, // wide: bars left and right
      {1280, 1024, 0, 32, 1280, 960},   // tall: bars above and below
      {640, 480, 0, 0, 640, 480},       // smaller
      {1366, 768, 171, 0, 1024, 768},   // an odd remainder goes right
  };
  for (const Case& c : cases) {
    const CanvasPlacement p = FitCanvas(800, 600, c.dw, c.dh);
    EXPECT_EQ(p.x, c.x) << c.dw << "x" << c.dh;
    EXPECT_EQ(p.y, c.y) << c.dw << "x" << c.dh;
    EXPECT_EQ(p.width, c.w) << c.dw << "x" << c.dh;
    EXPECT_EQ(p.height, c.h) << c.dw << "x" << c.dh;
  }
}

TEST(CanvasPlacement, MapsPointerPixelsToTheCanvasAndBack) {
  const CanvasPlacement wide = FitCanvas(800, 600, 1920, 1080);  // 1.8 times, 240 px bars
  int cx = 0, cy = 0;
  wide.ToCanvas(240, 0, cx, cy);
  EXPECT_EQ(cx, 0);
  EXPECT_EQ(cy, 0);
  wide.ToCanvas(1679, 1079, cx, cy);
  EXPECT_EQ(cx, 799);
  EXPECT_EQ(cy, 599);
  wide.ToCanvas(239, 540, cx, cy);  // in the left bar: just off the canvas
  EXPECT_EQ(cx, -1);
  wide.ToCanvas(1680, 540, cx, cy);
  EXPECT_EQ(cx, 800);

  for (const CanvasPlacement& p :
       {wide, FitCanvas(800, 600, 1280, 1024), FitCanvas(800, 600, 640, 480)}) {
    for (int c : {0, 1, 333, 599}) {
      int px = 0, py = 0;
      p.FromCanvas(c, c, px, py);
      p.ToCanvas(px, py, cx, cy);
      if (p.width >= 800) {  // every canvas pixel has a drawable pixel of its own
        EXPECT_EQ(cx, c);
        EXPECT_EQ(cy, c);
      } else {
        EXPECT_NEAR(cx, c, 1);
        EXPECT_NEAR(cy, c, 1);
      }
    }
  }
}

TEST(SdlSystem, KeepsTheTitleAndFallsBackToStandardErrorWithoutADisplay) {
  EXPECT_EQ(Latin1ToUtf8("Fleecewold \xA7 \xE9t\xE9"), "Fleecewold \xC2\xA7 \xC3\xA9t\xC3\xA9");

  SdlSystem system;
  EXPECT_EQ(system.WindowTitle(), "");
  system.SetWindowTitle("Fleecewold");
  EXPECT_EQ(system.WindowTitle(), "Fleecewold");

  // No display to show the box on: the text is written out instead of being lost.
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  const auto display = saved("DISPLAY"), wayland = saved("WAYLAND_DISPLAY");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  testing::internal::CaptureStderr();
  system.MessageBox("Error: Failed to load 'Data\\Title1.png'!");
  const std::string written = testing::internal::GetCapturedStderr();
  if (display) setenv("DISPLAY", display->c_str(), 1);
  if (wayland) setenv("WAYLAND_DISPLAY", wayland->c_str(), 1);
  EXPECT_NE(written.find("Error: Failed to load 'Data\\Title1.png'!\n"), std::string::npos)
      << written;
}

TEST(SdlVideoDriver, DriversThatDrawNowhereCountOnlyWhenAskedForByName) {
  test_support::ScopedEnv no_x("DISPLAY", nullptr), no_wayland("WAYLAND_DISPLAY", nullptr);
  struct Case {
    const char* asked;   // SDL_VIDEODRIVER; null: unset
    const char* driver;  // the driver taken; null: none
  } cases[] = {
      {nullptr, nullptr},  // SDL would fall back to its offscreen driver
      {"offscreen", "offscreen"},
      {"dummy", "dummy"},
      {"x11,offscreen", "offscreen"},  // a list naming it
      {"x11", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked ? c.asked : "unset");
    test_support::ScopedEnv asked("SDL_VIDEODRIVER", c.asked);
    SdlVideo video;
    EXPECT_EQ(video.VideoAvailable(), c.driver != nullptr);
    if (c.driver) {
      EXPECT_STREQ(SDL_GetCurrentVideoDriver(), c.driver);
    } else {
      EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "a refused driver is shut down again";
    }
  }
}

}  // namespace
