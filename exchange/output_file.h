// OutputFile: a file the program writes from its start to its end (an export), through a
// buffer. Every write to the system and the close are checked; the first failure is kept
// (its errno) and every later call is refused, so a caller can write on and ask once at the
// end. A file that did not close cleanly is removed: no half-written file is left behind. Only
// a regular file is ever removed, never a device or pipe the user named as the target.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace meron {

class OutputFile {
 public:
  OutputFile() = default;
  // A file still open is discarded: only close() keeps it.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates the file, or empties it when it exists. False with error() set when it cannot.
  bool create(const std::string& path);
  // Appends to the buffer, which goes to the file whenever it fills; a block at least the
  // buffer's size goes to the file at once. False once anything failed.
  bool write(std::string_view bytes);
  bool write(char c);
  // Writes what is buffered and closes the file. False, and the file removed, when a write or
  // the close failed.
  bool close();
  // Closes the file without a check and removes it.
  void discard();

  bool failed() const { return error_ != 0; }
  int error() const { return error_; }  // errno of the first failure, 0 when none
  std::string errorText() const;

 private:
  bool flush();
  bool writeOut(const char* bytes, std::size_t n);  // all n bytes to the file, or the failure kept

  std::string path_;
  std::string buffer_;
  int fd_ = -1;
  int error_ = 0;
  bool regular_ = false;
};

}  // namespace meron
