// A folder in which no entry can be made, removed or renamed while the guard lives, as on a
// locked or read-only disk: the tests of saves that cannot be written use it. It takes the
// immutable attribute (which binds the superuser too) and, where that is not offered, write
// permission away; Holds() tells whether the folder really refuses a new file.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

class FrozenDir {
 public:
  explicit FrozenDir(const std::string& path) : path_(path) {
    const int fd = open(path_.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      immutable_ = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (fd >= 0) close(fd);
    if (!immutable_) read_only_ = chmod(path_.c_str(), 0555) == 0;
  }
  ~FrozenDir() {
    if (immutable_) {
      const int fd = open(path_.c_str(), O_RDONLY | O_DIRECTORY);
      int flags = 0;
      if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= ~FS_IMMUTABLE_FL;
        ioctl(fd, FS_IOC_SETFLAGS, &flags);
      }
      if (fd >= 0) close(fd);
    }
    if (read_only_) chmod(path_.c_str(), 0755);
  }
  FrozenDir(const FrozenDir&) = delete;
  FrozenDir& operator=(const FrozenDir&) = delete;

  // True when a new file cannot be made in the folder.
  bool Holds() const {
    const std::string probe = path_ + "/probe";
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return true;
    close(fd);
    unlink(probe.c_str());
    return false;
  }

 private:
  std::string path_;
  bool immutable_ = false;
  bool read_only_ = false;
};
