// DataFolder: the folder a Database owns, DIR holding DANE: the names of its files, the file
// layer every call on them goes through (db/file_layer.h) and the journal of its changes
// (db/journal.h). Record files and changes take all of this from the folder of their owner, so
// two databases live side by side in one process, nothing reaches a folder other than its own,
// and a test swaps the file layer of one database without touching any other.
//
// A read-only folder opens every file for reading only and keeps every change in memory: what
// is done on it (a cache filled, formations stored) is never written.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "db/record_file.h"

namespace meron {

class FileLayer;
class Journal;

class DataFolder {
 public:
  enum class Access { ReadWrite, ReadOnly };

  // `root` is the folder that holds DANE (an empty text is the current folder); `files` must
  // outlive the folder.
  explicit DataFolder(std::string root, Access access = Access::ReadWrite,
                      FileLayer* files = nullptr);
  // Closes the journal after a last checkpoint (Journal::close).
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const std::string& root() const { return root_; }
  // ROOT/DANE, and a file in it by its name.
  std::string dane() const { return root_ + "/DANE"; }
  std::string inDane(const std::string& name) const { return dane() + "/" + name; }
  // ROOT/DANE/PLIK%04d.%s.
  std::string pathOf(FileKind kind, int number) const { return inDane(nameOf(kind, number)); }
  // PLIK%04d.%s, the name inside DANE.
  static std::string nameOf(FileKind kind, int number);

  FileLayer& files() const { return *files_; }
  bool readOnly() const { return access_ == Access::ReadOnly; }
  Journal& journal() { return *journal_; }

  // Whether a change waits for the disk before it counts (on unless turned off). A builder that
  // starts again from nothing after a failure turns it off and flushes once at its end.
  bool durable() const { return durable_; }
  void setDurable(bool durable) { durable_ = durable; }

  // A number no file of the folder had before (RecordFile::version()).
  std::uint64_t nextVersion() { return ++versions_; }

 private:
  std::string root_;
  Access access_;
  FileLayer* files_;
  bool durable_ = true;
  std::uint64_t versions_ = 0;
  std::unique_ptr<Journal> journal_;
};

}  // namespace meron
