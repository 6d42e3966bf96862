/*
 * Carries out the menu commands that add, order, rename and delete companies and that add, edit
 * and delete their events. A command takes the database, tests the memory, and lets a dialog or a
 * question work on a local record or list; the database is written only after the user has agreed.
 * A successful store is followed by a status message and a notice to all windows, while a store
 * that returns false ends the command with neither. Services() supplies the default company and
 * the memory test.
 */
#include "app/dialog_runner.h"
#include "app/main_frame.h"
#include "app/meron_app.h"
#include "app/refresh_notice.h"
#include "app/settings.h"
#include "db/database.h"
#include "dialogs/company_dialogs.h"
#include "dialogs/maintenance_commands.h"
#include "dialogs/wait_cursor.h"
#include "util/calendar.h"
#include "util/messages.h"

namespace meron {

namespace {

// Without settings the day falls back to today's date, so the commands can run before or without
// them.
DayNo settingsDay() { return AppSettings() != nullptr ? AppSettings()->activeDate() : today(); }

MaintenanceServices defaultServices() {
  MaintenanceServices services;
  services.defaultCompany = [] {
    return AppSettings() != nullptr ? AppSettings()->activeCompany : kNoInstrument;
  };
  services.activeDay = settingsDay;
  // The argument is ignored: the session comes from the settings' day. With no database or no
  // sessions the answer is kNoDate, so a caller has to test for it.
  services.chooseSession = [](int) {
    Database* db = Database::instance();
    if (db == nullptr || db->sessions().sessionCount() == 0) return kNoDate;
    return db->sessions().snapToSession(settingsDay());
  };
  services.enoughMemory = [](int kilobytes) {
    // With no application object the memory counts as sufficient and EnoughMemory is not called.
    return MeronApp::instance() == nullptr || EnoughMemory(kilobytes);
  };
  return services;
}

// The database, or null after message 123 when it holds no company.
Database* withCompanies() {
  Database* db = Database::instance();
  if (db == nullptr || db->companyCount() == 0) {
    ShowStatus(123, true);
    return nullptr;
  }
  return db;
}

bool memoryFor(int kilobytes) {
  if (Services().enoughMemory(kilobytes)) return true;
  ShowStatus(101, true);
  return false;
}

// Runs the dialog; Cancel shows message 103.
bool confirmedByUser(MeronDialog& dialog) {
  // A result other than 1 counts as Cancel, including a dialog that closed itself with reject()
  // after the user declined a question.
  if (RunDialog(dialog) == 1) return true;
  ShowStatus(103, false);
  return false;
}

// Filtering hides items through their visible flag and leaves them in the list, so the number of
// items does not tell whether there is anything to choose.
bool anyVisible(const InstrumentList& list) {
  for (const InstrumentListItem& item : list.items)
    if (item.visible) return true;
  return false;
}

struct EventCommandSpec {
  int command;
  int dialog;
  ListPredicate filter;
  int emptyMessage;  // shown when the filtered list is empty; 0: the company test is enough
  int successMessage;
  // The list offers rights, whose numbers are the company's with the lowest bit set.
  bool rights;
};

// Command and dialog numbers overlap without matching: command 108 opens dialog 109, while dialog
// 108 belongs to command 107. EventCommand searches by the first column and builds the dialog from
// the second.
constexpr EventCommandSpec kEventCommands[] = {
    {105, 106, ListPredicate::Shares, 0, 116, false},
    {107, 108, ListPredicate::Shares, 0, 125, false},
    {108, 109, ListPredicate::Shares, 0, 132, false},
    {109, 110, ListPredicate::Shares, 0, 138, false},
    {111, 113, ListPredicate::SharesNotLeft, 146, 144, false},
    {112, 114, ListPredicate::RightsCanBeIssued, 147, 148, true},
    {113, 115, ListPredicate::RightsQuoted, 152, 153, true},
};

}  // namespace

// Built on the first call and returned by reference, so a hook replaced by one caller holds for
// all later calls.
MaintenanceServices& Services() {
  static MaintenanceServices services = defaultServices();
  return services;
}

void NewCompanyCommand(QWidget* parent) {
  Database* db = Database::instance();
  // An empty database is accepted here, unlike in the other company commands, since this is how
  // the first company gets in.
  if (db == nullptr || !memoryFor(40)) return;
  NewCompanyRecord record;
  record.entryDate = settingsDay();
  NewCompanyDialog dialog(parent, db, &record);
  if (!confirmedByUser(dialog)) return;
  bool stored;
  {
    // The block ends the life of the wait cursor before the status message and the refresh.
    WaitCursor wait;
    stored = db->addCompany(record.name, record.shares, record.circulationPercent,
                            record.issuePrice, record.nominalPrice, record.entryDate, record.bank,
                            record.floor);
  }
  if (!stored) return;
  ShowStatus(104, false);
  RefreshAllWindows(kRefreshNewCompany, nullptr);
}

void OrderCommand(QWidget* parent) {
  Database* db = withCompanies();
  if (db == nullptr) return;
  // The dialog reorders this local list directly, so Cancel simply drops it. Instruments not
  // listed on the settings' day are hidden but stay in items and are handed to reorder with the
  // rest.
  InstrumentList working = db->instrumentList(false);
  db->filter(working, ListPredicate::ListedAtDay, settingsDay());
  if (!memoryFor(40)) return;
  OrderDialog dialog(parent, &working);
  if (!confirmedByUser(dialog)) return;
  bool stored;
  {
    WaitCursor wait;
    stored = db->reorder(working.items, working.sortByName, working.groupByFloor);
  }
  if (!stored) return;
  ShowStatus(112, false);
  RefreshAllWindows(kRefreshCompanyOrder, nullptr);
}

void RenameCommand(QWidget* parent) {
  Database* db = withCompanies();
  if (db == nullptr) return;
  InstrumentList list = db->instrumentList(true);
  db->filter(list, ListPredicate::Shares, 0);
  if (!memoryFor(40)) return;
  // Goes in as the row to preselect and comes back as the company the user chose; the store and
  // the refresh both use the chosen one.
  InstrumentNo company = Services().defaultCompany();
  std::string name;
  RenameDialog dialog(parent, db, &list, &company, &name);
  if (!confirmedByUser(dialog)) return;
  bool stored;
  {
    WaitCursor wait;
    stored = db->renameCompany(company, name);
  }
  if (!stored) return;
  ShowStatus(114, false);
  RefreshAllWindows(kRefreshCompanyName, &company);
}

void DeleteCompanyCommand(QWidget* parent) {
  Database* db = withCompanies();
  if (db == nullptr) return;
  InstrumentList list = db->instrumentList(true);
  db->filter(list, ListPredicate::Shares, 0);
  if (!memoryFor(40)) return;
  InstrumentNo company = Services().defaultCompany();
  DeleteCompanyDialog dialog(parent, &list, &company);
  if (!confirmedByUser(dialog)) return;
  bool stored;
  {
    WaitCursor wait;
    stored = db->deleteCompany(company);
  }
  if (!stored) return;
  ShowStatus(143, false);
  // The windows get the number alone, since the company is already gone from the database.
  RefreshAllWindows(kRefreshCompanyDeleted, &company);
}

void EventCommand(QWidget* parent, int commandId) {
  const EventCommandSpec* spec = nullptr;
  for (const EventCommandSpec& candidate : kEventCommands)
    if (candidate.command == commandId) spec = &candidate;
  if (spec == nullptr) return;
  Database* db = Database::instance();
  if (db == nullptr) return;
  // Commands with an emptyMessage of their own skip this test; an empty database then leads to an
  // empty filtered list and to that message.
  if (spec->emptyMessage == 0 && withCompanies() == nullptr) return;
  InstrumentList list = db->instrumentList(true);
  db->filter(list, spec->filter, 0);
  if (!anyVisible(list)) {
    // Companies may exist and still all be filtered out, so a spec without its own message falls
    // back to 123.
    ShowStatus(spec->emptyMessage != 0 ? spec->emptyMessage : 123, true);
    return;
  }
  if (!memoryFor(40)) return;
  EventRecord record;
  record.company = Services().defaultCompany();
  // Preselects the rights of the default company: 10 becomes 11. Clearing the bit before the store
  // turns 11 back into 10. The kFirstCompany test keeps a number that stands for no company from
  // being altered.
  if (spec->rights && record.company >= kFirstCompany)
    record.company = static_cast<InstrumentNo>(record.company | 1);
  record.event.kind = EventDialog::kindOf(spec->dialog);
  record.event.date = settingsDay();
  EventDialog dialog(parent, spec->dialog, db, &list, &record);
  if (!confirmedByUser(dialog)) return;
  InstrumentNo company = static_cast<InstrumentNo>(record.company & ~1);
  const CompanyEvent& event = record.event;
  bool stored;
  {
    WaitCursor wait;
    // Leaving the floor and the two rights steps have their own database calls; the other dialogs
    // store the event as the dialog filled it, with its kind.
    switch (spec->dialog) {
      case 113: stored = db->leaveFloor(company, event.date); break;
      case 114:
        stored = db->addRights(company, event.date, event.rightsRatioA, event.rightsRatioB,
                               event.issuePrice);
        break;
      case 115: stored = db->rightsLeave(company, event.date); break;
      default: stored = db->addEvent(company, event); break;
    }
  }
  if (!stored) return;
  ShowStatus(spec->successMessage, false);
  RefreshAllWindows(kRefreshEvent, &record);
}

void EditEventCommand(QWidget* parent, InstrumentNo company, int index) {
  Database* db = Database::instance();
  Company* found = db != nullptr ? db->company(company) : nullptr;
  if (found == nullptr || index < 0 || index >= found->eventCount()) return;
  if (!memoryFor(60)) return;
  EventRecord record;
  record.company = found->number();
  record.event = found->copyEvent(index);
  record.editing = true;
  record.index = index;
  // Kept apart because the dialog writes into record; comparing the two afterwards shows whether
  // anything changed, and an unchanged event is not stored.
  const CompanyEvent before = record.event;
  bool accepted = false;
  switch (before.kind) {
    case EventKind::Entry: {
      NewCompanyDialog dialog(parent, db, &record);
      accepted = RunDialog(dialog) == 1;
      break;
    }
    case EventKind::Rights: {
      RightsEditDialog dialog(parent, db, &record);
      accepted = RunDialog(dialog) == 1;
      break;
    }
    default: {
      // Indexed by the value of EventKind, so the order must follow the enum. Entry and Rights are
      // handled by their own cases, and 103 and 116 merely hold their places.
      static constexpr int kDialogOfKind[] = {103, 106, 108, 109, 110, 113, 116};
      InstrumentList list = db->instrumentList(true);
      db->filter(list, ListPredicate::Shares, 0);
      EventDialog dialog(parent, kDialogOfKind[static_cast<int>(before.kind)], db, &list, &record);
      accepted = RunDialog(dialog) == 1;
      break;
    }
  }
  if (!accepted) {
    ShowStatus(103, false);
    return;
  }
  if (record.event == before) {
    ShowStatus(158, false);
    return;
  }
  bool stored;
  {
    WaitCursor wait;
    stored = db->editEvent(record.company, index, record.event, record.flags);
  }
  if (!stored) return;
  ShowStatus(159, false);
  InstrumentNo number = record.company;
  RefreshAllWindows(kRefreshEventChanged, &number);
}

void DeleteEventCommand(QWidget* parent, InstrumentNo company, int index) {
  Database* db = Database::instance();
  Company* found = db != nullptr ? db->company(company) : nullptr;
  if (found == nullptr || index < 0 || index >= found->eventCount()) return;
  if (!memoryFor(10)) return;
  // Event 0 is where a company's history starts and cannot be deleted alone; deleting the whole
  // company is a separate command.
  if (index == 0) {
    ShowStatus(156, true);
    return;
  }
  // Read before the deletion, because afterwards the index no longer points to this event, and the
  // notice to the windows still needs its kind.
  EventKind kind = found->eventKind(index);
  // The question texts lie in the order of EventKind from 716 on, so a kind of value 2 asks with
  // text 718.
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
  DeletedEventNotice deleted{found->number(), kind};
  RefreshAllWindows(kRefreshEventDeleted, &deleted);
}

}  // namespace meron
