// Feeds arbitrary bytes to the profile file reader. Whatever it accepts whole is saved, and the
// saved file must load whole again and save to the very same bytes. Everything happens in the
// process's temporary folder: the data folder and the working directory with its messages file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "framework/fatal.h"
#include "include/settings.h"
#include "profile/profile.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
void SetUpOnce() {
  static const bool done = [] {
    fuzz::Check(chdir(fuzz::Folder().c_str()) == 0);
    fuzz::Check(CreateDir("Data") && CreateDir("data") && CreateDir("data/Profiles"));
    fuzz::WriteFile("Data/messages.xml",
                    "<messages>\r\n  <message id=\"1\" title=\"A\" text=\"a\"/>\r\n"
                    "  <message id=\"2\" title=\"B\" text=\"b\" next=\"1\"/>\r\n</messages>\r\n");
    DataDir = fuzz::Folder() + "/data";
    LogFile = "";  // nothing is logged
    SetExitHook([](int) { std::abort(); });  // a save that fails is a finding
    return true;
  }();
  (void)done;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetUpOnce();
  fuzz::WriteFile(Profile::FilePath("Fuzz"), fuzz::Bytes(data, size));
  const int loaded = Profile::Load("Fuzz");
  fuzz::Check(loaded == 0 || loaded == 1);
  if (loaded == 1) {
    fuzz::Check(Profile::Save() == 1);
    const std::string path = Profile::FilePath(Profile::name);
    const std::string first = fuzz::ReadFile(path);
    fuzz::Check(Profile::Load(Profile::name) == 1);
    fuzz::Check(Profile::Save() == 1);
    fuzz::Check(fuzz::ReadFile(path) == first);
    if (path != Profile::FilePath("Fuzz")) DeleteFile(path);
  }
  Profile::NewProfile("");
  return 0;
}
