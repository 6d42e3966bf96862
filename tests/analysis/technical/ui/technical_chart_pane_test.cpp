#include "analysis/technical/ui/technical_chart_pane.h"

#include <gtest/gtest.h>

#include <memory>

#include "analysis/framework/window_defaults.h"
#include "analysis/kinds/analysis_kinds.h"
#include "analysis/technical/chart_data.h"
#include "support/mouse_events.h"
#include "support/small_market.h"
#include "support/ui/chart_window_fixture.h"
#include "support/ui/recording_owner.h"

namespace meron {
namespace {

// ALFA quoted in sessions 1 .. 80 at prices between 10 and 16, BETA rising from 11 to 90.
class TechnicalChartPaneTest : public ::testing::Test {
 protected:
  TechnicalChartPaneTest() {
    company = market.addCompany("ALFA");
    rising = market.addCompany("BETA");
    for (int n = 1; n <= 80; ++n) {
      QuoteRecord quote;
      quote.price = 10 + n % 7;
      quote.turnover = 1000 * n;
      quote.note = 0;
      QuoteRecord up = quote;
      up.price = 10 + n;
      market.addSession(n, 1000 + n, 500 + n, {{company, quote}, {rising, up}});
    }
  }

  // A pane of `kind` at 500 x 300 laid out for its data.
  void open(int kind, QSize size = QSize(500, 300)) {
    params = WindowParams();
    params.kind = static_cast<std::int16_t>(kind);
    setKindDefaults(params);
    params.instrument = company;
    params.position = 80;
    params.density = 10;
    pane = std::make_unique<TechnicalChartPane>(nullptr, &owner);
    pane->resize(size);
    data = createAnalysisData(params, market.db());
    chart = static_cast<ChartData*>(data.get());
    chart->compute();
    // As a window does: the pane knows its data, and so its band, before the data lay out.
    pane->setData(chart);
    chart->layout(pane->plotSize());
    pane->setGridSource([this] { return grid; });
    pane->redraw();
  }

