// Test helpers: a fresh data directory per test and whole-file reads and writes.
#pragma once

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

// Every file of DIR/DANE with its bytes, in name order: to see that nothing was written.
std::string snapshotDane(const std::string& dataDirectory);
// The same without the journal, which is derived state: to compare what databases hold.
std::string snapshotRecordFiles(const std::string& dataDirectory);

}  // namespace meron::testing
