// The file layer opens regular files only: a pipe, a device or a folder named where a data file
// should be fails at once, as a missing file does, instead of blocking the start for good.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/xml.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/image.h"
#include "tests/graphics_support.h"
#include "tests/sound_fixtures.h"

namespace {

// A named pipe that this test holds open at both ends, with a loader's whole file waiting in it:
// a loader that opens it is never kept waiting, so one that should have refused it finds its
// data and succeeds where it must fail.
class FilledPipe {
 public:
  FilledPipe(const std::string& path, const std::string& bytes) {
    EXPECT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
    fd_ = open(path.c_str(), O_RDWR | O_NONBLOCK);
    EXPECT_GE(fd_, 0);
    // As much as the pipe takes without waiting; a font is larger than that and stays cut.
    for (std::size_t done = 0; fd_ >= 0 && done < bytes.size();) {
      const ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
  }
  ~FilledPipe() {
    if (fd_ >= 0) close(fd_);
  }
  FilledPipe(const FilledPipe&) = delete;
  FilledPipe& operator=(const FilledPipe&) = delete;

 private:
  int fd_ = -1;
};

std::string Bytes(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
  return bytes;
}

TEST(Files, OnlyRegularFilesAreOpened) {
  TempDir dir;
  const std::string png = dir.File("pic.png");
  ASSERT_TRUE(SavePng(png, test_support::Filled(8, 8, 0xFF336699u)));
  const std::string wav = dir.Write("click.wav", fixtures::Wav16(std::vector<int16_t>(64, 1000)));
  const std::string xml = dir.Write("files.xml", "<files>\r\n<image id=\"1\" path=\"a.png\"/>\r\n</files>\r\n");
  const std::string plain = dir.Write("plain", "bytes");
  const struct {
    const char* what;
    std::string real;   // a file of its kind that the loader takes
    std::function<bool(const std::string&)> opens;
  } loaders[] = {
      {"picture", png, [](const std::string& p) { return Image::Load(p, MASKEDIMAGE) != nullptr; }},
      {"strip", png, [](const std::string& p) { return Image::LoadStrip(p, 4, 4, 4, 0) != nullptr; }},
      {"font", test_support::kFontPath, [](const std::string& p) { return Font::Load(p, 12) != nullptr; }},
      {"sound", wav, [](const std::string& p) { return LoadSound(p, false) != nullptr; }},
      {"XML document", xml, [](const std::string& p) { return xmlNode::Load(p) != nullptr; }},
      {"whole file", plain, [](const std::string& p) { std::string b; return ReadWholeFile(p, b); }},
      {"stream to read", plain, [](const std::string& p) { return Stream::Open(p, Stream::READ) != nullptr; }},
      {"stream to read and write", plain,
       [](const std::string& p) { return Stream::Open(p, Stream::READ_WRITE) != nullptr; }},
      {"stream to write", dir.File("new"),
       [](const std::string& p) { return Stream::Open(p, Stream::WRITE) != nullptr; }},
      {"empty file made", dir.File("new"), [](const std::string& p) { return CreateFile(p); }},
  };

  for (const auto& l : loaders) {
    SCOPED_TRACE(l.what);
    EXPECT_TRUE(l.opens(l.real));
    {
      const std::string fifo = dir.File("pipe");
      FilledPipe pipe(fifo, Bytes(l.real));
      EXPECT_FALSE(l.opens(fifo)) << "a named pipe";
      unlink(fifo.c_str());
    }
    EXPECT_FALSE(l.opens("/dev/zero")) << "a device";
    EXPECT_FALSE(l.opens(dir.Path())) << "a folder";
    EXPECT_FALSE(FileError().empty());
  }
}

TEST(Files, NewFilesGetNamesOfTheirOwn) {
  TempDir dir;
  const std::string prefix = dir.File("Player.usr.tmp");
  std::string first, second;
  auto a = Stream::CreateNew(prefix, first);
  auto b = Stream::CreateNew(prefix, second);
  ASSERT_TRUE(a && b);
  EXPECT_NE(first, second);
  for (const std::string& name : {first, second}) {
    EXPECT_EQ(name.rfind(prefix + ".", 0), 0u) << name;
    EXPECT_GT(name.size(), prefix.size() + 1) << name;
  }
  EXPECT_TRUE(a->WriteLine("one") && a->Sync() && a->Close());
  EXPECT_TRUE(b->Close());
  EXPECT_EQ(Bytes(first), "one\r\n");
  EXPECT_EQ(Bytes(second), "");

  // Where the folder does not exist nothing is made, and the reason is told.
  std::string none;
  EXPECT_EQ(Stream::CreateNew(dir.File("missing/x"), none), nullptr);
  EXPECT_EQ(none, "");
  EXPECT_EQ(FileError(), "No such file or directory");
}

// Every failure keeps a code beside its words, so that callers tell the layer's own refusals
// from the system's reasons without comparing texts.
TEST(Files, EveryFailureCarriesACodeBesideItsWords) {
  TempDir dir;
  const std::string plain = dir.Write("plain", "bytes");
  std::filesystem::create_symlink(plain, dir.File("link"));
  std::filesystem::create_symlink(dir.File("nowhere"), dir.File("dangling"));
  ASSERT_EQ(link(plain.c_str(), dir.File("second_name").c_str()), 0);
  const auto read = [](const std::string& path, long long limit = -1) {
    std::string bytes;
    return ReadWholeFile(path, bytes, limit);
  };
  const auto record = [](const std::string& path) {
    const int fd = OpenRecordFile(path);
    if (fd >= 0) close(fd);
    return fd >= 0;
  };
  const struct {
    const char* what;
    std::function<bool()> fails;
    int code;
    const char* words;
  } cases[] = {
      {"missing", [&] { return !read(dir.File("missing")); }, ENOENT, "No such file or directory"},
      {"folder", [&] { return !read(dir.Path()); }, EISDIR, "Is a directory"},
      {"device", [&] { return !read("/dev/zero"); }, FILE_NOT_REGULAR, "Not a regular file"},
      {"beyond the limit", [&] { return !read(plain, 4); }, FILE_TOO_LARGE, "File too large"},
      {"record through a link", [&] { return !record(dir.File("link")); }, FILE_IS_LINK,
       "Is a symbolic link"},
      {"record through a dangling link", [&] { return !record(dir.File("dangling")); }, FILE_IS_LINK,
       "Is a symbolic link"},
      {"record of two names", [&] { return !record(dir.File("second_name")); }, FILE_HAS_OTHER_NAMES,
       "The file has other names (hard links)"},
      {"record in a missing folder", [&] { return !record(dir.File("missing/x")); }, ENOENT,
       "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.fails());
    EXPECT_EQ(FileErrorCode(), c.code);
    EXPECT_EQ(FileError(), c.words);
  }
  // The limit itself is no failure, and a file of one name is written.
  EXPECT_TRUE(read(plain, 5));
  const std::string own = dir.Write("own", "bytes");
  EXPECT_TRUE(record(own));
  EXPECT_EQ(Bytes(own), "");
}

}  // namespace
