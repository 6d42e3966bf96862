#include "widgets/validating_dialog.h"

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
  transfer();
  accept();
}

}  // namespace meron
