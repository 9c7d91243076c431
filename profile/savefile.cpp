#include "profile/savefile.h"

#include "framework/fatal.h"
#include "platform/files.h"

std::string TempPathFor(const std::string& path) { return path + ".tmp"; }

bool WriteTempFile(const std::string& path, const std::vector<std::string>& lines) {
  const std::string temp = TempPathFor(path);
  // Something other than a stale temporary file standing there is not ours to replace.
  if (FileType(temp) == FILE_DIR) return false;
  auto stream = Stream::Open(temp, Stream::WRITE);
  if (!stream) return false;
  bool ok = true;
  for (const auto& line : lines) ok = stream->WriteLine(line) && ok;
  ok = stream->Close() && ok;
  if (!ok) DeleteFile(temp);
  return ok;
}

bool CommitTempFile(const std::string& path) {
  const std::string temp = TempPathFor(path);
  if (RenameFile(temp, path)) return true;
  DeleteFile(temp);
  return false;
}

bool ReplaceFile(const std::string& path, const std::vector<std::string>& lines) {
  return WriteTempFile(path, lines) && CommitTempFile(path);
}

void FatalWriteError(const std::string& path) {
  FatalError("Error: Could not write file '" + path + "'!", "# Could not write file '" + path + "'!");
}
