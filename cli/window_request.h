// The window a command names as `DIR KIND [field=value ...]`: a WindowParams record filled as
// the kind's opener would fill it (the kind's defaults, the density of the user's settings, the
// session of the active date), with the given fields set, checked against the database in DIR,
// which stays open. The user's MERON.INI is read (never written) as the program reads it, and
// its currency choice is published to the amount formatting.
//
// The record is held to what the kind's legends could set (the kind table's ranges, and a
// session the database holds): a value beyond them is refused with the field and its range and
// exit status 2, as no window would open with it.
#pragma once

#include <memory>

#include "analysis/framework/window_params.h"
#include "cli/commands.h"
#include "util/settings.h"

namespace meron {
class Database;
}

namespace meron::cli {

struct WindowRequest {
  WindowParams params;
  std::unique_ptr<Settings> settings;
  std::unique_ptr<Database> database;
};

// 0 with the request filled, else the exit status after the message (`usage` names the
// command's arguments for the message of too few).
int parseWindowRequest(const Args& args, const char* usage, WindowRequest* request);

}  // namespace meron::cli
