// The real display: an SDL2 window with an OpenGL context, drawn with the fixed-function
// pipeline. The canvas is the size asked of OpenDisplay (800 x 600 for the game), origin top
// left; full screen uses the desktop's mode and scales the canvas into it, letterboxed.
//
// Images and fonts keep their pixels in memory. Their textures are made when they are prepared
// (the loading screen prepares every registered picture and font) or else on first use, and made
// again after the display was re-created (each open display has its own generation number, see
// Image::backend_generation); prepared ones are made again as the new display opens.
//
// The cells of pictures and strips share a few atlas pages, each cell framed by a copy of its
// edge pixels so that filtering never reaches a neighbour; the fonts' glyphs share them too. Quads are collected while they share
// one texture, blend and clip, and drawn together; GL state is set only where it changes.
#pragma once

#include <cstdint>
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
  // Names the X display that is missing or could not be opened, or the window or OpenGL context
  // that SDL could not make.
  std::string UnavailableReason() const override { return unavailable_; }
  void Flip(int sync) override;
  void ShowPointer(bool show) override;

  void Cls() override;
  void DrawImage(const Image& image, float x, float y, int frame) override;
  void DrawRect(float x, float y, float w, float h) override;
  void DrawOval(float x, float y, float w, float h) override;
  void DrawText(const std::string& text, float x, float y) override;
  bool GrabScreen(int& width, int& height, std::vector<uint32_t>& argb) override;
  void PrepareImage(const std::shared_ptr<Image>& image) override;
  void PrepareFont(const std::shared_ptr<Font>& font) override;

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
  // The GL draw calls of the last presented frame (for the draw benchmark).
  int DrawCalls() const { return last_draw_calls_; }

 private:
  std::string unavailable_;  // why the last VideoAvailable or OpenDisplay failed
  struct Surface;
  struct Batch;
  struct Scissor;
  // How the next primitive meets the screen: blend and colour with alpha.
  struct Pen {
    int blend;
    float r, g, b, a;
  };
  // The pen of the render state (and the clip of its viewport, kept in the batch).
  Pen CurrentPen(bool coverage);
  // Sets texture, blend and clip in GL where they differ from what was set last.
  void Apply(unsigned texture, int blend, const Scissor& scissor);
  // The textures of an image or a font in the open display, made when missing (a frame or a
  // font that does not fit in a texture is left without one and draws nothing).
  const void* ImageTexturesFor(const Image& image);
  const void* FontTexturesFor(const Font& font);
  // A place for a w x h block in an atlas page of that filtering: the page `last` when it has
  // room, else another one, else a new one. The page (an AtlasPage), or null when no texture
  // can hold the block.
  std::shared_ptr<void> PlaceBlock(int w, int h, bool linear, const std::shared_ptr<void>& last, int& x,
                                   int& y);
  // Queues a quad in the current render state (`coverage`: text, whose glyphs keep their
  // anti-aliased edges even when drawn solid).
  void Quad(const std::shared_ptr<void>& owner, unsigned texture, bool coverage, float x0, float y0,
            float x1, float y1, float u0, float v0, float u1, float v1);
  // Draws the queued quads.
  void FlushBatch();
  // Has the GL driver make its code for drawing with this texture (0: none) in every blend.
  void WarmUp(unsigned texture);
  // Asks the drawable's size and places the canvas in it.
  void UpdateLayout();
  // SDL's event watch: window events of the display's window mark its layout as stale.
  static int OnWindowEvent(void* self, union SDL_Event* event);

  const System* system_;
  bool video_started_ = false;
  bool pointer_shown_ = true;
  int swap_interval_ = 0;
  std::unique_ptr<Surface> display_;
  // Prepared pictures and fonts, made again in every display that opens.
  std::vector<std::weak_ptr<Image>> prepared_images_;
  std::vector<std::weak_ptr<Font>> prepared_fonts_;
  int draw_calls_ = 0, last_draw_calls_ = 0;
};
