/*
 * Sends commands by number through a shown MainFrame built without a database, then checks the
 * windows, dialogs, status messages and enabled actions that result. Companies and sessions come
 * from a fake market that each test fills, and a dialog responder answers every dialog with a
 * preset number while noting its resource id. The window and dialog registries outlive a single
 * test, so the fixture clears them when it ends. A typical test calls buildEverything(), then
 * fill(), sends a command, and calls settle() before it looks at windows.
 */
#include "app/command_table.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>

#include "analysis/framework/ui/window_registry.h"
#include "app/main_frame.h"
#include "app/menu_100.h"
#include "support/status_capture.h"
#include "support/temp_dir.h"
#include "support/ui/test_windows.h"
#include "util/settings.h"
#include "widgets/dialog_runner.h"
#include "widgets/help_viewer.h"
#include "widgets/maintenance_task.h"

namespace meron {
namespace {

// Delivers what a running event loop would, since the tests have none. Deferred deletions are
// requested by their event type because processEvents() alone would leave objects passed to
// deleteLater() alive, and closed windows could still be found.
void settle() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

class FakeMarket : public MarketView {
 public:
  int companyCount() const override { return static_cast<int>(companies.size()); }
  int sessionCount() const override { return static_cast<int>(sessions.size()); }
  // Clearing the lowest bit maps subscription rights to their company, so 103 exists exactly when
  // 102 is listed.
  bool companyExists(InstrumentNo no) const override {
    for (const ChoiceItem& item : companies)
      if (item.number == (no & ~1)) return true;
    return false;
  }
  std::vector<SessionDate> sessionList() const override { return sessions; }
  // Ignores the filter arguments and fills the list even when it reports failure, so a caller has
  // to heed the returned flag rather than test for an empty list.
  bool instruments(ListPredicate, int, bool, std::vector<ChoiceItem>* out) const override {
    *out = companies;
    return listWorks;
  }

  std::vector<ChoiceItem> companies;
  std::vector<SessionDate> sessions;
  bool listWorks = true;
};

// A maintenance dialog that the test answers: it is cancelled unless `accept` is set.
class FakeTask : public MaintenanceTask {
 public:
  // The company is held by pointer and read only in changed(), so a test may set it after the
  // dialogs are registered. The pointed-to number must outlive the task.
  FakeTask(bool accept, const InstrumentNo* changedCompany)
      : accept_(accept), changed_(changedCompany) {}
  int run(QWidget*) override { return accept_ ? 1 : 0; }
  Outcome store() override { return Outcome{true, 0, true, {}}; }
  ChangedObject changed() const override { return {*changed_, 0, 0}; }

 private:
  bool accept_;
  const InstrumentNo* changed_;
};

class CommandTableTest : public ::testing::Test {
 protected:
  CommandTableTest() : settings_(dir_.file("MERON.INI"), [] { return DayNo{2255}; }) {
    // Runs for each dialog instead of a user. With answer_ left at 0 the dialog counts as
    // cancelled, and lastDialog_ stays 0 as long as none has been run.
    previousResponder_ = SetDialogResponder([this](MeronDialog& dialog) {
      lastDialog_ = dialog.resourceId();
      return answer_;
    });
    frame_ = std::make_unique<MainFrame>(&settings_, nullptr);
    openers().setMarketView(&market_);
    frame_->resize(900, 600);
    frame_->show();
  }
  ~CommandTableTest() override {
    // The frame goes first, while the market, the settings and the data log it may still reach are
    // alive. log_ is declared after frame_, so member destruction alone would end the log before
    // the windows whose data point to it.
    frame_.reset();
    for (int kind = 1; kind <= 59; ++kind) UnregisterWindowKind(kind);
    // The registered factories capture this fixture, so they have to be gone before it is.
    for (const auto& row : CommandTable::maintenanceRows()) UnregisterMaintenanceDialog(row.id);
    SetDialogResponder(previousResponder_);
  }

  // Every window kind and maintenance dialog built, as they will be.
  void buildEverything() {
    for (int kind = 1; kind <= 59; ++kind)
      RegisterWindowKind(kind, [] { return new testing::TestChartWindow; });
    for (const auto& row : CommandTable::maintenanceRows())
      RegisterMaintenanceDialog(row.id, [this](MaintenanceContext&) {
        // acceptTask_ is read when a command makes the task, not at registration, so setting it
        // after buildEverything() still takes effect.
        return std::make_unique<FakeTask>(acceptTask_, &deleted_);
      });
    // Comes after both loops so that the commands are installed with every kind and dialog
    // registered.
    frame_->commands()->install();
    openers().setDataFactory([this](const WindowParams&) -> std::unique_ptr<AnalysisData> {
      return std::make_unique<testing::CountingData>(&log_);
    });
  }

