// The crash tests' file layer and harness. FaultFileLayer is the system's file layer with
// faults on demand: it counts the calls that change the disk or flush it (a file created, a
// write, a resize, a rename, a removal, a folder made or removed, a sync) and at a chosen one
// either fails it or ends the process before carrying it out, as a crash (what was written
// stays) or as a power cut (first every byte and every name not covered by a completed flush is
// lost: a file's bytes count from its last sync, a folder's names from its last directory sync;
// files met for the first time count as flushed). Since a disk may also keep some of what was
// never flushed, a power cut can be told to keep the unflushed state of chosen files.
//
// forEachCrashPoint runs an operation in a child process again and again, stopped at its 1st,
// 2nd, ... changing call, until one run completes, and checks what each stop left.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "db/file_layer.h"

namespace meron::testing {

inline constexpr int kCrashExitCode = 86;

class FaultFileLayer final : public FileLayer {
 public:
  enum class Stop { Crash, PowerCut };

  // At changing call `call` (from 1; 0 never) the process ends as `how` says.
  void stopAt(long call, Stop how) {
    stopAt_ = call;
    stopHow_ = how;
  }
  // Changing call `call` fails (errno EIO) without being carried out.
  void failAt(long call) { failAt_ = call; }
  // A power cut keeps what these files hold, flushed or not.
  void keepUnflushed(std::function<bool(const std::string& path)> keeps) {
    keeps_ = std::move(keeps);
  }
  long changingCalls() const { return calls_; }
  // Loses what no flush covered, as a power cut would; the process goes on.
  void losePower();

  int open(const std::string& path, Open how) override;
  bool readAt(int fd, std::uint64_t offset, void* buffer, std::size_t n) override;
  bool writeAt(int fd, std::uint64_t offset, const void* buffer, std::size_t n) override;
  bool resize(int fd, std::uint64_t length) override;
  bool sync(int fd) override;
  std::int64_t length(int fd) override;
  void close(int fd) override;
  bool rename(const std::string& from, const std::string& to) override;
  bool remove(const std::string& path) override;
  bool exists(const std::string& path) override;
  bool syncDirectory(const std::string& path) override;
  bool makeDirectory(const std::string& path) override;
  bool removeDirectory(const std::string& path) override;
  bool list(const std::string& path, std::vector<std::string>* names) override;

 private:
  // False when the call is to fail; ends the process when it is to stop there.
  bool beforeChange();
  int inodeOf(const std::string& path);

  FileLayer& system_ = FileLayer::system();
  long calls_ = 0;
  long stopAt_ = 0;
  long failAt_ = 0;
  Stop stopHow_ = Stop::Crash;
  std::function<bool(const std::string&)> keeps_;

  // What a power cut keeps: per path the file its name leads to, as of the last directory
  // flush, and per file its bytes as of its last flush.
  std::set<std::string> touched_;
  std::map<std::string, int> names_;
  std::map<std::string, int> flushedNames_;
  std::map<int, std::string> flushedBytes_;
  std::map<int, int> fdFile_;
  int nextFile_ = 1;
};

// Runs `operation` in a child process with a FaultFileLayer stopped at changing call `point`;
// true when it stopped there, false when it completed first (a test failure is added when the
// child ended any other way).
// `setUp` readies the child's layer before the operation runs (keepUnflushed, say).
bool runStoppedAt(long point, const std::function<void(FileLayer&)>& operation,
                  FaultFileLayer::Stop how = FaultFileLayer::Stop::Crash,
                  const std::function<void(FaultFileLayer&)>& setUp = nullptr);

// Runs `operation` in a child process with a FaultFileLayer stopped at its 1st, 2nd, ...
// changing call until one run completes (with a power cut, a completed run loses what it left
// unflushed too). Before each run `prepare` lays out the starting state; after each run
// `verify(stopped)` checks what it left. Returns the number of runs.
int forEachCrashPoint(const std::function<void()>& prepare,
                      const std::function<void(FileLayer&)>& operation,
                      const std::function<void(bool stopped)>& verify,
                      FaultFileLayer::Stop how = FaultFileLayer::Stop::Crash,
                      const std::function<void(FaultFileLayer&)>& setUp = nullptr);

}  // namespace meron::testing
