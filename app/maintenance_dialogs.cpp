#include "app/built_features.h"
#include "dialogs/maintenance_tasks.h"

namespace meron {

// One line per folder of built maintenance dialogs.
void RegisterBuiltDialogs() {
  RegisterMaintenanceTasks();  // aliases, companies, events, sessions, import, export (dialogs/)
}

}  // namespace meron
