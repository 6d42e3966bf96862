#include "dialogs/maintenance_tasks.h"

namespace meron {

void RegisterMaintenanceTasks() {
  RegisterCompanyTasks();
  RegisterSessionTasks();
  RegisterImportTask();
  RegisterAccountTasks();
}

}  // namespace meron
