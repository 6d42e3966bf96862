// The dialog side of a maintenance command. The command table runs every maintenance command in
// one sequence: its preconditions, the task's preparation (the lists its dialog needs), the
// memory test, the modal dialog, then, with the wait cursor, the store operation; a success
// shows its message and refreshes the open windows. Each dialog registers a maker for its
// command once (app/maintenance_dialogs.cpp); a command without one stays greyed.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

namespace meron {

class WindowOpeners;

class MaintenanceTask {
 public:
  struct Outcome {
    bool stored = false;     // false: the database layer has shown its own message
    int textId = 0;          // the success message; 0 takes the command's own
    bool refresh = true;     // false: nothing changed (message 158), no refresh
    std::string argument;    // inserted into the message, e.g. a session number
  };

  virtual ~MaintenanceTask() = default;
  // Builds what the dialog needs; false when the command ends here (the task has shown why).
  virtual bool prepare() { return true; }
  // Runs the dialog modally: 1 for OK.
  virtual int run(QWidget* parent) = 0;
  // Stores what the dialog gathered.
  virtual Outcome store() = 0;
  // The changed object handed to the windows with the refresh notice.
  virtual const void* changed() const { return nullptr; }
};

using MaintenanceMaker = std::function<std::unique_ptr<MaintenanceTask>(WindowOpeners& openers)>;

void RegisterMaintenanceDialog(int commandId, MaintenanceMaker maker);
void UnregisterMaintenanceDialog(int commandId);
const MaintenanceMaker* MaintenanceDialog(int commandId);

// The built dialogs and window kinds, registered once before the menu is set up.
void RegisterBuiltDialogs();
void RegisterBuiltWindowKinds();

}  // namespace meron
