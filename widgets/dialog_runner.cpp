/*
 * Keeps one process-wide responder in a function-local static, shared by the run and install
 * functions; while it is empty, a dialog executes itself.
 */
#include "widgets/dialog_runner.h"

namespace meron {

namespace {
DialogResponder& responder() {
  static DialogResponder current;
  return current;
}
}  // namespace

int RunDialog(MeronDialog& dialog) {
  if (responder()) return responder()(dialog);
  return dialog.execute();
}

DialogResponder SetDialogResponder(DialogResponder next) {
  DialogResponder previous = std::move(responder());
  responder() = std::move(next);
  return previous;
}

}  // namespace meron
