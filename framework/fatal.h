// The end of the program on a fatal error: a data file that cannot be read, a display that cannot
// be opened, or a file that cannot be written. The error box is shown, the log line written after
// it was closed, and the program ends with exit status 1 without saving anything.
#pragma once

#include <functional>
#include <string>

// The exit status of every fatal end.
constexpr int kFatalExitStatus = 1;

// What FatalError throws while a FatalExitScope lives: the program's run catches it at the top of
// the frame loop (and around the start-up and the shutdown) and ends with `status`. Nothing of the
// frame it was thrown from runs on.
struct FatalExit {
  int status = kFatalExitStatus;
};

// Shows an error box with box_text in the installed system service's message box (on standard
// error when no system service is installed, or when a signal has asked for the end of the run:
// a box would wait for a click that nobody gives). SIGTERM, SIGINT or SIGHUP while the box is up
// append log_line to LogFile and end the program with kFatalExitStatus at once. The caller
// writes log_line itself once the box is closed.
void ErrorBox(const std::string& box_text, const std::string& log_line);

// Shows box_text as ErrorBox does (on standard error instead of a box when no system service is
// installed or a signal asked for the end of the run), then appends log_line to LogFile and ends
// the program with kFatalExitStatus (SIGTERM, SIGINT or SIGHUP while the box is up do both at
// once): by throwing FatalExit while a FatalExitScope lives (the program's run), else through
// the exit hook or std::exit.
//
// Callers may rely on FatalError not returning: in the program it never does, whatever they were
// doing is given up for good. Only an exit hook installed by a unit test, outside any
// FatalExitScope, lets it return, so that the test can look at what the caller did before.
void FatalError(const std::string& box_text, const std::string& log_line);

// A fatal end made from its box text and log line: FatalError itself, or one that does more
// first (FatalErrorAfterSave keeps the player's progress).
using FatalEnd = void (*)(const std::string& box_text, const std::string& log_line);

// The end for a data file that the game cannot use, named by the path it was asked for: the box
// "Error: 'PATH' invalid!" and the log line "# File 'PATH' not valid!", handed to `end`.
void FatalInvalidFile(const std::string& path, FatalEnd end = FatalError);

// While one lives, FatalError throws FatalExit instead of ending the process or calling the exit
// hook. Scopes nest; the program's run keeps one for its whole length.
class FatalExitScope {
 public:
  FatalExitScope();
  ~FatalExitScope();
  FatalExitScope(const FatalExitScope&) = delete;
  FatalExitScope& operator=(const FatalExitScope&) = delete;
};

// Replaces what ends the program outside a FatalExitScope; it gets the exit status. An empty hook
// restores std::exit. Returns the hook it replaced, so that a caller can put it back.
std::function<void(int)> SetExitHook(std::function<void(int)> hook);
