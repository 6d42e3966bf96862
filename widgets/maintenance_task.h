// The dialog side of a maintenance command. The command table runs every maintenance command in
// one sequence: its preconditions, the task's preparation (the lists its dialog needs), the
// memory test, the modal dialog, then, with the wait cursor, the store operation; a success
// shows its message and refreshes the open windows. Each dialog registers a maker for its
// command once (app/maintenance_dialogs.cpp); a command without one stays greyed.
//
// A task learns everything about the program around it from its MaintenanceContext: the
// database it changes, the settings, the default company and date, the session choice and the
// refresh of the open windows.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "db/refresh_notice.h"
#include "util/types.h"

namespace meron {

class Database;
class Settings;

// Flags of MaintenanceContext::chooseSession.
enum SessionChoiceFlags : int {
  kSessionFromWindow = 1,    // the active window's day
  kSessionFromSettings = 2,  // else the settings' active date
  kSessionAlwaysAsk = 4,     // the dialog, always
  kSessionMustExist = 8,     // a day without a session asks (or snaps, with 16)
  kSessionSnap = 16,         // ... snaps silently to the last session before it
};

class MaintenanceContext {
 public:
  virtual ~MaintenanceContext() = default;
  virtual Database& database() = 0;
  virtual Settings& settings() = 0;
  virtual bool enoughMemory(int kilobytes) = 0;
  // The default company of the maintenance dialogs: the active window's, else the settings'.
  virtual InstrumentNo defaultCompany(int kind) const = 0;
  // A day chosen as the flags say, or kNoDate when the user cancelled.
  virtual DayNo chooseSession(int flags, int textId, int kind) = 0;
  // A company for financial data entry over periods of `months` months (dialog 910), or 94
  // when the user cancelled.
  virtual InstrumentNo chooseFinancialCompany(int months) = 0;
  // Tells every open window of the frame that holds `origin` (any window when null).
  virtual void refreshAllWindows(std::int16_t code, const ChangedObject& changed) = 0;
};

class MaintenanceTask {
 public:
  struct Outcome {
    bool stored = false;   // false: the database layer has shown its own message
    int textId = 0;        // the success message; 0 takes the command's own
    bool refresh = true;   // false: nothing changed (message 158), no refresh
    std::string argument;  // inserted into the message, e.g. a session number
  };

  virtual ~MaintenanceTask() = default;
  // Builds what the dialog needs; false when the command ends here (the task has shown why).
  virtual bool prepare() { return true; }
  // Runs the dialog modally: 1 for OK.
  virtual int run(QWidget* parent) = 0;
  // Stores what the dialog gathered.
  virtual Outcome store() = 0;
  // The object the refresh notice names.
  virtual ChangedObject changed() const { return {}; }
};

// The base of the tasks that change the context's database: the context, and the database it
// names, at hand in every step.
class DatabaseTask : public MaintenanceTask {
 protected:
  explicit DatabaseTask(MaintenanceContext& context) : context_(context) {}
  MaintenanceContext& context() const { return context_; }
  Database& db() const { return context_.database(); }

 private:
  MaintenanceContext& context_;
};

using MaintenanceMaker =
    std::function<std::unique_ptr<MaintenanceTask>(MaintenanceContext& context)>;

void RegisterMaintenanceDialog(int commandId, MaintenanceMaker maker);
void UnregisterMaintenanceDialog(int commandId);
const MaintenanceMaker* MaintenanceDialog(int commandId);

}  // namespace meron
