// The maintenance commands of the "Spółki" and "Sesje" menus. Each runs one fixed sequence:
// its preconditions, the list its dialog needs, a memory test, the dialog, and on OK the store
// operation, the success message and the refresh of the open windows. A failed precondition
// shows its message with a beep; Cancel shows message 103; a store that refuses reports itself
// and the command adds nothing.
#pragma once

#include <QWidget>
#include <functional>

#include "db/company_event.h"
#include "util/types.h"

namespace meron {

class Database;
class MainFrame;

// What the commands ask of the windows around them. The command table supplies the real
// choices; without them the settings' active company and date are taken and no session choice
// is shown.
struct MaintenanceServices {
  // The company of the active window, else the settings' active company.
  std::function<InstrumentNo()> defaultCompany;
  // The day of the session to work on (the session choice dialog with prompt `textId`), or
  // kNoDate when the user cancelled.
  std::function<DayNo(int textId)> chooseSession;
  // The day a new session follows: the active window's, else the settings' active date.
  std::function<DayNo()> activeDay;
  // EnoughMemory(kilobytes) of the application.
  std::function<bool(int kilobytes)> enoughMemory;
};

MaintenanceServices& Services();

// Commands 102 to 113 (companies and their events) and 114, 117 (sessions).
void NewCompanyCommand(QWidget* parent);
void OrderCommand(QWidget* parent);
void RenameCommand(QWidget* parent);
void DeleteCompanyCommand(QWidget* parent);
// 105, 107, 108, 109 (events), 111 (leaving the floor), 112, 113 (rights).
void EventCommand(QWidget* parent, int commandId);
void NewSessionCommand(QWidget* parent);
void EditSessionCommand(QWidget* parent);

// Edits or deletes event `index` of company `company` (the company presentation window's
// buttons 15 and 16).
void EditEventCommand(QWidget* parent, InstrumentNo company, int index);
void DeleteEventCommand(QWidget* parent, InstrumentNo company, int index);
// The data of refresh code 8.
struct DeletedEventNotice {
  InstrumentNo company;
  EventKind kind;
};

// Gives the frame's commands 102 to 114, 117 and 147 their handlers.
void InstallMaintenanceCommands(MainFrame& frame);

}  // namespace meron
