// Dialog 154 "Mała Rozdziełczość": the warning shown at start on a screen below 800 × 600.
// "&Uruchom" (OK) starts the program, "&Zakończ" ends it; check box 200 stops the warning.
#pragma once

#include "widgets/meron_dialog.h"

namespace meron {

class LowResolutionDialog : public MeronDialog {
 public:
  explicit LowResolutionDialog(QWidget* parent);
  bool dontWarnAgain() const;
};

}  // namespace meron
