// The quotation-note selector: a drop-down list of the notes ("  ", "OS", "OK", "NS", "NK",
// "RS", "RK") and, for the two reduction notes, the percent (0 to 100) in its own edit.
#pragma once

#include <QComboBox>

#include "widgets/validated_edits.h"

namespace meron {

class NoteSelector : public QObject {
 public:
  NoteSelector(QComboBox* notes, WholeEdit* percent);

  // Shows a stored note code: 0 to 4 the plain notes, 5 to 105 "RS" with code − 5 percent,
  // 106 to 206 "RK" with code − 106 percent.
  void setCode(int code);
  // The code of what is shown; the percent edit must have passed its check.
  int code() const;

 private:
  void noteChosen(int index);

  QComboBox* notes_;
  WholeEdit* percent_;
};

}  // namespace meron
