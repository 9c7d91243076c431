// The size of the current GL context's drawable as the window system has it. SDL's own idea of
// a full-screen window's size can run ahead of the real window (no window manager obeyed the
// request), and drawing must follow the real one.
#pragma once

// False when it cannot be asked (another window system); the sizes are then left as they were.
bool CurrentDrawableSize(int& width, int& height);

// Where the pointer is over the current GL context's drawable, in its pixels (outside it: beyond
// its edges), as the window system has it now. False when it cannot be asked.
bool PointerInCurrentDrawable(int& x, int& y);
