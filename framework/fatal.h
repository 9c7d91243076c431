// The end of the program on a fatal error: a data file that cannot be read or a file that cannot
// be written. The error box is shown, the log line written, and the program ends with status 0
// without saving anything.
#pragma once

#include <functional>
#include <string>

// Shows box_text in the error box, appends log_line to LogFile and ends the program.
// Returns only when the exit hook returns (tests); the caller then gives up what it was doing.
void FatalError(const std::string& box_text, const std::string& log_line);

// Replaces what ends the program; it gets the exit status. An empty hook restores std::exit.
void SetExitHook(std::function<void(int)> hook);
