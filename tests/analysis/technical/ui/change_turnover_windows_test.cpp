// The change table, the change chart, the turnover table and the turnover percentage charts
// drawn off the screen over a small market: titles, legends, cells, the buttons that hand n on,
// the change chart's strip and scroll bar, and the percentage chart's scale.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>

#include "analysis/framework/window_kind.h"
#include "analysis/market/ui/turnover_chart_window.h"
#include "analysis/technical/ui/change_chart_window.h"
#include "analysis/technical/ui/change_turnover_tables.h"
#include "analysis/technical/ui/turnover_share_window.h"
#include "platform/fonts.h"
#include "support/ui/chart_window_fixture.h"

namespace meron {
namespace {

using testing::quote;
using testing::SmallMarket;
using namespace WindowKind;

// Compares for exact equality and stops at the first match, so a pixel blended with its neighbour
// at a smoothed edge does not count.
bool hasColour(const QImage& picture, const QColor& colour) {
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixelColor(x, y) == colour) return true;
  return false;
}

// Records the commands a window sends, in order, so that a test can check the number and parameter
// a button passes on.
class CommandHost : public testing::MarketWindowHost {
 public:
  using MarketWindowHost::MarketWindowHost;
  void command(int id, std::intptr_t parameter) override { commands.push_back({id, parameter}); }
  std::vector<std::pair<int, std::intptr_t>> commands;
};

// ALFA and GAMMA over sessions 1 to 12; ALFA is not quoted in session 11.
class ChangeTurnoverWindowsTest : public ::testing::Test {
 protected:
  // The host is built on the market's database while that is still empty; companies and sessions
  // are added afterwards, before a test opens its window.
  ChangeTurnoverWindowsTest() : host_(market_.db()) {
    InstallApplicationFonts();
    RegisterChangeTurnoverTables();
    RegisterChangeChartWindow();
    RegisterTurnoverShareWindows();
    RegisterTurnoverChartWindow();
    alfa_ = market_.addCompany("ALFA");
    gamma_ = market_.addCompany("GAMMA");
    for (int n = 1; n <= 12; ++n) {
      // GAMMA falls by 1 a session, from 99 to 88, at a constant turnover, while ALFA climbs from
      // 11 to 22 with a turnover of 1000 times the session number. Session 12 therefore has
      // turnovers of 2000 and 12000.
      std::map<InstrumentNo, QuoteRecord> quotes{{gamma_, quote(100 - n, 2000)}};
      // Leaving the instrument out of the map is what makes it unquoted in that session.
      if (n != 11) quotes[alfa_] = quote(10 + n, 1000 * n);
      market_.addSession(n, 1000 + 10 * n, 500 + n, quotes);
    }
  }

  // Opens a window of the given kind and hands it over as its concrete type. Ownership moves only
  // after the cast succeeds; with another type the original pointer still destroys the window and
  // the caller gets null, which the tests assert against.
  template <typename Window>
  std::unique_ptr<Window> open(int kind, int position, QSize size = QSize(700, 400),
                               InstrumentNo instrument = kNoInstrument) {
    WindowParams p;
    p.kind = static_cast<std::int16_t>(kind);
    p.position = static_cast<std::int16_t>(position);
    // This is the n of the change table: its legend shows it and its button passes it on.
    p.param1 = 5;
    p.instrument = instrument;
    p.density = 10;
    std::unique_ptr<AnalysisWindow> window = makeOffscreenWindow(p, host_, size);
    auto* typed = dynamic_cast<Window*>(window.get());
    if (typed != nullptr) window.release();
    return std::unique_ptr<Window>(typed);
  }

  // Must stay declared before host_, because members are initialised in declaration order and the
  // host takes this market's database.
  SmallMarket market_;
  CommandHost host_;
  InstrumentNo alfa_ = 0, gamma_ = 0;
};

TEST_F(ChangeTurnoverWindowsTest, ChangeTableShowsTheChangesOverNSessionsAndHandsNOn) {
  auto table = open<ChangeTableWindow>(kChangeTable, 12);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->windowTitle(), "Tabela zmian - Sesja 12");
  EXPECT_EQ(table->helpContext(), 1339);
  ASSERT_EQ(table->legendBar()->count(), 2);
  EXPECT_EQ(table->legendBar()->legend(1)->text(), "n = 5");
  const TableModel& model = *table->view()->table();
  EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
            "Zmiana kursu z n sesji w %");
  // WIG 1120 against 1070; ALFA 22 against 17; GAMMA 88 against 93; WIG20 has no turnover.
  EXPECT_EQ(model.cellText(0, 1), "1120");
  // 50 / 1070 gives 4.67 % and ALFA's 5 / 17 gives 29.41 %. GAMMA's -5 / 93 is -5.376 %, of which
  // just the leading digits are compared.
  EXPECT_EQ(model.cellText(0, 2), "4.67");
  EXPECT_EQ(model.cellText(1, 3), "");
  EXPECT_EQ(model.cellText(2, 2), "29.41");
  EXPECT_TRUE(model.cellText(3, 2).startsWith("-5.3"));
  EXPECT_EQ(table->view()->columnWidth(0), 151);

  table->pressButton(34);
  // Stops the test here if nothing was sent, since the next lines index the first command.
  ASSERT_EQ(host_.commands.size(), 1u);
  EXPECT_EQ(host_.commands[0].first, 139);
  // n travels in the bits above the low 16, which stay 0: 5 becomes 327680.
  EXPECT_EQ(host_.commands[0].second, std::intptr_t{5} << 16);
}

