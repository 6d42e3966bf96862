/*
 * Carries out the maintenance commands on companies and their events. A command's task holds the
 * record its dialog fills: prepare builds lists and defaults, run shows the dialog, store writes
 * the result to the database and changed tells what a refresh should name. RegisterCompanyTasks
 * ties command numbers to these tasks. Editing or deleting an existing event takes a separate
 * path, in which one function checks the index, asks the user, writes and then refreshes the
 * windows itself.
 */
#include <memory>

#include "db/database.h"
#include "db/refresh_notice.h"
#include "dialogs/company_dialogs.h"
#include "dialogs/maintenance_tasks.h"
#include "dialogs/wait_cursor.h"
#include "util/calendar.h"
#include "util/messages.h"
#include "util/settings.h"
#include "widgets/dialog_runner.h"
#include "widgets/maintenance_task.h"

namespace meron {

namespace {

// The settings' active date: the date set in the settings, or today.
DayNo workingDate(MaintenanceContext& context) { return context.settings().activeDate(); }

// Filtering marks items visible or hidden and leaves them in the list, so a non-empty list may
// still offer nothing to choose.
bool anyVisible(const InstrumentList& list) {
  for (const InstrumentListItem& item : list.items)
    if (item.visible) return true;
  return false;
}

// The company defaults of the maintenance dialogs: the active window's, else the settings'.
InstrumentNo defaultCompany(MaintenanceContext& context) { return context.defaultCompany(0); }

class NewCompanyTask : public DatabaseTask {
 public:
  explicit NewCompanyTask(MaintenanceContext& context) : DatabaseTask(context) {
    record_.entryDate = workingDate(context);
  }
  int run(QWidget* parent) override {
    NewCompanyDialog dialog(parent, &db(), &record_);
    return RunDialog(dialog);
  }
  Outcome store() override {
    Outcome outcome;
    outcome.stored = db().addCompany(record_.name, record_.shares, record_.circulationPercent,
                                     record_.issuePrice, record_.nominalPrice, record_.entryDate,
                                     record_.bank, record_.floor);
    return outcome;
  }

 private:
  NewCompanyRecord record_;
};

class OrderTask : public DatabaseTask {
 public:
  explicit OrderTask(MaintenanceContext& context) : DatabaseTask(context) {}
  bool prepare() override {
    working_ = db().instrumentList(false);
    db().filter(working_, ListPredicate::ListedAtDay, workingDate(context()));
    return true;
  }
  int run(QWidget* parent) override {
    OrderDialog dialog(parent, &working_);
    return RunDialog(dialog);
  }
  Outcome store() override {
    Outcome outcome;
    // Hidden items are handed over along with the visible ones, so instruments not listed on the
    // working date keep a place in the order.
    outcome.stored = db().reorder(working_.items, working_.sortByName, working_.groupByFloor);
    return outcome;
  }

 private:
  InstrumentList working_;
};

// The dialogs over the list of companies: rename and delete.
class CompanyListTask : public DatabaseTask {
 public:
  CompanyListTask(MaintenanceContext& context, bool rename)
      : DatabaseTask(context), rename_(rename) {}
  bool prepare() override {
    list_ = db().instrumentList(true);
    db().filter(list_, ListPredicate::Shares, 0);
    company_ = defaultCompany(context());
    return true;
  }
  int run(QWidget* parent) override {
    if (rename_) {
      RenameDialog dialog(parent, &db(), &list_, &company_, &name_);
      return RunDialog(dialog);
    }
    DeleteCompanyDialog dialog(parent, &list_, &company_);
    return RunDialog(dialog);
  }
  Outcome store() override {
    Outcome outcome;
    // The flag that chose the dialog in run also chooses the write here; the two must stay in
    // step, as a delete leaves name_ empty.
    outcome.stored = rename_ ? db().renameCompany(company_, name_) : db().deleteCompany(company_);
    return outcome;
  }
  ChangedObject changed() const override { return {company_, 0, 0}; }

