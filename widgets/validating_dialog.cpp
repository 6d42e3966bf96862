#include "widgets/validating_dialog.h"

#include "util/messages.h"

namespace meron {

ValidatingDialog::ValidatingDialog(QWidget* parent, int resourceId, const QString& caption)
    : MeronDialog(parent, resourceId, caption) {}

void ValidatingDialog::addValidated(int id, ValidatedControl* control) {
  registerControl(id, control->widget());
  validated_.push_back(control);
}

bool ValidatingDialog::checkDialog(QWidget**) { return true; }

void ValidatingDialog::okPressed() {
  for (ValidatedControl* control : validated_) {
    if (!control->validate()) {
      control->focusAfterFailure();
      return;
    }
  }
  QWidget* focus = nullptr;
  if (!checkDialog(&focus)) {
    if (focus != nullptr) focus->setFocus(Qt::OtherFocusReason);
    return;
  }
  // What the fields complained of is put right: the status line no longer says it, also for
  // the dialogs that report no success of their own (the legends').
  ShowStatus(0, false);
  transfer();
  accept();
}

}  // namespace meron
