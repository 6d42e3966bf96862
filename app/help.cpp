/*
 * Hands help requests on to the page viewer by context number.
 */
#include "app/help.h"

#include "app/help_viewer.h"

namespace meron {

bool HelpAvailable() { return true; }

void ShowHelp(int context) { ShowHelpPage(context); }

}  // namespace meron
