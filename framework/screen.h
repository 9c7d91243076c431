// Display set-up: opens the OpenGL window or full-screen mode the game draws in, and again
// whenever the frame loop asks for it (a changed option, or a return from suspension with
// invalid graphics).
#pragma once

// The outcome of one set-up.
struct ModeInfo {
  int status = -1;    // 1 the display is open; -1 it could not be opened
  int width = 0;      // the requested size in pixels
  int height = 0;
  int depth = 0;      // 32 full screen, 0 window
  int fullscreen = 0;  // 1 full screen, 0 window
};

// 1 after a successful SetupScreen, 0 from the start of a SetupScreen until it succeeds.
extern int OldGraphicsType;

// The record of a request, without touching the display: status -1, the size, and depth 32
// with fullscreen 1 when fullscreen is not 0, else depth 0 with fullscreen 0.
ModeInfo TestModes(int width, int height, int fullscreen);
// Closes the current display and opens one of that mode; status 1 on success, -1 on failure.
ModeInfo SetupOpenGL(int width, int height, int fullscreen);
// SetupOpenGL, and on success hides the system pointer and seeds the random generator from
// the millisecond clock. Logs nothing: the caller reports a failure.
ModeInfo SetupScreen(int width, int height, int fullscreen);
// 1 when the last SetupScreen succeeded, else 0.
int IsGraphicsValid();