 private:
  bool rename_;
  InstrumentList list_;
  InstrumentNo company_ = kNoInstrument;
  std::string name_;
};

struct EventCommand {
  int command;
  int dialog;
  ListPredicate filter;
  int emptyMessage;
  bool rights;
};

// Command and dialog numbers overlap: 113 is the command that opens dialog 115, but also the
// dialog opened by command 111. Code that uses a row must say which of the two it means;
// EventTask::store switches on the dialog.
constexpr EventCommand kEventCommands[] = {
    {105, 106, ListPredicate::Shares, 123, false},
    {107, 108, ListPredicate::Shares, 123, false},
    {108, 109, ListPredicate::Shares, 123, false},
    {109, 110, ListPredicate::Shares, 123, false},
    {111, 113, ListPredicate::SharesNotLeft, 146, false},
    {112, 114, ListPredicate::RightsCanBeIssued, 147, true},
    {113, 115, ListPredicate::RightsQuoted, 152, true},
};

class EventTask : public DatabaseTask {
 public:
  EventTask(MaintenanceContext& context, const EventCommand& command)
      : DatabaseTask(context), command_(command) {}
  bool prepare() override {
    list_ = db().instrumentList(true);
    db().filter(list_, command_.filter, 0);
    // Returning false here, with the row's own message, keeps an empty choice from reaching the
    // dialog.
    if (!anyVisible(list_)) {
      ShowStatus(command_.emptyMessage, true);
      return false;
    }
    record_.company = defaultCompany(context());
    // Rights carry the odd number after their company's even one, so 200 becomes 201 and 201
    // stays. Numbers below kFirstCompany are left alone: the 94 that means none would turn into 95
    // and no longer compare as none.
    if (command_.rights && record_.company >= kFirstCompany)
      record_.company = static_cast<InstrumentNo>(record_.company | 1);
    record_.event.kind = EventDialog::kindOf(command_.dialog);
    record_.event.date = workingDate(context());
    return true;
  }
  int run(QWidget* parent) override {
    EventDialog dialog(parent, command_.dialog, &db(), &list_, &record_);
    return RunDialog(dialog);
  }
  Outcome store() override {
    // The database calls below take the company's even number, so the 201 of a rights dialog goes
    // back to 200. changed() still reports the number as chosen.
    InstrumentNo company = static_cast<InstrumentNo>(record_.company & ~1);
    const CompanyEvent& event = record_.event;
    Outcome outcome;
    switch (command_.dialog) {
      case 113: outcome.stored = db().leaveFloor(company, event.date); break;
      case 114:
        outcome.stored = db().addRights(company, event.date, event.rightsRatioA, event.rightsRatioB,
                                        event.issuePrice);
        break;
      case 115: outcome.stored = db().rightsLeave(company, event.date); break;
      // Dialogs 106, 108, 109 and 110 end here; addEvent gets the kind that prepare put into the
      // event.
      default: outcome.stored = db().addEvent(company, event); break;
    }
    return outcome;
  }
  ChangedObject changed() const override {
    return {record_.company, 0, static_cast<std::int16_t>(record_.event.kind)};
  }

