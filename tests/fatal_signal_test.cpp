// A terminate request by signal while an error box is up (the fatal one, the loading screen's)
// ends the program with the fatal exit status and the box's log line, instead of waiting behind
// the box's own loop for good.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>

#include "events/loading.h"
#include "framework/fatal.h"
#include "include/settings.h"
#include "platform/headless_system.h"
#include "platform/platform.h"
#include "platform/signals.h"
#include "tests/profile_fixture.h"
#include "tests/temp_dir.h"

namespace {

volatile std::sig_atomic_t heard = 0;
void Heard(int) { heard = 1; }

// A box that, like a real one, runs its own loop: it hears nothing of the program's terminate
// requests and stays up until it is closed (here after a long bound, with a status of its own).
class ModalBox : public HeadlessSystem {
 public:
  explicit ModalBox(int signal) : signal_(signal) {}
  void MessageBox(const std::string& text) override {
    HeadlessSystem::MessageBox(text);
    raise(signal_);
    for (int i = 0; i < 1000; ++i) usleep(10000);
    _exit(3);  // closed by hand: the signal was not heard
  }

 private:
  int signal_;
};

TEST(FatalBoxDeathTest, ATerminateSignalEndsTheBoxWithTheFatalStatusAndItsLogLine) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child shares the log's temporary folder
  // Every error box: the fatal one, and the loading screen's, after which the program would go
  // on to its shutdown.
  struct Box {
    const char* name;
    void (*show)();
    const char* log_line;
  };
  const Box boxes[] = {
      {"fatal", [] { FatalError("Error: Could not write file 'x'!", "# Could not write file 'x'!"); },
       "# Could not write file 'x'!"},
      {"loading", [] { LoadingEvent::Create(); }, "# Failed to load 'Data\\Title1.png'!"},
  };
  for (const Box& b : boxes) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
      SCOPED_TRACE(std::string(b.name) + " box, " + strsignal(signal));
      TempDir dir;
      LogFile = dir.File("Fleecewold.log");
      profile_test::WriteBytes(LogFile, "# Fleecewold started\r\n");
      EXPECT_EXIT(
          {
            // The program's handlers while it runs: a signal only becomes a request.
            SignalsRequestTerminate requests;
            ModalBox box(signal);
            SetPlatform({.system = &box});
            std::filesystem::current_path(dir.Path());  // no pictures here
            b.show();
            _exit(4);  // the box was closed and the program went on
          },
          ::testing::ExitedWithCode(kFatalExitStatus), "");
      EXPECT_EQ(profile_test::ReadBytes(LogFile), std::string("# Fleecewold started\r\n") + b.log_line + "\r\n");
    }
  }
}

TEST(FatalBox, TheSignalsGetTheirHandlersBackOnceTheBoxIsClosed) {
  TempDir dir;
  LogFile = dir.File("Fleecewold.log");
  struct sigaction request {}, before {};
  request.sa_handler = Heard;
  sigemptyset(&request.sa_mask);
  sigaction(SIGHUP, &request, &before);
  HeadlessSystem box;
  SetPlatform({.system = &box});
  const auto old_hook = SetExitHook([](int) {});
  FatalError("Error: x", "# x");
  SetExitHook(old_hook);
  ReplacePlatform({});  // the box goes with the test
  heard = 0;
  raise(SIGHUP);
  EXPECT_EQ(heard, 1);
  sigaction(SIGHUP, &before, nullptr);
  EXPECT_EQ(box.messages, std::vector<std::string>{"Error: x"});
  EXPECT_EQ(profile_test::ReadBytes(LogFile), "# x\r\n");
}

}  // namespace
