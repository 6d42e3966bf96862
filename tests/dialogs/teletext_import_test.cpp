/*
 * Runs command 147, the import of a teletext capture, from the choice of a file to the stored
 * session. A capture that converts leads to a summary, then to a choice of number if its date has
 * no session yet, and last to the session dialog for review. Nothing is stored before that dialog
 * is accepted, so an error or a cancel at an earlier step must leave the database as it was. Each
 * test scripts the answers in the order the dialogs open and compares the ids shown, the status
 * text and the stored prices.
 */
#include "dialogs/teletext_import_dialogs.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QRadioButton>

#include <memory>

#include "db/database.h"
#include "dialogs/maintenance_tasks.h"
#include "dialogs/session_dialog.h"
#include "support/temp_dir.h"
#include "support/ui/maintenance_fixture.h"
#include "util/calendar.h"
#include "util/messages.h"

namespace meron {
namespace {

using testing::DialogScript;

// The path is joined at compile time from adjacent literals, so MERON_SOURCE_DIR must be a string
// literal.
const QString kCapture =
    QStringLiteral(MERON_SOURCE_DIR "/tests/exchange/data/session_1996_03_05.txt");
const DayNo kCaptureDay = dayNo(5, 3, 1996);

QString labelText(MeronDialog& dialog, int id) { return dialog.control<QLabel>(id)->text(); }

// AMERBANK gets number 100 and BIG 102, both listed before the capture's date, so their quotations
// in it can be stored. The working date is the capture's own day.
class TeletextImportTest : public testing::MaintenanceFixture {
 protected:
  TeletextImportTest() : MaintenanceFixture(kCaptureDay) {
    for (const char* name : {"AMERBANK", "BIG"})
      EXPECT_TRUE(db_->addCompany(name, 1000, kMissingValue, kMissingValue, kMissingValue,
                                  dayNo(1, 2, 1996), false, 1));
    // The chooser reads path_ at the time of the call, so importFile can change the file between
    // commands. As it holds this, the destructor must restore the earlier chooser.
    previous_ = SetTeletextFileChooser([this](QWidget*, QString* chosen) {
      *chosen = path_;
      return !path_.isEmpty();
    });
  }
  ~TeletextImportTest() override { SetTeletextFileChooser(previous_); }

  // Command 147 on `path`, as if the user had chosen it; an empty path cancels the choice.
  void importFile(const QString& path) {
    path_ = path;
    command(147);
  }

  // Adds a session with blank quotations, so a price found in it later must come from an import.
  void addSession(int n, DayNo date) {
    SessionEntry entry;
    entry.instruments = db_->instrumentList(true);
    entry.quotes.assign(static_cast<size_t>(entry.instruments.count()), QuoteRecord());
    entry.flags.assign(static_cast<size_t>(entry.instruments.count()), 0);
    entry.record.date = date;
    ASSERT_TRUE(db_->addSession(n, entry.record, entry.instruments, entry.quotes, entry.flags));
  }
  Real storedPrice(InstrumentNo no, int session) {
    QuoteRecord quote;
    // ASSERT cannot be used in a function that returns a value. If the read fails, the test is
    // marked as failed and goes on.
    EXPECT_TRUE(db_->quoteOf(no, session, &quote));
    return quote.price;
  }

