#include "platform/files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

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

bool CreateFile(const std::string& path) {
  std::FILE* f = std::fopen(FixPath(path).c_str(), "wb");
  if (!f) return false;
  return std::fclose(f) == 0;
}

bool DeleteFile(const std::string& path) { return std::remove(FixPath(path).c_str()) == 0; }

bool CreateDir(const std::string& path) {
  const std::string p = FixPath(path);
  if (mkdir(p.c_str(), 0755) == 0) return true;
  return FileType(p) == FILE_DIR;
}

bool RenameFile(const std::string& from, const std::string& to) {
  return std::rename(FixPath(from).c_str(), FixPath(to).c_str()) == 0;
}

bool ReadDir(const std::string& path, std::vector<std::string>& names) {
  names.clear();
  DIR* d = opendir(FixPath(path).c_str());
  if (!d) return false;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(n);
  }
  closedir(d);
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  if (FileType(path) != FILE_NORMAL) return false;
  auto s = Stream::Open(path, Stream::READ);
  if (!s) return false;
  bytes.resize(static_cast<std::size_t>(s->Size()));
  std::size_t i = 0;
  for (int c; i < bytes.size() && (c = s->ReadByte()) >= 0; ++i) bytes[i] = static_cast<char>(c);
  bytes.resize(i);
  return true;
}

std::unique_ptr<Stream> Stream::Open(const std::string& path, Mode mode) {
  const std::string p = FixPath(path);
  if (mode != WRITE && FileType(p) != FILE_NORMAL) return nullptr;
  const char* m = mode == READ ? "rb" : mode == WRITE ? "wb" : "r+b";
  std::FILE* f = std::fopen(p.c_str(), m);
  if (!f) return nullptr;
  return std::unique_ptr<Stream>(new Stream(f));
}

Stream::~Stream() {
  if (file_) std::fclose(file_);
}

int Stream::ReadByte() {
  if (!file_) return -1;
  const int c = std::fgetc(file_);
  return c == EOF ? -1 : c;
}

void Stream::StepBack() {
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
  return pos > size ? pos : size;
}

bool Stream::Eof() { return Pos() >= Size(); }

bool Stream::Write(const std::string& bytes) {
  if (!file_) return false;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
  return !failed_;
}

bool Stream::WriteLine(const std::string& line) { return Write(line) && Write("\r\n"); }

bool Stream::ReadLine(std::string& line) {
  line.clear();
  int c = ReadByte();
  if (c < 0) return false;
  for (; c >= 0 && c != '\n'; c = ReadByte()) line.push_back(static_cast<char>(c));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool Stream::Close() {
  if (!file_) return !failed_;
  bool ok = !failed_;
  if (std::fflush(file_) != 0) ok = false;
  if (std::ferror(file_)) ok = false;
  if (std::fclose(file_) != 0) ok = false;
  file_ = nullptr;
  return ok;
}
