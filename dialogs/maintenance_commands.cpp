/*
 * Connects the frame's menu commands to the functions that carry them out, and opens the company
 * presentation window itself. The handlers keep a pointer to the frame and pass it on as the
 * parent, so the frame must outlive them.
 */
#include "dialogs/maintenance_commands.h"

#include "app/main_frame.h"
#include "db/database.h"
#include "dialogs/company_presentation.h"
#include "dialogs/teletext_import_dialogs.h"
#include "util/messages.h"

namespace meron {

namespace {

// Command 106 until the window openers choose the company: the presentation of the default
// company, or of the first one.
void openPresentation(MainFrame& frame) {
  Database* db = Database::instance();
  if (db == nullptr || db->companyCount() == 0) {
    ShowStatus(123, true);
    return;
  }
  InstrumentNo company = Services().defaultCompany();
  // An unknown default company falls back to the first in order; the count tested above keeps
  // front() off an empty list.
  if (db->company(company) == nullptr) company = db->companyOrder().front();
  // Clearing the lowest bit maps a pair of numbers to its even one: 7 becomes 6 and 6 stays, so
  // both share a window.
  company = static_cast<InstrumentNo>(company & ~1);
  for (QMdiSubWindow* open : frame.mdiArea()->subWindowList()) {
    // The cast gives null for other kinds of window.
    auto* shown = dynamic_cast<CompanyPresentation*>(open->widget());
    if (shown != nullptr && shown->company() == company) {
      frame.mdiArea()->setActiveSubWindow(open);
      return;
    }
  }
  if (!Services().enoughMemory(40)) {
    ShowStatus(101, true);
    return;
  }
  auto* window = new CompanyPresentation(nullptr, company);
  QMdiSubWindow* sub = frame.addChild(window);
  sub->resize(520, 360);
  sub->show();
  ShowStatus(0, false);
}

}  // namespace

void InstallMaintenanceCommands(MainFrame& frame) {
  MainFrame* owner = &frame;
  auto on = [owner](int id, void (*command)(QWidget*)) {
    owner->setCommandHandler(id, [owner, command](std::intptr_t) { command(owner); });
  };
  on(102, NewCompanyCommand);
  on(103, OrderCommand);
  on(104, RenameCommand);
  on(110, DeleteCompanyCommand);
  on(114, NewSessionCommand);
  on(117, EditSessionCommand);
  on(147, ImportTeletextCommand);
  for (int id : {105, 107, 108, 109, 111, 112, 113})
    owner->setCommandHandler(id, [owner, id](std::intptr_t) { EventCommand(owner, id); });
  owner->setCommandHandler(106, [owner](std::intptr_t) { openPresentation(*owner); });
}

}  // namespace meron
