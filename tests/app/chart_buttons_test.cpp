// The toolbar buttons of the period charts (30, 31, 32) and of the point and figure chart (39)
// open their windows from the charts that show them, over a real database and frame.
#include <gtest/gtest.h>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <set>

#include "analysis/framework/ui/analysis_window.h"
#include "app/command_table.h"
#include "app/main_frame.h"
#include "app/window_openers.h"
#include "support/small_market.h"
#include "support/temp_dir.h"
#include "support/ui/settle.h"
#include "util/settings.h"

namespace meron {
namespace {

using testing::settle;

TEST(ChartButtonsTest, PeriodAndPointFigureButtonsOpenTheirCharts) {
  testing::SmallMarket market;
  testing::TempDir dir{false};
  Settings settings(dir.file("MERON.INI"), [] { return testing::SmallMarket::dateOf(30); });
  const InstrumentNo alfa = market.addCompany("ALFA");
  for (int n = 1; n <= 20; ++n)
    market.addSession(n, 1000 + n, 500 + n, {{alfa, testing::quote(10 + n % 4, 50000)}});
  settings.activeCompany = alfa;
  auto frame = std::make_unique<MainFrame>(&settings, &market.db());
  frame->resize(900, 600);
  frame->show();
  WindowOpeners& openers = frame->commands()->openers();

  frame->command(120);
  settle();
  ASSERT_NE(openers.activeWindow(), nullptr);
  // Each button from the chart before it: 30 Linie, 31 Acc/Dst, 32 Chaikin, 39 P&F.
  for (const auto& [button, kind] : {std::pair{30, 19}, {31, 20}, {32, 21}, {39, 30}}) {
    openers.activeWindow()->pressButton(button);
    settle();
    AnalysisWindow* opened = openers.activeWindow();
    ASSERT_NE(opened, nullptr) << button;
    EXPECT_EQ(opened->params().kind, kind) << button;
    EXPECT_EQ(opened->params().instrument, alfa) << button;
    EXPECT_EQ(opened->params().position, 20) << button;
    EXPECT_NE(opened->data(), nullptr) << button;
  }
  // From the point and figure chart, button 30 brings the open period chart forward.
  openers.activeWindow()->pressButton(30);
  settle();
  EXPECT_EQ(openers.activeWindow()->params().kind, 19);
  std::set<int> kinds;
  for (QMdiSubWindow* sub : frame->mdiArea()->subWindowList())
    if (auto* window = AsAnalysisWindow(sub->widget())) kinds.insert(window->params().kind);
  EXPECT_EQ(kinds, (std::set<int>{5, 19, 20, 21, 30}));
  frame.reset();
  settle();
}

}  // namespace
}  // namespace meron