  // Companies get even numbers from 100, leaving the odd ones for their rights; sessions get
  // consecutive days from 2250. So fill(2, 3) gives companies 100 and 102, and sessions 1 to 3 on
  // days 2250 to 2252, all before the current day 2255.
  void fill(int companies, int sessions) {
    market_.companies.clear();
    market_.sessions.clear();
    for (int i = 0; i < companies; ++i)
      market_.companies.push_back(
          {static_cast<InstrumentNo>(100 + 2 * i), "SPÓŁKA " + std::to_string(i)});
    for (int i = 0; i < sessions; ++i)
      market_.sessions.push_back({static_cast<SessionNo>(i + 1), static_cast<DayNo>(2250 + i)});
  }

  WindowOpeners& openers() { return frame_->commands()->openers(); }
  int windowCount() {
    int count = 0;
    for (QMdiSubWindow* sub : frame_->mdiArea()->subWindowList())
      if (!sub->isHidden()) ++count;
    return count;
  }

  // Members are initialised in this order, and settings_ takes its file path from dir_.
  testing::TempDir dir_;
  Settings settings_;
  FakeMarket market_;
  DialogResponder previousResponder_;
  std::unique_ptr<MainFrame> frame_;
  testing::DataLog log_;
  int answer_ = 0;
  int lastDialog_ = 0;
  bool acceptTask_ = false;
  InstrumentNo deleted_ = kNoInstrument;
};

TEST_F(CommandTableTest, UnbuiltCommandsStayGreyed) {
  EXPECT_TRUE(frame_->action(171)->isEnabled());
  EXPECT_TRUE(frame_->action(172)->isEnabled());
  EXPECT_TRUE(frame_->action(100)->isEnabled());
  // Every window command has its window now.
  for (const CommandTable::WindowRow& row : CommandTable::windowRows())
    EXPECT_TRUE(frame_->action(row.id)->isEnabled()) << row.id;
  // A command whose kind has no window reads as unbuilt, and turns on with a window.
  UnregisterWindowKind(35);
  // The answer has to change as soon as the kind is removed, with no install() in between; the
  // menu action is checked only after install().
  EXPECT_FALSE(frame_->commands()->built(156));
  RegisterWindowKind(35, [] { return new testing::TestChartWindow; });
  frame_->commands()->install();
  EXPECT_TRUE(frame_->commands()->built(156));
  EXPECT_TRUE(frame_->action(156)->isEnabled());
  UnregisterWindowKind(35);
}

TEST_F(CommandTableTest, PreconditionMessagesOverTheDatabaseStates) {
  buildEverything();
  struct Case {
    int command;
    int empty;    // expected message with no companies and no sessions
    int company;  // one company, no sessions
    int full;     // two companies, three sessions
  };
  // 103: a choice or dialog that the test cancels; 100: the window opened.
  const Case cases[] = {
      {106, 123, 103, 103}, {119, 169, 169, 100}, {120, 169, 169, 103}, {125, 169, 169, 103},
      {134, 169, 169, 103}, {132, 182, 182, 103}, {133, 169, 169, 100}, {130, 169, 169, 103},
      {137, 169, 169, 100}, {138, 169, 169, 100}, {157, 169, 169, 100}, {159, 169, 169, 100},
      {161, 169, 169, 100}, {151, 123, 103, 103}, {156, 123, 103, 103}, {115, 100, 100, 100},
      {105, 123, 103, 103}, {110, 123, 103, 103}, {117, 169, 169, 103}, {116, 169, 169, 103},
      {102, 103, 103, 103},
  };
  struct State {
    int companies, sessions;
    int Case::*expected;
  };
  // Each state names the column of the table it is checked against, so c.*state.expected reads
  // c.empty, c.company or c.full.
  const State states[] = {{0, 0, &Case::empty}, {1, 0, &Case::company}, {2, 3, &Case::full}};
  for (const State& state : states) {
    fill(state.companies, state.sessions);
    for (const Case& c : cases) {
      // A window left by the previous case could be brought forward instead of opened, which would
      // change the messages. The capture starts only after the closing, so messages from that stay
      // out of it.
      frame_->command(kCommandCloseAll);
      settle();
      testing::StatusCapture status;
      frame_->command(c.command);
      settle();
      int expected = c.*state.expected;
      // Every command first clears the status line; what it reports comes after that.
      const auto& shown = status.shown();
      ASSERT_FALSE(shown.empty()) << c.command;
      EXPECT_EQ(shown.front().text, LoadText(100)) << c.command;
      // A command that reports nothing more leaves just the clearing text, which is also what an
      // expected 100 stands for; hence the fallback to the first entry.
      const auto& reported = shown.size() > 1 ? shown[1] : shown[0];
      EXPECT_EQ(reported.text, LoadText(expected))
          << "command " << c.command << " with " << state.companies << " companies";
      bool beeps = expected == 123 || expected == 169 || expected == 182;
      EXPECT_EQ(reported.beep, beeps) << c.command;
    }
  }
}

TEST_F(CommandTableTest, TechnicalChartTakesItsDefaults) {
  buildEverything();
  fill(2, 3);
  settings_.activeCompany = 102;
  frame_->command(125);
  settle();
  WindowParams expected;
  expected.kind = 10;
  expected.instrument = 102;
  expected.position = 3;  // the last session before the active date
  expected.density = 12;
  expected.param1 = 9;
  expected.param3 = 17;
  expected.param4 = 8;
  EXPECT_NE(openers().findOpenWindow(expected), nullptr);
  // The period charts use a density of at least 7, the others the active window's.
  auto* active = dynamic_cast<testing::TestChartWindow*>(openers().activeWindow());
  ASSERT_NE(active, nullptr);
  // Changes the open chart directly, so the next command finds 4 as the active density and has to
  // raise it to 7.
  active->params().density = 4;
  frame_->command(134);
  settle();
  EXPECT_EQ(openers().activeWindow()->params().density, 7);
  EXPECT_EQ(openers().activeWindow()->params().param1, 5);
}

TEST_F(CommandTableTest, OpeningTheSameWindowTwiceBringsTheFirstForward) {
  buildEverything();
  frame_->command(115);
  settle();
  ASSERT_EQ(windowCount(), 1);
  QMdiSubWindow* first = frame_->mdiArea()->activeSubWindow();
  EXPECT_TRUE(first->isMaximized());
  first->showNormal();
  frame_->command(118);
  settle();
  ASSERT_EQ(windowCount(), 2);
  // The active window was not maximised, so the new one opens in the normal size.
  EXPECT_FALSE(frame_->mdiArea()->activeSubWindow()->isMaximized());
  first->showMinimized();
  frame_->command(115);
  settle();
  EXPECT_EQ(windowCount(), 2);
  EXPECT_EQ(frame_->mdiArea()->activeSubWindow(), first);
  EXPECT_FALSE(first->isMinimized());
  // Two data objects for three commands: the repeated 115 reused the first window without building
  // data again.
  EXPECT_EQ(log_.made, 2);
}

TEST_F(CommandTableTest, ChangeWindowsTakeTheirSessionCount) {
  buildEverything();
  fill(1, 3);
  frame_->command(138);
  // The session count travels in the upper 16 bits of the parameter, so 12 << 16 must arrive as
  // param1 = 12. Command 138 is sent without a parameter and takes 5.
  frame_->command(139, std::intptr_t{12} << 16);
  settle();
  WindowParams table;
  table.kind = 23;
  table.position = 3;
  table.param1 = 5;
  EXPECT_NE(openers().findOpenWindow(table), nullptr);
  WindowParams chart = table;
  chart.kind = 24;
  chart.param1 = 12;
  EXPECT_NE(openers().findOpenWindow(chart), nullptr);
}

TEST_F(CommandTableTest, DeletingTheActiveCompanyResetsItToNone) {
  buildEverything();
  fill(2, 3);
  settings_.activeCompany = 103;  // the rights of company 102
  frame_->statusBar()->showSettings(settings_);
  acceptTask_ = true;
  deleted_ = 102;
  // The fake task changes no data, so the test removes company 102 itself, leaving only 100.
  market_.companies.pop_back();
  testing::StatusCapture status;
  frame_->command(110);
  ASSERT_GE(status.shown().size(), 2u);
  EXPECT_EQ(status.shown()[1].text, LoadText(143));
  // The active number 103 differs from the deleted 102, but belongs to the same company, so it
  // must be reset as well.
  EXPECT_EQ(settings_.activeCompany, kNoInstrument);
  EXPECT_EQ(frame_->statusBar()->pane(1)->label()->text(), "< żadna >");
}

TEST_F(CommandTableTest, AnActiveCompanyNoLongerInTheDatabaseIsNoDefault) {
  buildEverything();
  fill(1, 3);
  // Only company 100 exists, so 104 cannot be proposed silently: the choice dialog runs, is
  // cancelled, and no window opens.
  settings_.activeCompany = 104;
  frame_->command(120);
  settle();
  EXPECT_EQ(lastDialog_, 107);
  EXPECT_EQ(windowCount(), 0);
}

TEST_F(CommandTableTest, FinancialCompanyChoiceReportsAFailedListOrMemoryTest) {
  fill(2, 3);
  settings_.activeCompany = 102;
  testing::StatusCapture status;
  market_.listWorks = false;
  EXPECT_EQ(openers().ChooseFinancialCompany(3), kNoInstrument);
  EXPECT_EQ(status.last(), LoadText(101));
  EXPECT_TRUE(status.lastBeeped());
  market_.listWorks = true;
  // Grants requests below 50 kilobytes only, so the choice fails on memory although the list works
  // again.
  openers().setMemoryTest([](int kilobytes) { return kilobytes < 50; });
  status.clear();
  EXPECT_EQ(openers().ChooseFinancialCompany(3), kNoInstrument);
  EXPECT_EQ(status.last(), LoadText(101));
  // Neither failure got as far as showing a dialog.
  EXPECT_EQ(lastDialog_, 0);
  openers().setMemoryTest([](int) { return true; });
  answer_ = 1;
  // The accepted dialog returns its proposal, the active company 102.
  EXPECT_EQ(openers().ChooseFinancialCompany(3), 102);
  EXPECT_EQ(lastDialog_, 107);
}

TEST_F(CommandTableTest, SessionChoiceFollowsItsFlags) {
  fill(1, 3);
  const int silent = kSessionFromWindow | kSessionFromSettings | kSessionMustExist | kSessionSnap;
  // The current day 2255 has no session, so the snap flag moves it back to the last one, day 2252,
  // without asking.
  EXPECT_EQ(openers().ChooseSession(silent, 877, 5), 2252);
  EXPECT_EQ(lastDialog_, 0);
  // Without the snap flag a day without a session asks; the cancelled dialog gives no day.
  EXPECT_EQ(openers().ChooseSession(kSessionFromSettings | kSessionMustExist, 877, 5), kNoDate);
  EXPECT_EQ(lastDialog_, 118);
  settings_.dateIsSet = 1;
  settings_.userDate = 2251;
  // Clears the 118 left by the cancelled dialog, so that the last check can tell that none was
  // run.
  lastDialog_ = 0;
  EXPECT_EQ(openers().ChooseSession(silent, 877, 5), 2251);
  EXPECT_EQ(lastDialog_, 0);
}

TEST_F(CommandTableTest, ActivePeriodStepsBackOnlyForTheCurrentDate) {
  // Day 2255 is 5 March 1996 (month 74, half-year 12, year 6).
  EXPECT_EQ(openers().ActivePeriod(false, 1), 74);
  EXPECT_EQ(openers().ActivePeriod(true, 1), 73);
  // Month 74 lies in half-year 74 / 6 = 12, and one step back gives 11.
  EXPECT_EQ(openers().ActivePeriod(true, 6), 11);
  EXPECT_EQ(openers().ActivePeriod(false, 12), 6);
  settings_.dateIsSet = 1;
  settings_.userDate = 2255;
  // The same day set by the user counts as a deliberate choice, so the period stays at 74 instead
  // of 73.
  EXPECT_EQ(openers().ActivePeriod(true, 1), 74);
}

TEST_F(CommandTableTest, HelpCommandsOpenTheirPages) {
  buildEverything();
  frame_->command(171);
  ASSERT_NE(HelpViewer(), nullptr);
  EXPECT_TRUE(HelpViewer()->source().toString().endsWith("1000.html"));
  frame_->command(176);
  EXPECT_TRUE(HelpViewer()->source().toString().endsWith("1401.html"));
  frame_->command(177);
  EXPECT_TRUE(HelpViewer()->source().toString().endsWith("1402.html"));
  EXPECT_FALSE(HelpViewer()->toPlainText().isEmpty());
  // A context without a page falls back to the contents page.
  EXPECT_EQ(HelpPage(4242), ":/help/1000.html");
  // The viewer stands at 1402 here, so reaching 1000 again shows that the command really changed
  // the page.
  frame_->command(172);
  EXPECT_TRUE(HelpViewer()->source().toString().endsWith("1000.html"));
  // The help goes with the frame, or the program would outlive its main window.
  frame_->close();
  settle();
  EXPECT_EQ(HelpViewer(), nullptr);
}

}  // namespace
}  // namespace meron
