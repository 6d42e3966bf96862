// The command table of menu 100: for every command its preconditions (companies, sessions), its
// memory test, its dialog or window, its messages and its refresh code. A maintenance command
// runs its dialog's task in one fixed sequence; a window command calls its opener. A command
// whose dialog or window kind is not built yet keeps its menu item greyed; registering the
// dialog (app/maintenance_dialogs.cpp) or the window kind (app/window_kinds.cpp) turns it on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/window_openers.h"
#include "util/types.h"

namespace meron {

class Database;
class MainFrame;
class Settings;

class CommandTable {
 public:
  enum class Need { kCompanies, kTwoCompanies, kSessions };

  struct MaintenanceRow {
    int id;
    std::vector<Need> needs;  // tested in this order
    int memoryKb;
    int successText;
    int refreshCode;           // 0: no refresh
    bool memoryFirst = false;  // the memory test comes before the task's preparation
  };

  struct WindowRow {
    int id;
    int kind;  // the kind whose window must be built for the command to work
    std::function<void(WindowOpeners&, std::intptr_t parameter)> open;
  };

  CommandTable(MainFrame* frame, Settings* settings, Database* database);
  ~CommandTable();
  CommandTable(const CommandTable&) = delete;
  CommandTable& operator=(const CommandTable&) = delete;

  WindowOpeners& openers() { return openers_; }

  // Connects and enables every built command; runs again after more were registered.
  void install();
  bool built(int id) const;

  static const std::vector<MaintenanceRow>& maintenanceRows();
  static const std::vector<WindowRow>& windowRows();

  void runMaintenance(const MaintenanceRow& row);
  // After a company left the database: an active company that was it (or its rights) becomes
  // 94, so that no opener builds data for it.
  void companyDeleted(InstrumentNo company);

 private:
  bool needsMet(const std::vector<Need>& needs);
  void helpOnWindow();

  MainFrame* frame_;
  Settings* settings_;
  WindowOpeners openers_;
};

}  // namespace meron
