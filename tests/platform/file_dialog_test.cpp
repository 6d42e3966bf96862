/*
 * Answers modal file dialogs from a zero-delay timer and checks what the choosers return. A
 * chooser blocks until its dialog closes, so a test queues the answer first and calls the chooser
 * next; the timer then fires in the dialog's own event loop. The start folder is kept between
 * calls, so the tests that set it clear it at the end.
 */
#include "platform/file_dialog.h"

#include <gtest/gtest.h>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>
#include <QTimer>
#include <functional>

#include "support/temp_dir.h"

namespace meron {
namespace {

// Answers the next file dialog: looks at it, then chooses `file` (accepting) or cancels when it
// is empty.
void answerFileDialog(const QString& file, std::function<void(QFileDialog&)> look = {}) {
  // file and look are captured by value, as the timer fires after this function has returned.
  QTimer::singleShot(0, [file, look] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    if (look) look(*dialog);
    if (file.isEmpty()) {
      dialog->reject();
    } else {
      dialog->selectFile(file);
      static_cast<QDialog*>(dialog)->accept();  // reaches the file dialog's own accept
    }
  });
}

// Resolves symbolic links, so two spellings of one temporary folder compare equal.
QString folderOf(const QFileDialog& dialog) { return QDir(dialog.directory()).canonicalPath(); }
QString canonical(const std::string& path) {
  return QDir(QString::fromStdString(path)).canonicalPath();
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
  // The name has no suffix, and the chooser must add the frb it was given: dane becomes dane.frb.
  answerFileDialog(QString::fromStdString(dir.file("dane")));
  ASSERT_TRUE(ChooseFileToSave(nullptr, "Export", "Dane finansowe (*.frb)", "frb", &path));
  EXPECT_EQ(path.toStdString(), dir.file("dane.frb"));
}

TEST(FileDialogTest, TakesSeveralFilesOrAFolder) {
  testing::TempDir dir(false);
  dir.write("notowania/A.txt", "x");
  dir.write("notowania/B.txt", "x");
  const QString folder = QString::fromStdString(dir.file("notowania"));
  QStringList paths;
  // answerFileDialog selects a single name, so the timer is set here. Both names go quoted into
  // one string, and the folder is set first because they are relative to it.
  QTimer::singleShot(0, [folder] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->setDirectory(folder);
    dialog->selectFile(QStringLiteral("\"A.txt\" \"B.txt\""));
    static_cast<QDialog*>(dialog)->accept();
  });
  ASSERT_TRUE(ChooseFilesOrFolder(nullptr, "Import", "Pliki (*)", &paths));
  ASSERT_EQ(paths.size(), 2);
  EXPECT_TRUE(paths[0].endsWith("A.txt"));
  EXPECT_TRUE(paths[1].endsWith("B.txt"));
  // A folder selected is the choice, not a folder to go into.
  answerFileDialog(folder);
  ASSERT_TRUE(ChooseFilesOrFolder(nullptr, "Import", "Pliki (*)", &paths));
  ASSERT_EQ(paths.size(), 1);
  EXPECT_EQ(canonical(paths[0].toStdString()), canonical(dir.file("notowania")));
}

TEST(FileDialogTest, OpensInTheDataFolderThenWhereTheLastFileWasChosen) {
  testing::TempDir data(false), elsewhere(false);
  elsewhere.write("capture.txt", "x");
  SetFileDialogStartFolder(QString::fromStdString(data.path()));
  QString path;
  QString opened;
  auto look = [&opened](QFileDialog& dialog) { opened = folderOf(dialog); };
  answerFileDialog(QString(), look);
  ChooseFileToOpen(nullptr, "Import sesji", "Pliki tekstowe (*.txt)", &path);
  EXPECT_EQ(opened, canonical(data.path()));
  // Accepting a file moves the remembered folder; the save dialog opened next must start there,
  // although the file was chosen in an open dialog.
  answerFileDialog(QString::fromStdString(elsewhere.file("capture.txt")));
  ASSERT_TRUE(ChooseFileToOpen(nullptr, "Import sesji", "Pliki tekstowe (*.txt)", &path));
  answerFileDialog(QString(), look);
  ChooseFileToSave(nullptr, "Export", "Dane finansowe (*.frb)", "frb", &path);
  EXPECT_EQ(opened, canonical(elsewhere.path()));
  SetFileDialogStartFolder(QString());
}

TEST(FileDialogTest, DatesAndSizesArePolish) {
  testing::TempDir data(false);
  data.write("capture.txt", std::string(2048, 'x'));
  SetFileDialogStartFolder(QString::fromStdString(data.path()));
  QString date, size;
  answerFileDialog(QString(), [&](QFileDialog& dialog) {
    QAbstractItemModel* shown = dialog.proxyModel();
    ASSERT_NE(shown, nullptr);
    // The dialog's view reads a proxy model over QFileSystemModel. The file is looked up in the
    // source model and mapped back to its proxy row, so the texts read below are those the user
    // sees.
    auto* files = qobject_cast<QFileSystemModel*>(dialog.proxyModel()->sourceModel());
    ASSERT_NE(files, nullptr);
    // The folder is read in the background.
    QElapsedTimer clock;
    clock.start();
    QModelIndex source;
    // Events are processed during the wait, which lasts about 5 seconds at most, because the model
    // takes in its results through the event loop. A size of 2048 shows that the file's details
    // have arrived, not just its name.
    while (clock.elapsed() < 5000) {
      source = files->index(QString::fromStdString(data.file("capture.txt")));
      if (source.isValid() && files->size(source) == 2048) break;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    ASSERT_TRUE(source.isValid());
    const QModelIndex row = dialog.proxyModel()->mapFromSource(source);
    // Column 3 of QFileSystemModel is the modification date and column 1 the size.
    date = shown->index(row.row(), 3, row.parent()).data().toString();
    size = shown->index(row.row(), 1, row.parent()).data().toString();
  });
  QString path;
  ChooseFileToOpen(nullptr, "Import sesji", "Pliki tekstowe (*.txt)", &path);
  const QLocale polish(QLocale::Polish, QLocale::Poland);
  const QDateTime written =
      QFileInfo(QString::fromStdString(data.file("capture.txt"))).lastModified();
  // Only the short month name is looked for, so the check does not depend on the order of day,
  // month and time.
  EXPECT_TRUE(date.contains(polish.monthName(written.date().month(), QLocale::ShortFormat)))
      << date.toStdString();
  EXPECT_EQ(size, polish.formattedDataSize(2048, 1, QLocale::DataSizeTraditionalFormat))
      << size.toStdString();
  SetFileDialogStartFolder(QString());
}

}  // namespace
}  // namespace meron