  testing::SmallMarket market;
  InstrumentNo company = 0;
  InstrumentNo rising = 0;
  WindowParams params;
  test::RecordingOwner owner;
  std::unique_ptr<TechnicalChartPane> pane;
  std::unique_ptr<AnalysisData> data;
  ChartData* chart = nullptr;
  bool grid = false;
};

TEST_F(TechnicalChartPaneTest, PlotSizeAndReadiness) {
  open(5);
  EXPECT_EQ(pane->plotSize().width, 500 - 45 - 30 - 21);
  EXPECT_EQ(pane->plotSize().height, 300 - 24 - 10 - 21);
  EXPECT_TRUE(pane->ready());
  EXPECT_EQ(chart->visibleCount(), (500 - 96) / 10);
  // One session's column is room enough across.
  open(5, QSize(96 + 10, 300));
  EXPECT_TRUE(pane->ready());
  EXPECT_EQ(chart->visibleCount(), 1);
  open(5, QSize(96 + 9, 300));
  EXPECT_FALSE(pane->ready());
  EXPECT_EQ(pane->room(), ChartFramePane::Room::kTooNarrow);
}

// Each kind draws from the smallest height at which its axes and chief labels fit, far below
// the 176 pixels a plot of 121 needed, and at every height above it; there every label drawn
// keeps a text line from the next on its side. One pixel lower it says it is too low.
TEST_F(TechnicalChartPaneTest, EachKindDrawsFromTheHeightItsLabelsFit) {
  for (int kind : {5, 6, 8, 10, 11, 13, 16}) {
    SCOPED_TRACE(kind);
    int lowest = 0;
    for (int h = 40; h <= 300 && lowest == 0; ++h) {
      open(kind, QSize(200, h));
      if (pane->ready()) lowest = h;
    }
    ASSERT_GT(lowest, 0);
    EXPECT_LT(lowest, kind == 11 ? 130 : 100);
    open(kind, QSize(200, lowest - 1));
    EXPECT_EQ(pane->room(), ChartFramePane::Room::kTooLow);
    for (int h = lowest; h <= 300; h += 7) {
      open(kind, QSize(200, h));
      EXPECT_TRUE(pane->ready()) << h;
      std::vector<ChartFramePane::ValueLabel> placed = pane->placedLabels();
      for (std::size_t i = 0; i < placed.size(); ++i) {
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
          if (placed[i].right == placed[j].right) {
            EXPECT_GE(std::abs(placed[i].y - placed[j].y), kTextHeight) << h;
          }
        }
      }
    }
    // At the sizes the charts were made for every label is there.
    open(kind, QSize(500, 300));
    EXPECT_EQ(pane->placedLabels().size(), pane->valueLabels().size());
  }
}

TEST_F(TechnicalChartPaneTest, MouseColumnsBecomeSessions) {
  open(5);
  const int first = chart->firstVisible();
  test::mousePress(pane.get(), QPoint(45 + 3 * 10 + 2, 100));
  test::mouseMove(pane.get(), QPoint(44, 100));             // left of the axis: stays
  test::mouseMove(pane.get(), QPoint(45 + 400 + 50, 100));  // beyond the last session: stays
  test::mouseMove(pane.get(), QPoint(45 + 39 * 10, 100));
  test::mouseRelease(pane.get(), QPoint(45 + 39 * 10, 100));
  EXPECT_EQ(owner.moves, (std::vector<int>{first + 3, first + 39}));
  EXPECT_EQ(first + 39, 80);
}

TEST_F(TechnicalChartPaneTest, CursorStandsAtTheSessionsColumnCentre) {
  open(5);
  pane->setCursor(75);
  const int x = 45 + (75 - chart->firstVisible()) * 10 + 5;
  EXPECT_EQ(pane->sessionX(75), x);
  EXPECT_EQ(pane->image().pixel(x, 100), qRgb(255, 255, 255));
  EXPECT_EQ(pane->image().pixel(x, 3), qRgb(0, 0, 0));  // from y = 5 down
}

TEST_F(TechnicalChartPaneTest, StretchedLineBecomesPricesAndIsDrawnBackWhereItWas) {
  open(5);
  const int b = pane->priceBottom();
  const QPoint from(pane->sessionX(60), b - 40), to(pane->sessionX(78), b - 120);
  test::mousePress(pane.get(), from, Qt::RightButton);
  test::mouseMove(pane.get(), to, Qt::RightButton);
  test::mouseRelease(pane.get(), to, Qt::RightButton);
  ASSERT_EQ(owner.added.size(), 1u);
  const auto& [start, end] = owner.added[0];
  EXPECT_EQ(start.position, 60);
  EXPECT_EQ(end.position, 78);
  EXPECT_NEAR(static_cast<double>(start.value),
              40.0 * static_cast<double>(chart->maxPrice()) / pane->priceHeight(), 1e-9);
  QPoint p1, p2;
  ASSERT_TRUE(pane->formationToPane(start, end, &p1, &p2));
  EXPECT_EQ(p1, from);
  EXPECT_EQ(p2, to);
}

TEST_F(TechnicalChartPaneTest, PointsInTheIndicatorBandAreNegativeAndComeBack) {
  open(10);
  const int b = pane->priceBottom();
  EXPECT_LT(b, 300 - 24);
  const QPoint inBand(pane->sessionX(70), b + 30), price(pane->sessionX(72), b - 10);
  test::mousePress(pane.get(), inBand, Qt::RightButton);
  test::mouseMove(pane.get(), price, Qt::RightButton);
  test::mouseRelease(pane.get(), price, Qt::RightButton);
  ASSERT_EQ(owner.added.size(), 1u);
  EXPECT_LT(owner.added[0].first.value, 0);
  EXPECT_GT(owner.added[0].second.value, 0);
  QPoint p1, p2;
  ASSERT_TRUE(pane->formationToPane(owner.added[0].first, owner.added[0].second, &p1, &p2));
  EXPECT_EQ(p1, inBand);
  EXPECT_EQ(p2, price);
}

TEST_F(TechnicalChartPaneTest, GridOfTheBandStartsOnItsZeroLine) {
  grid = true;
  open(10);
  const int zero = pane->priceBottom() + (300 - 24 - 10 - 21) * 2 / 5 / 2;
  const QImage& image = pane->image();
  for (int dy : {0, 13, -13, 26})
    EXPECT_EQ(image.pixel(45 + 13, zero + dy), qRgb(127, 127, 127)) << dy;
  EXPECT_EQ(image.pixel(45 + 13, zero + 1), qRgb(0, 0, 0));
}

// A band of 30 % around an average of about 13 rises above the highest price, 16, into the
// room above the plot (and, as wide as the average, above the pane): it is drawn inside the plot
// only.
TEST_F(TechnicalChartPaneTest, TheBandAroundTheAverageStaysInsideThePlot) {
  open(9);
  const QRect room = pane->valueRoom();
  auto outside = [&] {
    int n = 0;
    for (int y = 0; y < pane->height(); ++y)
      for (int x = 0; x < pane->width(); ++x)
        if (!room.contains(x, y) && pane->image().pixel(x, y) == qRgb(240, 100, 210)) ++n;
    return n;
  };
  EXPECT_EQ(outside(), 0);  // a band of 20 % fits
  for (const int width : {30, 100}) {
    params.param1 = static_cast<std::int16_t>(width);  // the record the data object reads
    chart->layout(pane->plotSize());
    pane->redraw();
    EXPECT_EQ(chart->maxPrice(), 16);
    EXPECT_EQ(outside(), 0) << width;
  }
  // The average and the band's lower edge, on the base line, are still there.
  EXPECT_GT(testing::countColour(pane->image(), room, QColor(240, 100, 210)), 100);
}

// A price that only rises has an RSI of 100 %, which stands on the band's top, and the label of
// 100 % beside it.
TEST_F(TechnicalChartPaneTest, TheRsiScaleSpansTheWholeBand) {
  company = rising;
  open(16);
  const int x = pane->sessionX(75);
  const QRgb yellow = qRgb(255, 255, 0);
  std::vector<int> rows;
  for (int y = pane->bandTop() - 3; y <= pane->bandBottom(); ++y)
    if (pane->image().pixel(x, y) == yellow) rows.push_back(y);
  ASSERT_FALSE(rows.empty());
  EXPECT_LE(std::abs(rows.front() - pane->bandTop()), 1);
  EXPECT_LE(std::abs(rows.back() - pane->bandTop()), 1);
}

}  // namespace
}  // namespace meron
