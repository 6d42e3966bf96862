// Test helpers: a fresh data directory per test, and the crash harness that stops a store
// operation at each of its mutating file calls in turn.
#pragma once

#include <functional>
#include <string>

namespace meron::testing {

// A new empty folder under the system's temporary folder, removed again by the destructor.
// With `withDane` it holds an empty DANE subfolder.
class TempDir {
 public:
  explicit TempDir(bool withDane = true);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // Writes a file below the folder, making the folders on its way.
  void write(const std::string& name, const std::string& content) const;
  std::string read(const std::string& name) const;

 private:
  std::string path_;
};

std::string readFileBytes(const std::string& path);
void writeFileBytes(const std::string& path, const std::string& bytes);

// Every file of DIR/DANE with its bytes, in name order, for comparing whole databases.
std::string snapshotDane(const std::string& dataDirectory);

// Runs `operation` again and again in a child process, with the process ended at its 1st,
// 2nd, ... mutating file call, until one run completes. Before each run `prepare` lays out the
// starting state in the current data directory; after each run `verify(crashed)` checks what
// the crash (or the completed run) left. Returns the number of runs.
int forEachCrashPoint(const std::function<void()>& prepare, const std::function<void()>& operation,
                      const std::function<void(bool crashed)>& verify);

}  // namespace meron::testing
