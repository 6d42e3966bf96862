#include "platform/file_dialog.h"

#include <QFileDialog>

namespace meron {

namespace {

bool runFileDialog(QFileDialog& dialog, QString* path) {
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  *path = dialog.selectedFiles().first();
  return true;
}

}  // namespace

bool ChooseFileToOpen(QWidget* parent, const QString& caption, const QString& filter,
                      QString* path) {
  QFileDialog dialog(parent, caption, QString(), filter);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  return runFileDialog(dialog, path);
}

bool ChooseFileToSave(QWidget* parent, const QString& caption, const QString& filter,
                      const QString& defaultSuffix, QString* path) {
  QFileDialog dialog(parent, caption, QString(), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(defaultSuffix);
  return runFileDialog(dialog, path);
}

}  // namespace meron
