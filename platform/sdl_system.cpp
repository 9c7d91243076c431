#include "platform/sdl_system.h"

#include <SDL.h>

#include <cstdio>

namespace {
// The game's one window is the one whose GL context is current; null before a display is open.
SDL_Window* GameWindow() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
  return SDL_GL_GetCurrentWindow();
}
}  // namespace

std::string Latin1ToUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

void SdlSystem::SetWindowTitle(const std::string& title) {
  title_ = title;
  if (SDL_Window* window = GameWindow()) SDL_SetWindowTitle(window, Latin1ToUtf8(title_).c_str());
}

void SdlSystem::MessageBox(const std::string& text) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, Latin1ToUtf8(title_).c_str(),
                               Latin1ToUtf8(text).c_str(),
                               GameWindow()) == 0)
    return;
  // No display to show the box on: the text must not be lost.
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
}
