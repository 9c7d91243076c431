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
#else
bool CurrentDrawableSize(int&, int&) { return false; }
#endif
