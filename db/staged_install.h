// Installing a whole database at once: it is built in DIR/DANE.NOWE/DANE, flushed, and renamed
// to DIR/DANE only when it is whole. A build interrupted at any point leaves no DANE (or the
// empty one that was there), only the staging folder, which the next install removes first; so
// a retry is never refused because of what an interrupted one left behind.
#pragma once

#include <functional>
#include <string>

#include "util/status.h"

namespace meron {

class FileLayer;

// The staging folder's name beside DANE.
inline constexpr const char* kStagingFolderName = "DANE.NOWE";

// Refuses (failed status 81, "DANE already holds ...") when DIR/DANE holds a file. Otherwise
// `build` makes the database in the staging root it is given (DIR/DANE.NOWE, holding an empty
// DANE) through `files`, and leaves its journal cleared; it need not wait for the disk, as
// every file is flushed once before the rename. A status that is not ok ends the install with
// the staging folder removed.
Status installStaged(const std::string& dataDirectory, FileLayer& files,
                     const std::function<Status(const std::string& stagingRoot)>& build);

}  // namespace meron
