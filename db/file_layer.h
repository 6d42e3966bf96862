// FileLayer: the file system calls of a database. A database reaches its files only through the
// layer of its folder (db/data_folder.h), so a test can hand it a layer that stops the process
// at a chosen call or loses what was never flushed, and two databases need not share one.
// No call reports by itself: a failure returns false (or -1) with errno set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace meron {

class FileLayer {
 public:
  enum class Open {
    ReadOnly,   // an existing file, for reading only
    ReadWrite,  // an existing file
    Create,     // created when missing; what it holds is kept
  };

  virtual ~FileLayer() = default;

  virtual int open(const std::string& path, Open how) = 0;  // -1 on failure
  // Exactly n bytes, else false (a short file included).
  virtual bool readAt(int fd, std::uint64_t offset, void* buffer, std::size_t n) = 0;
  virtual bool writeAt(int fd, std::uint64_t offset, const void* buffer, std::size_t n) = 0;
  virtual bool resize(int fd, std::uint64_t length) = 0;
  // The file's bytes reach the disk (fdatasync).
  virtual bool sync(int fd) = 0;
  virtual std::int64_t length(int fd) = 0;  // -1 on failure
  virtual void close(int fd) = 0;

  virtual bool rename(const std::string& from, const std::string& to) = 0;
  virtual bool remove(const std::string& path) = 0;  // a missing file counts as removed
  virtual bool exists(const std::string& path) = 0;
  // The names, creations, removals and renames of the folder reach the disk.
  virtual bool syncDirectory(const std::string& path) = 0;
  virtual bool makeDirectory(const std::string& path) = 0;    // an existing one counts as made
  virtual bool removeDirectory(const std::string& path) = 0;  // an empty one
  // The names in a folder, "." and ".." left out.
  virtual bool list(const std::string& path, std::vector<std::string>* names) = 0;

  // The file system itself; one for the whole program, as it holds no state.
  static FileLayer& system();
};

}  // namespace meron
