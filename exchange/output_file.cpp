#include "exchange/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace meron {

namespace {
// Large enough that small writes cost few system calls, small enough to stay in the processor's
// cache: a buffer of fresh pages would cost a fault for every page at every export.
constexpr std::size_t kBufferSize = 1 << 16;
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
  return true;
}

bool OutputFile::write(std::string_view bytes) {
  if (fd_ < 0 || failed()) return false;
  if (buffer_.size() + bytes.size() < kBufferSize) {
    buffer_.append(bytes);
    return true;
  }
  if (!flush()) return false;
  // A block as large as the buffer goes to the file as it stands, without a copy.
  if (bytes.size() >= kBufferSize) return writeOut(bytes.data(), bytes.size());
  buffer_.append(bytes);
  return true;
}

bool OutputFile::write(char c) { return write(std::string_view(&c, 1)); }

bool OutputFile::flush() {
  if (!writeOut(buffer_.data(), buffer_.size())) return false;
  buffer_.clear();
  return true;
}

bool OutputFile::writeOut(const char* at, std::size_t left) {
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
