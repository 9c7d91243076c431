// Writing the player's files so that a failed write never destroys what was saved before: the
// lines go to a temporary file beside the target, which then replaces the target in one step.
#pragma once

#include <string>
#include <vector>

// The temporary file that a save of path writes first.
std::string TempPathFor(const std::string& path);
// Writes the lines, each followed by CR LF, to TempPathFor(path). False when that fails; no
// temporary file is left behind then, and path is untouched.
bool WriteTempFile(const std::string& path, const std::vector<std::string>& lines);
// Puts the temporary file in place of path. False when that fails; the temporary file is
// removed and path is untouched.
bool CommitTempFile(const std::string& path);
// WriteTempFile, then CommitTempFile.
bool ReplaceFile(const std::string& path, const std::vector<std::string>& lines);
// The end of the program for a file that cannot be written: error box, log line, exit.
void FatalWriteError(const std::string& path);
