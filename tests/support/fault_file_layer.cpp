/*
 * Simulates lost writes by keeping, next to the real disk, a record of what has been flushed.
 * Calls that change or flush the disk pass through beforeChange, which counts them and may fail
 * one or end the process. Files get numbers in the manner of inodes: names_ maps paths to them as
 * they are now, flushedNames_ as of the last directory sync, and flushedBytes_ holds their synced
 * contents. losePower rewrites the disk from the flushed maps. The harness at the end forks a
 * child for each run, so an ended process leaves only its files for the parent to check.
 */
#include "support/fault_file_layer.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace meron::testing {

namespace {

// Gives "a/b" for "a/b/c" and "." for a bare name. syncDirectory compares the result as text, so a
// folder must be spelled there as it is in the file paths.
std::string parentOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Reads through the system layer, so it does not add to the count of changing calls. A failed
// length or read gives an empty string.
std::string contentsOf(FileLayer& files, int fd) {
  std::int64_t length = files.length(fd);
  std::string bytes(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  if (!bytes.empty() && !files.readAt(fd, 0, bytes.data(), bytes.size())) bytes.clear();
  return bytes;
}

}  // namespace

bool FaultFileLayer::beforeChange() {
  // Counting comes before the comparisons, so the first changing call is number 1 and a limit of 0
  // never matches.
  ++calls_;
  if (stopAt_ != 0 && calls_ == stopAt_) {
    if (stopHow_ == Stop::PowerCut) losePower();
    // _exit skips destructors and exit handlers, as a crash would, and it skips the stdio flush
    // too, so pending test output is written here.
    std::fflush(nullptr);
    _exit(kCrashExitCode);
  }
  if (failAt_ != 0 && calls_ == failAt_) {
    errno = EIO;
    return false;
  }
  return true;
}

// Returns the number of the file a path leads to, or 0 for none. It must run before the disk is
// changed, because on first meeting a path it stores the bytes found there as the flushed state.
int FaultFileLayer::inodeOf(const std::string& path) {
  auto known = names_.find(path);
  if (known != names_.end()) return known->second;
  // Only the first meeting looks at the disk. A path already in touched_ but missing from names_
  // was absent, removed or renamed away, so it stays 0 until something creates it again.
  if (touched_.insert(path).second && std::filesystem::is_regular_file(path)) {
    int file = nextFile_++;
    flushedBytes_[file] = readFileBytes(path);
    names_[path] = file;
    flushedNames_[path] = file;
    return file;
  }
  return 0;
}

void FaultFileLayer::losePower() {
  for (const std::string& path : touched_) {
    if (keeps_ && keeps_(path)) continue;
    auto kept = flushedNames_.find(path);
    std::error_code ignored;
    // No flushed name means the file would not be found after the cut. A file created and written
    // but never covered by a directory sync ends here.
    if (kept == flushedNames_.end()) {
      if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
    } else {
      std::filesystem::create_directories(parentOf(path), ignored);
      // The bytes are those of the last sync. A new file whose folder was synced but which was not
      // synced itself comes back empty.
      writeFileBytes(path, flushedBytes_[kept->second]);
    }
  }
}

int FaultFileLayer::open(const std::string& path, Open how) {
  int file = inodeOf(path);
  // Only creating a file counts as a change. Opening one that is already known passes straight
  // through.
  if (how == Open::Create && file == 0) {
    if (!beforeChange()) return -1;
    int fd = system_.open(path, how);
    if (fd >= 0) {
      file = nextFile_++;
      // Nothing of a new file is flushed yet, and its name goes into names_ only, so a power cut
      // removes it until its folder is synced.
      flushedBytes_[file] = "";
      names_[path] = file;
      fdFile_[fd] = file;
    }
    return fd;
  }
  int fd = system_.open(path, how);
  if (fd >= 0) fdFile_[fd] = file;
  return fd;
}

bool FaultFileLayer::readAt(int fd, std::uint64_t offset, void* buffer, std::size_t n) {
  return system_.readAt(fd, offset, buffer, n);
}

bool FaultFileLayer::writeAt(int fd, std::uint64_t offset, const void* buffer, std::size_t n) {
  return beforeChange() && system_.writeAt(fd, offset, buffer, n);
}

bool FaultFileLayer::resize(int fd, std::uint64_t length) {
  return beforeChange() && system_.resize(fd, length);
}

bool FaultFileLayer::sync(int fd) {
  if (!beforeChange() || !system_.sync(fd)) return false;
  auto file = fdFile_.find(fd);
  // The bytes are stored under the file's number, not its path, so they stay with the file through
  // a later rename.
  if (file != fdFile_.end() && file->second != 0)
    flushedBytes_[file->second] = contentsOf(system_, fd);
  return true;
}

std::int64_t FaultFileLayer::length(int fd) { return system_.length(fd); }

void FaultFileLayer::close(int fd) {
  // The system reuses descriptor numbers, so a stale entry could tie the next file opened to this
  // one.
  fdFile_.erase(fd);
  system_.close(fd);
}

bool FaultFileLayer::rename(const std::string& from, const std::string& to) {
  int file = inodeOf(from);
  // Called for its record alone: the target's old bytes must be stored before the rename replaces
  // them, so that a power cut before the directory sync can bring them back.
  inodeOf(to);
  if (!beforeChange() || !system_.rename(from, to)) return false;
  names_.erase(from);
  if (file != 0) names_[to] = file;
  return true;
}

bool FaultFileLayer::remove(const std::string& path) {
  inodeOf(path);
  if (!beforeChange() || !system_.remove(path)) return false;
  names_.erase(path);
  return true;
}

bool FaultFileLayer::exists(const std::string& path) { return system_.exists(path); }

bool FaultFileLayer::syncDirectory(const std::string& path) {
  if (!beforeChange() || !system_.syncDirectory(path)) return false;
  for (const std::string& name : touched_) {
    if (parentOf(name) != path) continue;
    auto now = names_.find(name);
    // Brings the flushed names of this folder level with the present ones: a removed name is
    // dropped, and a renamed or new one now points to its current file.
    if (now == names_.end())
      flushedNames_.erase(name);
    else
      flushedNames_[name] = now->second;
  }
  return true;
}

bool FaultFileLayer::makeDirectory(const std::string& path) {
  return beforeChange() && system_.makeDirectory(path);
}

bool FaultFileLayer::removeDirectory(const std::string& path) {
  return beforeChange() && system_.removeDirectory(path);
}

bool FaultFileLayer::list(const std::string& path, std::vector<std::string>* names) {
  return system_.list(path, names);
}

namespace {

enum class Run { Stopped, Completed, Abnormal };

Run runInChild(long point, const std::function<void(FileLayer&)>& operation,
               FaultFileLayer::Stop how, const std::function<void(FaultFileLayer&)>& setUp) {
  // Output still buffered at the fork would be copied into the child and printed twice.
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    FaultFileLayer files;
    if (setUp) setUp(files);
    files.stopAt(point, how);
    operation(files);
    // A run that completes also loses what it left unflushed, so the caller's check covers missing
    // syncs at the end of the operation.
    if (how == FaultFileLayer::Stop::PowerCut) files.losePower();
    std::fflush(nullptr);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Exit code 0 means completed and kCrashExitCode means stopped. A signal or another code is a
  // test failure. What the operation changes in memory stays in the child.
  if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != kCrashExitCode)) {
    ADD_FAILURE() << "operation ended abnormally at crash point " << point;
    return Run::Abnormal;
  }
  return WEXITSTATUS(status) == kCrashExitCode ? Run::Stopped : Run::Completed;
}

}  // namespace

bool runStoppedAt(long point, const std::function<void(FileLayer&)>& operation,
                  FaultFileLayer::Stop how, const std::function<void(FaultFileLayer&)>& setUp) {
  return runInChild(point, operation, how, setUp) == Run::Stopped;
}

int forEachCrashPoint(const std::function<void()>& prepare,
                      const std::function<void(FileLayer&)>& operation,
                      const std::function<void(bool stopped)>& verify, FaultFileLayer::Stop how,
                      const std::function<void(FaultFileLayer&)>& setUp) {
  // An operation with 3 changing calls is stopped at points 1, 2 and 3, completes at point 4, and
  // so gives 4 runs. The upper limit ends the loop for an operation that never completes.
  for (int point = 1; point < 100000; ++point) {
    prepare();
    Run run = runInChild(point, operation, how, setUp);
    if (run == Run::Abnormal) return point;
    bool stopped = run == Run::Stopped;
    SCOPED_TRACE(std::string(how == FaultFileLayer::Stop::PowerCut ? "power cut" : "crash") +
                 " at point " + std::to_string(point));
    verify(stopped);
    if (!stopped) return point;
  }
  ADD_FAILURE() << "operation never completed";
  return 0;
}

}  // namespace meron::testing
