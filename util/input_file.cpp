#include "util/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace meron {

namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

InputFileStatus readInputFile(const std::string& path, std::size_t maxBytes, std::string* bytes) {
  bytes->clear();
  // Without waiting: opening a pipe for reading would otherwise wait for a writer.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0)
    return errno == ENOENT || errno == ENOTDIR ? InputFileStatus::Missing
                                               : InputFileStatus::CannotOpen;
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return InputFileStatus::ReadError;
  if (!S_ISREG(status.st_mode)) return InputFileStatus::NotRegular;
  if (status.st_size < 0 || static_cast<unsigned long long>(status.st_size) > maxBytes)
    return InputFileStatus::TooLarge;

  std::string read;
  read.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[65536];
  // One byte beyond the limit tells a file that grew past it (or one whose size the system does
  // not know beforehand) from one that ends there.
  while (read.size() <= maxBytes) {
    const std::size_t wanted = std::min(sizeof buffer, maxBytes + 1 - read.size());
    const ssize_t got = ::read(file.get(), buffer, wanted);
    if (got < 0) {
      if (errno == EINTR) continue;
      return InputFileStatus::ReadError;
    }
    if (got == 0) break;
    read.append(buffer, static_cast<std::size_t>(got));
  }
  if (read.size() > maxBytes) return InputFileStatus::TooLarge;
  *bytes = std::move(read);
  return InputFileStatus::Read;
}

}  // namespace meron
