// The help on a context number, answered by the program's own pages (app/help_viewer.h).
#pragma once

namespace meron {

bool HelpAvailable();
void ShowHelp(int context);

}  // namespace meron
