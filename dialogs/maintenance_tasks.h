// The dialog side of the maintenance commands of the "Meron", "Spółki" and "Sesje" menus and of
// the user's account: one task per command (the aliases 146, companies and their events 102 to
// 113, sessions 114, 116 and 117, the teletext import 147, the import of end-of-day files
// kCommandDailyImport, the spreadsheet export 155, the
// financial data exchange file 174 and 175, the account's purchase, sale and cash balance),
// registered with the command table, which runs each in its fixed sequence
// (widgets/maintenance_task.h). Also the event editing of the company presentation window, which
// is no menu command and runs its own short sequence.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "db/company_event.h"
#include "util/types.h"

namespace meron {

// The command of the import of end-of-day quote files (menu "Sesje").
inline constexpr int kCommandDailyImport = 2400;

// Registers every task of this folder with the command table.
void RegisterMaintenanceTasks();
// The tasks of each file: company_tasks.cpp, session_tasks.cpp, teletext_import_dialogs.cpp,
// alias_tasks.cpp, export_tasks.cpp, account_tasks.cpp.
void RegisterCompanyTasks();
void RegisterSessionTasks();
void RegisterImportTask();
void RegisterDailyImportTask();  // daily_import_dialogs.cpp
void RegisterAliasesTask();
void RegisterExportTask();
void RegisterAccountTasks();

class MaintenanceContext;

// Edits or deletes event `index` of company `company` (the presentation window's buttons 15 and
// 16), with their memory tests, confirmations, messages and refreshes.
void EditCompanyEvent(MaintenanceContext& context, QWidget* parent, InstrumentNo company,
                      int index);
void DeleteCompanyEvent(MaintenanceContext& context, QWidget* parent, InstrumentNo company,
                        int index);

// How the teletext import asks for its file: false when the user cancelled. Tests replace it;
// the default is the platform's open-file dialog.
using FileChooser = std::function<bool(QWidget* parent, QString* path)>;
FileChooser SetTeletextFileChooser(FileChooser chooser);
// How the import of end-of-day files asks for its files or folder: false when the user
// cancelled. The default is the platform's dialog of several files or a folder.
using FilesChooser = std::function<bool(QWidget* parent, QStringList* paths)>;
FilesChooser SetDailyFilesChooser(FilesChooser chooser);
// The same for the file the spreadsheet export writes; the default is the save-file dialog.
FileChooser SetExportFileChooser(FileChooser chooser);

}  // namespace meron
