/*
 * Runs analysis windows inside a real main frame and checks their layout, toolbar buttons, focus,
 * messages, refreshes and closing. The fixture registers two window kinds and a data factory that
 * logs the work done, or gives no data when failData_ is set. A test opens a window through the
 * frame's openers, lets settle() deliver what was queued, and then looks at the window and the
 * log. Closed windows are destroyed later than the call that closes them, so those tests hold a
 * QPointer and look both before and after settle().
 */
#include "analysis/framework/ui/analysis_window.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>

#include "analysis/framework/ui/window_registry.h"
#include "app/command_table.h"
#include "app/main_frame.h"
#include "app/menu_100.h"
#include "platform/window_message.h"
#include "support/status_capture.h"
#include "support/temp_dir.h"
#include "support/ui/test_windows.h"
#include "util/settings.h"

namespace meron {
namespace {

using testing::TestChartWindow;
using testing::TestListWindow;

// Qt holds deferred deletions back while no event loop is running, so they have to be asked for by
// type. The last call handles what the first two set off.
void settle() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// The order of the members matters: settings_ takes its path from dir_, and the frame is given a
// pointer to settings_, so each is declared after what it needs.
class AnalysisWindowTest : public ::testing::Test {
 protected:
  AnalysisWindowTest() : settings_(dir_.file("MERON.INI"), [] { return DayNo{2255}; }) {
    RegisterWindowKind(2, [] { return new TestListWindow; });
    RegisterWindowKind(5, [] { return new TestChartWindow; });
    frame_ = std::make_unique<MainFrame>(&settings_, nullptr);
    frame_->resize(900, 600);
    frame_->show();
    // failData_ is read at each call, so a test can open a window normally and then make its next
    // rebuild fail.
    openers().setDataFactory([this](const WindowParams&) -> std::unique_ptr<AnalysisData> {
      if (failData_) return nullptr;
      return std::make_unique<testing::CountingData>(&log_);
    });
  }
  // The frame goes first, while its kinds are still registered. Left to the members' own
  // destruction it would outlive log_ and failData_, which are declared after it and which the
  // factory reaches through this.
  ~AnalysisWindowTest() override {
    frame_.reset();
    UnregisterWindowKind(2);
    UnregisterWindowKind(5);
  }

  WindowOpeners& openers() { return frame_->commands()->openers(); }
  QMdiArea* mdi() { return frame_->mdiArea(); }

  // Only the instrument varies, so two charts of one instrument are twins to the openers and
  // charts of different instruments are separate windows.
  static WindowParams chart(InstrumentNo instrument) {
    WindowParams params;
    params.kind = 5;
    params.instrument = instrument;
    params.position = 10;
    params.density = 12;
    return params;
  }
  // Looks the window up by its params after settling; null when none is open or when it is not a
  // W.
  template <typename W = AnalysisWindow>
  W* open(const WindowParams& params) {
    openers().OpenAnalysisWindow(params, 0);
    settle();
    return dynamic_cast<W*>(openers().findOpenWindow(params));
  }