TEST_F(ChangeTurnoverWindowsTest, TurnoverTableShowsTheSharesOfEachInstrument) {
  auto table = open<TurnoverTableWindow>(kTurnoverTable, 12);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->windowTitle(), "Analiza Obrotu - Sesja 12");
  EXPECT_EQ(table->helpContext(), 1351);
  const TableModel& model = *table->view()->table();
  // Just the two companies are listed, without the index rows that the change table has, so ALFA
  // is row 0 here and row 2 there.
  ASSERT_EQ(model.rows(), 2);
  // ALFA 12000 of 14000.
  EXPECT_EQ(model.cellText(0, 3), "85.71");
  EXPECT_EQ(model.headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(),
            "% ilości akcji w obrocie");
}

TEST_F(ChangeTurnoverWindowsTest, ChangeChartHasItsStripAndScrollsOnlyWhenLinesAreHidden) {
  auto wide = open<ChangeChartWindow>(kChangeChart, 12, QSize(600, 400));
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->windowTitle(), "Wykres zmian - Sesja 12");
  EXPECT_EQ(wide->helpContext(), 1338);
  ChangeChartPane* pane = wide->pane();
  EXPECT_GT(pane->scale().ticks, 1);
  // Four lines fit: no negative range, no scroll bar.
  EXPECT_FALSE(pane->scrollBar()->isVisible());
  EXPECT_EQ(pane->firstRow(), 0);

  // At 85 pixels high the same four lines no longer all fit, so the bar appears and has somewhere
  // to scroll.
  auto low = open<ChangeChartWindow>(kChangeChart, 12, QSize(600, 85));
  ASSERT_NE(low, nullptr);
  EXPECT_TRUE(low->pane()->scrollBar()->isVisible());
  EXPECT_GT(low->pane()->scrollBar()->maximum(), 0);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  // sendEvent delivers the key before it returns, so the first row can be read straight away
  // without running the event loop.
  QApplication::sendEvent(low->pane(), &down);
  EXPECT_EQ(low->pane()->firstRow(), 1);
  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  QApplication::sendEvent(low->pane(), &up);
  // The first Up undoes the single Down; this second one has nowhere left to go and must leave the
  // row at 0.
  QApplication::sendEvent(low->pane(), &up);
  EXPECT_EQ(low->pane()->firstRow(), 0);  // never above the first line

  // A height of 110 is still enough for the four lines, so the bar stays hidden, while the width
  // of 300 brings the scale down to a single tick.
  auto narrow = open<ChangeChartWindow>(kChangeChart, 12, QSize(300, 110));
  ASSERT_NE(narrow, nullptr);
  EXPECT_FALSE(narrow->pane()->scrollBar()->isVisible());
  EXPECT_EQ(narrow->pane()->scale().ticks, 1);
}

TEST_F(ChangeTurnoverWindowsTest, TurnoverShareChartNamesItsKindAndDrawsItsLine) {
  const std::pair<int, const char*> kinds[] = {
      {kTurnoverShareOfMarket, "ALFA - % w obrocie giełdy - Sesja 12"},
      {kTurnoverShareOfShares, "ALFA - % ilości akcji - Sesja 12"},
      {kTurnoverShareOfCirculation, "ALFA - % ilości akcji w obrocie - Sesja 12"}};
  // Only the kind changes between rounds; the kind is printed on failure because the checks are
  // shared by all three charts.
  for (const auto& [kind, title] : kinds) {
    auto chart = open<TurnoverShareWindow>(kind, 12, QSize(500, 300), alfa_);
    ASSERT_NE(chart, nullptr) << kind;
    EXPECT_EQ(chart->windowTitle(), QString::fromUtf8(title));
    EXPECT_EQ(chart->helpContext(), 1303);
    // grab renders the pane into a picture without the window being on the screen, so the drawn
    // colours can be searched.
    const QImage picture = chart->chartPane()->grab().toImage();
    EXPECT_TRUE(hasColour(picture, QColor(250, 80, 70))) << kind;
  }
}

TEST_F(ChangeTurnoverWindowsTest, TurnoverChartDrawsTheTurnoverBarsAndTheVolumeLine) {
  auto chart = open<TurnoverChartWindow>(kTurnoverChart, 12, QSize(500, 300), alfa_);
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->windowTitle(), "ALFA - Wykres obrotów - Sesja 12");
  EXPECT_EQ(chart->helpContext(), 1303);
  const QImage picture = chart->chartPane()->grab().toImage();
  // Both colours have to be found, so a chart that drew the bars without the line, or the line
  // without the bars, would fail. The second colour is the one looked for in the share charts'
  // line.
  EXPECT_TRUE(hasColour(picture, QColor(20, 160, 210)));
  EXPECT_TRUE(hasColour(picture, QColor(250, 80, 70)));
}

}  // namespace
}  // namespace meron
