// Fleecewold: builds the platform (SDL2, or the headless one when FLEECEWOLD_HEADLESS=1) and runs
// the game on it. The game's data ("files.xml", "Data/") is taken from the working directory, or
// else from beside the executable (its own folder, or the build's folder "game" in it).
// A script of input that cannot be read, or a recording that cannot be written, ends the start
// with exit status 2 and the reason on standard error; so does a run whose shots or recording
// could not all be written, once it has ended as usual.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "events/program.h"
#include "framework/misc.h"
#include "platform/backends.h"

namespace {
// The folder of the running executable; empty when the system does not tell.
std::string ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.parent_path().string();
}
}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::string error;
  // The recording never goes where the player's profiles and options are kept.
  auto backend = MakeBackendFromEnvironment(error, GetUserDataFolder() + "/Fleecewold");
  if (!backend) {
    std::fprintf(stderr, "Fleecewold: %s\n", error.c_str());
    return kRunOutputFailed;
  }
  return backend->Finish(RunProgram(backend->Services(), args, ExecutableFolder()));
}
