// The dialogs and window kinds that are built, registered once before the menu is set up (and
// before anything is drawn without a frame). Each folder that builds a feature registers it from
// here; a command whose dialog or kind is not registered stays greyed.
#pragma once

namespace meron {

void RegisterBuiltDialogs();
void RegisterBuiltWindowKinds();

}  // namespace meron