  testing::TempDir dir_;
  Settings settings_;
  std::unique_ptr<MainFrame> frame_;
  testing::DataLog log_;
  bool failData_ = false;
};

// A negative position counts from the far edge, and the flags choose a fixed size or a margin for
// width and height. In 300 by 200, x -60 gives 240 and y -40 gives 160; without the flags, margins
// 5 and 30 give a width of 300 - 10 - 5 = 285 and a height of 200 - 20 - 30 = 150.
TEST(LayoutRuleTest, PlacesChildrenByFixedSizesAndMargins) {
  struct Case {
    LayoutRule rule;
    QRect expected;
  };
  const Case cases[] = {
      {{nullptr, 0, false, false, 0, 0, 0, 0}, QRect(0, 0, 300, 200)},
      {{nullptr, 0, false, false, 10, 20, 5, 30}, QRect(10, 20, 285, 150)},
      {{nullptr, 0, true, true, -60, -40, 50, 30}, QRect(240, 160, 50, 30)},
      {{nullptr, 0, true, false, 4, 4, 80, 8}, QRect(4, 4, 80, 188)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.rule.placeIn(300, 200), c.expected);
}

// Takes the bottom 39 pixels and returns that height, which the window keeps from its rules: of
// 300 pixels the pane gets 261.
class FakeStrip : public LegendStrip {
 public:
  QWidget* stripWidget() override { return &widget; }
  int layoutStrip(int width, int height) override {
    widget.setGeometry(0, height - 39, width, 39);
    return 39;
  }
  void updateTexts() override { ++updates; }
  QWidget widget;
  int updates = 0;
};

TEST_F(AnalysisWindowTest, LegendBarTakesTheBottomAndTheRulesShareTheRest) {
  auto* window = open<TestChartWindow>(chart(100));
  ASSERT_NE(window, nullptr);
  FakeStrip strip;
  window->setLegendStrip(&strip);
  window->showData();
  EXPECT_EQ(strip.updates, 1);
  window->layoutChildren(400, 300);
  EXPECT_EQ(strip.widget.geometry(), QRect(0, 261, 400, 39));
  EXPECT_EQ(window->pane()->geometry(), QRect(0, 0, 400, 261));
  // The strip is a local that dies before the window, so the window must let go of it here.
  window->setLegendStrip(nullptr);
  strip.widget.setParent(nullptr);
}

// An id of 0 is an empty place, as wide as a button. Places are 26 pixels apart and start at 2, so
// button 4, third in the list, lies at 2 * 26 + 2 = 54, and button 22, seventh, at 158.
TEST_F(AnalysisWindowTest, ButtonGroupsAreSeparatedByOneEmptyPlace) {
  auto* window = open<TestChartWindow>(chart(100));
  ASSERT_NE(window, nullptr);
  const std::vector<std::int16_t> expected = {1, 0, 4, 5, 6, 0, 22, 28, 30, 39, 0, 2, 0};
  EXPECT_EQ(window->buttonIds(), expected);
  EXPECT_TRUE(window->buttonsAdded());
  EXPECT_TRUE(window->buttonsShown());
  Toolbar* toolbar = frame_->toolbar();
  EXPECT_EQ(toolbar->button(1)->geometry().x(), 2);
  EXPECT_EQ(toolbar->button(4)->geometry().x(), 2 * 26 + 2);
  EXPECT_EQ(toolbar->button(22)->geometry().x(), 6 * 26 + 2);
  EXPECT_TRUE(toolbar->button(2)->isVisible());

  TestListWindow plain;
  EXPECT_EQ(plain.buttonIds(), (std::vector<std::int16_t>{1, 0}));
}

// A plain window starts with two entries, the close button and an empty place, so 48 more fill the
// 50; empty places count towards the limit.
TEST_F(AnalysisWindowTest, AFiftyFirstButtonIsFatal) {
  TestListWindow window;
  window.addMany(48);
  EXPECT_EQ(window.buttonIds().size(), 50u);
  EXPECT_DEATH(window.addMany(1), "FATAL 108");
}

TEST_F(AnalysisWindowTest, ChartShowsItsDataComputedAndFittedToThePane) {
  auto* window = open<TestChartWindow>(chart(100));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(log_.made, 1);
  EXPECT_EQ(log_.computed, 1);
  // Layout may run more than once while the window finds its size, so only a lower bound is
  // checked; making and computing must happen exactly once.
  EXPECT_GE(log_.laidOut, 1);
  EXPECT_EQ(window->windowTitle(), "Wykres 100");
  // The first window opens maximised, and the pane fills the client.
  EXPECT_TRUE(window->subWindow()->isMaximized());
  EXPECT_EQ(window->pane()->geometry(), window->rect());
  int laidOut = log_.laidOut;
  window->subWindow()->showNormal();
  window->subWindow()->resize(300, 200);
  settle();
  EXPECT_GT(log_.laidOut, laidOut);
  EXPECT_EQ(log_.lastPlot.width, window->pane()->width());
}

TEST_F(AnalysisWindowTest, MinimisingHidesTheButtonsAndRestoringShowsThem) {
  auto* window = open<TestChartWindow>(chart(100));
  ASSERT_NE(window, nullptr);
  window->subWindow()->showMinimized();
  settle();
  EXPECT_FALSE(window->buttonsShown());
  EXPECT_FALSE(frame_->toolbar()->button(22)->isVisible());
  window->subWindow()->showNormal();
  mdi()->setActiveSubWindow(window->subWindow());
  settle();
  EXPECT_TRUE(window->buttonsShown());
  EXPECT_TRUE(frame_->toolbar()->button(22)->isVisible());
}

// A chart whose legend is made with it, before the window is an MDI child, as every chart's is.
class ChartWithLegend : public TestChartWindow {
 public:
  ChartWithLegend() {
    auto* legend = new QPushButton(QStringLiteral("Sesja nr 10"), this);
    legend->setFocusPolicy(Qt::TabFocus);
  }
};

// The legend's button accepts the focus and is a child of the chart, so activation could hand the
// keys to it. The chart must hold them both when it opens and when it is activated again.
TEST_F(AnalysisWindowTest, AnActivatedChartTakesTheKeysItself) {
  RegisterWindowKind(6, [] { return new ChartWithLegend; });
  frame_->activateWindow();
  settle();
  WindowParams a = chart(100), b = chart(102);
  a.kind = b.kind = 6;
  auto* first = open(a);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), first);
  auto* second = open(b);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), second);
  mdi()->setActiveSubWindow(first->subWindow());
  settle();
  EXPECT_EQ(QApplication::focusWidget(), first);
  UnregisterWindowKind(6);
}

