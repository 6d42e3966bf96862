/*
 * Carries out three commands on trading sessions: adding, editing and deleting one. A task's
 * prepare() settles which session is meant and may end the command, run() shows the dialog, and
 * store() writes the result. These steps share the task's fields, so run() and store() rely on
 * what prepare() left there. RegisterSessionTasks ties the command numbers to the tasks, with one
 * class serving both adding and editing.
 */
#include <memory>
#include <string>

#include "db/database.h"
#include "dialogs/maintenance_tasks.h"
#include "dialogs/session_dialog.h"
#include "util/messages.h"
#include "widgets/dialog_runner.h"
#include "widgets/maintenance_task.h"

namespace meron {

namespace {

// Command 114 (a new session) and 117 (editing one): the session dialog over an entry of every
// instrument. OK without any change stores nothing and says so (message 158).
class SessionTask : public DatabaseTask {
 public:
  SessionTask(MaintenanceContext& context, bool editing)
      : DatabaseTask(context), editing_(editing) {}

  bool prepare() override {
    // The list has to come first, because the two vectors below take their length from its count,
    // one element for an instrument.
    entry_.instruments = db().instrumentList(true);
    entry_.quotes.assign(static_cast<size_t>(entry_.instruments.count()), QuoteRecord());
    entry_.flags.assign(static_cast<size_t>(entry_.instruments.count()), 0);
    if (!editing_) {
      // This day is just the starting point from which the dialog proposes the next number and
      // date, so kNoDate does not end the command here as it does for editing.
      activeDay_ = context().chooseSession(kSessionFromWindow | kSessionFromSettings, 0, 0);
      return true;
    }
    DayNo day = context().chooseSession(
        kSessionFromWindow | kSessionFromSettings | kSessionAlwaysAsk, 855, 0);
    if (day == kNoDate) {
      ShowStatus(103, false);
      return false;
    }
    // A number of 0 means that no session was found; the && below then keeps the load from being
    // tried.
    entry_.number = db().sessions().sessionWithDate(day);
    // A failed load has been reported by the store; the command ends without a word.
    return entry_.number != 0 && db().loadSessionEntry(&entry_);
  }

  int run(QWidget* parent) override {
    SessionDialog dialog(parent, &db(), &entry_,
                         editing_ ? SessionDialog::Form::Edit : SessionDialog::Form::New, &changed_,
                         activeDay_);
    return RunDialog(dialog);
  }

  Outcome store() override {
    Outcome outcome;
    // The dialog sets changed_ through the pointer given to it in run(). An untouched entry counts
    // as stored, so the command ends as a success without a database write or a refresh.
    if (!changed_) {
      outcome.stored = true;
      outcome.textId = 158;
      outcome.refresh = false;
      return outcome;
    }
    outcome.stored = editing_ ? db().editSession(entry_.number, entry_.record, entry_.instruments,
                                                 entry_.quotes, entry_.flags)
                              : db().addSession(entry_.number, entry_.record, entry_.instruments,
                                                entry_.quotes, entry_.flags);
    return outcome;
  }

  ChangedObject changed() const override { return {kNoInstrument, entry_.number, 0}; }

 private:
  bool editing_;
  SessionEntry entry_;
  DayNo activeDay_ = kNoDate;
  bool changed_ = false;
};

// Command 116: deleting a session with every quotation of it, after the session choice (text
// 854) and the confirmation of text 726 with its number.
class DeleteSessionTask : public DatabaseTask {
 public:
  explicit DeleteSessionTask(MaintenanceContext& context) : DatabaseTask(context) {}

  bool prepare() override {
    DayNo day = context().chooseSession(
        kSessionFromWindow | kSessionFromSettings | kSessionAlwaysAsk, 854, 0);
    if (day == kNoDate) {
      ShowStatus(103, false);
      return false;
    }
    // The number is kept instead of the day, since the confirmation, the deletion and changed()
    // all work with it. With 0 the command ends before the confirmation.
    number_ = context().database().sessions().sessionWithDate(day);
    return number_ != 0;
  }

  int run(QWidget* parent) override {
    ConfirmDialog dialog(parent, 726, QString::number(number_));
    return RunDialog(dialog);
  }

  Outcome store() override {
    Outcome outcome;
    outcome.stored = context().database().deleteSession(number_);
    outcome.argument = std::to_string(number_);
    return outcome;
  }

  ChangedObject changed() const override { return {kNoInstrument, number_, 0}; }

 private:
  SessionNo number_ = 0;
};

}  // namespace

void RegisterSessionTasks() {
  RegisterMaintenanceDialog(116, [](MaintenanceContext& context) {
    return std::make_unique<DeleteSessionTask>(context);
  });
  RegisterMaintenanceDialog(114, [](MaintenanceContext& context) {
    return std::make_unique<SessionTask>(context, false);
  });
  RegisterMaintenanceDialog(117, [](MaintenanceContext& context) {
    return std::make_unique<SessionTask>(context, true);
  });
}

}  // namespace meron
