/*
 * Gives the program files, folders and byte streams on top of POSIX calls and stdio. Existing
 * files are opened through OpenRegular, which turns away anything but a regular file, while
 * CreateNew makes its file exclusively. StreamOn turns a descriptor into a FILE, which a Stream
 * then owns until Close or its destructor. SetError and Refuse keep the latest failure in one
 * shared record that FileError and FileErrorCode read. Success does not clear that record, so it
 * is to be read only after a call has failed.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <cstdlib>
#include <random>

namespace {

// Why the last operation that failed did so: its code (FileErrorCode) and its words.
struct Failure {
  int code = 0;
  std::string text;
};

// Built on first use, so it is ready even for calls made during static initialisation.
Failure& LastFailure() {
  static Failure failure;
  return failure;
}

// Callers pass errno in before they close the descriptor, since close may overwrite it.
void SetError(int error) { LastFailure() = {error, std::strerror(error)}; }

// Refusal codes are negative and errno values positive, so the two cannot be confused.
void Refuse(FileRefusal refusal, const char* text) { LastFailure() = {refusal, text}; }

// Opens a regular file, or fails without waiting: the open itself does not block (a pipe
// without a writer would wait for one for ever), and anything but a regular file is closed
// again at once. The descriptor returned blocks as usual; -1 on failure. On success the file's
// status goes to `status` when one is asked for.
int OpenRegular(const std::string& path, int flags, struct stat* status = nullptr) {
  // The mode counts only when O_CREAT makes the file, and the umask narrows it. O_CLOEXEC keeps
  // the descriptor from programs started later.
  const int fd = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    SetError(errno);
    return -1;
  }
  struct stat st;
  // The status is taken from the open descriptor, not the path, so it describes the very file that
  // was opened.
  if (fstat(fd, &st) != 0) {
    SetError(errno);
    close(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) {
      SetError(EISDIR);
    } else {
      Refuse(FILE_NOT_REGULAR, "Not a regular file");
    }
    close(fd);
    return -1;
  }
  const int open_flags = fcntl(fd, F_GETFL);
  // Only O_NONBLOCK is taken away; the other status flags stay.
  if (open_flags == -1 || fcntl(fd, F_SETFL, open_flags & ~O_NONBLOCK) == -1) {
    SetError(errno);
    close(fd);
    return -1;
  }
  if (status) *status = st;
  return fd;
}

// A regular file opened for writing and emptied; -1 on failure.
int OpenForWriting(const std::string& path, int flags) {
  // Emptying waits until OpenRegular has accepted the file, which O_TRUNC in the open would not
  // do.
  const int fd = OpenRegular(path, flags);
  if (fd >= 0 && ftruncate(fd, 0) != 0) {
    SetError(errno);
    close(fd);
    return -1;
  }
  return fd;
}

// Takes over the descriptor: it is closed here on failure, and by fclose later on success. A
// negative one passes through as null, with the opener's reason kept.
std::FILE* StreamOn(int fd, const char* mode) {
  if (fd < 0) return nullptr;
  std::FILE* f = fdopen(fd, mode);
  if (!f) {
    SetError(errno);
    close(fd);
  }
  return f;
}

// Eight hex digits that differ from call to call and from process to process.
std::string UniqueEnding() {
  static std::mt19937 generator{std::random_device{}() ^ static_cast<unsigned>(getpid())};
  static const char digits[] = "0123456789abcdef";
  std::string ending(8, '0');
  unsigned value = static_cast<unsigned>(generator());
  // Takes four bits at a time, lowest first: the value 0x12ab34cd gives "dc43ba21".
  for (char& c : ending) {
    c = digits[value & 15];
    value >>= 4;
  }
  return ending;
}

}  // namespace

std::string FixPath(const std::string& path) {
  std::string p = path;
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

int FileType(const std::string& path) {
  struct stat st;
  if (stat(FixPath(path).c_str(), &st) != 0) return FILE_NONE;
  if (S_ISDIR(st.st_mode)) return FILE_DIR;
  if (S_ISREG(st.st_mode)) return FILE_NORMAL;
  return FILE_NONE;
}

long long FileSize(const std::string& path) {
  struct stat st;
  if (stat(FixPath(path).c_str(), &st) != 0) return -1;
  if (S_ISDIR(st.st_mode)) return 0;
  return static_cast<long long>(st.st_size);
}

long long FileAge(const std::string& path) {
  struct stat st;
  if (lstat(FixPath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  const time_t now = time(nullptr);
  // A file dated in the future, as after the clock was set back, has age 0; a negative difference
  // could be taken for the -1 of no file.
  return now > st.st_mtime ? static_cast<long long>(now - st.st_mtime) : 0;
}

bool CreateFile(const std::string& path) {
  const int fd = OpenForWriting(FixPath(path), O_WRONLY | O_CREAT);
  if (fd < 0) return false;
  if (close(fd) != 0) {
    SetError(errno);
    return false;
  }
  return true;
}

bool DeleteFile(const std::string& path) {
  // On POSIX, remove also takes an empty folder.
  if (std::remove(FixPath(path).c_str()) == 0) return true;
  SetError(errno);
  return false;
}

bool CreateDir(const std::string& path) {
  const std::string p = FixPath(path);
  if (mkdir(p.c_str(), 0755) == 0) return true;
  SetError(errno);
  // mkdir fails when the folder is already there, which counts as success here, though the failure
  // record then holds that error.
  return FileType(p) == FILE_DIR;
}

bool RenameFile(const std::string& from, const std::string& to) {
  if (std::rename(FixPath(from).c_str(), FixPath(to).c_str()) == 0) return true;
  SetError(errno);
  return false;
}

bool SyncDir(const std::string& path) {
  const int fd = open(FixPath(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    SetError(errno);
    return false;
  }
  const bool ok = fsync(fd) == 0;
  if (!ok) SetError(errno);
  close(fd);
  return ok;
}

bool ReadDir(const std::string& path, std::vector<std::string>& names) {
  names.clear();
  DIR* d = opendir(FixPath(path).c_str());
  if (!d) {
    SetError(errno);
    return false;
  }
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(n);
  }
  closedir(d);
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, long long limit) {
  bytes.clear();
  const int fd = OpenRegular(FixPath(path), O_RDONLY);
  if (fd < 0) return false;
  char buffer[65536];
  bool ok = true;
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      // A signal broke off the read before any byte came; nothing is lost by repeating it.
      if (errno == EINTR) continue;
      SetError(errno);
      ok = false;
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
    // Checked after each block, so a file that grows or is huge costs at most one buffer beyond
    // the limit. With a limit of 100, 100 bytes pass and 101 are refused; 0 accepts only an empty
    // file.
    if (limit >= 0 && static_cast<long long>(bytes.size()) > limit) {
      Refuse(FILE_TOO_LARGE, "File too large");
      ok = false;
      break;
    }
  }
  close(fd);
  // The caller never sees part of a file.
  if (!ok) bytes.clear();
  return ok;
}

int OpenRecordFile(const std::string& path) {
  const std::string p = FixPath(path);
  // No O_TRUNC: the file is emptied only once it is known to be the player's own record.
  struct stat st;
  const int fd = OpenRegular(p, O_WRONLY | O_CREAT | O_NOFOLLOW, &st);
  if (fd < 0) {
    // With O_NOFOLLOW a link at the last name makes the open fail with ELOOP, which is given its
    // own code here.
    if (LastFailure().code == ELOOP) Refuse(FILE_IS_LINK, "Is a symbolic link");
    return -1;
  }
  if (st.st_nlink > 1) {
    // A second name may be a profile or the options file under another path.
    Refuse(FILE_HAS_OTHER_NAMES, "The file has other names (hard links)");
    close(fd);
    return -1;
  }
  if (ftruncate(fd, 0) != 0) {
    SetError(errno);
    close(fd);
    return -1;
  }
  return fd;
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // The system may take only part: if 4 of 10 bytes go out, the next round starts at offset 4.
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A return of 0 sets no errno, and repeating it might never end, so it is reported as EIO.
      SetError(n < 0 ? errno : EIO);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

namespace {
// The absolute path without links of what `path` names, which need not exist: its folder
// resolved, then its own name. "" when its folder does not exist.
std::string Resolved(const std::string& path) {
  // Trailing slashes go first, or the last name would be empty: "a/b/" becomes "a/b", while "/"
  // stays.
  std::string p = FixPath(path);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  const std::size_t slash = p.find_last_of('/');
  // "/save" splits into "/" and "save", and a bare "save" into "." and "save". An empty path has
  // no name either and so resolves to the current folder.
  const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : p.substr(0, slash);
  const std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
  // "." and ".." cannot be added to a parent as names, so such a path is resolved whole.
  char* real = realpath(name == "." || name == ".." ? p.c_str() : parent.c_str(), nullptr);
  if (!real) return "";
  std::string where = real;
  std::free(real);
  if (name != "." && name != ".." && !name.empty()) {
    where += (where == "/" ? "" : "/") + name;
    // A link at the name itself counts where it leads.
    if (char* target = realpath(where.c_str(), nullptr)) {
      where = target;
      std::free(target);
    }
  }
  return where;
}
}  // namespace

bool IsInsideFolder(const std::string& path, const std::string& folder) {
  const std::string where = Resolved(path), base = Resolved(folder);
  if (where.empty() || base.empty()) return false;
  // The character after the shared beginning must be a slash, or "/data/save2" would count as
  // inside "/data/save". The root ends in its own slash and needs no such test.
  return where == base || (where.size() > base.size() && where.compare(0, base.size(), base) == 0 &&
                           (base == "/" || where[base.size()] == '/'));
}

bool IsSafeRelativePath(const std::string& path) {
  const std::string p = FixPath(path);
  if (p.empty() || p[0] == '/') return false;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(p.find('/', start), p.size());
    const std::string part = p.substr(start, end - start);
    // This refuses "maps/../x", "maps//x" and "maps/", whose last part is empty. A part "."
    // passes, as it does not leave the folder.
    if (part.empty() || part == "..") return false;
    // As unsigned values, bytes from 128 up, such as those of UTF-8 names, are not mistaken for
    // control bytes.
    for (unsigned char c : part)
      if (c < 32 || c == 127) return false;
    if (end == p.size()) return true;
    start = end + 1;
  }
}

std::string FileError() { return LastFailure().text; }

int FileErrorCode() { return LastFailure().code; }

std::unique_ptr<Stream> Stream::Open(const std::string& path, Mode mode) {
  const std::string p = FixPath(path);
  std::FILE* f = nullptr;
  if (mode == READ) {
    f = StreamOn(OpenRegular(p, O_RDONLY), "rb");
  } else if (mode == WRITE) {
    // fdopen neither creates nor empties a file whatever its mode says; OpenForWriting has done
    // both.
    f = StreamOn(OpenForWriting(p, O_WRONLY | O_CREAT), "wb");
  } else {
    f = StreamOn(OpenRegular(p, O_RDWR), "r+b");
  }
  if (!f) return nullptr;
  // The constructor is private, so std::make_unique cannot be used.
  return std::unique_ptr<Stream>(new Stream(f));
}

std::unique_ptr<Stream> Stream::CreateNew(const std::string& prefix, std::string& created) {
  created.clear();
  const std::string p = FixPath(prefix);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = p + "." + UniqueEnding();
    // O_EXCL refuses any name that exists, a link included, whether it leads anywhere or not.
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      SetError(errno);
      if (errno == EEXIST) continue;
      return nullptr;
    }
    std::FILE* f = StreamOn(fd, "wb");
    if (!f) {
      // The file was made just above, so it is removed again instead of being left behind empty.
      unlink(name.c_str());
      return nullptr;
    }
    created = name;
    return std::unique_ptr<Stream>(new Stream(f));
  }
  return nullptr;
}

Stream::~Stream() {
  // Any failure is lost here; a writer that must know whether its bytes were stored calls Close
  // first.
  if (file_) std::fclose(file_);
}

int Stream::ReadByte() {
  if (!file_) return -1;
  const int c = std::fgetc(file_);
  // A read error gives -1 just like the end of the file.
  return c == EOF ? -1 : c;
}

void Stream::StepBack() {
  // Does nothing at the start. A ReadByte that returned -1 took no byte, so stepping back after it
  // returns to the last real one.
  if (file_ && std::ftell(file_) > 0) std::fseek(file_, -1, SEEK_CUR);
}

bool Stream::Seek(long long pos) { return file_ && std::fseek(file_, static_cast<long>(pos), SEEK_SET) == 0; }

long long Stream::Pos() const { return file_ ? std::ftell(file_) : -1; }

long long Stream::Size() const {
  if (!file_) return -1;
  struct stat st;
  if (fstat(fileno(file_), &st) != 0) return -1;
  long long size = st.st_size;
  // Bytes still in the write buffer count too.
  const long long pos = std::ftell(file_);
  // With 10 bytes in the file and 5 more still buffered, fstat says 10 and ftell 15, so the answer
  // is 15.
  return pos > size ? pos : size;
}

// Compares positions, so it is true as soon as the last byte is read, without a failed read first.
// On a closed stream both are -1 and it is true as well.
bool Stream::Eof() { return Pos() >= Size(); }

bool Stream::Write(const std::string& bytes) {
  if (!file_) return false;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    // The failure sticks: later calls of Write, Sync and Close return false too, and the first
    // reason is kept.
    if (!failed_) SetError(errno);
    failed_ = true;
  }
  return !failed_;
}

bool Stream::WriteLine(const std::string& line) { return Write(line) && Write("\r\n"); }

bool Stream::ReadLine(std::string& line) {
  line.clear();
  int c = ReadByte();
  // Only a stream with no byte left gives false. An empty line gives true with empty text, and so
  // does a last line without LF, with its text.
  if (c < 0) return false;
  for (; c >= 0 && c != '\n'; c = ReadByte()) line.push_back(static_cast<char>(c));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool Stream::Sync() {
  if (!file_ || failed_) return false;
  // fsync knows only what the system already has, so stdio's buffer must be flushed first.
  if (std::fflush(file_) != 0 || fsync(fileno(file_)) != 0) {
    SetError(errno);
    failed_ = true;
  }
  return !failed_;
}

bool Stream::Close() {
  if (!file_) return !failed_;
  bool ok = !failed_;
  if (std::fflush(file_) != 0) {
    if (ok) SetError(errno);
    ok = false;
  }
  if (std::ferror(file_)) ok = false;
  if (std::fclose(file_) != 0) {
    if (ok) SetError(errno);
    ok = false;
  }
  // fclose gives up the FILE even when it fails, so the pointer is dropped in either case and the
  // destructor does not close it twice.
  file_ = nullptr;
  return ok;
}
