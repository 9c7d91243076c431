// The system service for tests: keeps the title and records every message box instead of
// showing it.
#pragma once

#include <string>
#include <vector>

#include "platform/system.h"

class HeadlessSystem : public System {
 public:
  void SetWindowTitle(const std::string& title) override;
  std::string WindowTitle() const override;
  void MessageBox(const std::string& text) override;

  std::vector<std::string> messages;  // texts of the boxes, oldest first

 private:
  std::string title_;
};
