#include "profile/fatalsave.h"

#include "framework/fatal.h"
#include "profile/optionsfile.h"
#include "profile/profile.h"

namespace {
// Set while FatalErrorAfterSave saves.
bool saving_before_fatal = false;
}  // namespace

void FatalErrorAfterSave(const std::string& box_text, const std::string& log_line) {
  if (!saving_before_fatal) {
    saving_before_fatal = true;
    // A save that fails shows and logs its own error; the one asked for follows all the same.
    try {
      FatalExitScope saves;
      Profile::Save();  // a failure throws past the options
      SaveOptions(OptionsPath());
    } catch (const FatalExit&) {
    }
    saving_before_fatal = false;
  }
  FatalError(box_text, log_line);
}
