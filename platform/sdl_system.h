// The system service on SDL2: the title goes to the game's window, message boxes are SDL's own.
#pragma once

#include <string>

#include "platform/system.h"

// SDL takes UTF-8; the game's texts are Latin-1, one byte a character.
std::string Latin1ToUtf8(const std::string& text);

class SdlSystem : public System {
 public:
  // Also retitles the window that is open now.
  void SetWindowTitle(const std::string& title) override;
  std::string WindowTitle() const override { return title_; }
  // Without a display to show it on, the text goes to standard error.
  void MessageBox(const std::string& text) override;

 private:
  std::string title_;
};
