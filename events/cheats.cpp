/*
 * Matches typed characters one per call against a fixed table, keeping its place between calls in
 * two globals.
 */
#include "events/cheats.h"

const std::array<std::string, 5> CheatCodes = {
    "lastfog", "moldy trapezium", "frog jumps", "stack six bales", "plain muffler",
};
int LastCheat = -1;
int LastPos = 0;

int CheckCheats(int c) {
  if (c == 0) return 0;
  if (LastCheat != -1) {
    const std::string& code = CheatCodes[static_cast<std::size_t>(LastCheat)];
    ++LastPos;
    const auto pos = static_cast<std::size_t>(LastPos);
    if (pos < code.size() && static_cast<unsigned char>(code[pos]) == c) {
      // In "lastfog" (7 characters) the final g matches at pos 6; 6 + 1 < 7 fails, so number 0 + 1
      // = 1 is returned.
      if (pos + 1 < code.size()) return 0;
      const int number = LastCheat + 1;
      LastCheat = -1;
      return number;
    }
    LastCheat = -1;  // the same character may begin a code
  }
  for (std::size_t i = 0; i < CheatCodes.size(); ++i) {
    if (static_cast<unsigned char>(CheatCodes[i][0]) == c) {
      LastCheat = static_cast<int>(i);
      LastPos = 0;
      return 0;
    }
  }
  return 0;
}
