// Fleecewold: builds the platform (SDL2, or the headless one when FLEECEWOLD_HEADLESS=1) and runs
// the game on it. The working directory must hold the game's data ("files.xml", "Data/").
// A script of input that cannot be read, or a recording that cannot be written, ends the start
// with exit status 2 and the reason on standard error.
#include <cstdio>
#include <string>
#include <vector>

#include "events/program.h"
#include "platform/backends.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::string error;
  auto backend = MakeBackendFromEnvironment(error);
  if (!backend) {
    std::fprintf(stderr, "Fleecewold: %s\n", error.c_str());
    return 2;
  }
  const int status = RunProgram(backend->Services(), args);
  return status;
}
