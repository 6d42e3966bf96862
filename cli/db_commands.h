// `meron db init|check|dump DIR`: installing, checking and printing a database.
#pragma once

#include "cli/commands.h"

namespace meron::cli {

int runDbInit(const Args& args);
int runDbCheck(const Args& args);
int runDbDump(const Args& args);

}  // namespace meron::cli
