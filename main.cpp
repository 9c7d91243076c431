// Fleecewold: builds the platform (SDL2, or the headless one when FLEECEWOLD_HEADLESS=1) and runs
// the game on it. The working directory must hold the game's data ("files.xml", "Data/").
#include <string>
#include <vector>

#include "events/program.h"
#include "platform/backends.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  auto backend = MakeBackendFromEnvironment();
  const int status = RunProgram(backend->Services(), args);
  return status;
}
