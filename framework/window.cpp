/*
 * Measures and draws panels: a frame assembled from four pieces of one picture, with an optional
 * title and text on top. The public functions choose a pair of fonts and hand over to shared
 * helpers, so a window is drawn at the size the measuring functions report for the same strings.
 * Drawing measures first, then places the window, then paints the frame before the content, which
 * has to lie over it. Text is measured in the current font, so each helper selects its font before
 * it measures or draws.
 */
#include "framework/window.h"

#include "framework/fontlist.h"
#include "framework/imagelist.h"
#include "framework/misc.h"
#include "include/fonts.h"
#include "include/settings.h"
#include "platform/video.h"

namespace {

constexpr int kMargin = 24;          // on every side of the content
constexpr int kPictureSize = 512;    // the frame picture is 512 x 512
constexpr float kFrameAlpha = 0.75f;  // share of the window's alpha the frame is drawn with
constexpr int kButtonRoom = 100;     // extra height of a button window

// The fonts a kind of window uses for its title and its text.
struct WindowFonts {
  int title;
  int text;
};
constexpr WindowFonts kWindowFonts{TitleFont, AdventureInfoFont};
constexpr WindowFonts kSmallWindowFonts{AdventureInfoFont, OptionsInfoFont};

// DrawFrame halves and quarters its size, which is exact only for multiples of 4. A size of 301
// gives 304 / 4 * 4 = 304, while 300 stays 300 because 303 / 4 is cut to 75.
int RoundUpTo4(int n) { return (n + 3) / 4 * 4; }

// The wider of title and text decides: a text of 200 and a title of 260 pixels give 260 + 48 =
// 308. An empty string is not measured, so two empty ones leave just the margins, 48.
int Width(const WindowFonts& fonts, const std::string& title, const std::string& text) {
  int width = 0;
  if (!text.empty()) {
    FontList::SetFont(fonts.text);
    width = MultiTextWidth(text);
  }
  if (!title.empty()) {
    FontList::SetFont(fonts.title);
    const int title_width = Gfx().TextWidth(title);
    if (title_width > width) width = title_width;
  }
  return width + 2 * kMargin;
}

int Height(const WindowFonts& fonts, const std::string& title, const std::string& text) {
  int height = 0;
  if (!text.empty()) {
    FontList::SetFont(fonts.text);
    height = MultiTextHeight(text) * MultiTextLines(text);
  }
  if (!title.empty()) {
    FontList::SetFont(fonts.title);
    const int title_height = Gfx().TextHeight(title);
    height += title_height;
    if (!text.empty()) {
      // Half a title height separates title and text. DrawContent starts the text 1.5 title
      // heights below the margin, so the two must be changed together.
      height += title_height / 2;
    } else {
      // A title alone has no gap below it and the window is trimmed by 8: a title 30 high gives 30
      // - 8 + 48 = 70.
      height -= 8;
    }
  }
  return height + 2 * kMargin;
}

// Title and text of a window whose frame stands at (left, top) and is w wide.
void DrawContent(const WindowFonts& fonts, const std::string& title, const std::string& text,
                 float alpha, int left, int top, int w) {
  Video& video = Gfx();
  int title_height = 0;
  if (!title.empty()) {
    FontList::SetFont(fonts.title);
    video.SetColor(0, 0, 0);
    video.SetScale(1.0f, 1.0f);
    video.SetBlend(ALPHABLEND);
    video.SetAlpha(alpha);
    title_height = video.TextHeight(title);
    video.DrawText(title, static_cast<float>(left + (w - video.TextWidth(title)) / 2),
                   static_cast<float>(top + kMargin));
  }
  if (!text.empty()) {
    int text_top = top + kMargin;
    if (!title.empty()) {
      const float title_h = static_cast<float>(title_height);
      // With the frame at 100 and a title 30 high, the text starts at 100 + 45 + 24 = 169.
      text_top = static_cast<int>(static_cast<float>(top) + 1.5f * title_h + kMargin);
    }
    FontList::SetFont(fonts.text);
    video.SetColor(0, 0, 0);
    video.SetScale(1.0f, 1.0f);
    video.SetBlend(ALPHABLEND);
    video.SetAlpha(alpha);
    MultiDrawText(text, left + kMargin, text_top, MultiTextHeight(text), w - 2 * kMargin);
  }
}

void DrawAnyWindow(const WindowFonts& fonts, const std::string& title, const std::string& text,
                   float alpha, int x, int y, int minWidth, int tinted) {
  int w = Width(fonts, title, text);
  const int h = Height(fonts, title, text);
  if (minWidth != 0 && minWidth > w) w = minWidth;
  int left = x, top = y;
  if (x == 0 || y == 0) {
    // Centring uses the width after minWidth was applied. A single zero coordinate is enough to
    // get here, so (0, 50) is centred vertically too and the 50 is lost.
    left = (ScreenWidth - w) / 2;
    top = (ScreenHeight - h) / 2;
  }
  // DrawFrame rounds its own copies of w and h, so the frame can reach up to 3 pixels further
  // right and down than the size the content is laid out in.
  DrawFrame(left, top, w, h, alpha * kFrameAlpha, tinted);
  DrawContent(fonts, title, text, alpha, left, top, w);
}

}  // namespace

