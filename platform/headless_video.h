// The video service for tests: no window and no GL. It keeps the render state, records the draw
// calls of the last frame together with the state they were made in (or every call, for a test
// that asks), and logs how the display was opened and closed. On request it also paints the calls into a small software frame buffer (nearest
// neighbour, no filtering) so that a test can read back or save what a frame showed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/video.h"

class HeadlessVideo : public Video {
 public:
  enum DrawKind { DRAW_CLS, DRAW_IMAGE, DRAW_RECT, DRAW_OVAL, DRAW_TEXT };

  struct DrawCall {
    DrawKind kind = DRAW_CLS;
    const Image* image = nullptr;  // DRAW_IMAGE
    int frame = 0;                 // DRAW_IMAGE
    float x = 0.0f, y = 0.0f;      // position as passed
    float w = 0.0f, h = 0.0f;      // rect and oval size; image frame size; text size, unscaled
    std::string text;              // DRAW_TEXT
    RenderState state;             // the render state at the call
  };

  bool OpenDisplay(int width, int height, int depth, bool fullscreen) override;
  void CloseDisplay() override;
  bool DisplayOpen() const override { return open_; }
  void Flip(int sync) override;
  void ShowPointer(bool show) override { pointer_visible_ = show; }

  void Cls() override;
  void DrawImage(const Image& image, float x, float y, int frame) override;
  void DrawRect(float x, float y, float w, float h) override;
  void DrawOval(float x, float y, float w, float h) override;
  void DrawText(const std::string& text, float x, float y) override;
  // The software frame buffer; false while no display is open or painting is off.
  bool GrabScreen(int& width, int& height, std::vector<uint32_t>& argb) override;

  // Test controls.
  void SetOpenFails(bool fails) { open_fails_ = fails; }  // OpenDisplay then gives false
  void SetPainting(bool on) { painting_ = on; }           // paint calls into the frame buffer
  // Closes the display and forgets everything: calls, log, counters, render state, controls.
  void Reset();

  // Records. A frame ends with Flip: by default the calls are those made since the last Flip,
  // and after a Flip those of the frame it presented, until the next frame's first call drops
  // them. So a long headless run keeps one frame, not every call it ever made.
  const std::vector<DrawCall>& Calls() const { return calls_; }
  void ClearCalls() {
    calls_.clear();
    frame_presented_ = false;
  }
  // Keeps every call over any number of frames while on (Reset turns it off).
  void SetKeepAllCalls(bool keep) { keep_all_calls_ = keep; }
  // "open WxHxD window", "open WxHxD fullscreen", "open failed WxHxD ..." and "close", in order.
  const std::vector<std::string>& DisplayLog() const { return display_log_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Depth() const { return depth_; }
  bool Fullscreen() const { return fullscreen_; }
  bool PointerVisible() const { return pointer_visible_; }
  int Flips() const { return flips_; }
  int LastSync() const { return last_sync_; }
  // Counts the displays opened so far; the first one is 1.
  int Generation() const { return generation_; }

 private:
  DrawCall& Record(DrawKind kind, float x, float y, float w, float h);
  // Mixes one source pixel (colour 0..255 per channel, alpha 0..1) into the frame buffer.
  void Blend(int x, int y, float r, float g, float b, float a, bool solid);
  bool Painting() const { return painting_ && open_; }
  // The viewport cut to the screen: x0 <= x < x1, y0 <= y < y1.
  void Clip(int& x0, int& y0, int& x1, int& y1) const;

  bool open_ = false;
  bool open_fails_ = false;
  bool painting_ = false;
  bool pointer_visible_ = true;
  int width_ = 0, height_ = 0, depth_ = 0;
  bool fullscreen_ = false;
  int flips_ = 0;
  int last_sync_ = -1;
  int generation_ = 0;
  bool keep_all_calls_ = false;
  bool frame_presented_ = false;  // a Flip came after the last call recorded
  std::vector<DrawCall> calls_;
  std::vector<std::string> display_log_;
  std::vector<uint32_t> screen_;  // 0xFFRRGGBB
};
