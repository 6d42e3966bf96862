/*
 * Carries out the FileLayer calls on POSIX descriptors and paths through one stateless object that
 * system() hands out. A caller opens a path, passes the descriptor to the positioned reads and
 * writes, resizes and syncs, and closes it itself. Failures travel back as return values with no
 * message, and the descriptor's own file position is never used.
 */
#include "db/file_layer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace meron {

namespace {

class SystemFileLayer final : public FileLayer {
 public:
  int open(const std::string& path, Open how) override {
    int flags = O_CLOEXEC;
    switch (how) {
      case Open::ReadOnly: flags |= O_RDONLY; break;
      case Open::ReadWrite: flags |= O_RDWR; break;
      // There is no O_TRUNC, so opening an existing file this way keeps its bytes; the mode 0644
      // below counts only when the file is new.
      case Open::Create: flags |= O_RDWR | O_CREAT; break;
    }
    return ::open(path.c_str(), flags, 0644);
  }

  bool readAt(int fd, std::uint64_t offset, void* buffer, std::size_t n) override {
    auto* p = static_cast<char*>(buffer);
    // A read may stop short, so pointer, count and offset move on together: of 750 bytes with 500
    // got, the next pass asks for 250 at offset + 500. A result of 0 means the file ended before n
    // bytes, which counts as failure.
    while (n > 0) {
      ssize_t got = ::pread(fd, p, n, static_cast<off_t>(offset));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      p += got;
      n -= static_cast<std::size_t>(got);
      offset += static_cast<std::uint64_t>(got);
    }
    return true;
  }

  bool writeAt(int fd, std::uint64_t offset, const void* buffer, std::size_t n) override {
    const auto* p = static_cast<const char*>(buffer);
    while (n > 0) {
      ssize_t put = ::pwrite(fd, p, n, static_cast<off_t>(offset));
      // A signal that arrives before any byte is written is no failure; the same piece is tried
      // again.
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return false;
      p += put;
      n -= static_cast<std::size_t>(put);
      offset += static_cast<std::uint64_t>(put);
    }
    return true;
  }

  bool resize(int fd, std::uint64_t length) override {
    return ::ftruncate(fd, static_cast<off_t>(length)) == 0;
  }

  bool sync(int fd) override { return ::fdatasync(fd) == 0; }

  std::int64_t length(int fd) override {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return -1;
    return st.st_size;
  }

  void close(int fd) override {
    if (fd >= 0) ::close(fd);
  }

  bool rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0;
  }

  bool remove(const std::string& path) override {
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
  }

  bool exists(const std::string& path) override {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
  }

  bool syncDirectory(const std::string& path) override {
    // fsync needs a descriptor, and a directory can be opened only for reading.
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
  }

  bool makeDirectory(const std::string& path) override {
    return ::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
  }

  bool removeDirectory(const std::string& path) override { return ::rmdir(path.c_str()) == 0; }

  bool list(const std::string& path, std::vector<std::string>* names) override {
    names->clear();
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr) return false;
    while (dirent* entry = ::readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names->push_back(name);
    }
    ::closedir(dir);
    return true;
  }
};

}  // namespace

FileLayer& FileLayer::system() {
  static SystemFileLayer layer;
  return layer;
}

}  // namespace meron