// Button 1 belongs to both windows and stays visible across the switch, while 22 is the chart's
// alone. Closing the list takes away one use of button 1, and the chart's use keeps it.
TEST_F(AnalysisWindowTest, SwitchingWindowsShowsOnlyTheActiveWindowsButtons) {
  auto* chartWindow = open<TestChartWindow>(chart(100));
  WindowParams list;
  list.kind = 2;
  auto* listWindow = open(list);
  ASSERT_NE(chartWindow, nullptr);
  ASSERT_NE(listWindow, nullptr);
  EXPECT_TRUE(listWindow->buttonsShown());
  EXPECT_FALSE(chartWindow->buttonsShown());
  EXPECT_TRUE(frame_->toolbar()->button(1)->isVisible());
  EXPECT_FALSE(frame_->toolbar()->button(22)->isVisible());
  mdi()->setActiveSubWindow(chartWindow->subWindow());
  settle();
  EXPECT_TRUE(frame_->toolbar()->button(22)->isVisible());
  // Closing the list leaves the chart's buttons registered and the shared close button alive.
  listWindow->closeWindow();
  settle();
  EXPECT_EQ(frame_->toolbar()->useCount(1), 1);
  EXPECT_EQ(frame_->toolbar()->useCount(22), 1);
}

TEST_F(AnalysisWindowTest, EnterActsAsTheDefaultButtonOrDoesNothing) {
  WindowParams list;
  list.kind = 2;
  auto* window = dynamic_cast<TestListWindow*>(open(list));
  ASSERT_NE(window, nullptr);
  // Posts the message itself instead of pressing a key, so only the window's answer is under test:
  // nothing while no default button is set.
  PostWindowMessage(window, kEnterKeyMessage);
  settle();
  EXPECT_EQ(window->ownPresses, 0);
  window->setDefaultButton(34);
  PostWindowMessage(window, kEnterKeyMessage);
  settle();
  EXPECT_EQ(window->ownPresses, 1);
  // The close button as the default closes the window, as its click does.
  QPointer<AnalysisWindow> alive = window;
  window->setDefaultButton(1);
  PostWindowMessage(window, kEnterKeyMessage);
  settle();
  EXPECT_TRUE(alive.isNull());
}

TEST_F(AnalysisWindowTest, GridButtonFlipsTheSettingAndTellsEveryWindow) {
  auto* first = open<TestChartWindow>(chart(100));
  auto* second = open<TestChartWindow>(chart(102));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  testing::StatusCapture status;
  ShowStatus(142, true);  // an earlier failure gives way to the click
  // Sent to the second chart only, yet both must hear of it, since the grid setting is shared by
  // the windows.
  PostWindowMessage(second, kToolbarCommandMessage, 2);
  settle();
  EXPECT_EQ(status.last(), LoadText(100));
  EXPECT_EQ(settings_.grid, 1);
  EXPECT_EQ(first->gridChanges, 1);
  EXPECT_EQ(second->gridChanges, 1);
}

