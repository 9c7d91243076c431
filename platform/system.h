// The window title and the modal message box. Program exit stays with the main program.
#pragma once

#include <string>

class System {
 public:
  virtual ~System() = default;
  // The title of the game's window; a window opened later takes it too.
  virtual void SetWindowTitle(const std::string& title) = 0;
  virtual std::string WindowTitle() const = 0;
  // Shows a text in a modal box titled with the window title and waits until it is closed.
  virtual void MessageBox(const std::string& text) = 0;
};
