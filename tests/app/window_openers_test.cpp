// The openers over a real database: the preconditions as the database answers them, a technical
// chart opened with its data object, reused, tiled and cascaded.
#include "app/window_openers.h"

#include <gtest/gtest.h>
#include <QMdiArea>

#include "analysis/technical/chart_data.h"
#include "app/command_table.h"
#include "app/main_frame.h"
#include "app/menu_100.h"
#include "support/small_market.h"
#include "support/status_capture.h"
#include "support/temp_dir.h"
#include "support/ui/settle.h"
#include "util/settings.h"

namespace meron {
namespace {

using testing::settle;

// Joins a frame to a small real market that starts without companies or sessions, so each test
// fills in just what it needs.
class WindowOpenersTest : public ::testing::Test {
 protected:
  WindowOpenersTest()
      : settings_(dir_.file("MERON.INI"), [] { return testing::SmallMarket::dateOf(30); }) {
    frame_ = std::make_unique<MainFrame>(&settings_, &market_.db());
    frame_->resize(900, 600);
    frame_->show();
  }
  // The frame holds pointers to the settings and the database, so it is taken down before any
  // member goes.
  ~WindowOpenersTest() override { frame_.reset(); }

  // Counts the sub-windows that are not hidden. A minimised one still counts, which the test
  // relies on after minimising the first chart.
  int openWindows() {
    int count = 0;
    for (QMdiSubWindow* sub : frame_->mdiArea()->subWindowList())
      if (!sub->isHidden()) ++count;
    return count;
  }
  WindowOpeners& openers() { return frame_->commands()->openers(); }

  testing::SmallMarket market_;
  testing::TempDir dir_{false};  // the settings' folder; the market's stays the data directory
  Settings settings_;
  std::unique_ptr<MainFrame> frame_;
};

TEST_F(WindowOpenersTest, TechnicalChartOpensOverTheDatabase) {
  testing::StatusCapture status;
  // The market is still empty, so the command must refuse with text 169 and a beep.
  frame_->command(120);
  EXPECT_EQ(status.last(), LoadText(169));
  EXPECT_TRUE(status.lastBeeped());

  InstrumentNo first = market_.addCompany("ALFA");
  InstrumentNo second = market_.addCompany("BETA");
  // Companies alone are not enough: without a session the refusal is the same.
  frame_->command(120);
  EXPECT_EQ(status.last(), LoadText(169));
  // Five sessions with quotes for both companies. The chart opens at the last of them, which is
  // why position 5 and "Sesja 5" are expected below.
  for (int n = 1; n <= 5; ++n) {
    QuoteRecord quote;
    quote.price = 100 + n;
    quote.turnover = 1000;
    market_.addSession(n, 1000 + n, 500 + n, {{first, quote}, {second, quote}});
  }

  settings_.activeCompany = first;
  frame_->command(120);
  settle();
  ASSERT_EQ(openWindows(), 1);
  AnalysisWindow* window = openers().activeWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_NE(dynamic_cast<ChartData*>(window->data()), nullptr);
  EXPECT_EQ(window->params().position, 5);
  EXPECT_EQ(window->windowTitle(), "ALFA - Cena i obrót - Sesja 5");
  EXPECT_EQ(status.last(), LoadText(100));

  // The same command again brings the open chart forward; another company opens a second one.
  frame_->command(120);
  settings_.activeCompany = second;
  // The first chart is minimised before the other company is opened, so tiling meets windows in
  // different states.
  frame_->mdiArea()->activeSubWindow()->showMinimized();
  frame_->command(120);
  settle();
  EXPECT_EQ(openWindows(), 2);
  frame_->command(kCommandTile);
  settle();
  QRect area = frame_->mdiArea()->viewport()->rect();
  // Tiled windows must lie wholly inside the visible area, with none left maximised.
  for (QMdiSubWindow* sub : frame_->mdiArea()->subWindowList()) {
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_TRUE(area.contains(sub->geometry())) << sub->windowTitle().toStdString();
  }
  frame_->command(kCommandCascade);
  settle();
  QList<QMdiSubWindow*> windows = frame_->mdiArea()->subWindowList();
  ASSERT_EQ(windows.size(), 2);
  // Only a difference in position is asked for here; the exact cascade step is not checked.
  EXPECT_NE(windows[0]->pos(), windows[1]->pos());

  for (QMdiSubWindow* sub : windows) sub->showMinimized();
  settle();
  frame_->command(kCommandArrangeIcons);
  int bottom = frame_->mdiArea()->viewport()->height();
  // QRect's `bottom()` is the last row inside the rectangle, y + height - 1, so one is added to
  // compare it with the height of the area.
  EXPECT_EQ(windows[0]->geometry().bottom() + 1, bottom);
  EXPECT_EQ(windows[1]->geometry().bottom() + 1, bottom);
  // The icons stand side by side without a gap: the second begins at the x where the first ends.
  EXPECT_EQ(windows[0]->x() + windows[0]->width(), windows[1]->x());
}

}  // namespace
}  // namespace meron
