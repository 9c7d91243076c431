// Kept apart from the rest of the display: the X11 headers declare names (Font, Display,
// Window) that the game uses for its own types.
#include "platform/sdl_drawable.h"

#if __has_include(<GL/glx.h>)
#include <GL/glx.h>

bool CurrentDrawableSize(int& width, int& height) {
  ::Display* display = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (!display || !drawable) return false;
  unsigned int w = 0, h = 0;
  glXQueryDrawable(display, drawable, GLX_WIDTH, &w);
  glXQueryDrawable(display, drawable, GLX_HEIGHT, &h);
  if (w == 0 || h == 0) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool PointerInCurrentDrawable(int& x, int& y) {
  ::Display* display = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (!display || !drawable) return false;
  ::Window root = 0, child = 0;
  int root_x = 0, root_y = 0, window_x = 0, window_y = 0;
  unsigned int buttons = 0;
  // False only when the pointer is on another screen; the coordinates are of no use then.
  if (!XQueryPointer(display, drawable, &root, &child, &root_x, &root_y, &window_x, &window_y,
                     &buttons))
    return false;
  x = window_x;
  y = window_y;
  return true;
}
#else
bool CurrentDrawableSize(int&, int&) { return false; }
bool PointerInCurrentDrawable(int&, int&) { return false; }
#endif
