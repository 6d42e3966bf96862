#include "app/help.h"

namespace meron {

bool HelpAvailable() { return false; }

void ShowHelp(int) {}

}  // namespace meron
