// The end of the program on a fatal error: a data file that cannot be read, a display that cannot
// be opened, or a file that cannot be written. The error box is shown, the log line written after
// it was closed, and the program ends with exit status 1 without saving anything.
#pragma once

#include <functional>
#include <string>

// The exit status of every fatal end.
constexpr int kFatalExitStatus = 1;

// Shows box_text in the installed system service's message box (on standard error when no system
// service is installed), then appends log_line to LogFile and ends the program with
// kFatalExitStatus. Returns only when the exit hook returns (the program's run and tests); the
// caller then gives up what it was doing.
void FatalError(const std::string& box_text, const std::string& log_line);

// Replaces what ends the program; it gets the exit status. An empty hook restores std::exit.
// Returns the hook it replaced, so that a caller can put it back.
std::function<void(int)> SetExitHook(std::function<void(int)> hook);
