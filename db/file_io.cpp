/*
 * Wraps the POSIX file calls that the storage code uses, with results given as plain success or
 * failure. Calls that change files first pass through beforeMutation(), which counts them and can
 * end the process at a chosen one, so that recovery can be tried out at each step. The counter,
 * the crash point and the durability switch are shared by the whole process and not guarded by a
 * lock.
 */
#include "db/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace meron::fileio {

namespace {

bool gDurable = true;
long gCrashPoint = 0;
long gCalls = 0;

void beforeMutation() {
  ++gCalls;
  // Ends the process before the counted call does its work: with a crash point of 3, two calls
  // take effect and the third does not. _exit runs no destructors or exit handlers, much like a
  // real crash.
  if (gCrashPoint != 0 && gCalls >= gCrashPoint) _exit(kCrashExitCode);
}

// "DANE/commit" gives "DANE", "/commit" gives "/", and a bare name gives ".".
std::string directoryOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

int openExisting(const std::string& path) { return ::open(path.c_str(), O_RDWR | O_CLOEXEC); }

int createEmpty(const std::string& path) {
  beforeMutation();
  return ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

bool readAt(int fd, std::uint64_t offset, void* buffer, std::size_t n) {
  auto* p = static_cast<char*>(buffer);
  while (n > 0) {
    ssize_t got = ::pread(fd, p, n, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    // A result of 0 is the end of the file, so a range that is not wholly there fails, perhaps
    // with the buffer partly filled.
    if (got <= 0) return false;
    p += got;
    n -= static_cast<std::size_t>(got);
    offset += static_cast<std::uint64_t>(got);
  }
  return true;
}

bool writeAt(int fd, std::uint64_t offset, const void* buffer, std::size_t n) {
  // Counted once per call, however many pwrite calls the loop needs.
  beforeMutation();
  const auto* p = static_cast<const char*>(buffer);
  while (n > 0) {
    ssize_t put = ::pwrite(fd, p, n, static_cast<off_t>(offset));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    p += put;
    n -= static_cast<std::size_t>(put);
    offset += static_cast<std::uint64_t>(put);
  }
  return true;
}

bool resize(int fd, std::uint64_t newLength) {
  beforeMutation();
  return ::ftruncate(fd, static_cast<off_t>(newLength)) == 0;
}

// With durability off this reports success without flushing.
bool sync(int fd) { return !gDurable || ::fsync(fd) == 0; }

std::int64_t length(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return -1;
  return st.st_size;
}

void closeFd(int fd) {
  if (fd >= 0) ::close(fd);
}

bool renameOver(const std::string& from, const std::string& to) {
  beforeMutation();
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool removeFile(const std::string& path) {
  beforeMutation();
  // A file that is already gone counts as removed, so the step can be repeated after an
  // interruption.
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// A rename, creation or deletion is recorded in the directory, so it needs this flush besides that
// of the file itself.
bool syncDirectoryOf(const std::string& path) {
  if (!gDurable) return true;
  int fd = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

void setDurable(bool on) { gDurable = on; }
bool durable() { return gDurable; }

// Restarts the count, so `n` is relative to this call; 0 disarms the crash, though counting goes
// on.
void setCrashPoint(long n) {
  gCrashPoint = n;
  gCalls = 0;
}
long mutatingCallsSinceArmed() { return gCalls; }

}  // namespace meron::fileio
