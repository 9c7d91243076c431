#include "framework/fatal.h"

#include <cstdio>
#include <cstdlib>

#include "framework/misc.h"
#include "include/settings.h"
#include "platform/platform.h"
#include "platform/signals.h"
#include "platform/system.h"

namespace {
std::function<void(int)>& ExitHook() {
  static std::function<void(int)> hook;
  return hook;
}

int open_scopes = 0;
}  // namespace

void FatalInvalidFile(const std::string& path, FatalEnd end) {
  end("Error: '" + path + "' invalid!", "# File '" + path + "' not valid!");
}

FatalExitScope::FatalExitScope() { ++open_scopes; }

FatalExitScope::~FatalExitScope() { --open_scopes; }

std::function<void(int)> SetExitHook(std::function<void(int)> hook) {
  std::function<void(int)> old = std::move(ExitHook());
  ExitHook() = std::move(hook);
  return old;
}

void ErrorBox(const std::string& box_text, const std::string& log_line) {
  System* system = GetPlatform().system;
  if (system && EndSignal() == 0) {
    // A terminate request while the box is up ends the program as closing the box would: with
    // the log line (as the log writes it, with CR LF) and the fatal status.
    SignalsEndProcess end_on_signal(kFatalExitStatus, LogFile, log_line + "\r\n");
    system->MessageBox(box_text);
  } else {
    std::fprintf(stderr, "%s\n", box_text.c_str());
    std::fflush(stderr);
  }
}

void FatalError(const std::string& box_text, const std::string& log_line) {
  ErrorBox(box_text, log_line);
  Logging::LogMessage(log_line, LogFile);
  if (open_scopes > 0) throw FatalExit{kFatalExitStatus};
  if (ExitHook()) {
    ExitHook()(kFatalExitStatus);
  } else {
    std::exit(kFatalExitStatus);
  }
}