// A changed company name leaves the chart with the same data object; changed sessions make and
// compute a second one.
TEST_F(AnalysisWindowTest, RefreshRebuildsOnlyAffectedWindows) {
  auto* window = open<TestChartWindow>(chart(100));
  ASSERT_NE(window, nullptr);
  AnalysisData* before = window->data();
  frame_->RefreshAllWindows(kRefreshCompanyName);
  EXPECT_EQ(window->data(), before);
  EXPECT_EQ(log_.made, 1);
  frame_->RefreshAllWindows(kRefreshSessions);
  EXPECT_EQ(log_.made, 2);
  EXPECT_EQ(log_.computed, 2);
}

TEST_F(AnalysisWindowTest, RefreshThatAWindowCannotSurviveClosesItWithMessage111) {
  QPointer<AnalysisWindow> window = open(chart(100));
  ASSERT_FALSE(window.isNull());
  testing::StatusCapture status;
  // The chart opened with data; from here its rebuild fails, which must report 124 and then 111.
  failData_ = true;
  frame_->RefreshAllWindows(kRefreshSessions);
  ASSERT_EQ(status.shown().size(), 2u);
  EXPECT_EQ(status.shown()[0].text, LoadText(124));
  EXPECT_EQ(status.last(), LoadText(111));
  EXPECT_TRUE(status.lastBeeped());
  // Destroyed after the visit, not during it.
  EXPECT_FALSE(window.isNull());
  // A closing window is no longer found by its params, although the object lives until settle().
  EXPECT_EQ(openers().findOpenWindow(chart(100)), nullptr);
  settle();
  EXPECT_TRUE(window.isNull());
}

// Moving the second chart from instrument 102 to 100 makes it the first one's twin. kStop tells
// the caller that the window is on its way out, and the first chart ends up active.
TEST_F(AnalysisWindowTest, ParameterChangeToATwinClosesTheChangedWindow) {
  auto* first = open(chart(100));
  QPointer<AnalysisWindow> second = open(chart(102));
  ASSERT_NE(first, nullptr);
  ASSERT_FALSE(second.isNull());
  second->params().instrument = 100;
  EXPECT_EQ(second->applyParams(true), AnalysisWindow::ApplyResult::kStop);
  // The legend that asked is still inside the window's handling: it goes afterwards.
  EXPECT_FALSE(second.isNull());
  EXPECT_EQ(second->params().kind, 5);
  settle();
  EXPECT_TRUE(second.isNull());
  EXPECT_EQ(mdi()->activeSubWindow(), first->subWindow());
  EXPECT_EQ(first->params().kind, 5);
}

// A change that succeeds rebuilds in place: same window, second data object, new title. One that
// fails closes the window with message 142, where a failed refresh ends with 111.
TEST_F(AnalysisWindowTest, ParameterChangeRebuildsOrClosesWithMessage142) {
  QPointer<AnalysisWindow> window = open(chart(100));
  ASSERT_FALSE(window.isNull());
  window->params().instrument = 104;
  EXPECT_EQ(window->applyParams(true), AnalysisWindow::ApplyResult::kDone);
  EXPECT_EQ(log_.made, 2);
  EXPECT_EQ(window->windowTitle(), "Wykres 104");
  EXPECT_EQ(window->params().kind, 5);

  testing::StatusCapture status;
  failData_ = true;
  window->params().instrument = 106;
  EXPECT_EQ(window->applyParams(true), AnalysisWindow::ApplyResult::kStop);
  EXPECT_EQ(status.last(), LoadText(142));
  EXPECT_TRUE(status.lastBeeped());
  settle();
  EXPECT_TRUE(window.isNull());
}

// Both windows outlive the command and go only in settle(); a use count of 0 then shows that
// neither left its close button registered.
TEST_F(AnalysisWindowTest, CloseAllDestroysTheWindowsAfterTheVisit) {
  QPointer<AnalysisWindow> first = open(chart(100));
  QPointer<AnalysisWindow> second = open(chart(102));
  frame_->command(kCommandCloseAll);
  EXPECT_FALSE(first.isNull());
  settle();
  EXPECT_TRUE(first.isNull());
  EXPECT_TRUE(second.isNull());
  EXPECT_EQ(frame_->toolbar()->useCount(1), 0);
}

}  // namespace
}  // namespace meron
