// The point and figure chart's data object built through the factory from small databases:
// columns computed by hand in both box modes, reversals of exactly one box (which reverse
// nothing), a flat price, skipped prices, an instrument without quotations, the box rows, the
// label steps and the split adjustment to the last quoted session.
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/framework/window_kind.h"
#include "analysis/kinds/analysis_kinds.h"
#include "analysis/technical/point_figure_data.h"
#include "support/small_market.h"

namespace meron {
namespace {

// For EXPECT_NEAR, which compares doubles.
double d(Real x) { return static_cast<double>(x); }

using testing::SmallMarket;

// One company quoted at `prices` in sessions 1, 2, ... (none where a price is missing).
class PointFigureTest : public ::testing::Test {
 protected:
  void quoteAll(const std::vector<std::optional<Real>>& prices) {
    company_ = market_.addCompany("ALFA");
    for (std::size_t k = 0; k < prices.size(); ++k) {
      std::map<InstrumentNo, QuoteRecord> quotes;
      if (prices[k]) quotes[company_] = testing::quote(*prices[k], 1000);
      market_.addSession(static_cast<int>(k + 1), 1000, 500, quotes);
    }
  }

  // Percentage mode with a whole percentage, or nominal with hundredths of the price unit.
  WindowParams params(bool percentage, std::int32_t box) {
    WindowParams p;
    p.kind = WindowKind::kPointAndFigure;
    p.instrument = company_;
    p.position = 1;
    setKindDefaults(p);
    p.param1 = percentage ? 1 : 0;
    p.param3 = static_cast<std::int16_t>(box & 0xFFFF);
    p.param4 = static_cast<std::int16_t>(box >> 16);
    return p;
  }

  // A record made for one call is kept as long as the test: the data object refers to it.
  std::unique_ptr<PointFigureData> build(WindowParams&& p) { return build(kept_.emplace_back(p)); }
  std::unique_ptr<PointFigureData> build(const WindowParams& p) {
    std::unique_ptr<AnalysisData> data = createAnalysisData(p, market_.db());
    EXPECT_NE(data, nullptr);
    auto* typed = dynamic_cast<PointFigureData*>(data.release());
    EXPECT_NE(typed, nullptr);
    std::unique_ptr<PointFigureData> chart(typed);
    chart->compute();
    return chart;
  }

