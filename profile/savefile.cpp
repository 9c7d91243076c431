#include "profile/savefile.h"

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
  if (!Obstacle().empty()) Logging::LogMessage(Obstacle(), LogFile);
  Obstacle().clear();
  FatalError("Error: Could not write file '" + path + "'!", "# Could not write file '" + path + "'!");
}
