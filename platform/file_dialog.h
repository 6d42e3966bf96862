// The open-file and save-file choices. Qt's own dialogs are used so that they speak Polish with
// the rest of the program, and they show dates and sizes the Polish way ("5 mar 1996, 14:03")
// whatever the locale of the session the program runs in. They open in the folder of the last
// file chosen, and before any was chosen in the program's start folder (the data folder).
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace meron {

// Each returns false when the user cancelled; `path` holds the chosen file otherwise.
// `filter` is in Qt's form, e.g. "Pliki tekstowe (*.txt);;Wszystkie pliki (*)".
bool ChooseFileToOpen(QWidget* parent, const QString& caption, const QString& filter,
                      QString* path);
bool ChooseFileToSave(QWidget* parent, const QString& caption, const QString& filter,
                      const QString& defaultSuffix, QString* path);

// Several files, or one folder: "Otwórz" with a folder selected, or with nothing selected (the
// folder shown), chooses that folder. `paths` holds the files or the one folder chosen.
bool ChooseFilesOrFolder(QWidget* parent, const QString& caption, const QString& filter,
                         QStringList* paths);

// The folder the dialogs open in until a file is chosen; the folder chosen last replaces it.
void SetFileDialogStartFolder(const QString& folder);
// Where the next dialog opens.
QString FileDialogFolder();

}  // namespace meron
