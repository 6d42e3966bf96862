// Every modal dialog a command runs goes through RunDialog, so that tests can answer dialogs in
// place of a user: an installed responder gets the set-up dialog and returns what the user
// would have ended it with (1 for OK).
#pragma once

#include <functional>

#include "widgets/meron_dialog.h"

namespace meron {

using DialogResponder = std::function<int(MeronDialog& dialog)>;

int RunDialog(MeronDialog& dialog);
// Installs `responder` (empty: dialogs run modally again) and returns the previous one.
DialogResponder SetDialogResponder(DialogResponder responder);

}  // namespace meron
