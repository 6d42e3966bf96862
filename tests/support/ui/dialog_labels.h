// Which fields of a dialog leave the user guessing: every edit field should have a label that
// names it and leads to it (its buddy).
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <string>
#include <vector>

namespace meron::testing {

// The control ids (or object names) of the edit fields no non-empty label leads to.
inline std::vector<std::string> UnlabelledFields(const QWidget& dialog) {
  std::vector<std::string> missing;
  const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
  for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
    bool named = false;
    for (const QLabel* label : labels)
      if (label->buddy() == edit && !label->text().trimmed().isEmpty()) named = true;
    if (named) continue;
    const QVariant id = edit->property("controlId");
    missing.push_back(id.isValid() ? std::to_string(id.toInt()) : edit->objectName().toStdString());
  }
  return missing;
}

}  // namespace meron::testing
