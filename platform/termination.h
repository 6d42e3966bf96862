// A termination request from outside (SIGTERM, SIGINT, SIGHUP: the session ends, the terminal
// closes) closes the main window as the user would, so the settings are still written.
#pragma once

#include <QWidget>

namespace meron {

// Installs the signal handlers; a signal then closes `window` from the event loop.
void CloseOnTerminationSignals(QWidget* window);

}  // namespace meron
