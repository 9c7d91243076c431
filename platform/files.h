// Files, folders and byte streams. Paths written with "\" are accepted as "/".
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

enum FileKind { FILE_NONE = 0, FILE_NORMAL = 1, FILE_DIR = 2 };

// "\" becomes "/".
std::string FixPath(const std::string& path);
// FILE_NONE, FILE_NORMAL or FILE_DIR.
int FileType(const std::string& path);
// Size in bytes, -1 when there is no such file.
long long FileSize(const std::string& path);
// Creates an empty file (truncating one that exists). True on success.
bool CreateFile(const std::string& path);
bool DeleteFile(const std::string& path);
// Creates one folder (its parent must exist). True when it exists afterwards.
bool CreateDir(const std::string& path);
// Replaces `to` by `from` in one step (both in the same folder).
bool RenameFile(const std::string& from, const std::string& to);
// The names in a folder, without "." and ".."; false when it cannot be read.
bool ReadDir(const std::string& path, std::vector<std::string>& names);
// The whole file as bytes; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// A byte stream on a file.
class Stream {
 public:
  enum Mode { READ, WRITE, READ_WRITE };
  // READ and READ_WRITE need an existing file; WRITE creates or truncates. Null on failure.
  static std::unique_ptr<Stream> Open(const std::string& path, Mode mode);
  ~Stream();
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  // The next byte (0 to 255), or -1 at the end.
  int ReadByte();
  // Sets the position back by one byte.
  void StepBack();
  bool Seek(long long pos);
  long long Pos() const;
  long long Size() const;
  bool Eof();
  // Writes the low byte of each character. False when the write failed.
  bool Write(const std::string& bytes);
  // Writes the text and CR LF.
  bool WriteLine(const std::string& line);
  // Reads up to LF; a CR before it is dropped. False at the end of the stream.
  bool ReadLine(std::string& line);
  // Flushes and closes; false when anything written could not be stored.
  bool Close();

 private:
  explicit Stream(std::FILE* f) : file_(f) {}
  std::FILE* file_;
  bool failed_ = false;
};
