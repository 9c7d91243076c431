// Window frames: every panel of the interface is cut from one 512 x 512 picture (image 24) and
// drawn at any size up to 1024 x 1024, optionally with a title line and a multi-line text
// inside ("|" breaks lines, a line beginning with the section sign is centred).
//
// A window keeps a margin of 24 pixels around its content. Its title is drawn in TitleFont and
// its text in AdventureInfoFont; a small window uses AdventureInfoFont for the title and
// OptionsInfoFont for the text. The frame is drawn at three quarters of the window's alpha, the
// title and text at the full alpha.
//
// All functions draw at once in the caller's Draw and keep nothing. They leave the render state
// as they set it last (font, colour, alpha, alpha blending, scale 1 x 1, full-screen viewport).
#pragma once

#include <string>

// The frame picture, cut into four corner pieces.
constexpr int kFrameImage = 24;

// A frame with its top-left corner at (x, y). Width and height are rounded up to multiples of
// 4. tinted non-zero: coloured by the screen tint; otherwise in the caller's colour.
void DrawFrame(int x, int y, int w, int h, float alpha, int tinted);

// The size of a window around a title and a text (either may be empty). The small variants
// measure as a small window does. All four leave the last font they selected current.
int WindowWidth(const std::string& title, const std::string& text);
int WindowHeight(const std::string& title, const std::string& text);
int SmallWindowWidth(const std::string& title, const std::string& text);
int SmallWindowHeight(const std::string& title, const std::string& text);

// A window with its top-left corner at (x, y), at least minWidth wide (0: no minimum). When x
// or y is 0 the window is centred on the screen on both axes.
void DrawWindow(const std::string& title, const std::string& text, float alpha, int x, int y,
                int minWidth, int tinted);
void DrawWindowCenter(const std::string& title, const std::string& text, float alpha,
                      int minWidth, int tinted);
void DrawSmallWindow(const std::string& title, const std::string& text, float alpha, int x,
                     int y, int minWidth, int tinted);
// A centred window 100 pixels taller than its content needs, the room below the text left for
// a button the caller draws; its frame is never tinted.
void DrawButtonWindow(const std::string& title, const std::string& text, float alpha);
