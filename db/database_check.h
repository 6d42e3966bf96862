// The read-only check of a whole database behind `meron db check`: everything an open would find
// (the journal, the leftovers of interrupted changes, every header and length, the consistency
// the stores check when they load), and the records themselves, found without writing a byte.
// A pending journal is reported, not carried out: the files are checked as the next open will
// leave them.
//
// The checks of the records, each named by file and record: reals that are no number,
// infinite, denormal, unnormal or absurdly large or small; a first key other than the file's
// fixed one; events out of date order, share counts or split ratios of 0 or less, a name
// without its end; quotation records of sessions that do not exist or in which the company was
// not listed; rights records outside every block, in two blocks, or outside their issue's
// period; note codes beyond the table.
#pragma once

#include <string>
#include <vector>

namespace meron {

class Database;
class FileLayer;

struct CheckReport {
  // What the next open will do: complete a pending journal, drop an incomplete tail, remove
  // leftovers. They are not damage.
  std::vector<std::string> notes;
  // Damage, one line each, "PLIK0100.NOT: record 4: ...".
  std::vector<std::string> problems;
};

CheckReport checkDatabase(const std::string& dataDirectory, FileLayer* files = nullptr);

// The checks of the records of an opened database (beyond what opening it checks).
std::vector<std::string> checkRecords(Database& database);

}  // namespace meron
