// The terminate signals SIGTERM, SIGINT and SIGHUP.
//
// While the program runs they only ask for its end (SignalsRequestTerminate): the input takes
// the request with its next poll, and the program ends in order, with its final save, as when
// its window is closed. A modal message box runs its own loop, so such a request would wait
// behind the box for good: while a SignalsEndProcess lives, each of them ends the process at
// once instead.
#pragma once

#include <string>

class SignalsRequestTerminate {
 public:
  // From now on each of the signals notes a request (TakeTerminateSignal) and becomes the run's
  // EndSignal. A signal ignored now (nohup) stays ignored. Forgets the signals of a run before.
  SignalsRequestTerminate();
  // Puts back the handlers the signals had; the run is over, and so are its requests.
  ~SignalsRequestTerminate();
  SignalsRequestTerminate(const SignalsRequestTerminate&) = delete;
  SignalsRequestTerminate& operator=(const SignalsRequestTerminate&) = delete;
};

// True when a signal asked for the end since the last call.
bool TakeTerminateSignal();
// The signal that last asked for the end of the run in progress, 0 when no signal did.
int EndSignal();

class SignalsEndProcess {
 public:
  // On a signal: appends the bytes `last_words` to the regular file at `log_path` (when that is
  // not empty and can be opened now) and ends the process with `status`.
  SignalsEndProcess(int status, const std::string& log_path, const std::string& last_words);
  // Puts back the handlers the signals had.
  ~SignalsEndProcess();
  SignalsEndProcess(const SignalsEndProcess&) = delete;
  SignalsEndProcess& operator=(const SignalsEndProcess&) = delete;
};