 private:
  // Refers to a row of kEventCommands, which lives as long as the program, so no copy is needed.
  const EventCommand& command_;
  InstrumentList list_;
  EventRecord record_;
};

}  // namespace

void RegisterCompanyTasks() {
  RegisterMaintenanceDialog(
      102, [](MaintenanceContext& context) { return std::make_unique<NewCompanyTask>(context); });
  RegisterMaintenanceDialog(
      103, [](MaintenanceContext& context) { return std::make_unique<OrderTask>(context); });
  RegisterMaintenanceDialog(104, [](MaintenanceContext& context) {
    return std::make_unique<CompanyListTask>(context, true);
  });
  RegisterMaintenanceDialog(110, [](MaintenanceContext& context) {
    return std::make_unique<CompanyListTask>(context, false);
  });
  for (const EventCommand& command : kEventCommands) {
    // The capture refers to the table row itself, since the loop variable is a reference. Looping
    // by value would leave the stored function with a dangling reference.
    RegisterMaintenanceDialog(command.command, [&command](MaintenanceContext& context) {
      return std::make_unique<EventTask>(context, command);
    });
  }
}

// Works on a copy of the event and writes it back only after OK and a real difference. An unknown
// company or an index outside 0 to eventCount() - 1 ends it without a message.
void EditCompanyEvent(MaintenanceContext& context, QWidget* parent, InstrumentNo company,
                      int index) {
  Database* db = &context.database();
  Company* found = db != nullptr ? db->company(company) : nullptr;
  if (found == nullptr || index < 0 || index >= found->eventCount()) return;
  if (!context.enoughMemory(60)) {
    ShowStatus(101, true);
    return;
  }
  EventRecord record;
  record.company = found->number();
  record.event = found->copyEvent(index);
  record.editing = true;
  record.index = index;
  // The dialog changes record.event in place, so this second copy is what the result is compared
  // with afterwards.
  const CompanyEvent before = record.event;
  int result = 0;
  if (before.kind == EventKind::Entry) {
    NewCompanyDialog dialog(parent, db, &record);
    result = RunDialog(dialog);
  } else if (before.kind == EventKind::Rights) {
    RightsEditDialog dialog(parent, db, &record);
    result = RunDialog(dialog);
  } else {
    // Indexed by the event kind, so kind 2 opens 108. Entry and Rights are handled above, yet 103
    // and 116 hold their places in the table. A new kind needs an entry here, or the lookup reads
    // past the end.
    static constexpr int kDialogOfKind[] = {103, 106, 108, 109, 110, 113, 116};
    InstrumentList list = db->instrumentList(true);
    db->filter(list, ListPredicate::Shares, 0);
    EventDialog dialog(parent, kDialogOfKind[static_cast<int>(before.kind)], db, &list, &record);
    result = RunDialog(dialog);
  }
  if (result != 1) {
    ShowStatus(103, false);
    return;
  }
  // An OK without changes skips both the write and the refresh of the windows.
  if (record.event == before) {
    ShowStatus(158, false);
    return;
  }
  bool stored;
  {
    // The block ends the wait cursor right after the write, before the status text and the window
    // refresh.
    WaitCursor wait;
    stored = db->editEvent(record.company, index, record.event, record.flags);
  }
  if (!stored) return;
  ShowStatus(159, false);
  context.refreshAllWindows(kRefreshEventChanged,
                            {record.company, 0, static_cast<std::int16_t>(record.event.kind)});
}

void DeleteCompanyEvent(MaintenanceContext& context, QWidget* parent, InstrumentNo company,
                        int index) {
  Database* db = &context.database();
  Company* found = db != nullptr ? db->company(company) : nullptr;
  if (found == nullptr || index < 0 || index >= found->eventCount()) return;
  if (!context.enoughMemory(10)) {
    ShowStatus(101, true);
    return;
  }
  // The first event cannot be deleted by itself; the user gets message 156 instead of a question.
  if (index == 0) {
    ShowStatus(156, true);
    return;
  }
  // Read before the deletion, because afterwards the same index means the following event or none,
  // and the refresh notice still needs the kind.
  EventKind kind = found->eventKind(index);
  // Each kind has its own question, found by offset: kind 0 asks text 716, kind 2 text 718.
  // Reordering EventKind would therefore change the questions.
  if (!Confirm(parent, 716 + static_cast<int>(kind), found->name())) {
    ShowStatus(103, false);
    return;
  }
  bool stored;
  {
    WaitCursor wait;
    stored = db->deleteEvent(found->number(), index);
  }
  if (!stored) return;
  ShowStatus(157, false);
  context.refreshAllWindows(kRefreshEventDeleted,
                            {found->number(), 0, static_cast<std::int16_t>(kind)});
}

}  // namespace meron
