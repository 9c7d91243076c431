// The real display: an SDL2 window with an OpenGL context, drawn with the fixed-function
// pipeline. The canvas is the size asked of OpenDisplay (800 x 600 for the game), origin top
// left; full screen uses the desktop's mode and scales the canvas into it, letterboxed.
//
// Images and fonts keep their pixels in memory; their textures are made on first use in a
// display and made again after the display was re-created (each open display has its own
// generation number, see Image::backend_generation).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/video.h"

class System;

// Where the canvas lies in a drawable of another size (a full-screen desktop): the largest
// scale that keeps its shape, centred, with bars on two sides. Drawable pixels, y from the top.
struct CanvasPlacement {
  int canvas_w = 0, canvas_h = 0;
  int x = 0, y = 0, width = 0, height = 0;

  // A drawable pixel to the canvas pixel under its centre (outside the canvas: beyond its
  // edges), and a canvas pixel to the drawable pixel under its centre.
  void ToCanvas(int px, int py, int& cx, int& cy) const;
  void FromCanvas(int cx, int cy, int& px, int& py) const;
};
CanvasPlacement FitCanvas(int canvas_w, int canvas_h, int drawable_w, int drawable_h);

class SdlVideo : public Video {
 public:
  // The window takes its title from `system` (none: an empty title).
  explicit SdlVideo(const System* system = nullptr);
  ~SdlVideo() override;
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  // Starts SDL's video subsystem when it is not running yet; false when there is no video device.
  // SDL's drivers that draw nowhere (offscreen, dummy) count as none unless SDL_VIDEODRIVER names
  // them, so that a start without a display fails instead of running unseen.
  bool VideoAvailable();

  bool OpenDisplay(int width, int height, int depth, bool fullscreen) override;
  void CloseDisplay() override;
  bool DisplayOpen() const override;
  void Flip(int sync) override;
  void ShowPointer(bool show) override;

  void Cls() override;
  void DrawImage(const Image& image, float x, float y, int frame) override;
  void DrawRect(float x, float y, float w, float h) override;
  void DrawOval(float x, float y, float w, float h) override;
  void DrawText(const std::string& text, float x, float y) override;
  bool GrabScreen(int& width, int& height, std::vector<uint32_t>& argb) override;

  // The generation of the open display (0 when none is open). Every successful OpenDisplay of
  // any SdlVideo gets a new one.
  int Generation() const;
  // The open window's title as SDL holds it (UTF-8); empty without a window.
  std::string WindowCaption() const;
  // Window coordinates (as SDL reports the mouse) to canvas pixels and back, through the
  // letterbox of a full-screen display. Without a display both are the identity.
  void WindowToCanvas(int wx, int wy, int& cx, int& cy) const;
  void CanvasToWindow(int cx, int cy, int& wx, int& wy) const;
  // The canvas's place in the window (the whole window unless scaled).
  CanvasPlacement Placement() const;

 private:
  struct Surface;
  void Prepare(bool textured, bool coverage);
  void UpdateLayout();

  const System* system_;
  bool video_started_ = false;
  bool pointer_shown_ = true;
  int swap_interval_ = 0;
  std::unique_ptr<Surface> display_;
};
