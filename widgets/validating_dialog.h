// The base of every maintenance dialog: on OK its validated controls are checked in creation
// order (the first failure keeps the dialog open and takes the focus), then the dialog's own
// checks, then the status line is cleared of their complaints, the values are transferred and the
// dialog ends with OK.
#pragma once

#include <vector>

#include "widgets/meron_dialog.h"
#include "widgets/validated_edits.h"

namespace meron {

class ValidatingDialog : public MeronDialog {
 public:
  ValidatingDialog(QWidget* parent, int resourceId, const QString& caption);

  // Registers the control under `id` and includes it in the OK check.
  void addValidated(int id, ValidatedControl* control);

 protected:
  // The dialog's own checks; on failure it shows its message and names the control to focus.
  virtual bool checkDialog(QWidget** focus);
  // Copies the values into the dialog's record.
  virtual void transfer() {}
  void okPressed() override;

 private:
  std::vector<ValidatedControl*> validated_;
};

}  // namespace meron
