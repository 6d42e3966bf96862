// The open-file and save-file choices. Qt's own dialogs are used so that they speak Polish with
// the rest of the program.
#pragma once

#include <QString>
#include <QWidget>

namespace meron {

// Each returns false when the user cancelled; `path` holds the chosen file otherwise.
// `filter` is in Qt's form, e.g. "Pliki tekstowe (*.txt);;Wszystkie pliki (*)".
bool ChooseFileToOpen(QWidget* parent, const QString& caption, const QString& filter,
                      QString* path);
bool ChooseFileToSave(QWidget* parent, const QString& caption, const QString& filter,
                      const QString& defaultSuffix, QString* path);

}  // namespace meron
