/*
 * Drives the small dialog controls through direct calls and synthetic Qt events: date combos, the
 * instrument list and combo, the note selector and the repeating arrow button. User actions are
 * imitated by sending key and mouse events or emitting a combo's signal by hand. The instrument
 * list reports its selection by posted messages, so its test catches them in an owner widget and
 * must flush the event queue before looking.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/window_message.h"
#include "util/calendar.h"
#include "widgets/arrow_button.h"
#include "widgets/date_selection.h"
#include "widgets/index_combo.h"
#include "widgets/instrument_list_box.h"
#include "widgets/note_selector.h"

namespace meron {
namespace {

TEST(DateSelectionTest, MonthOrYearChoiceMovesTheDayIntoTheMonth) {
  QComboBox day, month, year;
  DateSelection date(&day, &month, &year);
  int notified = 0;
  date.setChangeNotification([&notified] { ++notified; });
  date.setDate(dayNo(31, 1, 1995));
  EXPECT_EQ(day.currentText(), "31");
  // setCurrentIndex() does not emit activated(), which Qt keeps for user choices, so the test
  // emits it. Index 1 is February, and day 31 drops to 28.
  month.setCurrentIndex(1);
  emit month.activated(1);
  EXPECT_EQ(date.date(), dayNo(28, 2, 1995));
  // Index 30 is the 31st. Going on to 1996, a leap year, brings it down to 29 and not 28.
  day.setCurrentIndex(30);
  year.setCurrentIndex(6);
  emit year.activated(6);
  EXPECT_EQ(date.date(), dayNo(29, 2, 1996));
  // Two activations, two reports: setDate() and the plain index changes do not notify.
  EXPECT_EQ(notified, 2);
  date.setEnabled(false);
  EXPECT_FALSE(month.isEnabled());
}

TEST(DateSelectionTest, ATypedDayIsHeldToTheMonth) {
  QComboBox day, month, year;
  DateSelection date(&day, &month, &year);
  int notified = 0;
  date.setChangeNotification([&notified] { ++notified; });
  date.setDate(dayNo(15, 2, 1995));
  // Typing 3 and then 1 searches the combo for "31", a day February lacks.
  for (const char* key : {"3", "1"}) {
    QKeyEvent press(QEvent::KeyPress, key[0] == '3' ? Qt::Key_3 : Qt::Key_1, Qt::NoModifier,
                    QString::fromLatin1(key));
    QCoreApplication::sendEvent(&day, &press);
  }
  EXPECT_EQ(date.date(), dayNo(28, 2, 1995));
  EXPECT_EQ(day.currentText(), "28");
  // Only a lower bound, since each of the two keys may report a change.
  EXPECT_GE(notified, 1);
  // Even a day set behind the group's back reads as a day of the month shown.
  day.setCurrentIndex(30);
  EXPECT_EQ(date.date(), dayNo(28, 2, 1995));
}

// Floor 2 has only a hidden item, and floor 1 has a hidden one between two visible ones, so row
// numbers and list indices differ.
InstrumentList floorsOneAndThree() {
  InstrumentList list;
  list.groupByFloor = true;
  list.items = {{100, "ALFA", 1, true},
                {101, "PP ALFA", 1, false},
                {102, "BETA", 1, true},
                {104, "GAMMA", 2, false},
                {106, "DELTA", 3, true}};
  return list;
}

// Stands in for the owning window: it collects the wParam of each selection message and consumes
// every other window message unrecorded.
class MessageCatcher : public QWidget {
 public:
  std::vector<int> indices;

 protected:
  bool event(QEvent* event) override {
    if (const WindowMessageEvent* message = AsWindowMessage(event)) {
      if (message->message() == kListSelectionMessage) indices.push_back(message->wParam());
      return true;
    }
    return QWidget::event(event);
  }
};

TEST(InstrumentListBoxTest, FloorHeadingsPrecedeTheFloorsWithVisibleItems) {
  InstrumentList list = floorsOneAndThree();
  InstrumentListBox box(nullptr);
  box.setList(&list);
  // Two headings and the three visible items; floor 2 gets no heading because nothing on it is
  // visible.
  ASSERT_EQ(box.count(), 5);
  EXPECT_EQ(box.rowText(0), "------------ PARKIET 1 ------------");
  EXPECT_EQ(box.rowText(1), "ALFA");
  EXPECT_EQ(box.rowText(3), "------------ PARKIET 3 ------------");
  // DELTA is row 4 and list index 4 by coincidence: two headings were added above it and two
  // hidden items left out.
  EXPECT_EQ(box.listIndexOfRow(4), 4);
  // The second argument is the number of dashes on each side, 9 here against 12 by default.
  InstrumentListBox short_(nullptr, 9);
  short_.setList(&list);
  EXPECT_EQ(short_.rowText(0), "--------- PARKIET 1 ---------");
}

TEST(InstrumentListBoxTest, HeadingsCannotBeSelectedAndChangesAreReported) {
  InstrumentList list = floorsOneAndThree();
  MessageCatcher owner;
  // The owner deletes the box as its child. The list is declared before the owner, so it outlives
  // the box that points to it.
  auto* box = new InstrumentListBox(&owner);
  box->setList(&list);
  box->select(102);
  EXPECT_EQ(box->selected(), 102);
  box->setCurrentRow(3);  // moving down onto the heading of floor 3
  EXPECT_EQ(box->currentRow(), 4);
  EXPECT_EQ(box->selected(), 106);
  box->setCurrentRow(3);  // moving up onto it
  EXPECT_EQ(box->currentRow(), 2);
  box->setCurrentRow(0);  // the first heading has nothing above: the next item
  EXPECT_EQ(box->selected(), 100);
  // The messages are posted, not sent, so none has arrived until this call.
  QCoreApplication::sendPostedEvents(&owner);
  ASSERT_FALSE(owner.indices.empty());
  // The messages carry list indices, not rows. A first value of 2 (BETA) shows that select()
  // reports too; otherwise DELTA's 4 would come first.
  EXPECT_EQ(owner.indices.front(), 2);
  EXPECT_EQ(owner.indices.back(), 0);

  // The box reads the caller's list again only on refill(). ALFA was selected, and hiding it
  // leaves no selection.
  list.items[0].visible = false;
  box->refill();
  EXPECT_EQ(box->selected(), kNoInstrument);
  box->select(106);
  // Showing GAMMA adds its row and the heading of floor 2 above DELTA, so the selection must
  // follow the instrument and not the row.
  list.items[3].visible = true;
  box->refill();
  EXPECT_EQ(box->selected(), 106);
}

TEST(IndexComboTest, IndicesFirstAndSelectionKeptOverRefill) {
  IndexCombo combo(nullptr);
  combo.setInstruments({{100, "ALFA"}, {102, "BETA"}});
  // Three fixed index entries come before the two instruments.
  EXPECT_EQ(combo.count(), 5);
  combo.select(kWig);
  EXPECT_EQ(combo.currentText(), "<  WIG  >");
  combo.select(102);
  combo.setInstruments({{102, "BETA"}});
  EXPECT_EQ(combo.selected(), 102);
  combo.setInstruments({{100, "ALFA"}});
  EXPECT_EQ(combo.selected(), kNoInstrument);
  combo.select(4242);
  EXPECT_EQ(combo.currentIndex(), 0);
}

TEST(NoteSelectorTest, CodesAndPercent) {
  QWidget dialog;
  auto* notes = new QComboBox(&dialog);
  auto* percent = new WholeEdit(&dialog, true, 0, 100);
  NoteSelector selector(notes, percent);
  // isVisible() is true only when the parents are shown as well, so the dialog must be on screen
  // for the checks below.
  dialog.show();
  selector.setCode(110);
  EXPECT_EQ(notes->currentText(), "RK");
  EXPECT_EQ(percent->text(), "4");
  EXPECT_TRUE(percent->isVisible());
  EXPECT_EQ(selector.code(), 110);
  selector.setCode(5);
  EXPECT_EQ(notes->currentText(), "RS");
  EXPECT_EQ(selector.code(), 5);
  percent->setText("101");
  EXPECT_FALSE(percent->validate());
  // The rejected text is selected, so that typing replaces it.
  percent->focusAfterFailure();
  EXPECT_EQ(percent->selectedText(), "101");
  selector.setCode(3);
  EXPECT_EQ(notes->currentText(), "NS");
  EXPECT_FALSE(percent->isVisible());
  EXPECT_EQ(selector.code(), 3);
}

TEST(ArrowButtonTest, RepeatsFromTheThirdTickOnlyWhileHeldDown) {
  ArrowButton button(nullptr, ArrowButton::kUp);
  int clicks = 0;
  QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
  button.resize(13, 11);
  button.show();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&button, &press);
  EXPECT_TRUE(button.repeating());
  // Ticks are called by hand. The first two are the delay before repetition, and the third is the
  // first to click.
  button.tick();
  button.tick();
  EXPECT_EQ(clicks, 0);
  button.tick();
  EXPECT_EQ(clicks, 1);
  // Off the button (still held): no repetition.
  button.setDown(false);
  button.tick();
  EXPECT_EQ(clicks, 1);
  button.setDown(true);
  // Back on the button, the next tick clicks at once; the delay does not start over.
  button.tick();
  EXPECT_EQ(clicks, 2);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&button, &release);
  EXPECT_FALSE(button.repeating());
  EXPECT_EQ(clicks, 3);  // the release clicks as usual
  EXPECT_EQ(ArrowBitmap(203).size(), QSize(13, 11));
}

}  // namespace
}  // namespace meron
