// Feeds arbitrary bytes to the reader of input scripts. Besides crashes, hangs and leaks, it
// checks the bounds a script must keep and that an error is one short, printable line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/fuzz_support.h"
#include "platform/script.h"

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  Script script;
  std::string error;
  const bool read = ParseScript(bytes, script, error);
  Check(read == error.empty());
  if (!read) {
    Check(error.compare(0, 5, "line ") == 0);
    Check(error.size() < 256);
    for (unsigned char c : error) Check(c >= 32 && c < 127);
  }
  Check(script.events.size() <= kMaxScriptEvents);
  Check(script.last_time >= 0 && script.last_time <= kMaxScriptTime);
  for (const HeadlessInput::Event& e : script.events) Check(e.time >= 0 && e.time <= script.last_time);
  for (std::size_t i = 1; i < script.frames.size(); ++i) Check(script.frames[i - 1] < script.frames[i]);
  return 0;
}
