// The display and 2D drawing services. Two backends implement Video: the real one (SDL2 window,
// OpenGL through Mesa) and the headless one for tests, which keeps the render state and records
// every draw call.
//
// The render state (colour, alpha, blend, scale, viewport, font) is global and sticky: drawing
// routines set what they rely on and restore nothing. It lives in this base class so that both
// backends agree on it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Image;  // platform/image.h: decoded frames of a picture or strip
class Font;   // platform/font.h: a TrueType face at a pixel size

enum BlendMode { SOLIDBLEND = 1, ALPHABLEND = 2, LIGHTBLEND = 3 };  // LIGHTBLEND is additive

struct RenderState {
  int red = 255, green = 255, blue = 255;  // 0..255
  float alpha = 1.0f;                       // 0..1
  int blend = SOLIDBLEND;
  float scale_x = 1.0f, scale_y = 1.0f;     // negative x mirrors; images scale about their handle
  int viewport_x = 0, viewport_y = 0, viewport_w = 800, viewport_h = 600;  // clip, screen pixels
  Font* font = nullptr;
};

class Video {
 public:
  virtual ~Video() = default;

  // Opens (or re-opens: the previous display is closed first) an OpenGL display of that size,
  // full screen at depth 32 or a window at depth 0. False when it cannot be opened, and then no
  // display is open.
  virtual bool OpenDisplay(int width, int height, int depth, bool fullscreen) = 0;
  virtual void CloseDisplay() = 0;
  virtual bool DisplayOpen() const = 0;
  // After an OpenDisplay that failed: what is missing, in a few words for the player ("no X
  // display: DISPLAY is not set"); "" when the backend cannot tell, or the display is open.
  virtual std::string UnavailableReason() const { return ""; }
  // Presents the back buffer; sync 0 does not wait for the vertical blank.
  virtual void Flip(int sync) = 0;
  // Shows or hides the system mouse pointer.
  virtual void ShowPointer(bool show) = 0;

  // Sticky render state.
  void SetColor(int r, int g, int b) { state_.red = r; state_.green = g; state_.blue = b; }
  void SetAlpha(float a) { state_.alpha = a; }
  void SetBlend(int mode) { state_.blend = mode; }
  void SetScale(float sx, float sy) { state_.scale_x = sx; state_.scale_y = sy; }
  void SetViewport(int x, int y, int w, int h) {
    state_.viewport_x = x; state_.viewport_y = y; state_.viewport_w = w; state_.viewport_h = h;
  }
  void SetFont(Font* font) { state_.font = font; }
  const RenderState& State() const { return state_; }

  // Clears the whole screen to black.
  virtual void Cls() = 0;
  // One frame of an image, centred on its handle at (x, y), in the current state.
  virtual void DrawImage(const Image& image, float x, float y, int frame) = 0;
  virtual void DrawRect(float x, float y, float w, float h) = 0;
  virtual void DrawOval(float x, float y, float w, float h) = 0;
  // Text in the current font from its top-left corner.
  virtual void DrawText(const std::string& text, float x, float y) = 0;
  // Unscaled size of a text in the current font (0 without a font).
  int TextWidth(const std::string& text) const;
  int TextHeight(const std::string& text) const;

  // Makes the textures of a picture or a font now, in the open display and again in every one
  // opened later, so that no draw has to wait for them. Drawing is the same either way.
  virtual void PrepareImage(const std::shared_ptr<Image>& /*image*/) {}
  virtual void PrepareFont(const std::shared_ptr<Font>& /*font*/) {}

  // The drawn back buffer as 32-bit ARGB rows from the top; false when nothing can be read.
  virtual bool GrabScreen(int& width, int& height, std::vector<uint32_t>& argb) = 0;

 protected:
  RenderState state_;
};

// The video service of the installed platform.
Video& Gfx();
