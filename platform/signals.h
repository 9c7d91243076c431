// Terminate requests by signal while the program cannot hear them: a modal message box runs its
// own loop, so the request SIGTERM, SIGINT or SIGHUP turns into would wait behind the box for
// good. While a SignalsEndProcess lives, each of them ends the process at once instead.
#pragma once

#include <string>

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
