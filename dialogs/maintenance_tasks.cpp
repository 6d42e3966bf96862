/*
 * Gathers the registration functions of the separate task files into one call, so a new group of
 * tasks is added to this list.
 */
#include "dialogs/maintenance_tasks.h"

#include "dialogs/financial_entry_dialogs.h"
#include "dialogs/financial_exchange_dialogs.h"

namespace meron {

void RegisterMaintenanceTasks() {
  RegisterCompanyTasks();
  RegisterSessionTasks();
  RegisterImportTask();
  RegisterDailyImportTask();
  RegisterAliasesTask();
  RegisterExportTask();
  RegisterAccountTasks();
  RegisterFinancialExchangeTasks();
  RegisterFinancialEntryTasks();
}

}  // namespace meron
