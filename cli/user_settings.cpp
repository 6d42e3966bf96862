/*
 * Reads the user's settings for a command, reports a settings file that could not be used on the
 * standard error, and passes ownership of the result to the caller.
 */
#include "cli/user_settings.h"

#include <cstdio>

#include "util/calendar.h"

namespace meron::cli {

std::unique_ptr<Settings> readUserSettings() {
  auto settings = std::make_unique<Settings>(Settings::defaultPath(), [] { return today(); });
  settings->keepFileUnchanged();
  settings->load();
  if (settings->problemTextId() != 0) {
    const InputFileStatus status = settings->fileStatus();
    const char* why = status == InputFileStatus::NotRegular ? "is not a regular file"
                      : status == InputFileStatus::TooLarge ? "is too large for a settings file"
                                                            : "cannot be read";
    std::fprintf(stderr, "meron: %s %s; the default settings are used\n", settings->path().c_str(),
                 why);
  }
  // Runs after a failed load as well, so the amount formatting then follows the defaults.
  settings->publishFormat();
  return settings;
}

}  // namespace meron::cli