  FileChooser previous_;
  QString path_;
};

TEST_F(TeletextImportTest, ACaptureBecomesTheNextSessionAfterReview) {
  DialogScript script({
      [](MeronDialog& summary) {
        EXPECT_EQ(labelText(summary, 200), "2");  // listed
        EXPECT_EQ(labelText(summary, 201), "2");  // read
        EXPECT_EQ(labelText(summary, 202), "7");  // ignored
        return 1;
      },
      // An empty index allows every number: the middle one is offered beside number 1.
      [](MeronDialog& number) {
        EXPECT_EQ(labelText(number, 200), "1");
        EXPECT_EQ(labelText(number, 201), "16384");  // (1 + 32767) / 2
        return 1;
      },
      [](MeronDialog& base) {
        auto& dialog = static_cast<SessionDialog&>(base);
        EXPECT_EQ(dialog.windowTitle().toStdString(), LoadText(915));
        // The date comes from the capture, so its control is disabled during the review.
        EXPECT_FALSE(dialog.control(200)->isEnabled());
        EXPECT_EQ(dialog.control<QLineEdit>(207)->text(), "11234.5");
        return DialogScript::pressOk(dialog);
      },
  });
  importFile(kCapture);
  EXPECT_EQ(script.shown(), (std::vector<int>{139, 153, 117}));
  EXPECT_EQ(status_.last(), LoadText(192));
  // Number 1 was the preselected offer and the script accepted it unchanged.
  ASSERT_EQ(db_->sessions().sessionWithDate(kCaptureDay), 1);
  EXPECT_EQ(storedPrice(100, 1), 35);
  EXPECT_EQ(storedPrice(102, 1), 12.3L);
}

TEST_F(TeletextImportTest, ConversionErrorsAndCancelsStoreNothing) {
  {
    DialogScript script({[](MeronDialog& error) {
      EXPECT_EQ(labelText(error, 200), "8");
      EXPECT_EQ(labelText(error, 201).toStdString(), LoadText(380));
      return 1;
    }});
    importFile(QStringLiteral(MERON_SOURCE_DIR "/tests/exchange/data/no_section.txt"));
    // The error dialog is the only one shown: a failed conversion leads to no summary and no
    // session dialog.
    EXPECT_EQ(script.shown(), (std::vector<int>{138}));
  }
  importFile(QStringLiteral("/nonexistent/capture.txt"));
  EXPECT_EQ(status_.last(), LoadText(194));
  EXPECT_TRUE(status_.lastBeeped());
  // Reading this device never reaches an end of file, so the command returns only if the import
  // gives up by itself.
  importFile(QStringLiteral("/dev/zero"));
  EXPECT_EQ(status_.last(), LoadText(2040));
  EXPECT_TRUE(status_.lastBeeped());
  {
    DialogScript script({DialogScript::answer(0)});
    importFile(kCapture);
    EXPECT_EQ(status_.last(), LoadText(103));
  }
  {
    // Here the summary and the number are accepted and only the session dialog is cancelled, the
    // last point at which the import can be dropped.
    DialogScript script(
        {DialogScript::answer(1), DialogScript::answer(1), DialogScript::answer(0)});
    importFile(kCapture);
    EXPECT_EQ(status_.last(), LoadText(103));
  }
  // One count covers all five attempts above, since any stored session would still be there.
  EXPECT_EQ(db_->sessions().sessionCount(), 0);
}

TEST_F(TeletextImportTest, ANumberByDatesIsOfferedBesideTheNextNumber) {
  // The capture of 5 March falls between these two sessions, so the numbers 2 to 9 are open to it.
  // The offers are the first of them, 2, and the middle one, (2 + 9) / 2 = 5 in whole numbers.
  addSession(1, dayNo(1, 3, 1996));
  addSession(10, dayNo(8, 3, 1996));
  DialogScript script({
      DialogScript::answer(1),
      [](MeronDialog& number) {
        EXPECT_EQ(labelText(number, 200), "2");
        EXPECT_EQ(labelText(number, 201), "5");
        EXPECT_TRUE(number.control<QRadioButton>(202)->isChecked());
        // Takes the second offer instead of the preselected one, so the session dialog has to open
        // with 5.
        number.control<QRadioButton>(203)->setChecked(true);
        return 1;
      },
      [](MeronDialog& base) {
        auto& dialog = static_cast<SessionDialog&>(base);
        EXPECT_EQ(dialog.control<QLineEdit>(203)->text(), "5");
        // Four steps lead from 5 to 9. The fifth would reach 10, which belongs to 8 March, so the
        // number stays.
        dialog.stepNumber(true);
        dialog.stepNumber(true);
        dialog.stepNumber(true);
        dialog.stepNumber(true);
        dialog.stepNumber(true);  // 9 is the highest the date allows
        EXPECT_EQ(dialog.control<QLineEdit>(203)->text(), "9");
        return DialogScript::pressOk(dialog);
      },
  });
  importFile(kCapture);
  EXPECT_EQ(script.shown(), (std::vector<int>{139, 153, 117}));
  EXPECT_EQ(db_->sessions().sessionWithDate(kCaptureDay), 9);
}

// Session 3 already holds a price of 33 for the capture's date. The capture names one company,
// which the database does not have, so one line is ignored and none is read.
TEST_F(TeletextImportTest, ACaptureOfWhichNothingWasReadCannotReplaceASession) {
  SessionEntry entry;
  entry.instruments = db_->instrumentList(true);
  entry.quotes.assign(static_cast<size_t>(entry.instruments.count()), QuoteRecord());
  entry.quotes[static_cast<size_t>(entry.instruments.indexOf(100))].price = 33;
  entry.flags.assign(static_cast<size_t>(entry.instruments.count()), 0);
  entry.flags[static_cast<size_t>(entry.instruments.indexOf(100))] = 1;
  entry.record.date = kCaptureDay;
  entry.record.wig20 = 1045.2L;
  ASSERT_TRUE(db_->addSession(3, entry.record, entry.instruments, entry.quotes, entry.flags));
  testing::TempDir files(false);
  files.write("obca.txt",
              " AKCJE - NOTOWANIA     05-03-96\r\n WIG    11234,5\r\n"
              " NIEZNANA     35,00        +0,50 1.234\r\n");
  DialogScript script({[](MeronDialog& summary) {
    EXPECT_EQ(labelText(summary, 201), "0");  // read
    EXPECT_EQ(labelText(summary, 202), "1");  // ignored
    // Without an OK button the summary can only be closed, so the stored session cannot be
    // overwritten with nothing.
    EXPECT_EQ(summary.control(kIdOk), nullptr);
    EXPECT_NE(summary.control(kIdCancel), nullptr);
    return 1;  // even an answer of OK goes nowhere
  }});
  importFile(QString::fromStdString(files.file("obca.txt")));
  EXPECT_EQ(script.shown(), (std::vector<int>{140}));
  EXPECT_EQ(status_.last(), LoadText(2042));
  EXPECT_TRUE(status_.lastBeeped());
  EXPECT_EQ(storedPrice(100, 3), 33);
  EXPECT_EQ(db_->sessions().sessionCount(), 1);
}

TEST_F(TeletextImportTest, ASessionOfTheSameDateIsReplaced) {
  addSession(3, kCaptureDay);
  // A session with the capture's date exists, so its number 3 is kept and the choice of number is
  // left out: summary 140 leads straight to dialog 117.
  DialogScript script({DialogScript::answer(1), DialogScript::pressOk});
  importFile(kCapture);
  EXPECT_EQ(script.shown(), (std::vector<int>{140, 117}));
  EXPECT_EQ(status_.last(), LoadText(192));
  EXPECT_EQ(storedPrice(100, 3), 35);
  // Still one session: the import wrote over number 3 and added none.
  EXPECT_EQ(db_->sessions().sessionCount(), 1);
}

}  // namespace
}  // namespace meron