void DrawFrame(int x, int y, int w, int h, float alpha, int tinted) {
  Video& video = Gfx();
  if (tinted != 0) {
    video.SetColor(static_cast<int>(ScreenColorR->Get()), static_cast<int>(ScreenColorG->Get()),
                   static_cast<int>(ScreenColorB->Get()));
  }
  video.SetBlend(ALPHABLEND);
  video.SetAlpha(alpha);
  video.SetScale(1.0f, 1.0f);
  w = RoundUpTo4(w);
  h = RoundUpTo4(h);
  const int hw = w / 2, hh = h / 2, qw = w / 4, qh = h / 4;
  // Each corner of the picture supplies a piece of half the width and height, so the borders keep
  // their thickness at any size. The pieces are placed by their centres, hence the quarters: a
  // frame 400 wide has centres at x + 100 and x + 300, and the pieces meet at x + 200.
  ImageList::DrawSimpleRect(kFrameImage, 0, 0, hw, hh, x + qw, y + qh);
  ImageList::DrawSimpleRect(kFrameImage, kPictureSize - hw, 0, hw, hh, x + w - qw, y + qh);
  ImageList::DrawSimpleRect(kFrameImage, 0, kPictureSize - hh, hw, hh, x + qw, y + h - qh);
  ImageList::DrawSimpleRect(kFrameImage, kPictureSize - hw, kPictureSize - hh, hw, hh,
                            x + w - qw, y + h - qh);
}

int WindowWidth(const std::string& title, const std::string& text) {
  return Width(kWindowFonts, title, text);
}

int WindowHeight(const std::string& title, const std::string& text) {
  return Height(kWindowFonts, title, text);
}

int SmallWindowWidth(const std::string& title, const std::string& text) {
  return Width(kSmallWindowFonts, title, text);
}

int SmallWindowHeight(const std::string& title, const std::string& text) {
  return Height(kSmallWindowFonts, title, text);
}

void DrawWindow(const std::string& title, const std::string& text, float alpha, int x, int y,
                int minWidth, int tinted) {
  DrawAnyWindow(kWindowFonts, title, text, alpha, x, y, minWidth, tinted);
}

void DrawWindowCenter(const std::string& title, const std::string& text, float alpha,
                      int minWidth, int tinted) {
  DrawWindow(title, text, alpha, 0, 0, minWidth, tinted);
}

void DrawSmallWindow(const std::string& title, const std::string& text, float alpha, int x,
                     int y, int minWidth, int tinted) {
  DrawAnyWindow(kSmallWindowFonts, title, text, alpha, x, y, minWidth, tinted);
}

void DrawButtonWindow(const std::string& title, const std::string& text, float alpha) {
  const int w = WindowWidth(title, text);
  // The extra room is added before centring, and the content is laid out from the top, so all of
  // it ends up below the text.
  const int h = WindowHeight(title, text) + kButtonRoom;
  const int left = (ScreenWidth - w) / 2;
  const int top = (ScreenHeight - h) / 2;
  DrawFrame(left, top, w, h, alpha * kFrameAlpha, 0);
  DrawContent(kWindowFonts, title, text, alpha, left, top, w);
}
