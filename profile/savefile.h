// Writing the player's files so that a failed write never destroys what was saved before: the
// lines go to a new temporary file beside the target, made exclusively (nothing that already
// stands there, a planted link included, is ever opened or followed) and flushed to the disk;
// it then replaces the target in one step, and the folder is flushed after the rename.
#pragma once

#include <string>
#include <vector>

constexpr long long kStaleTempSeconds = 600;

// Writes the lines, each followed by CR LF, to a new temporary file beside path ("<path>.tmp."
// and a unique ending), whose name goes to `temp`, and puts it on the disk. False when that
// fails; no temporary file is left behind then, and path is untouched.
bool WriteTempFile(const std::string& path, const std::vector<std::string>& lines, std::string& temp);
// Puts the temporary file in place of path. False when that fails; the temporary file is
// removed and path is untouched. After success, temporary files of path that a save cut short
// left behind (a killed program) are removed once they are kStaleTempSeconds old.
bool CommitTempFile(const std::string& temp, const std::string& path);
// Removes a temporary file that will not be committed.
void DiscardTempFile(const std::string& temp);
// WriteTempFile, then CommitTempFile.
bool ReplaceFile(const std::string& path, const std::vector<std::string>& lines);

// Records what stood in the way of a save, as the log line FatalWriteError writes first.
void NoteSaveObstacle(const std::string& log_line);
// The end of the program for a file that cannot be written: the line naming the obstacle (when
// one was noted, in the log and on standard error), then the error box, the log line and the
// exit.
void FatalWriteError(const std::string& path);
