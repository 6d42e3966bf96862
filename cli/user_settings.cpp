#include "cli/user_settings.h"

#include "util/calendar.h"

namespace meron::cli {

std::unique_ptr<Settings> readUserSettings() {
  auto settings = std::make_unique<Settings>(Settings::defaultPath(), [] { return today(); });
  settings->keepFileUnchanged();
  settings->load();
  settings->publishFormat();
  return settings;
}

}  // namespace meron::cli
