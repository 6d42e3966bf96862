// The help on a context number. No help file is installed with the program, so a request shows
// nothing; the contexts stay in the code so that a help file can answer them later.
#pragma once

namespace meron {

bool HelpAvailable();
void ShowHelp(int context);

}  // namespace meron
