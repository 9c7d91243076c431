#include "framework/fatal.h"

#include <cstdio>
#include <cstdlib>

#include "framework/misc.h"
#include "include/settings.h"

namespace {
std::function<void(int)>& ExitHook() {
  static std::function<void(int)> hook;
  return hook;
}
}  // namespace

void SetExitHook(std::function<void(int)> hook) { ExitHook() = std::move(hook); }

void FatalError(const std::string& box_text, const std::string& log_line) {
  // Until the system service's message box is in place the text goes to the error stream.
  std::fprintf(stderr, "%s\n", box_text.c_str());
  std::fflush(stderr);
  Logging::LogMessage(log_line, LogFile);
  if (ExitHook()) {
    ExitHook()(0);
  } else {
    std::exit(0);
  }
}
