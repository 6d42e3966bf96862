// FileBatch: a change of several record files that a crash cannot leave half done. The new
// contents of every file are written beside it ("<file>.new", flushed), then a commit list
// "DANE/commit" names them (written as "DANE/commit.tmp" and renamed, so it is whole or
// absent); only then do the new files take the place of the old ones and the deleted files go.
// recover(), run before a database is opened, finishes a batch whose commit list exists;
// without a list the staged files are unnamed leftovers that the next batch overwrites.
// Single-file changes do not need it: RecordFile's own operations are already atomic.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/record_file.h"

namespace meron {

class FileBatch {
 public:
  // A batch of the files of one folder (the files staged must be of that folder).
  explicit FileBatch(DataFolder& folder) : folder_(folder) {}

  // The new contents of `file`: its in-memory header (kind-specific data included) with the
  // count and first key of `records`. A file that does not exist yet is created by the commit.
  void rewrite(RecordFile& file, std::vector<std::uint8_t> records, int firstKey);
  void remove(RecordFile& file);
  bool empty() const { return steps_.empty(); }

  // Writes, commits and applies the batch; afterwards each file's header is its new one.
  // Failures are reported through ReportAppError(4) before false is returned.
  bool commit();

  // Completes a committed batch left by a crash; true when nothing is left to do.
  static bool recover(DataFolder& folder);

 private:
  struct Step {
    RecordFile* file;
    bool remove;
    std::vector<std::uint8_t> records;
    int firstKey;
  };
  DataFolder& folder_;
  std::vector<Step> steps_;
};

}  // namespace meron
