// Feeds arbitrary bytes to the profile file reader. Whatever it accepts whole is saved, and the
// saved file must load whole again and save to the very same bytes. Everything happens in the
// process's temporary folder: the data folder and the working directory with its messages file.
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
    fuzz::Check(CreateDir(fuzz::InFolder("Data")) && CreateDir(fuzz::InFolder("data")) &&
                CreateDir(fuzz::InFolder("data/Profiles")));
    fuzz::WriteFile(fuzz::InFolder("Data/messages.xml"),
                    "<messages>\r\n  <message id=\"1\" title=\"A\" text=\"a\"/>\r\n"
                    "  <message id=\"2\" title=\"B\" text=\"b\" next=\"1\"/>\r\n</messages>\r\n");
    DataDir = fuzz::InFolder("data");
    LogFile = "";  // nothing is logged
    SetExitHook([](int) { std::abort(); });  // a save that fails is a finding
    return true;
  }();
  (void)done;
}

// The temporary folder is the working directory while an input runs (the profile reads
// "Data/messages.xml" from there); libFuzzer's own paths may be relative to the one it found.
class InFolder {
 public:
  InFolder() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(fuzz::Folder()); }
  ~InFolder() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetUpOnce();
  InFolder in_folder;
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
