/*
 * Runs the daily import command on small text files in a temporary folder and checks the preview,
 * what is stored after OK, and that a cancel or an unusable file stores nothing. The fixture
 * installs its own file chooser, which hands over the folder or reports a cancel, and puts the
 * previous one back at the end. The command asks the chooser first and then opens the preview,
 * which the DialogScript step inspects and answers. The progress dialog is tested by itself at the
 * end.
 */
#include "dialogs/daily_import_dialogs.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "db/database.h"
#include "dialogs/maintenance_tasks.h"
#include "support/temp_dir.h"
#include "support/ui/maintenance_fixture.h"
#include "util/calendar.h"
#include "util/messages.h"

namespace meron {
namespace {

using testing::DialogScript;

class DailyImportDialogTest : public testing::MaintenanceFixture {
 protected:
  DailyImportDialogTest() : MaintenanceFixture(dayNo(1, 6, 1996)) {
    EXPECT_TRUE(db_->addCompany("KGHM", 1000, kMissingValue, kMissingValue, kMissingValue,
                                dayNo(1, 1, 1996), false, 1));
    // An Open column, which the preview remarks on in its notes, two sessions, and a fourth line
    // that cannot be read.
    files_.write("dzienne/KGHM.txt", "Date,Open,Close\n1996-03-04,1,10\n1996-03-05,1,11\nx\n");
    files_.write("dzienne/WIG.txt", "Date,Close\n1996-03-04,1000\n");
    files_.write("dzienne/NOWA.txt", "Date,Close\n1996-03-05,3\n");
    // The chooser holds this and reads cancelChoice_ at each call, so a test can switch between
    // choosing and cancelling. As it must not outlive the fixture, the destructor restores the
    // previous one.
    previous_ = SetDailyFilesChooser([this](QWidget*, QStringList* paths) {
      if (cancelChoice_) return false;
      *paths = {QString::fromStdString(files_.file("dzienne"))};
      return true;
    });
  }
  ~DailyImportDialogTest() override { SetDailyFilesChooser(previous_); }

  static QTableWidget* table(MeronDialog& d) {
    return d.control<QTableWidget>(DailyImportPreviewDialog::kTable);
  }
  // The row of a ticker in the preview's table.
  static int rowOf(MeronDialog& d, const QString& ticker) {
    // Searching by ticker keeps the tests independent of the order of the rows.
    for (int row = 0; row < table(d)->rowCount(); ++row)
      if (table(d)->item(row, 0)->text() == ticker) return row;
    return -1;
  }

