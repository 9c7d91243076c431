// Feeds arbitrary bytes to the options file reader. Whatever it accepts whole is saved, and the
// saved file must load whole again and save to the very same bytes. A profile the file names is
// looked for in the process's temporary folder, where there is none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "framework/audiolist.h"
#include "framework/fatal.h"
#include "include/settings.h"
#include "profile/optionsfile.h"
#include "profile/profile.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
void Reset() {
  static const bool once = [] {
    DataDir = fuzz::Folder();
    LogFile = "";  // nothing is logged
    SetExitHook([](int) { std::abort(); });  // a save that fails is a finding
    return true;
  }();
  (void)once;
  ResetSettings();
  Profile::name.clear();
  *SoundVolume = *Interpolation::Create(1.0f);
  *MusicVolume = *Interpolation::Create(1.0f);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reset();
  const std::string input = fuzz::InFolder("input.ini");
  fuzz::WriteFile(input, fuzz::Bytes(data, size));
  const int loaded = LoadOptions(input);
  fuzz::Check(loaded == 0 || loaded == 1);
  if (loaded == 1) {
    const std::string first = fuzz::InFolder("first.ini"), second = fuzz::InFolder("second.ini");
    fuzz::Check(SaveOptions(first) == 1);
    Reset();
    fuzz::Check(LoadOptions(first) == 1);
    fuzz::Check(SaveOptions(second) == 1);
    fuzz::Check(fuzz::ReadFile(first) == fuzz::ReadFile(second));
  }
  return 0;
}
