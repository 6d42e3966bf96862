/*
 * Keeps one process-wide map from command id to maker; registering an id again replaces its maker.
 */
#include "widgets/maintenance_task.h"

#include <map>

namespace meron {

namespace {
std::map<int, MaintenanceMaker>& makers() {
  static std::map<int, MaintenanceMaker> table;
  return table;
}
}  // namespace

void RegisterMaintenanceDialog(int commandId, MaintenanceMaker maker) {
  makers()[commandId] = std::move(maker);
}

void UnregisterMaintenanceDialog(int commandId) { makers().erase(commandId); }

// The pointer leads into the map and dangles once that command is unregistered.
const MaintenanceMaker* MaintenanceDialog(int commandId) {
  auto found = makers().find(commandId);
  return found == makers().end() ? nullptr : &found->second;
}

}  // namespace meron
