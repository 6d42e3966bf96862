// `meron db init|check|dump DIR`: installing, checking and printing a database.
#pragma once

#include <string>

#include "cli/commands.h"

namespace meron {
class Database;
}

namespace meron::cli {

// The tool speaks for itself: a failure of the environment or an inconsistency found while
// working becomes one line on standard error instead of the program's dialogs.
void installSinks(const std::string& dir);
// Opens the database in `dir`; false after saying why on standard error.
bool openDatabase(Database& database, const std::string& dir);

int runDbInit(const Args& args);
int runDbCheck(const Args& args);
int runDbDump(const Args& args);

}  // namespace meron::cli
