#include "platform/signals.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// What the handler uses: set before it is installed, so that it only reads them.
volatile std::sig_atomic_t end_status = 1;
int log_fd = -1;
std::string* last_words = nullptr;
struct sigaction previous[sizeof kSignals / sizeof kSignals[0]];
int guards = 0;

pid_t owner = 0;
// "/proc/self/task/TID/children" of the thread that put the guard up, which shows the box.
char children_path[64] = "";

// The box may run in a child process of its own (SDL's X11 box does, so that it can change the
// locale): it ends with the program instead of staying up orphaned. The game starts no other
// processes, so every child of the box's thread is the box.
void EndChildren() {
  if (children_path[0] == '\0') return;
  const int fd = open(children_path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  char buffer[512];
  const ssize_t got = read(fd, buffer, sizeof buffer);
  close(fd);
  pid_t pid = 0;
  for (ssize_t i = 0; i <= got; ++i) {
    if (i < got && buffer[i] >= '0' && buffer[i] <= '9') {
      pid = pid * 10 + (buffer[i] - '0');
    } else {
      if (pid > 0) kill(pid, SIGKILL);
      pid = 0;
    }
  }
}

// Only async-signal-safe calls: open, read, write, close, kill and _exit.
void EndNow(int) {
  // A box process that inherited the handler only ends: its program writes the log line.
  if (getpid() != owner) _exit(end_status);
  EndChildren();
  if (log_fd >= 0 && last_words) {
    const char* data = last_words->data();
    std::size_t left = last_words->size();
    while (left > 0) {
      const ssize_t n = write(log_fd, data, left);
      if (n <= 0) break;
      data += n;
      left -= static_cast<std::size_t>(n);
    }
  }
  _exit(end_status);
}

// Written by the request handler, read and cleared by the program.
volatile std::sig_atomic_t requested = 0;
volatile std::sig_atomic_t end_signal = 0;
struct sigaction before_requests[sizeof kSignals / sizeof kSignals[0]];
int request_scopes = 0;

void NoteRequest(int signal) {
  end_signal = signal;
  requested = 1;
}

}  // namespace

SignalsRequestTerminate::SignalsRequestTerminate() {
  requested = 0;
  end_signal = 0;
  if (request_scopes++ > 0) return;
  struct sigaction action {};
  action.sa_handler = NoteRequest;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
    sigaction(kSignals[i], nullptr, &before_requests[i]);
    if ((before_requests[i].sa_flags & SA_SIGINFO) == 0 && before_requests[i].sa_handler == SIG_IGN) continue;
    sigaction(kSignals[i], &action, nullptr);
  }
}

SignalsRequestTerminate::~SignalsRequestTerminate() {
  if (--request_scopes > 0) return;
  for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i)
    sigaction(kSignals[i], &before_requests[i], nullptr);
  requested = 0;  // the run they asked to end is over
  end_signal = 0;
}

bool TakeTerminateSignal() {
  if (requested == 0) return false;
  requested = 0;
  return true;
}

int EndSignal() { return end_signal; }

SignalsEndProcess::SignalsEndProcess(int status, const std::string& log_path, const std::string& words) {
  if (guards++ > 0) return;  // the outer guard's words stand
  end_status = status;
  owner = getpid();
  const std::string children = "/proc/self/task/" + std::to_string(static_cast<long>(syscall(SYS_gettid))) + "/children";
  if (children.size() < sizeof children_path) children.copy(children_path, children.size());
  children_path[children.size() < sizeof children_path ? children.size() : 0] = '\0';
  last_words = new std::string(words);
  log_fd = log_path.empty() ? -1 : open(log_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  struct stat st;
  if (log_fd >= 0 && (fstat(log_fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    close(log_fd);  // only a regular file, as every file the game writes
    log_fd = -1;
  }
  struct sigaction action {};
  action.sa_handler = EndNow;
  sigemptyset(&action.sa_mask);
  for (int s : kSignals) sigaddset(&action.sa_mask, s);
  for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
    struct sigaction current {};
    sigaction(kSignals[i], nullptr, &current);
    previous[i] = current;
    // A signal the player's shell ignores (nohup) stays ignored.
    if ((current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN) continue;
    sigaction(kSignals[i], &action, nullptr);
  }
}

SignalsEndProcess::~SignalsEndProcess() {
  if (--guards > 0) return;
  for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) sigaction(kSignals[i], &previous[i], nullptr);
  if (log_fd >= 0) close(log_fd);
  log_fd = -1;
  delete last_words;
  last_words = nullptr;
}
