/*
 * Turns menu commands into dialogs and windows by means of two static tables. The constructor
 * registers the built features, then install gives the frame a handler for each row whose dialog
 * or window kind is registered, plus four help commands. A window row goes straight to its opener
 * in WindowOpeners. A maintenance row goes through runMaintenance, which checks the needs and the
 * memory, runs and stores the task, reports the outcome and refreshes the open windows. Both paths
 * share the same openers_ object, and with it the same market view.
 */
#include "app/command_table.h"

#include <QApplication>
#include <QMdiArea>

#include "analysis/framework/ui/window_registry.h"
#include "app/built_features.h"
#include "app/main_frame.h"
#include "db/market_view.h"
#include "dialogs/maintenance_tasks.h"
#include "util/messages.h"
#include "util/settings.h"
#include "widgets/account_commands.h"
#include "widgets/help_viewer.h"
#include "widgets/maintenance_task.h"

namespace meron {

namespace {

using Need = CommandTable::Need;

// Lets the many technical chart rows below differ only in their kind number.
void technical(WindowOpeners& o, int kind) { o.openTechnicalChart(kind); }

}  // namespace

// Read a row as command, needs, memory in KB, success text and refresh code: command 105 needs at
// least one company and 40 KB, reports text 116 and refreshes with code 5. A success text of 0
// leaves the message to the task's outcome. Command 116 alone sets memoryFirst.
const std::vector<CommandTable::MaintenanceRow>& CommandTable::maintenanceRows() {
  static const std::vector<MaintenanceRow> rows = {
      {146, {}, 0, 0, 0},                          // aliases
      {102, {}, 40, 104, 1},                       // new company
      {105, {Need::kCompanies}, 40, 116, 5},       // issue
      {107, {Need::kCompanies}, 40, 125, 5},       // split
      {108, {Need::kCompanies}, 40, 132, 5},       // dividend
      {109, {Need::kCompanies}, 40, 138, 5},       // shares in circulation
      {104, {Need::kCompanies}, 40, 114, 4},       // rename
      {110, {Need::kCompanies}, 40, 143, 7},       // delete company
      {111, {}, 40, 144, 5},                       // leaving the floor
      {103, {Need::kCompanies}, 40, 112, 3},       // order of companies
      {112, {}, 40, 148, 5},                       // rights enter the floor
      {113, {}, 40, 153, 5},                       // rights leave the floor
      {148, {}, 0, 191, 11},                       // monthly financial data
      {149, {}, 0, 191, 11},                       // quarterly
      {150, {}, 0, 191, 11},                       // half-yearly
      {174, {}, 0, 0, 11},                         // financial data import
      {175, {}, 0, 0, 0},                          // financial data export
      {147, {}, 0, 192, 6},                        // teletext import
      {kCommandDailyImport, {}, 0, 2400, 6},       // end-of-day files
      {114, {}, 100, 168, 6},                      // new session
      {117, {Need::kSessions}, 100, 171, 6},       // edit a session
      {155, {}, 0, 0, 0},                          // spreadsheet export
      {116, {Need::kSessions}, 60, 170, 6, true},  // delete a session
      {kCommandBuyShares, {}, 40, 175, 10},        // buy shares (toolbar button 19)
      {kCommandSellShares, {}, 40, 176, 10},       // sell shares (20)
      {kCommandSetCash, {}, 20, 173, 10},          // the cash balance (21)
  };
  return rows;
}

// The kind in the second column decides whether the command is enabled, and where the opener takes
// a kind it is given again in the call, so the two must be changed together. The command parameter
// matters only to the change windows, 138 and 139; the other rows ignore it.
const std::vector<CommandTable::WindowRow>& CommandTable::windowRows() {
  using O = WindowOpeners;
  using P = std::intptr_t;
  static const std::vector<WindowRow> rows = {
      {106, 1, [](O& o, P) { o.OpenCompanyPresentation(); }},
      {118, 3, [](O& o, P) { o.OpenSimpleWindow(3, 40); }},
      {115, 2, [](O& o, P) { o.OpenSimpleWindow(2, 40); }},
      {119, 4, [](O& o, P) { o.OpenSessionWindow(4, 868, 4, 100, false, 0); }},
      {120, 5, [](O& o, P) { technical(o, 5); }},
      {121, 6, [](O& o, P) { technical(o, 6); }},
      {122, 7, [](O& o, P) { technical(o, 7); }},
      {123, 8, [](O& o, P) { technical(o, 8); }},
      {124, 9, [](O& o, P) { technical(o, 9); }},
      {125, 10, [](O& o, P) { technical(o, 10); }},
      {126, 11, [](O& o, P) { technical(o, 11); }},
      {127, 12, [](O& o, P) { technical(o, 12); }},
      {128, 13, [](O& o, P) { technical(o, 13); }},
      {129, 14, [](O& o, P) { technical(o, 14); }},
      {131, 16, [](O& o, P) { technical(o, 16); }},
      {145, 30, [](O& o, P) { technical(o, 30); }},
      {141, 29, [](O& o, P) { technical(o, 29); }},
      {142, 26, [](O& o, P) { technical(o, 26); }},
      {143, 27, [](O& o, P) { technical(o, 27); }},
      {144, 28, [](O& o, P) { technical(o, 28); }},
      {134, 19, [](O& o, P) { o.openPeriodChart(19); }},
      {135, 20, [](O& o, P) { o.openPeriodChart(20); }},
      {136, 21, [](O& o, P) { o.openPeriodChart(21); }},
      {133, 18, [](O& o, P) { o.OpenAdvanceDecline(); }},
      {140, 25, [](O& o, P) { o.OpenSessionWindow(25, 868, 25, 180, false, 0); }},
      {137, 22, [](O& o, P) { o.OpenSessionWindow(22, 868, 4, 100, true, 0); }},
      {138, 23, [](O& o, P p) { o.OpenChangeWindow(23, p); }},
      {139, 24, [](O& o, P p) { o.OpenChangeWindow(24, p); }},
      {130, 15, [](O& o, P) { o.OpenRelativeStrength(); }},
      {132, 17, [](O& o, P) { o.OpenComparison(); }},
      {157, 36, [](O& o, P) { o.OpenSessionWindow(36, 868, 36, 180, false, 0, 1); }},
      {159, 38, [](O& o, P) { o.OpenFundamental(38); }},
      {160, 39, [](O& o, P) { o.OpenFundamental(39); }},
      {161, 40, [](O& o, P) { o.OpenFundamental(40); }},
      {162, 41, [](O& o, P) { o.OpenFundamental(41); }},
      {163, 44, [](O& o, P) { o.OpenFundamental(44); }},
      {164, 46, [](O& o, P) { o.OpenFundamental(46); }},
      {165, 48, [](O& o, P) { o.OpenFundamental(48); }},
      {166, 49, [](O& o, P) { o.OpenFundamental(49); }},
      {167, 51, [](O& o, P) { o.OpenFundamental(51); }},
      {168, 53, [](O& o, P) { o.OpenFundamental(53); }},
      {169, 55, [](O& o, P) { o.OpenFundamental(55); }},
      {170, 57, [](O& o, P) { o.OpenFundamental(57); }},
      {178, 59, [](O& o, P) { o.OpenFundamental(59); }},
      {151, 31, [](O& o, P) { o.OpenStatementPresentation(true); }},
      {153, 33, [](O& o, P) { o.OpenStatementPresentation(false); }},
      {156, 35, [](O& o, P) { o.OpenHalfYearData(); }},
  };
  return rows;
}

// Registration must come before install, because install passes over whatever is not registered at
// that moment. The frame must already have its menu, since setting a handler enables only an item
// that exists.
CommandTable::CommandTable(MainFrame* frame, Settings* settings, Database* database)
    : frame_(frame), settings_(settings), openers_(frame, settings, database) {
  RegisterBuiltDialogs();
  RegisterBuiltWindowKinds();
  install();
}

CommandTable::~CommandTable() = default;

// Answers by the same tests that install uses, so the two must stay in step. The four numbers at
// the end are the help commands, which stand in neither table and need no registration.
bool CommandTable::built(int id) const {
  for (const WindowRow& row : windowRows())
    if (row.id == id) return WindowKindBuilt(row.kind);
  for (const MaintenanceRow& row : maintenanceRows())
    if (row.id == id) return MaintenanceDialog(id) != nullptr;
  return id == 171 || id == 172 || id == 176 || id == 177;
}

// Running it again does no harm: a handler set for the same command replaces the earlier one, and
// rows registered since then are added.
void CommandTable::install() {
  for (const WindowRow& row : windowRows()) {
    if (!WindowKindBuilt(row.kind)) continue;
    // The handler keeps a reference to the row. That holds because the rows live in a function's
    // static vector, which is not changed after it is built and lasts until the program ends.
    frame_->setCommandHandler(
        row.id, [this, &row](std::intptr_t parameter) { row.open(openers_, parameter); });
  }
  for (const MaintenanceRow& row : maintenanceRows()) {
    if (MaintenanceDialog(row.id) == nullptr) continue;
    frame_->setCommandHandler(row.id, [this, &row](std::intptr_t) { runMaintenance(row); });
  }
  frame_->setCommandHandler(172, [this](std::intptr_t) { helpOnWindow(); });
  frame_->setCommandHandler(171, [](std::intptr_t) { ShowHelpPage(kHelpContents); });
  frame_->setCommandHandler(177, [](std::intptr_t) { ShowHelpPage(kHelpGuide); });
  frame_->setCommandHandler(176, [](std::intptr_t) { ShowHelpPage(kHelpFirstStep); });
}

// Stops at the first need that is not met and shows the text for that one only, so the order in
// the row decides which message the user sees. An empty list is always met.
bool CommandTable::needsMet(const std::vector<Need>& needs) {
  for (Need need : needs) {
    switch (need) {
      case Need::kCompanies:
        if (openers_.market().companyCount() < 1) {
          ShowStatus(123, true);
          return false;
        }
        break;
      case Need::kTwoCompanies:
        if (openers_.market().companyCount() < 2) {
          ShowStatus(182, true);
          return false;
        }
        break;
      case Need::kSessions:
        if (openers_.market().sessionCount() < 1) {
          ShowStatus(169, true);
          return false;
        }
        break;
    }
  }
  return true;
}

// The order of the steps is the contract with the tasks: needs, creation, memory, prepare, run,
// store, message, refresh. Each early return leaves the later steps undone, so nothing is stored
// unless the dialog ended with 1.
void CommandTable::runMaintenance(const MaintenanceRow& row) {
  if (!needsMet(row.needs)) return;
  const MaintenanceMaker* maker = MaintenanceDialog(row.id);
  // A missing maker and a maker that returns no task end alike, with text 101, the same text as
  // for too little memory.
  std::unique_ptr<MaintenanceTask> task = maker != nullptr ? (*maker)(openers_) : nullptr;
  if (!task) {
    ShowStatus(101, true);
    return;
  }
  // The memory is tested once per command, either here or after prepare. With memoryFirst a
  // shortage is reported before prepare has run.
  if (row.memoryFirst && !openers_.enoughMemory(row.memoryKb)) {
    ShowStatus(101, true);
    return;
  }
  // A task that declines here ends the command without a message from this method.
  if (!task->prepare()) return;
  if (!row.memoryFirst && !openers_.enoughMemory(row.memoryKb)) {
    ShowStatus(101, true);
    return;
  }
  // Any result but 1 counts as cancelled: text 103 is shown and store is not called.
  if (task->run(frame_) != 1) {
    ShowStatus(103, false);
    return;
  }
  MaintenanceTask::Outcome outcome;
  {
    // The wait cursor covers only the storing, and is taken off before any message or refresh.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    outcome = task->store();
    QApplication::restoreOverrideCursor();
  }
  if (!outcome.stored) return;
  // The task's own text goes before the row's. If both are 0, nothing is shown here.
  int text = outcome.textId != 0 ? outcome.textId : row.successText;
  if (text != 0) ShowStatus(text, false, outcome.argument);
  // Both must agree to a refresh: the task, by its outcome, and the row, by a code other than 0.
  if (!outcome.refresh || row.refreshCode == 0) return;
  // The active company is put right before the windows rebuild, so that a rebuild does not meet
  // the deleted company in the settings.
  if (row.refreshCode == 7) companyDeleted(task->changed().company);
  // The status line names the active company, which may be the one just renamed.
  if (row.refreshCode == 4) frame_->statusBar()->showSettings(*settings_);
  // Comes after the success message, so that text 111, shown when a window cannot be rebuilt,
  // replaces it.
  frame_->RefreshAllWindows(static_cast<std::int16_t>(row.refreshCode), task->changed());
}

void CommandTable::companyDeleted(InstrumentNo company) {
  if (settings_->activeCompany < kFirstCompany) return;
  // Clearing the lowest bit puts an even number and the odd one after it together: 200 and 201
  // both become 200, while 202 stays apart. So deleting a company also catches its rights as the
  // active choice, and the other way round.
  if ((settings_->activeCompany & ~1) != (company & ~1)) return;
  settings_->activeCompany = kNoInstrument;
  frame_->statusBar()->showSettings(*settings_);
}

// With no active window, or one that is not an analysis window, the help opens at its contents.
void CommandTable::helpOnWindow() {
  QMdiSubWindow* sub = frame_->mdiArea()->activeSubWindow();
  AnalysisWindow* window = sub != nullptr ? AsAnalysisWindow(sub->widget()) : nullptr;
  ShowHelpPage(window != nullptr ? window->helpContext() : kHelpContents);
}

}  // namespace meron
