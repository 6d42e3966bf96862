/*
 * Checks how the session dialog numbers, dates and fills a session, first on a dialog built
 * directly and then through commands 114 and 117. A directly built dialog works on a SessionEntry
 * that the test owns, so its effects are read from that entry without storing it. Quotations reach
 * the entry only through acceptQuote, which also raises the changed flag. In the command tests a
 * DialogScript answers the dialogs in order, and the results are read from the database and the
 * status text.
 */
#include "dialogs/session_dialog.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include "db/database.h"
#include "support/ui/maintenance_fixture.h"
#include "util/calendar.h"
#include "util/messages.h"
#include "widgets/choice_dialogs.h"
#include "widgets/validated_edits.h"

namespace meron {
namespace {

using testing::DialogScript;

const DayNo kDay = dayNo(1, 4, 1996);  // session 1; session n on kDay + n - 1

// ALFA (100) is listed from before session 1, while BETA (102) enters on kDay + 12. Which of them
// a dialog offers therefore depends on the session's date.
class SessionDialogTest : public testing::MaintenanceFixture {
 protected:
  SessionDialogTest() : MaintenanceFixture(kDay) {
    EXPECT_TRUE(db_->addCompany("ALFA", 1000, kMissingValue, kMissingValue, kMissingValue,
                                dayNo(1, 1, 1996), false, 1));
    EXPECT_TRUE(db_->addCompany("BETA", 1000, kMissingValue, kMissingValue, kMissingValue,
                                static_cast<DayNo>(kDay + 12), false, 1));
  }

