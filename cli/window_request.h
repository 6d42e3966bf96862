// The window a command names as `DIR KIND [field=value ...]`: a WindowParams record filled as
// the kind's opener would fill it (the kind's defaults, density 12, the session of the active
// date), with the given fields set, checked against the database in DIR, which stays open.
#pragma once

#include <memory>

#include "analysis/framework/window_params.h"
#include "cli/commands.h"

namespace meron {
class Database;
}

namespace meron::cli {

struct WindowRequest {
  WindowParams params;
  std::unique_ptr<Database> database;
};

// 0 with the request filled, else the exit status after the message (`usage` names the
// command's arguments for the message of too few).
int parseWindowRequest(const Args& args, const char* usage, WindowRequest* request);

}  // namespace meron::cli
