/*
 * Runs Qt's own file dialog, with dates and sizes in Polish, to pick files or a folder to open, or
 * a file to save. Each Choose function sets up a dialog and hands it to runFileDialog, which
 * applies the common settings, runs it modally and fills the caller's output only when a choice
 * was accepted. The folder of that choice is kept for the life of the process, so the next dialog
 * opens there.
 */
#include "platform/file_dialog.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace meron {

namespace {

QString& startFolder() {
  static QString folder;
  return folder;
}

QString& lastFolder() {
  static QString folder;
  return folder;
}

// The file system model writes dates and sizes in the locale of the session (English month
// abbreviations under an English desktop); the dialog shows them in Polish like everything else.
class PolishFileColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  // Only the displayed text of the size and date columns is replaced; other roles and columns pass
  // through. A file of 1536 bytes shows as 1,5 kB.
  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || files == nullptr || !index.isValid())
      return QIdentityProxyModel::data(index, role);
    // The file system model understands only its own indexes, not the proxy's.
    const QModelIndex source = mapToSource(index);
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    switch (index.column()) {
      case kSizeColumn:
        if (files->isDir(source)) break;
        return polish.formattedDataSize(files->size(source), 1, QLocale::DataSizeTraditionalFormat);
      case kDateColumn:
        return polish.toString(files->lastModified(source), QStringLiteral("d MMM yyyy, HH:mm"));
      default: break;
    }
    return QIdentityProxyModel::data(index, role);
  }

 private:
  // The columns of QFileSystemModel: name, size, type, date modified.
  static constexpr int kSizeColumn = 1;
  static constexpr int kDateColumn = 3;
};

// Qt's dialog opens a folder it is asked to accept; this one takes it as the choice.
class FilesOrFolderDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void accept() override {
    const QStringList chosen = selectedFiles();
    // Only a single folder ends the dialog here; files and multiple selections still go through
    // QFileDialog's own checks.
    if (chosen.size() == 1 && QFileInfo(chosen.first()).isDir()) {
      QDialog::accept();
      return;
    }
    QFileDialog::accept();
  }
};

bool runFileDialog(QFileDialog& dialog, QStringList* paths) {
  // A native dialog would use neither the proxy model nor the accept() override above.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setLocale(QLocale(QLocale::Polish, QLocale::Poland));
  dialog.setProxyModel(new PolishFileColumns(&dialog));
  const QString folder = FileDialogFolder();
  if (!folder.isEmpty()) dialog.setDirectory(folder);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  *paths = dialog.selectedFiles();
  const QFileInfo first(paths->first());
  // A lone chosen folder is remembered itself, otherwise the folder holding the first file:
  // /data/a.txt leaves /data.
  lastFolder() = paths->size() == 1 && first.isDir() ? first.absoluteFilePath()
                                                     : first.absolutePath();
  return true;
}

bool runFileDialog(QFileDialog& dialog, QString* path) {
  QStringList paths;
  if (!runFileDialog(dialog, &paths)) return false;
  *path = paths.first();
  return true;
}

}  // namespace

void SetFileDialogStartFolder(const QString& folder) { startFolder() = folder; }

QString FileDialogFolder() {
  // Checked on each call, since the folder may have been removed or unmounted since; the start
  // folder then takes over.
  if (!lastFolder().isEmpty() && QFileInfo(lastFolder()).isDir()) return lastFolder();
  return startFolder();
}

bool ChooseFileToOpen(QWidget* parent, const QString& caption, const QString& filter,
                      QString* path) {
  QFileDialog dialog(parent, caption, QString(), filter);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  return runFileDialog(dialog, path);
}

bool ChooseFilesOrFolder(QWidget* parent, const QString& caption, const QString& filter,
                         QStringList* paths) {
  FilesOrFolderDialog dialog(parent, caption, QString(), filter);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  return runFileDialog(dialog, paths);
}

bool ChooseFileToSave(QWidget* parent, const QString& caption, const QString& filter,
                      const QString& defaultSuffix, QString* path) {
  QFileDialog dialog(parent, caption, QString(), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Added to a typed name without an extension: with "txt", "wyniki" becomes "wyniki.txt".
  dialog.setDefaultSuffix(defaultSuffix);
  return runFileDialog(dialog, path);
}

}  // namespace meron