  // Session n gets the date kDay + n - 1, so gaps in the numbers leave equal gaps in the days. A
  // failed ASSERT leaves only this helper, and the calling test runs on.
  void addSessions(std::initializer_list<int> numbers) {
    for (int n : numbers) {
      SessionEntry entry = blank();
      entry.record.date = static_cast<DayNo>(kDay + n - 1);
      ASSERT_TRUE(db_->addSession(n, entry.record, entry.instruments, entry.quotes, entry.flags));
    }
  }
  // quotes and flags run parallel to instruments: one index, taken from instruments.indexOf,
  // serves all three, so they must have the same length.
  SessionEntry blank() {
    SessionEntry entry;
    entry.instruments = db_->instrumentList(true);
    entry.quotes.assign(static_cast<size_t>(entry.instruments.count()), QuoteRecord());
    entry.flags.assign(static_cast<size_t>(entry.instruments.count()), 0);
    return entry;
  }
  // Qt sends activated only for a user's choice, not for a value set by code, so the signal is
  // emitted by hand to make the dialog react to the date.
  static void typeDate(SessionDialog& dialog, DayNo date) {
    dialog.dateGroup()->setDate(date);
    emit dialog.control<QComboBox>(200)->activated(0);
  }
  // Events posted by the selection are delivered here, so the caller sees the dialog after it has
  // dealt with them.
  static void select(SessionDialog& dialog, InstrumentNo no) {
    dialog.list()->select(no);
    QCoreApplication::sendPostedEvents();
  }
  static void type(SessionDialog& dialog, int id, const char* text) {
    dialog.control<QLineEdit>(id)->setText(QString::fromUtf8(text));
  }
};

// The active day is that of session 10, so the new session gets number 11 and the following day.
// Stepping down would reach 10, which is taken, so the number stays; stepping up finds 12 free.
TEST_F(SessionDialogTest, NewSessionFollowsTheActiveDaysRunAndTheDownArrowBeepsAtTheStart) {
  addSessions({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  SessionEntry entry = blank();
  bool changed = false;
  SessionDialog dialog(nullptr, db_.get(), &entry, SessionDialog::Form::New, &changed,
                       static_cast<DayNo>(kDay + 9));
  EXPECT_EQ(dialog.windowTitle().toStdString(), LoadText(852));
  EXPECT_EQ(entry.number, 11);
  EXPECT_EQ(entry.record.date, kDay + 10);
  EXPECT_EQ(dialog.control<QLineEdit>(203)->text(), "11");
  dialog.stepNumber(false);
  EXPECT_EQ(entry.number, 11);
  dialog.stepNumber(true);
  EXPECT_EQ(entry.number, 12);
  EXPECT_EQ(dialog.control<QLineEdit>(203)->text(), "12");
}

TEST_F(SessionDialogTest, NumbersRunToTheLastSessionNumber) {
  SessionEntry stored = blank();
  // The second session is number 32765, which leaves just two numbers above it, 32766 and 32767.
  for (auto [n, date] : {std::pair<int, DayNo>{3000, kDay}, {kMaxSession - 2, kLastDay - 10}}) {
    stored.record.date = date;
    ASSERT_TRUE(db_->addSession(n, stored.record, stored.instruments, stored.quotes, stored.flags));
  }
  SessionEntry entry = blank();
  bool changed = false;
  SessionDialog dialog(nullptr, db_.get(), &entry, SessionDialog::Form::New, &changed,
                       static_cast<DayNo>(kLastDay - 10));
  auto* number = dynamic_cast<WholeEdit*>(dialog.control<QLineEdit>(203));
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->minimum(), 1);
  EXPECT_EQ(number->maximum(), kMaxSession);
  EXPECT_EQ(entry.number, kMaxSession - 1);
  EXPECT_EQ(number->text(), "32766");
  dialog.stepNumber(true);
  EXPECT_EQ(entry.number, kMaxSession);
  EXPECT_EQ(number->text(), "32767");
  EXPECT_TRUE(number->validate());
  EXPECT_EQ(number->value(), kMaxSession);
  dialog.stepNumber(true);  // nothing beyond: a beep, the number stays
  EXPECT_EQ(entry.number, kMaxSession);
  // Number 32766 is skipped but still needs a day: with 32765 on kLastDay - 10, it could take
  // kLastDay - 9, so 32767 comes on kLastDay - 8 at the earliest.
  EXPECT_EQ(entry.record.date, kLastDay - 8);  // a day of its own after 32765
  // The highest number must also be accepted by the store, not just by the edit field.
  ASSERT_TRUE(db_->addSession(entry.number, entry.record, entry.instruments, entry.quotes,
                              entry.flags));
  EXPECT_EQ(db_->sessions().lastSession(), kMaxSession);
}

TEST_F(SessionDialogTest, DatesAreFittedBetweenTheNeighbouringSessions) {
  addSessions({10, 13});  // dated D = kDay + 9 and D + 3; refit to D + 7 below
  SessionRecord record;
  ASSERT_TRUE(db_->sessions().readRecord(13, &record));
  SessionEntry moved = blank();
  // The number has to be set before the load, which uses it to find the session.
  moved.number = 13;
  ASSERT_TRUE(db_->loadSessionEntry(&moved));
  DayNo d = static_cast<DayNo>(kDay + 9);
  moved.record.date = static_cast<DayNo>(d + 7);
  ASSERT_TRUE(db_->editSession(13, moved.record, moved.instruments, moved.quotes, moved.flags));

  SessionEntry entry = blank();
  bool changed = false;
  SessionDialog dialog(nullptr, db_.get(), &entry, SessionDialog::Form::New, &changed, d);
  ASSERT_EQ(entry.number, 11);
  // Session 10 already has day D, so the earliest day for 11 is D + 1.
  typeDate(dialog, d);
  EXPECT_EQ(entry.record.date, d + 1);
  // Session 13 is on D + 7 and the free number 12 needs a day before it, D + 6 at the latest. That
  // leaves D + 5 as the last day for 11.
  typeDate(dialog, static_cast<DayNo>(d + 6));
  EXPECT_EQ(entry.record.date, d + 5);
  EXPECT_EQ(dialog.dateGroup()->date(), d + 5);
}

TEST_F(SessionDialogTest, AcceptanceTakesOverChangedQuotationsAndMovesOn) {
  addSessions({1});
  SessionEntry entry = blank();
  bool changed = false;
  SessionDialog dialog(nullptr, db_.get(), &entry, SessionDialog::Form::New, &changed, kDay);
  // Nothing is selected yet, so there is no quotation to accept and the call ends in a message and
  // a beep.
  dialog.acceptQuote();
  EXPECT_EQ(status_.last(), LoadText(172));
  EXPECT_TRUE(status_.lastBeeped());

  // BETA enters the floor later: only ALFA and no rights are listed.
  EXPECT_EQ(dialog.list()->count(), 1);
  select(dialog, 100);
  ASSERT_EQ(dialog.selectedItem(), entry.instruments.indexOf(100));
  dialog.acceptQuote();  // blank as stored: nothing changes
  EXPECT_FALSE(changed);

  type(dialog, 213, "12.345");
  type(dialog, 215, "1.5");
  dialog.control<QComboBox>(218)->setCurrentIndex(6);
  // setCurrentIndex does not send activated, so the choice is signalled by hand as in typeDate.
  emit dialog.control<QComboBox>(218)->activated(6);
  type(dialog, 219, "4");
  dialog.acceptQuote();
  EXPECT_TRUE(changed);
  const QuoteRecord& quote = entry.quotes[static_cast<size_t>(entry.instruments.indexOf(100))];
  // The third decimal is cut off, not rounded: 12.345 becomes 12.34.
  EXPECT_EQ(quote.price, 12.34L);
  // Turnover is typed in millions, so 1.5 stands for 1500000.
  EXPECT_EQ(quote.turnover, 1500000.0L);
  EXPECT_EQ(quote.note, 110);
  EXPECT_EQ(entry.flags[static_cast<size_t>(entry.instruments.indexOf(100))], 1);
  EXPECT_EQ(dialog.list()->selected(), 100);  // the only instrument: wrapped round to itself

  type(dialog, 213, "abc");
  // Reset after the earlier acceptance, so that a refused price can be seen to leave the flag
  // alone.
  changed = false;
  dialog.acceptQuote();
  EXPECT_EQ(status_.last(), LoadText(108));
  EXPECT_FALSE(changed);
}

TEST_F(SessionDialogTest, AnInstrumentNotListedOnTheNewDateDisappears) {
  addSessions({1});
  SessionEntry entry = blank();
  bool changed = false;
  SessionDialog dialog(nullptr, db_.get(), &entry, SessionDialog::Form::New, &changed, kDay);
  // No later session limits the date, and kDay + 20 is past BETA's entry on kDay + 12, so BETA can
  // be selected. On kDay + 2 it is not yet listed and the selection falls back to none.
  typeDate(dialog, static_cast<DayNo>(kDay + 20));
  select(dialog, 102);
  EXPECT_EQ(dialog.list()->selected(), 102);
  typeDate(dialog, static_cast<DayNo>(kDay + 2));
  EXPECT_EQ(dialog.list()->selected(), kNoInstrument);
  // Asking for BETA again has no effect while the date keeps it off the list.
  dialog.list()->select(102);
  EXPECT_EQ(dialog.list()->selected(), kNoInstrument);
}

TEST_F(SessionDialogTest, NewAndEditCommandsStoreTheSessionOrSayNothingChanged) {
  addSessions({1});
  {
    DialogScript script({[](MeronDialog& base) {
      auto& dialog = static_cast<SessionDialog&>(base);
      select(dialog, 100);
      type(dialog, 213, "20");
      dialog.acceptQuote();
      // The index keeps one decimal and drops the rest, so 1234.56 is stored as 1234.5.
      type(dialog, 207, "1234.56");
      return DialogScript::pressOk(dialog);
    }});
    command(114);
    EXPECT_TRUE(script.finished());
  }
  EXPECT_EQ(status_.last(), LoadText(168));
  // The working date is that of session 1, so the new session is number 2 on the next day.
  ASSERT_EQ(db_->sessions().dateOf(2), kDay + 1);
  QuoteRecord stored;
  ASSERT_TRUE(db_->quoteOf(100, 2, &stored));
  EXPECT_EQ(stored.price, 20);
  SessionRecord record;
  ASSERT_TRUE(db_->sessions().readRecord(2, &record));
  EXPECT_EQ(record.wig, 1234.5L);

  auto chooseSecond = [](MeronDialog& choice) {
    EXPECT_EQ(choice.resourceId(), 118);
    static_cast<SessionChoiceDialog&>(choice).selectNumber(2);
    return 1;
  };
  {
    // OK without an accepted quotation or other change gives a text of its own, different from
    // both storing and cancelling.
    DialogScript script({chooseSecond, DialogScript::pressOk});
    command(117);
    EXPECT_EQ(status_.last(), LoadText(158));
  }
  {
    // The answer 0 cancels the choice of session, so the session dialog never opens.
    DialogScript script({DialogScript::answer(0)});
    command(117);
    EXPECT_EQ(status_.last(), LoadText(103));
  }
  {
    DialogScript script({chooseSecond, [](MeronDialog& base) {
                           auto& dialog = static_cast<SessionDialog&>(base);
                           EXPECT_EQ(dialog.windowTitle().toStdString(),
                                     FormatText(LoadText(853), 2));
                           EXPECT_FALSE(dialog.control(205)->isEnabled());
                           select(dialog, 100);
                           // The edit form starts from the stored price, which shows that session
                           // 2 was loaded before the dialog opened.
                           EXPECT_EQ(dialog.control<QLineEdit>(213)->text(), "20");
                           type(dialog, 213, "21");
                           dialog.acceptQuote();
                           return DialogScript::pressOk(dialog);
                         }});
    command(117);
    EXPECT_EQ(status_.last(), LoadText(171));
  }
  ASSERT_TRUE(db_->quoteOf(100, 2, &stored));
  EXPECT_EQ(stored.price, 21);
}

}  // namespace
}  // namespace meron
