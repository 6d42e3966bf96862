#include "dialogs/maintenance_tasks.h"

namespace meron {

void RegisterMaintenanceTasks() {
  RegisterCompanyTasks();
  RegisterSessionTasks();
  RegisterImportTask();
  RegisterAliasesTask();
  RegisterExportTask();
  RegisterAccountTasks();
}

}  // namespace meron
