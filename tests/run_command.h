// Running a shell command from a test (xdotool and the like under Xvfb).
#pragma once

#include <cstdio>
#include <string>

namespace test_support {

// Runs a shell command and returns what it printed; `ok` tells whether it exited with 0.
inline std::string RunCommand(const std::string& command, bool* ok = nullptr) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    if (ok) *ok = false;
    return out;
  }
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  const int status = pclose(pipe);
  if (ok) *ok = status == 0;
  return out;
}

}  // namespace test_support