  testing::TempDir files_{false};
  FilesChooser previous_;
  bool cancelChoice_ = false;
};

TEST_F(DailyImportDialogTest, ThePreviewListsTheMatchesAndCreatesWhatTheUserTicks) {
  DialogScript script({[](MeronDialog& preview) {
    EXPECT_EQ(preview.resourceId(), 2400);
    EXPECT_EQ(table(preview)->rowCount(), 3);
    const int kghm = rowOf(preview, "KGHM"), nowa = rowOf(preview, "NOWA");
    EXPECT_EQ(table(preview)->item(kghm, 1)->text(), "spółka KGHM");
    EXPECT_EQ(table(preview)->item(rowOf(preview, "WIG"), 1)->text(), "indeks WIG");
    EXPECT_EQ(table(preview)->item(nowa, 1)->text(), "nieznany - pominięty");
    // KGHM is already known, so its row offers no box for creating a company.
    EXPECT_FALSE(table(preview)->item(kghm, DailyImportPreviewDialog::kCreateColumn)->flags() &
                 Qt::ItemIsUserCheckable);
    const QString summary = preview.control<QLabel>(DailyImportPreviewDialog::kSummary)->text();
    // The three files hold four quotes but only two dates, 4 and 5 March, hence two new sessions.
    EXPECT_TRUE(summary.contains("sesje nowe: 2")) << summary.toStdString();
    EXPECT_TRUE(
        preview.control<QLabel>(DailyImportPreviewDialog::kNotes)->text().contains("otwarcia"));
    EXPECT_TRUE(preview.control<QPlainTextEdit>(DailyImportPreviewDialog::kProblems)
                    ->toPlainText()
                    .contains("KGHM.txt, wiersz 4"));
    // The box of the unknown ticker makes it a new company, and clearing it takes that back.
    auto box = [&preview] {
      // Looked up again at each use, so that a refilled table cannot leave a stale item behind.
      return table(preview)->item(rowOf(preview, "NOWA"), DailyImportPreviewDialog::kCreateColumn);
    };
    auto shown = [&preview] { return table(preview)->item(rowOf(preview, "NOWA"), 1)->text(); };
    box()->setCheckState(Qt::Checked);
    EXPECT_EQ(shown(), "nowa spółka NOWA");
    box()->setCheckState(Qt::Unchecked);
    EXPECT_EQ(shown(), "nieznany - pominięty");
    preview.control<QPushButton>(DailyImportPreviewDialog::kCreateAll)->click();
    EXPECT_EQ(shown(), "nowa spółka NOWA");
    EXPECT_TRUE(preview.control<QLabel>(DailyImportPreviewDialog::kSummary)
                    ->text()
                    .contains("nowe spółki: 1"));
    return DialogScript::pressOk(preview);
  }});
  command(kCommandDailyImport);
  EXPECT_EQ(script.shown(), (std::vector<int>{2400}));
  EXPECT_EQ(status_.last(), LoadText(2400));
  EXPECT_EQ(db_->sessions().sessionCount(), 2);
  ASSERT_NE(db_->companyByName("NOWA"), nullptr);
  QuoteRecord quote;
  // Company 100 is KGHM and session 2 is 5 March, whose closing price in the file is 11.
  ASSERT_TRUE(db_->quoteOf(100, 2, &quote));
  EXPECT_EQ(quote.price, 11);

  // Again: nothing to change, so nothing to press.
  DialogScript again({[](MeronDialog& preview) {
    EXPECT_FALSE(preview.control<QPushButton>(kIdOk)->isEnabled());
    EXPECT_TRUE(preview.control<QLabel>(DailyImportPreviewDialog::kSummary)
                    ->text()
                    .contains("już zawiera"));
    return 0;
  }});
  command(kCommandDailyImport);
  EXPECT_EQ(status_.last(), LoadText(103));
}

TEST_F(DailyImportDialogTest, CancelsAndFilesWithNothingToTakeStoreNothing) {
  // Taken before the first attempt and compared after the last, so a write by any of the three
  // attempts shows up.
  const std::string before = testing::snapshotDane(data_.path());
  cancelChoice_ = true;
  command(kCommandDailyImport);
  EXPECT_EQ(status_.last(), LoadText(103));
  cancelChoice_ = false;
  {
    DialogScript script({DialogScript::answer(0)});
    command(kCommandDailyImport);
    EXPECT_EQ(status_.last(), LoadText(103));
  }
  files_.write("obce/lista.txt", "Imię,Nazwisko\nJan,Kowalski\n");
  // The returned chooser is ignored on purpose: it is the fixture's own, and previous_ already
  // holds the one the destructor must restore.
  SetDailyFilesChooser([this](QWidget*, QStringList* paths) {
    *paths = {QString::fromStdString(files_.file("obce/lista.txt"))};
    return true;
  });
  command(kCommandDailyImport);
  EXPECT_EQ(status_.last(), LoadText(2401));
  EXPECT_TRUE(status_.lastBeeped());
  EXPECT_EQ(testing::snapshotDane(data_.path()), before);
}

TEST(DailyImportProgressDialogTest, CancelAsksTheStoreToStop) {
  DailyImportProgressDialog progress(nullptr);
  progress.show();
  EXPECT_TRUE(progress.step(1, 4));
  // Step 1 of 4 is 25 percent.
  EXPECT_EQ(progress.control<QProgressBar>(DailyImportProgressDialog::kBar)->value(), 25);
  progress.control<QPushButton>(kIdCancel)->click();
  // The click only leaves a request; the next step() passes it on by returning false. The window
  // stays up, as the work has yet to stop.
  EXPECT_FALSE(progress.step(2, 4));
  EXPECT_TRUE(progress.isVisible());
}

}  // namespace
}  // namespace meron