  SmallMarket market_;
  InstrumentNo company_ = 0;
  std::list<WindowParams> kept_;
};

TEST_F(PointFigureTest, DefaultsAreATenPercentBox) {
  company_ = market_.addCompany("ALFA");
  WindowParams p;
  p.kind = WindowKind::kPointAndFigure;
  setKindDefaults(p);
  EXPECT_EQ(p.param1, 1);
  EXPECT_EQ(p.param3, 10);
  EXPECT_EQ(p.param4, 0);
}

const std::optional<Real> kNone;

TEST_F(PointFigureTest, ColumnsByHand) {
  struct Case {
    const char* what;
    bool percentage;
    std::int32_t box;
    std::vector<std::optional<Real>> prices;
    Real start;
    std::vector<Real> points;
    int firstDirection;
  };
  const Case cases[] = {
      // 95 stays above the reversal level 90.9; 89 opens a falling column, 80 extends it.
      {"percent", true, 10, {100, 101, 95, 89, 80}, 100, {101, 80}, 1},
      // With the top at 12.00 and a box of 0.50, 11.60 changes nothing and 11.40 reverses.
      {"nominal", false, 50, {11, 12, 11.6L, 11.4L}, 11, {12, 11.4L}, 1},
      // Exactly one box back reverses nothing, in both directions: 99 = 110 less 10 %, and
      // 99 = 90 plus 10 %; a hair beyond reverses.
      {"percent threshold", true, 10, {100, 110, 99, 90, 99, 99.01L}, 100, {110, 90, 99.01L}, 1},
      // The same with decimal prices that binary reals hold only nearly: 12.24 is exactly 0.10
      // below 12.34, 11.106 exactly 10 % below it.
      {"nominal threshold", false, 10, {12, 12.34L, 12.24L, 12.23L}, 12, {12.34L, 12.23L}, 1},
      {"percent decimal threshold", true, 10, {12, 12.34L, 11.106L, 11.1L}, 12, {12.34L, 11.1L}, 1},
      // A falling first column, and prices of 0 or missing skipped wherever they stand.
      {"skipped", true, 5, {kNone, 0, 20, kNone, 19, 0, 21, kNone, 18}, 20, {19, 21, 18}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallMarket market;
    const InstrumentNo company = market.addCompany("ALFA");
    for (std::size_t k = 0; k < c.prices.size(); ++k) {
      std::map<InstrumentNo, QuoteRecord> quotes;
      if (c.prices[k]) quotes[company] = testing::quote(*c.prices[k], 1000);
      market.addSession(static_cast<int>(k + 1), 1000, 500, quotes);
    }
    WindowParams p = params(c.percentage, c.box);
    p.instrument = company;
    std::unique_ptr<AnalysisData> data = createAnalysisData(p, market.db());
    auto* chart = dynamic_cast<PointFigureData*>(data.get());
    ASSERT_NE(chart, nullptr);
    chart->compute();
    ASSERT_TRUE(chart->hasStart());
    EXPECT_EQ(chart->start(), c.start);
    EXPECT_EQ(chart->points(), c.points);
    EXPECT_EQ(chart->firstDirection(), c.firstDirection);
    // The direction flips with every new column.
    EXPECT_EQ(chart->direction(), (c.firstDirection + static_cast<int>(c.points.size()) + 1) % 2);
  }
}

// A nominal box of 1.00 over 10, 11, 12, 13, 11.5, 10, 10.5, 12: columns up to 13, down to 10
// and up to 12 over four rows, one per whole price from 10 to 13.
TEST_F(PointFigureTest, BoxRowsByHand) {
  quoteAll({10, 11, 12, 13, 11.5L, 10, 10.5L, 12});
  auto chart = build(params(false, 100));
  EXPECT_EQ(chart->points(), (std::vector<Real>{13, 10, 12}));
  EXPECT_EQ(chart->minValue(), 10);
  EXPECT_EQ(chart->maxValue(), 13);
  EXPECT_EQ(chart->boxCount(), 4);
  EXPECT_EQ(chart->boxIndex(chart->start()), 0);
  EXPECT_EQ(chart->boxIndex(13), 3);
  EXPECT_EQ(chart->boxIndex(12), 2);
  EXPECT_EQ(chart->boxIndex(11.5L), 1);
  EXPECT_EQ(chart->fraction(11.5L), 0.5L);
  EXPECT_EQ(chart->reversalLevel(), 11);  // the newest column rises to 12
  EXPECT_EQ(chart->niceMax(), 13);
  EXPECT_EQ(chart->niceMin(), 10);
  // k = 20 / 5 + 1 boxes of 1.00 between labels with 5-pixel boxes; one with 25 pixels.
  EXPECT_EQ(chart->labelStep(5), 5);
  EXPECT_EQ(chart->labelStep(25), 1);

  // The same prices in a 10 % box: ln(13/10) / ln(100/90) = 2.49 gives three rows, on the
  // logarithmic scale.
  WindowParams percent = params(true, 10);
  chart = build(percent);
  EXPECT_EQ(chart->points(), (std::vector<Real>{13, 10, 12}));
  EXPECT_EQ(chart->boxCount(), 3);
  EXPECT_EQ(chart->boxIndex(10), 0);
  EXPECT_EQ(chart->boxIndex(13), 2);
  EXPECT_NEAR(d(chart->fraction(std::sqrt(130.0L))), 0.5, 1e-9);
  EXPECT_NEAR(d(chart->labelStep(25)), 0.9, 1e-9);
  EXPECT_NEAR(d(chart->labelStep(5)), d(std::pow(0.9L, 5)), 1e-9);

  // The table lists the start and each column.
  const DataTable table = chart->table();
  ASSERT_EQ(table.rows.size(), 4u);
  EXPECT_EQ(table.rows[0][1].text, "start");
  EXPECT_EQ(table.rows[1][1].text, "X");
  EXPECT_EQ(table.rows[2][1].text, "O");
  EXPECT_EQ(table.rows[2][2].number, 10);
  EXPECT_EQ(table.rows[3][3].number, 1);  // 12 in the 10 % rows
}

TEST_F(PointFigureTest, AFlatPriceIsTheStartAlone) {
  quoteAll({7, 7, 7, kNone, 7});
  auto chart = build(params(true, 10));
  EXPECT_EQ(chart->start(), 7);
  EXPECT_EQ(chart->pointCount(), 0);
  EXPECT_EQ(chart->minValue(), 7);
  EXPECT_EQ(chart->maxValue(), 7 * 1.1L);
  EXPECT_EQ(chart->boxCount(), 1);  // ln 1.1 / ln(100/90) = 0.9
  EXPECT_EQ(chart->boxIndex(7), 0);
  EXPECT_EQ(chart->table().rows.size(), 1u);
}

// No quotations: nothing is read (no session 0), no start, one row.
TEST_F(PointFigureTest, NoQuotationsGiveAnEmptyChart) {
  quoteAll({});
  market_.addSession(1, 1000, 500, {});
  auto chart = build(params(true, 10));
  EXPECT_EQ(chart->count(), 0);
  EXPECT_EQ(chart->first(), 0);
  EXPECT_FALSE(chart->hasStart());
  EXPECT_EQ(chart->pointCount(), 0);
  EXPECT_EQ(chart->boxCount(), 1);
  EXPECT_TRUE(chart->table().rows.empty());
  EXPECT_FALSE(chart->table().columns.empty());

  // Only prices of 0: no usable price either.
  const InstrumentNo zero = market_.addCompany("ZERO");
  market_.addSession(2, 1000, 500, {{zero, testing::quote(0, 1000)}});
  WindowParams p = params(true, 10);
  p.instrument = zero;
  chart = build(p);
  EXPECT_EQ(chart->count(), 1);
  EXPECT_FALSE(chart->hasStart());
}

// A box that cannot make rows (a percentage of 100 or more, a nominal box of 0) leaves the
// chart empty instead of dividing by zero.
TEST_F(PointFigureTest, ABoxWithoutRowsGivesNoColumns) {
  quoteAll({10, 12, 9});
  for (const auto& [percentage, box] :
       {std::pair{true, 0}, std::pair{true, 100}, std::pair{false, 0}, std::pair{false, -5}}) {
    auto chart = build(params(percentage, box));
    EXPECT_FALSE(chart->hasStart()) << percentage << " " << box;
    EXPECT_EQ(chart->boxCount(), 1);
  }
  // A large nominal box is stored in both words.
  auto chart = build(params(false, 100000));
  EXPECT_EQ(chart->boxSize(), 100000);
  EXPECT_EQ(chart->points(), (std::vector<Real>{12}));
}

// Changing the box recomputes from the loaded prices, no reload.
TEST_F(PointFigureTest, ANewBoxNeedsNoReload) {
  quoteAll({100, 101, 95, 97, 80});
  WindowParams p = params(true, 10);
  auto chart = build(p);
  EXPECT_EQ(chart->points(), (std::vector<Real>{101, 80}));
  p.param3 = 1;  // 95 and 97 now reverse
  chart->compute();
  EXPECT_EQ(chart->points(), (std::vector<Real>{101, 95, 97, 80}));
  p.param3 = 30;
  chart->compute();
  EXPECT_EQ(chart->points(), (std::vector<Real>{101}));
  p.param1 = 0;  // nominal 0.30: 95 reverses at once, 97 too, 80 again
  chart->compute();
  EXPECT_EQ(chart->points(), (std::vector<Real>{101, 95, 97, 80}));
}

// The prices are split-adjusted to the last quoted session whatever the window's session.
TEST_F(PointFigureTest, SplitsCountToTheLastQuotedSession) {
  quoteAll({20, 22, 24, 12, 13});
  market_.addSplit(company_, SmallMarket::dateOf(4), 2);
  for (int position : {1, 5}) {
    WindowParams p = params(false, 50);
    p.position = static_cast<std::int16_t>(position);
    auto chart = build(p);
    EXPECT_EQ(chart->prices(), (std::vector<Real>{10, 11, 12, 12, 13})) << position;
    EXPECT_EQ(chart->points(), (std::vector<Real>{13})) << position;
  }
}

}  // namespace
}  // namespace meron
