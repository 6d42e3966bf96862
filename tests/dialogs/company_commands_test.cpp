/*
 * Runs the company maintenance commands through their dialogs and checks what ends up in the
 * database, on the status line and in the open windows. A test sets up a DialogScript whose steps
 * answer the dialogs in the order they open, then calls command() or EditCompanyEvent(), which
 * runs those dialogs before it returns. A step returns the dialog's result: 1 for accepted, 0 for
 * refused or cancelled. The tests share the fixture's database, settings, status record and frame,
 * and settings_.activeCompany must be set before a command because it decides which company the
 * dialog preselects.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

#include "app/status_bar.h"
#include "db/database.h"
#include "dialogs/company_dialogs.h"
#include "dialogs/company_presentation.h"
#include "dialogs/maintenance_tasks.h"
#include "support/ui/maintenance_fixture.h"
#include "util/calendar.h"
#include "util/messages.h"

namespace meron {
namespace {

using testing::DialogScript;
using Step = DialogScript::Step;

// Day, month, year. The dates below are offsets from it: kEntry + 5 is 9 March, which the
// presentation shows as 09-03-1996.
const DayNo kEntry = dayNo(4, 3, 1996);

// The literals are UTF-8; fromUtf8() keeps Polish letters such as those of "Łódź" intact.
void setText(MeronDialog& dialog, int id, const char* text) {
  dialog.control<QLineEdit>(id)->setText(QString::fromUtf8(text));
}

// Fills the fields, sets the date, presses OK; the answer is the dialog's result.
Step fillAndOk(std::vector<std::pair<int, const char*>> fields, DayNo date = kNoDate) {
  // Captured by value: the step runs later, when a command opens the dialog, and the arguments are
  // gone by then.
  return [fields, date](MeronDialog& dialog) {
    for (const auto& [id, text] : fields) setText(dialog, id, text);
    // With kNoDate the dialog keeps the date it opened with. Only the two dialog types below take
    // a date; for another type it has no effect.
    if (date != kNoDate) {
      if (auto* event = dynamic_cast<EventDialog*>(&dialog)) event->dateGroup()->setDate(date);
      if (auto* company = dynamic_cast<NewCompanyDialog*>(&dialog))
        company->dateGroup()->setDate(date);
    }
    return DialogScript::pressOk(dialog);
  };
}

// Presses OK, which must be refused, then cancels.
Step refusedThenCancel(std::vector<std::pair<int, const char*>> fields, DayNo date = kNoDate) {
  Step fill = fillAndOk(std::move(fields), date);
  return [fill](MeronDialog& dialog) {
    // A refused OK leaves the dialog open with result 0. The 0 returned below then cancels it, so
    // the refusal is the last message but one and the cancel message, 103, the last.
    EXPECT_EQ(fill(dialog), 0);
    EXPECT_EQ(dialog.result(), 0);
    return 0;
  };
}

class CompanyCommandsTest : public testing::MaintenanceFixture {
 protected:
  // The first company added gets number 100, the next 102; the odd number after each belongs to
  // its rights. ALFA is therefore active as soon as addAlfa() has run.
  CompanyCommandsTest() : MaintenanceFixture(kEntry) { settings_.activeCompany = 100; }

  void addAlfa() {
    // A failed ASSERT leaves only this helper, not the calling test. The status is cleared so that
    // a test sees just the messages of its own command.
    ASSERT_TRUE(db_->addCompany("ALFA", 1000000, 50, 10, 1, kEntry, false, 1));
    status_.clear();
  }
  // Looks the company up again at each call, so it shows the state after the latest command.
  // Company 100 must exist at that moment.
  const Company& alfa() { return *db_->company(100); }
  static bool plenty(int) { return true; }
};

TEST_F(CompanyCommandsTest, NewCompanyIsStoredInWholeSharesAndAClashingNameIsRefused) {
  {
    DialogScript script(
        {fillAndOk({{200, "Alfa"}, {201, "12.5"}, {202, "40"}, {203, "7.25"}}, kEntry)});
    command(102);
    EXPECT_TRUE(script.finished());
  }
  ASSERT_EQ(db_->companyCount(), 1);
  EXPECT_EQ(alfa().name(), "Alfa");
  // Shares are typed in millions and stored singly: 12.5 becomes 12500000.
  EXPECT_EQ(alfa().events()[0].shares, 12500000);
  EXPECT_EQ(alfa().events()[0].issuePrice, 7.25L);
  EXPECT_EQ(alfa().entryDate(), kEntry);
  EXPECT_EQ(status_.last(), LoadText(104));

  // "ALFA" clashes with the stored "Alfa", as names are compared without regard to case. Only the
  // name is filled in, and the clash is still what gets reported.
  DialogScript again({refusedThenCancel({{200, "ALFA"}})});
  command(102);
  EXPECT_EQ(shownBeforeLast(), FormatText(LoadText(109), "ALFA"));
  EXPECT_EQ(status_.last(), LoadText(103));
  EXPECT_EQ(db_->companyCount(), 1);
}

TEST_F(CompanyCommandsTest, ANameThatDiffersOnlyInTheCaseOfPolishLettersIsTaken) {
  // The pair differs in ł/Ł, ó/Ó and ź/Ź too, so a comparison that folds only ASCII letters would
  // take them for two names. The step below fills the other fields validly, leaving the name as
  // the one ground for refusal.
  ASSERT_TRUE(db_->addCompany("Zakłady Łódź", 1000, kMissingValue, kMissingValue, kMissingValue,
                              kEntry, false, 1));
  DialogScript script({refusedThenCancel(
      {{200, "ZAKŁADY ŁÓDŹ"}, {201, "12.5"}, {202, "40"}, {203, "7.25"}}, kEntry)});
  command(102);
  EXPECT_EQ(shownBeforeLast(), FormatText(LoadText(109), "ZAKŁADY ŁÓDŹ"));
  EXPECT_EQ(db_->companyCount(), 1);
}

TEST_F(CompanyCommandsTest, CompanyCommandsNeedACompany) {
  for (int command : {105, 107, 108, 109}) {
    // The database is empty although company 100 is set as active. A script without steps shows
    // that the command gives up before it opens a dialog.
    DialogScript script({});
    // The loop variable hides the fixture's command(), hence this->.
    this->command(command);
    EXPECT_TRUE(script.shown().empty());
    EXPECT_EQ(status_.last(), LoadText(123)) << command;
    EXPECT_TRUE(status_.lastBeeped());
  }
  // Leaving the floor and ending rights have refusals of their own, not the common 123.
  command(111);
  EXPECT_EQ(status_.last(), LoadText(146));
  command(113);
  EXPECT_EQ(status_.last(), LoadText(152));
}

struct EventCase {
  int command;
  std::vector<std::pair<int, const char*>> fields;
  // Added to kEntry; 0 is the entry day itself, on which an issue is refused.
  int dayAfterEntry;
  bool stored;
  int message;  // shown last: success, or the refusal before the cancel
  EventKind kind;
};

TEST_F(CompanyCommandsTest, EventCommandsStoreTheirEventOrRefuseWithTheRuleMessage) {
  // The cases build on one another and their order matters. The split by 4 on day 10, for example,
  // is refused when the company already has an issue on that day and a split on day 20.
  const std::vector<EventCase> cases = {
      {105, {{200, "2"}, {201, "60"}}, 10, true, 116, EventKind::Issue},
      {105, {{200, "2"}}, 0, false, 117, EventKind::Issue},
      {105, {{200, ""}}, 10, false, 105, EventKind::Issue},
      {107, {{200, "10"}}, 20, true, 125, EventKind::Split},
      {107, {{200, "1"}}, 30, false, 126, EventKind::Split},
      {107, {{200, "4"}}, 10, false, 128, EventKind::Split},
      {108, {{200, "1.5"}}, 40, true, 132, EventKind::Dividend},
      {109, {{200, "35.5"}}, 50, true, 138, EventKind::Circulation},
  };
  addAlfa();
  // The entry is event 0, so the count starts at 1. The four stored cases bring it to 5; a refused
  // one must leave it as it was.
  int events = 1;
  for (const EventCase& c : cases) {
    status_.clear();
    DayNo date = static_cast<DayNo>(kEntry + c.dayAfterEntry);
    DialogScript script({c.stored ? fillAndOk(c.fields, date) : refusedThenCancel(c.fields, date)});
    command(c.command);
    ASSERT_GE(status_.shown().size(), 1u);
    // Message 126 is a format that names the allowed range of the ratio, 2 to 200; the case typed
    // 1.
    std::string expected =
        c.message == 126 ? FormatText(LoadText(126), 2, 200) : LoadText(c.message);
    const auto& shown = status_.shown();
    // After a refusal comes the message of the cancel, so the refusal is one place before the end.
    EXPECT_EQ((c.stored ? shown.back() : shown[shown.size() - 2]).text, expected) << c.command;
    if (c.stored) {
      ++events;
      EXPECT_EQ(alfa().events().back().kind, c.kind);
      EXPECT_EQ(alfa().events().back().date, date);
    }
    EXPECT_EQ(alfa().eventCount(), events) << c.command;
  }
  // Index 0 is the entry, so the stored cases follow from 1 in the order of the table.
  EXPECT_EQ(alfa().events()[1].shares, 2000000);
  EXPECT_EQ(alfa().events()[2].splitRatio, 10);
  EXPECT_EQ(alfa().events()[3].dividend, 1.5L);
}

TEST_F(CompanyCommandsTest, LeavingTheFloorAndRightsAskFirst) {
  addAlfa();
  // The commands below form a chain: rights begin on day 50, end on day 55, and the company leaves
  // on day 59. Each needs what the one before it stored.
  DayNo later = static_cast<DayNo>(kEntry + 50);
  {
    DialogScript script({fillAndOk({{200, "1"}, {201, "2"}}, later)});
    command(112);
    EXPECT_TRUE(script.finished());
  }
  ASSERT_TRUE(alfa().hasQuotedRights());
  EXPECT_EQ(status_.last(), LoadText(148));
  {
    // The first step accepts the date, the second answers the question that follows with no. The
    // rights must survive, and shown() lists both dialogs in the order they opened.
    DialogScript script({fillAndOk({}, static_cast<DayNo>(later + 5)), DialogScript::answer(0)});
    command(113);
    EXPECT_EQ(script.shown(), (std::vector<int>{115, 112}));
    EXPECT_EQ(status_.last(), LoadText(103));
    EXPECT_TRUE(alfa().hasQuotedRights());
  }
  {
    DialogScript script({fillAndOk({}, static_cast<DayNo>(later + 5)), DialogScript::answer(1)});
    command(113);
    EXPECT_FALSE(alfa().hasQuotedRights());
    EXPECT_EQ(status_.last(), LoadText(153));
  }
  {
    DialogScript script({fillAndOk({}, static_cast<DayNo>(later + 9)), DialogScript::answer(1)});
    command(111);
    EXPECT_EQ(script.shown(), (std::vector<int>{113, 112}));
    EXPECT_EQ(alfa().leaveDate(), later + 9);
    EXPECT_EQ(status_.last(), LoadText(144));
  }
}

TEST_F(CompanyCommandsTest, EditingTheEntryKeepsTheCompanysOwnNameAndAsksWhenMovedLater) {
  addAlfa();
  {
    // Only the share count changes. The name field still holds "ALFA", which is in use, but by
    // this very company, so it must not count as a clash.
    DialogScript script({fillAndOk({{201, "3"}})});
    // The last argument is the index of the event; 0 is the entry.
    EditCompanyEvent(context(), nullptr, 100, 0);
    EXPECT_TRUE(script.finished());
  }
  EXPECT_EQ(alfa().events()[0].shares, 3000000);
  EXPECT_EQ(status_.last(), LoadText(159));
  {
    // OK with nothing altered is accepted but reported as 158, not as the change message 159.
    DialogScript script({fillAndOk({})});
    EditCompanyEvent(context(), nullptr, 100, 0);
    EXPECT_EQ(status_.last(), LoadText(158));
  }
  {
    // Moving the entry three days later opens the question 112; answering no leaves the old date
    // in place.
    DialogScript script({fillAndOk({}, static_cast<DayNo>(kEntry + 3)), DialogScript::answer(0)});
    EditCompanyEvent(context(), nullptr, 100, 0);
    EXPECT_EQ(script.shown(), (std::vector<int>{103, 112}));
    EXPECT_EQ(status_.last(), LoadText(103));
    EXPECT_EQ(alfa().entryDate(), kEntry);
  }
}

TEST_F(CompanyCommandsTest, EditingRightsChecksTheirRangeAndAsksWhenItShrinks) {
  addAlfa();
  DayNo start = static_cast<DayNo>(kEntry + 10);
  // Becomes event 1, right after the entry, and is what the calls below edit.
  ASSERT_TRUE(db_->addRights(100, start, 1, 2, 5));
  auto endAt = [](DayNo end) {
    // The cast is unchecked, so this step fits only the dialog that opens for rights. Button 211
    // is set first because the end date cannot be entered while the rights count as still quoted.
    return [end](MeronDialog& base) {
      auto& dialog = static_cast<RightsEditDialog&>(base);
      dialog.control<QRadioButton>(211)->setChecked(true);
      dialog.endGroup()->setDate(end);
      return DialogScript::pressOk(dialog);
    };
  };
  {
    DialogScript script({[&](MeronDialog& base) {
      auto& dialog = static_cast<RightsEditDialog&>(base);
      EXPECT_FALSE(dialog.control(203)->isEnabled());  // still quoted: no end date yet
      // An end on the start day is refused with 160. The step then returns 0 and cancels, so the
      // next block starts from unchanged rights.
      EXPECT_EQ(endAt(start)(dialog), 0);
      EXPECT_EQ(status_.last(), LoadText(160));
      return 0;
    }});
    EditCompanyEvent(context(), nullptr, 100, 1);
  }
  {
    // Ending the rights four days after their start is valid but shortens their range, so a
    // question follows. No keeps them quoted; yes, in the next block, stores start + 4.
    DialogScript script({endAt(static_cast<DayNo>(start + 4)), DialogScript::answer(0)});
    EditCompanyEvent(context(), nullptr, 100, 1);
    EXPECT_EQ(script.shown(), (std::vector<int>{116, 112}));
    EXPECT_TRUE(alfa().hasQuotedRights());
  }
  {
    DialogScript script({endAt(static_cast<DayNo>(start + 4)), DialogScript::answer(1)});
    EditCompanyEvent(context(), nullptr, 100, 1);
  }
  EXPECT_EQ(alfa().events()[1].rightsEnd, start + 4);
  EXPECT_EQ(status_.last(), LoadText(159));
}

TEST_F(CompanyCommandsTest, RenameRefusesEveryNameInUseAndStoresANewOne) {
  addAlfa();
  ASSERT_TRUE(
      db_->addCompany("BETA", 1000, kMissingValue, kMissingValue, kMissingValue, kEntry, false, 1));
  {
    DialogScript script({[](MeronDialog& dialog) {
      // Delivers posted events first, since the name field is expected to hold the chosen
      // company's name only after them.
      QCoreApplication::sendPostedEvents();
      EXPECT_EQ(dialog.control<QLineEdit>(201)->text(), "ALFA");
      // "beta" is refused because of BETA, another company, again without regard to case.
      return fillAndOk({{201, "beta"}})(dialog);
    }});
    command(104);
    EXPECT_EQ(status_.last(), LoadText(103));
    EXPECT_EQ(shownBeforeLast(), LoadText(115));
  }
  // Set again so that the second rename opens on ALFA whatever the first command left active.
  settings_.activeCompany = 100;
  DialogScript script({fillAndOk({{201, "GAMMA"}})});
  command(104);
  EXPECT_EQ(alfa().name(), "GAMMA");
  EXPECT_EQ(status_.last(), LoadText(114));
  // The status line shows the active company by its new name.
  EXPECT_EQ(frame_->statusBar()->pane(StatusBar::kCompany)->label()->text(), "GAMMA");
}

// What a list does when it takes the focus: its first row becomes current, neither selected nor
// drawn as chosen.
void focusWithoutChoosing(QListWidget* list) {
  // Sent straight to the list, so no window has to be shown or active. What the list posts in
  // reply is delivered before the caller looks at it.
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QCoreApplication::sendEvent(list, &in);
  QCoreApplication::sendPostedEvents();
}

TEST_F(CompanyCommandsTest, ACommandActsOnlyOnTheCompanyTheUserChose) {
  addAlfa();
  settings_.activeCompany = kWig;  // as with a WIG chart active: no company qualifies
  for (const auto& [command, value] : {std::pair{105, "5"}, std::pair{107, "10"}}) {
    status_.clear();
    // Before C++20 a lambda cannot capture a structured binding, so value is copied by an
    // init-capture.
    DialogScript script({[&, value = value](MeronDialog& base) {
      auto& dialog = static_cast<EventDialog&>(base);
      focusWithoutChoosing(dialog.list());
      // The current row and the chosen company are separate things: row 0 is current, yet
      // selected() reports no instrument.
      EXPECT_EQ(dialog.list()->currentRow(), 0);
      EXPECT_EQ(dialog.list()->selected(), kNoInstrument);
      // The value and date would be accepted for ALFA, so the missing choice is the only ground
      // for the refusal. Acting on the current row instead would store an event here.
      EXPECT_EQ(fillAndOk({{200, value}}, static_cast<DayNo>(kEntry + 10))(dialog), 0);
      EXPECT_EQ(status_.last(), LoadText(122));
      EXPECT_TRUE(status_.lastBeeped());
      return 0;
    }});
    this->command(command);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(alfa().eventCount(), 1) << command;
    EXPECT_EQ(status_.last(), LoadText(103));
  }
  DialogScript script({[&](MeronDialog& base) {
    auto& dialog = static_cast<RenameDialog&>(base);
    focusWithoutChoosing(dialog.list());
    EXPECT_EQ(dialog.control<QLineEdit>(201)->text(), "");
    EXPECT_EQ(fillAndOk({{201, "OMEGA"}})(dialog), 0);
    EXPECT_EQ(status_.last(), LoadText(122));
    return 0;
  }});
  command(104);
  EXPECT_EQ(alfa().name(), "ALFA");
}

TEST_F(CompanyCommandsTest, TheActiveCompanyIsPreselectedAndInView) {
  // Forty rows are meant to overflow the list, so that the active one comes into view only by
  // scrolling.
  for (int i = 0; i < 40; ++i)
    ASSERT_TRUE(db_->addCompany("SPOLKA " + std::to_string(10 + i), 1000, kMissingValue,
                                kMissingValue, kMissingValue, kEntry, false, 1));
  // The company added at i = 35 gets number 170 and the name "SPOLKA 45".
  const InstrumentNo active = 100 + 2 * 35;
  settings_.activeCompany = active;
  DialogScript script({[&](MeronDialog& base) {
    auto& dialog = static_cast<EventDialog&>(base);
    // The list has a real layout only once shown, and the row rectangle below depends on it.
    dialog.show();
    QCoreApplication::processEvents();
    InstrumentListBox* list = dialog.list();
    EXPECT_EQ(list->selected(), active);
    const QRect row = list->visualItemRect(list->currentItem());
    // Both rectangles are in viewport coordinates; contains() demands the whole row, not just a
    // part of it.
    EXPECT_TRUE(list->viewport()->rect().contains(row)) << row.y();
    EXPECT_EQ(fillAndOk({{200, "5"}}, static_cast<DayNo>(kEntry + 10))(dialog), 1);
    return 1;
  }});
  command(105);
  // The entry and the new issue make 2. Company 100, the first in the database, must still have
  // its entry alone, which proves that the preselection and not the first row was used.
  EXPECT_EQ(db_->company(active)->eventCount(), 2);
  EXPECT_EQ(db_->company(100)->eventCount(), 1);
}

TEST_F(CompanyCommandsTest, DeletingACompanyNeedsTheConfirmation) {
  addAlfa();
  {
    DialogScript script({DialogScript::pressOk, DialogScript::answer(0)});
    command(110);
    EXPECT_EQ(script.shown(), (std::vector<int>{111, 112}));
    EXPECT_EQ(db_->companyCount(), 1);
    EXPECT_EQ(status_.last(), LoadText(103));
  }
  DialogScript script({DialogScript::pressOk, DialogScript::answer(1)});
  command(110);
  EXPECT_EQ(db_->companyCount(), 0);
  EXPECT_EQ(status_.last(), LoadText(143));
}

TEST_F(CompanyCommandsTest, AfterDeletingACompanyTheFrameKeepsTheFocus) {
  addAlfa();
  ASSERT_TRUE(
      db_->addCompany("BETA", 1000, kMissingValue, kMissingValue, kMissingValue, kEntry, false, 1));
  frame_->resize(800, 600);
  // Focus is given only within an active window, so the frame must be shown and activated before
  // focusWidget() means anything.
  frame_->show();
  frame_->activateWindow();
  QCoreApplication::processEvents();
  // BETA's window opens first and ALFA's last, which makes ALFA's the active child and leaves ALFA
  // as the active company to delete.
  for (int company : {102, 100}) {
    settings_.activeCompany = static_cast<std::int16_t>(company);
    command(106);
  }
  ASSERT_EQ(frame_->mdiArea()->subWindowList().size(), 2);
  QWidget* alfaWindow = frame_->activeChild();
  alfaWindow->setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), alfaWindow);
  {
    DialogScript script({DialogScript::pressOk, DialogScript::answer(1)});
    command(110);
  }
  ASSERT_EQ(db_->companyCount(), 1);
  // A window dropped with deleteLater() goes away only when its DeferredDelete event is delivered.
  // processEvents() does not do that outside a running event loop, so it is asked for by type.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  ASSERT_EQ(frame_->mdiArea()->subWindowList().size(), 1);
  // The window left is the active one and its list has the keys.
  auto* left = dynamic_cast<CompanyPresentation*>(frame_->mdiArea()->subWindowList()[0]->widget());
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(frame_->activeChild(), left);
  EXPECT_EQ(QApplication::focusWidget(), left->list());
}

TEST(EventListBoxTest, EveryItemIsAsTallAsItsOwnLines) {
  // Items differ only in lineCount, so a difference in height can come from nothing else.
  auto event = [](int lines) {
    PresentedEvent made;
    made.lineCount = lines;
    made.date = "09-03-1996";
    made.name = "Split akcji";
    made.details = {"Split 1:10", "Razem akcji: 10 mln"};
    return made;
  };
  EventListBox list(nullptr);
  list.resize(400, 300);
  list.show();
  // The second set changes the line count of each row, 2, 3, 2 to 3, 2, 3, so heights kept from
  // the first set would show up as wrong.
  for (const std::vector<int>& lines : {std::vector<int>{2, 3, 2}, std::vector<int>{3, 2, 3}}) {
    std::vector<PresentedEvent> events;
    for (int count : lines) events.push_back(event(count));
    list.setEvents(events);
    QCoreApplication::processEvents();
    for (int row = 0; row < list.count(); ++row)
      EXPECT_EQ(list.visualItemRect(list.item(row)).height(), list.itemHeight(row)) << row;
  }
}

TEST_F(CompanyCommandsTest, PresentationListsEveryEventAndDeletesAllButTheEntry) {
  addAlfa();
  CompanyEvent split;
  split.kind = EventKind::Split;
  split.date = static_cast<DayNo>(kEntry + 5);
  split.splitRatio = 10;
  ASSERT_TRUE(db_->addEvent(100, split));
  command(106);
  ASSERT_EQ(frame_->mdiArea()->subWindowList().size(), 1);
  auto* window =
      dynamic_cast<CompanyPresentation*>(frame_->mdiArea()->subWindowList()[0]->widget());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "ALFA - Prezentacja spółki");
  ASSERT_EQ(window->list()->count(), 2);
  const PresentedEvent& line = window->list()->events()[1];
  EXPECT_EQ(line.lineCount, 3);
  EXPECT_EQ(line.name, LoadText(702));
  EXPECT_EQ(line.date, "09-03-1996");
  EXPECT_EQ(window->buttonIds(),
            (std::vector<std::int16_t>{1, 0, 15, 16, 0, 10, 12, 13, 14, 11, 0}));

  // Row 0 is the entry. Button 16 must refuse it with a beep and without a question; no script is
  // waiting for one here.
  window->list()->setCurrentRow(0);
  window->pressButton(16);
  EXPECT_EQ(status_.last(), LoadText(156));
  EXPECT_TRUE(status_.lastBeeped());

  // Row 1 is the split. The step checks that the question names the company, and its 1 is the yes.
  window->list()->setCurrentRow(1);
  {
    DialogScript script({[](MeronDialog& dialog) {
      EXPECT_EQ(dialog.control<QLabel>(200)->text().toStdString(),
                FormatText(LoadText(718), "ALFA"));
      return 1;
    }});
    window->pressButton(16);
  }
  EXPECT_EQ(alfa().eventCount(), 1);
  EXPECT_EQ(status_.last(), LoadText(157));
  EXPECT_EQ(window->list()->count(), 1);  // refreshed by the notice of its company

  // A rename elsewhere reaches the caption; deleting the company closes the window.
  {
    DialogScript script({fillAndOk({{201, "OMEGA"}})});
    command(104);
  }
  EXPECT_EQ(window->windowTitle(), "OMEGA - Prezentacja spółki");
  {
    DialogScript script({DialogScript::pressOk, DialogScript::answer(1)});
    command(110);
  }
  EXPECT_EQ(status_.last(), LoadText(143));
  // The closed window leaves the list of subwindows only after its deferred deletion has run.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(frame_->mdiArea()->subWindowList().isEmpty());
}

TEST_F(CompanyCommandsTest, OrderDialogMovesFloorsOnlyWhileGroupingAndKeepsFloorsInRange) {
  addAlfa();
  // The dialog edits this list through the pointer, so the list is declared first and outlives it.
  InstrumentList working = db_->instrumentList(false);
  db_->filter(working, ListPredicate::All, 0);
  OrderDialog dialog(nullptr, &working);
  EXPECT_FALSE(dialog.control(203)->isEnabled());
  EXPECT_TRUE(dialog.control(205)->isEnabled());
  // Grouping swaps the pairs of buttons: the floor buttons 203 and 204 come on, the order buttons
  // 205 and 206 go off.
  dialog.control<QCheckBox>(202)->setChecked(true);
  EXPECT_TRUE(dialog.control(204)->isEnabled());
  EXPECT_FALSE(dialog.control(206)->isEnabled());
  dialog.list()->select(101);
  ASSERT_EQ(dialog.list()->selected(), 101);
  dialog.control<QPushButton>(204)->click();  // rights stand on floor 3: no lower floor
  EXPECT_EQ(working.items[static_cast<size_t>(working.indexOf(101))].floor, 3);
  // The same button does move the company itself, to floor 2, and its selection stays with it.
  dialog.list()->select(100);
  dialog.control<QPushButton>(204)->click();
  EXPECT_EQ(working.items[static_cast<size_t>(working.indexOf(100))].floor, 2);
  EXPECT_EQ(dialog.list()->selected(), 100);
}

TEST_F(CompanyCommandsTest, OrderDialogSwapsWithTheNearestShownInstrument) {
  addAlfa();
  ASSERT_TRUE(
      db_->addCompany("BETA", 1000, kMissingValue, kMissingValue, kMissingValue, kEntry, false, 1));
  InstrumentList working = db_->instrumentList(false);
  db_->filter(working, ListPredicate::Shares, 0);  // the rights stay unseen in their places
  OrderDialog dialog(nullptr, &working);
  dialog.list()->select(102);
  dialog.control<QPushButton>(206)->click();
  auto order = [&working] {
    std::vector<InstrumentNo> numbers;
    for (const InstrumentListItem& item : working.items) numbers.push_back(item.number);
    return numbers;
  };
  // The order was 100, 101, 102, 103. Moving 102 up trades it with 100, the nearest shown
  // instrument, and the unseen 101 between them keeps its place.
  EXPECT_EQ(order(), (std::vector<InstrumentNo>{102, 101, 100, 103}));
  EXPECT_EQ(dialog.list()->selected(), 102);
  dialog.control<QPushButton>(206)->click();  // already the first shown: a beep, no change
  EXPECT_EQ(order(), (std::vector<InstrumentNo>{102, 101, 100, 103}));
  {
    // Command 103 opens the dialog on the stored order. The swaps above touched only the working
    // copy, so OK finds nothing to store.
    DialogScript script({DialogScript::pressOk});
    command(103);
  }
  EXPECT_EQ(status_.last(), LoadText(113));  // the stored order did not change
}

}  // namespace
}  // namespace meron
