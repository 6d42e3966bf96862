#include "exchange/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace meron {

namespace {
// Large enough that a whole export of a big database takes a few dozen system calls.
constexpr std::size_t kBufferSize = 1 << 20;
}  // namespace

OutputFile::~OutputFile() {
  if (fd_ >= 0) discard();
}

bool OutputFile::create(const std::string& path) {
  if (fd_ >= 0) discard();
  path_ = path;
  error_ = 0;
  buffer_.clear();
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    error_ = errno != 0 ? errno : EIO;
    return false;
  }
  struct stat st {};
  regular_ = ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
  buffer_.reserve(kBufferSize);
  return true;
}

bool OutputFile::write(std::string_view bytes) {
  if (fd_ < 0 || failed()) return false;
  buffer_.append(bytes);
  return buffer_.size() < kBufferSize || flush();
}

bool OutputFile::write(char c) { return write(std::string_view(&c, 1)); }

bool OutputFile::flush() {
  const char* at = buffer_.data();
  std::size_t left = buffer_.size();
  while (left > 0) {
    ssize_t written = ::write(fd_, at, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write that takes nothing without an error would loop for ever: the disk is full.
      error_ = written < 0 && errno != 0 ? errno : ENOSPC;
      return false;
    }
    at += written;
    left -= static_cast<std::size_t>(written);
  }
  buffer_.clear();
  return true;
}

bool OutputFile::close() {
  if (fd_ < 0) return !failed();
  if (!failed()) flush();
  int fd = fd_;
  fd_ = -1;
  // The system may report a failed write only now (a network or full file system): the close
  // is the last word on whether the file holds what was written. It is not repeated after
  // EINTR, as the descriptor is gone either way on this system.
  if (::close(fd) != 0 && !failed()) error_ = errno != 0 ? errno : EIO;
  if (!failed()) return true;
  if (regular_) ::unlink(path_.c_str());
  return false;
}

void OutputFile::discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
    if (regular_) ::unlink(path_.c_str());
  }
  buffer_.clear();
}

std::string OutputFile::errorText() const {
  return error_ == 0 ? std::string() : std::strerror(error_);
}

}  // namespace meron
