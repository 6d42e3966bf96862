// Dialog 100 "O MERONu": the program's icon, name and version and a two-line subtitle.
#pragma once

#include "widgets/meron_dialog.h"

namespace meron {

class AboutDialog : public MeronDialog {
 public:
  explicit AboutDialog(QWidget* parent);
};

// Icon 100, the program's picture, drawn at the asked size.
QIcon ProgramIcon();

}  // namespace meron
