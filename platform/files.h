// Files, folders and byte streams. Paths written with "\" are accepted as "/".
//
// Only regular files are ever opened: a path that names a folder, a pipe or a device (which
// could block the program for good, or never end) fails at once like a missing file.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

enum FileKind { FILE_NONE = 0, FILE_NORMAL = 1, FILE_DIR = 2 };

// "\" becomes "/".
std::string FixPath(const std::string& path);
// FILE_NONE, FILE_NORMAL or FILE_DIR (links followed; anything else counts as FILE_NONE).
int FileType(const std::string& path);
// Size in bytes, -1 when there is no such file.
long long FileSize(const std::string& path);
// Seconds since the regular file at path was last written; -1 when path is no regular file (a
// link is not followed).
long long FileAge(const std::string& path);
// Creates an empty file (truncating a regular file that exists). True on success.
bool CreateFile(const std::string& path);
bool DeleteFile(const std::string& path);
// Creates one folder (its parent must exist). True when it exists afterwards.
bool CreateDir(const std::string& path);
// Replaces `to` by `from` in one step (both in the same folder).
bool RenameFile(const std::string& from, const std::string& to);
// Flushes a folder's entries (a rename done in it) to the disk. True on success.
bool SyncDir(const std::string& path);
// The names in a folder, without "." and ".."; false when it cannot be read.
bool ReadDir(const std::string& path, std::vector<std::string>& names);
// The whole regular file as bytes; false when it cannot be read, or when it holds more than
// `limit` bytes (unless limit is negative), with FileErrorCode() then FILE_TOO_LARGE.
bool ReadWholeFile(const std::string& path, std::string& bytes, long long limit = -1);
// Opens a file to write a record into: a new file, or an existing regular file with no other
// name, which is emptied. A link at `path` is never followed, and a pipe, a device or a folder is
// refused without waiting. The descriptor blocks as usual; -1 on failure, with the reason in
// FileError().
int OpenRecordFile(const std::string& path);
// Writes all the bytes to the descriptor (going on after a partial write); false on failure,
// with the reason in FileError().
bool WriteAll(int fd, const std::string& bytes);
// True when `path`, with its links resolved, lies inside `folder` (or is `folder`); neither need
// exist, but the folders they are in must (else false).
bool IsInsideFolder(const std::string& path, const std::string& folder);
// A path that a data file may name to reach another one: relative, without a ".." part, an empty
// part or a control byte, so that it stays inside the folder it is read from. "\" counts as "/".
bool IsSafeRelativePath(const std::string& path);
// Why the last operation of this file layer that failed did so, as the system words it
// ("Permission denied", "Is a directory"); "" before any failure.
std::string FileError();
// What this layer refuses by itself, as FileErrorCode() gives it, each with its own words in
// FileError().
enum FileRefusal {
  FILE_TOO_LARGE = -1,        // "File too large": more bytes than the reader's limit
  FILE_NOT_REGULAR = -2,      // "Not a regular file": a pipe or a device
  FILE_IS_LINK = -3,          // "Is a symbolic link": a record file's name is a link
  FILE_HAS_OTHER_NAMES = -4,  // "The file has other names (hard links)": so is a record file
};
// The code of FileError(): one of FileRefusal, or else the system's errno value; 0 before any
// failure. Decide by the code, never by the words, which the system's may equal ("File too
// large" is also what a write beyond the size limit fails with).
int FileErrorCode();

// A byte stream on a regular file.
class Stream {
 public:
  enum Mode { READ, WRITE, READ_WRITE };
  // READ and READ_WRITE need an existing file; WRITE creates or truncates. Null on failure.
  static std::unique_ptr<Stream> Open(const std::string& path, Mode mode);
  // A new empty file for writing, named `prefix` + "." + a unique ending, which goes to
  // `created`. It is made exclusively: whatever already stands at a name (a file, a folder, a
  // link to elsewhere) is never opened, and the next ending is tried. Null on failure.
  static std::unique_ptr<Stream> CreateNew(const std::string& prefix, std::string& created);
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
  // Puts everything written so far on the disk (fsync). False when that failed.
  bool Sync();
  // Flushes and closes; false when anything written could not be stored.
  bool Close();

 private:
  explicit Stream(std::FILE* f) : file_(f) {}
  std::FILE* file_;
  bool failed_ = false;
};
