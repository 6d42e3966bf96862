#include "platform/file_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace meron {
namespace {

// Answers the next file dialog: chooses `file` (accepting) or cancels when it is empty.
void answerFileDialog(const QString& file) {
  QTimer::singleShot(0, [file] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    if (file.isEmpty()) {
      dialog->reject();
    } else {
      dialog->selectFile(file);
      static_cast<QDialog*>(dialog)->accept();  // reaches the file dialog's own accept
    }
  });
}

TEST(FileDialogTest, ChoiceOrCancel) {
  testing::TempDir dir(false);
  dir.write("capture.txt", "x");
  QString path;
  answerFileDialog(QString());
  EXPECT_FALSE(ChooseFileToOpen(nullptr, "Import sesji", "Pliki tekstowe (*.txt)", &path));
  answerFileDialog(QString::fromStdString(dir.file("capture.txt")));
  ASSERT_TRUE(ChooseFileToOpen(nullptr, "Import sesji", "Pliki tekstowe (*.txt)", &path));
  EXPECT_EQ(path.toStdString(), dir.file("capture.txt"));
  answerFileDialog(QString::fromStdString(dir.file("dane")));
  ASSERT_TRUE(ChooseFileToSave(nullptr, "Export", "Dane finansowe (*.frb)", "frb", &path));
  EXPECT_EQ(path.toStdString(), dir.file("dane.frb"));
}

}  // namespace
}  // namespace meron
