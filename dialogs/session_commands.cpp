/*
 * Enters a new session or edits a stored one. Either command builds a local SessionEntry, lets the
 * dialog alter it in place, and hands it to the database after an OK that reports a change. Open
 * windows are refreshed last, once the store has succeeded.
 */
#include "app/dialog_runner.h"
#include "app/meron_app.h"
#include "app/refresh_notice.h"
#include "db/database.h"
#include "dialogs/maintenance_commands.h"
#include "dialogs/session_dialog.h"
#include "dialogs/wait_cursor.h"
#include "util/messages.h"

namespace meron {

namespace {

// An entry over every instrument, each quotation blank and unflagged.
SessionEntry blankEntry(const Database& db) {
  SessionEntry entry;
  entry.instruments = db.instrumentList(true);
  // Quotations and flags run parallel to the instrument list: index 5 means the same instrument in
  // all three, so their sizes must stay equal.
  entry.quotes.assign(static_cast<size_t>(entry.instruments.count()), QuoteRecord());
  entry.flags.assign(static_cast<size_t>(entry.instruments.count()), 0);
  return entry;
}

// Shows the refusal itself, so callers just return.
bool enoughFor(int kilobytes) {
  if (Services().enoughMemory(kilobytes)) return true;
  ShowStatus(101, true);
  return false;
}

}  // namespace

void NewSessionCommand(QWidget* parent) {
  Database* db = Database::instance();
  if (db == nullptr) return;
  SessionEntry entry = blankEntry(*db);
  if (!enoughFor(100)) return;
  bool changed = false;
  SessionDialog dialog(parent, db, &entry, SessionDialog::Form::New, &changed,
                       Services().activeDay());
  // Cancel is tested before the change flag, because quotations accepted in the dialog have
  // already set the flag and altered the entry; returning drops that local copy.
  if (RunDialog(dialog) != 1) {
    ShowStatus(103, false);
    return;
  }
  if (!changed) {
    ShowStatus(158, false);
    return;
  }
  bool stored;
  {
    // The inner block ends the wait cursor before any message appears.
    WaitCursor wait;
    stored = db->addSession(entry.number, entry.record, entry.instruments, entry.quotes,
                            entry.flags);
  }
  if (!stored) return;
  ShowStatus(168, false);
  // The notice carries the address of a local entry, valid only until this function returns.
  RefreshAllWindows(kRefreshSessions, &entry);
}

void EditSessionCommand(QWidget* parent) {
  Database* db = Database::instance();
  if (db == nullptr) return;
  if (db->sessions().sessionCount() == 0) {
    ShowStatus(169, true);
    return;
  }
  SessionEntry entry = blankEntry(*db);
  DayNo day = Services().chooseSession(855);
  if (day == kNoDate) {
    ShowStatus(103, false);
    return;
  }
  entry.number = db->sessions().sessionWithDate(day);
  // Number 0 means no session has that day. Loading fills the blank entry with the stored figures,
  // so it must precede the dialog.
  if (entry.number == 0 || !db->loadSessionEntry(&entry)) return;
  if (!enoughFor(100)) return;
  bool changed = false;
  SessionDialog dialog(parent, db, &entry, SessionDialog::Form::Edit, &changed);
  if (RunDialog(dialog) != 1) {
    ShowStatus(103, false);
    return;
  }
  if (!changed) {
    ShowStatus(158, false);
    return;
  }
  bool stored;
  {
    WaitCursor wait;
    stored = db->editSession(entry.number, entry.record, entry.instruments, entry.quotes,
                             entry.flags);
  }
  if (!stored) return;
  ShowStatus(171, false);
  RefreshAllWindows(kRefreshSessions, &entry);
}

}  // namespace meron
