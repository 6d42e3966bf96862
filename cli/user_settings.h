// The user's settings as the program reads them (MERON.INI, by the same path rules), for the
// subcommands that show what a window shows: they take its currency and chart density. The file
// is only read, never written.
#pragma once

#include <memory>

#include "util/settings.h"

namespace meron::cli {

// Loaded and published to the amount formatting; a missing or bad file gives the defaults (a
// file that is no profile at all says so on the standard error).
std::unique_ptr<Settings> readUserSettings();

}  // namespace meron::cli
