#include "profile/savefile.h"

#include <cstdio>

#include "framework/fatal.h"
#include "framework/misc.h"
#include "include/settings.h"
#include "platform/files.h"

namespace {
std::string& Obstacle() {
  static std::string line;
  return line;
}

std::string FolderOf(const std::string& path) {
  const std::string p = FixPath(path);
  const std::size_t slash = p.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : p.substr(0, slash);
}
// Removes what saves of path cut short have left: regular files named "<name>.tmp." and eight
// hex digits, beside it, that nobody has written to for a while (another copy of the game may
// be saving the same file just now).
void RemoveStaleTemps(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string p = FixPath(path);
  const std::string prefix = p.substr(p.rfind('/') + 1) + ".tmp.";
  std::vector<std::string> names;
  if (!ReadDir(folder, names)) return;
  for (const std::string& name : names) {
    if (name.size() != prefix.size() + 8 || name.compare(0, prefix.size(), prefix) != 0) continue;
    if (name.find_first_not_of("0123456789abcdef", prefix.size()) != std::string::npos) continue;
    const std::string stale = folder + "/" + name;
    if (FileAge(stale) >= kStaleTempSeconds) DeleteFile(stale);
  }
}
}  // namespace

void NoteSaveObstacle(const std::string& log_line) { Obstacle() = log_line; }

bool WriteTempFile(const std::string& path, const std::vector<std::string>& lines, std::string& temp) {
  Obstacle().clear();
  auto stream = Stream::CreateNew(path + ".tmp", temp);
  if (!stream) {
    NoteSaveObstacle("# Could not create a file in '" + FolderOf(path) + "': " + FileError());
    return false;
  }
  bool ok = true;
  for (const auto& line : lines) ok = ok && stream->WriteLine(line);
  ok = ok && stream->Sync();
  ok = stream->Close() && ok;
  if (!ok) {
    NoteSaveObstacle("# Could not write file '" + temp + "': " + FileError());
    DiscardTempFile(temp);
  }
  return ok;
}

bool CommitTempFile(const std::string& temp, const std::string& path) {
  if (!RenameFile(temp, path)) {
    NoteSaveObstacle("# Could not replace '" + path + "': " + FileError());
    DiscardTempFile(temp);
    return false;
  }
  // The rename is done and cannot be taken back; a folder that cannot be flushed (some file
  // systems do not offer it) leaves it to the system to store the entry.
  SyncDir(FolderOf(path));
  RemoveStaleTemps(path);
  return true;
}

void DiscardTempFile(const std::string& temp) {
  if (!temp.empty()) DeleteFile(temp);
}

bool ReplaceFile(const std::string& path, const std::vector<std::string>& lines) {
  std::string temp;
  return WriteTempFile(path, lines, temp) && CommitTempFile(temp, path);
}

void FatalWriteError(const std::string& path) {
  if (!Obstacle().empty()) {
    // On standard error too: on a full disk the log cannot take the line.
    const std::string& line = Obstacle();
    const std::string reason = line.rfind("# ", 0) == 0 ? line.substr(2) : line;
    std::fprintf(stderr, "Fleecewold: %s\n", reason.c_str());
    std::fflush(stderr);
    Logging::LogMessage(Obstacle(), LogFile);
  }
  Obstacle().clear();
  FatalError("Error: Could not write file '" + path + "'!", "# Could not write file '" + path + "'!");
}
