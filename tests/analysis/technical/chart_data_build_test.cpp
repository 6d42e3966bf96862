// ChartData built through the factory from small databases: series ranges, split adjustment,
// the rights' underlying prices and terms, the indices, and instruments without quotations.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "analysis/framework/window_kind.h"
#include "analysis/kinds/analysis_kinds.h"
#include "analysis/technical/chart_data.h"
#include "analysis/technical/technical_kinds.h"
#include "support/real_columns.h"
#include "support/small_market.h"

namespace meron {
namespace {

using testing::columnsAgree;
using testing::M;
using testing::quote;
using testing::SmallMarket;

// Copies a column view into a vector, so that columnsAgree can hold it against a braced list of
// expected values.
std::vector<Real> toVector(ConstReals column) { return {column.begin(), column.end()}; }

// The density of 12 fixes how many sessions a layout can show: on the 300 wide plots used below,
// 300 / 12 = 25. Positions go through a 16-bit cast, so they must stay at or below 32767; the
// largest one here is 30000.
WindowParams chartParams(int kind, InstrumentNo instrument, int position) {
  WindowParams p;
  p.kind = static_cast<std::int16_t>(kind);
  p.instrument = instrument;
  p.position = static_cast<std::int16_t>(position);
  p.density = 12;
  return p;
}

// The downcast is unchecked, so the kind in params has to be one for which the factory makes a
// ChartData. The chart goes on reading its parameters by reference, which is why the callers keep
// them in a named local that outlives the chart instead of passing a temporary.
std::unique_ptr<ChartData> buildChart(Database& db, const WindowParams& params) {
  std::unique_ptr<AnalysisData> data = createAnalysisData(params, db);
  EXPECT_NE(data, nullptr);
  return std::unique_ptr<ChartData>(static_cast<ChartData*>(data.release()));
}

// Company 100 quoted in sessions 3 .. 8 (not in 6) at 100 + n with turnover 4000 x n; a split
// 1:10 on the day of session 6, so session 5 is the last one before it.
class SplitMarket : public ::testing::Test {
 protected:
  // Prices are stored as quoted on the day and the split is entered last, so any division by 10
  // seen in the tests comes from building the chart and not from the stored quotations.
  void SetUp() override {
    company_ = market_.addCompany("ALFA");
    for (int n = 1; n <= 8; ++n) {
      std::map<InstrumentNo, QuoteRecord> quotes;
      // Two kinds of absence are set up here: sessions 1 and 2 lie before the first quotation and
      // should fall outside the series, while session 6 is a hole inside it, on the very day of
      // the split.
      if (n >= 3 && n != 6)
        quotes[company_] = quote(100 + n, 4000.0L * n, static_cast<std::int16_t>(n));
      market_.addSession(n, 1000 + n, 500 + n, quotes);
    }
    market_.addSplit(company_, SmallMarket::dateOf(6), 10);
  }
  SmallMarket market_;
  InstrumentNo company_ = 0;
};

// The window stands on session 8, after the 1:10 split, so the stored 103, 104 and 105 of sessions
// 3 to 5 read 10.3, 10.4 and 10.5, while 107 and 108 are already in the new share and stay as they
// are.
TEST_F(SplitMarket, SharesCoverTheirQuotationFileAndSplitsDivideEarlierPrices) {
  const WindowParams params = chartParams(WindowKind::kPriceAndTurnover, company_, 8);
  auto chart = buildChart(market_.db(), params);
  ASSERT_EQ(chart->series().size(), 1u);
  const QuoteSeries& s = chart->series()[0];
  // The range runs from the first to the last quotation, 8 - 3 + 1 = 6 rows. Session 6 keeps its
  // row as an unknown value, so that a row number is still the session minus first().
  EXPECT_EQ(s.first(), 3);
  EXPECT_EQ(s.count(), 6);
  EXPECT_TRUE(columnsAgree(toVector(s.prices()), {10.3L, 10.4L, 10.5L, M, 107, 108}));
  // Turnovers are not adjusted; volumes follow the adjusted prices.
  EXPECT_TRUE(columnsAgree(toVector(s.turnovers()), {12000, 16000, 20000, M, 28000, 32000}));
  // Session 3 has 12000 / (10.3 x 2000), about 0.58. Dividing by the stored 103 would give a tenth
  // of that and make the volumes jump at the split. The small tolerance allows for rounding in the
  // divisions.
  EXPECT_TRUE(columnsAgree(toVector(s.volumes()),
                           {12000 / (10.3L * 2000), 16000 / (10.4L * 2000), 20000 / (10.5L * 2000),
                            M, 28000 / (107.0L * 2000), 32000 / (108.0L * 2000)},
                           1e-15L));
  // Each quotation was stored with its session number as the note, so session 4 answers 4. The
  // hole at session 6 answers 0, session 2 lies outside the range, and a share has no underlying
  // price.
  EXPECT_EQ(chart->rowAt(4).note, 4);
  EXPECT_EQ(chart->rowAt(6).note, 0);
  EXPECT_TRUE(isMissing(chart->rowAt(2).price));
  EXPECT_TRUE(isMissing(chart->underlyingAt(4)));
}

// The basis of the prices follows the window's session and not the latest one. Positions 4 and 5
// read 103 and 105 as stored; position 6 reads 10.3 and 10.5, although the company has no
// quotation in that session.
TEST_F(SplitMarket, AWindowOnASessionBeforeTheSplitShowsThePricesOfThatTime) {
  // Session 6 is the first in the new share; a window on session 5 still reads the old one.
  for (int position : {4, 5, 6}) {
    const WindowParams params = chartParams(WindowKind::kPriceAndTurnover, company_, position);
    auto chart = buildChart(market_.db(), params);
    const Real expected = position == 6 ? 10.3L : 103;
    EXPECT_TRUE(columnsAgree({chart->rowAt(3).price, chart->rowAt(5).price},
                             {expected, position == 6 ? 10.5L : 105}))
        << position;
    // The series reaches past the window's session, and a later price is not converted back to the
    // old share: session 8 reads 108 from all three positions.
    EXPECT_EQ(chart->rowAt(8).price, 108);
  }
}

// A split takes effect in the first session on or after its date; one dated after the last
// session has touched no stored price yet.
TEST(ChartDataBuildTest, ASplitCountsFromItsOwnSessionOnward) {
  // The expected prices start at session 1 and have one entry for each number up to the last
  // session, so a number without a session needs an unknown entry in the list.
  struct Case {
    std::vector<int> sessions;  // quoted at 100 + n - 1
    int splitDay;               // SmallMarket::dateOf(splitDay)
    int position;
    std::vector<Real> prices;  // sessions 1 ... the last
  };
  // The last two cases date the split on day 3, which has no session, so it takes effect in
  // session 4. From session 2 the prices stay 100 and 101; from session 4 they read 10 and 10.1,
  // while 103, quoted in session 4 itself, is not divided.
  const Case cases[] = {
      {{1, 2, 3}, 4, 3, {100, 101, 102}},     // dated the day after the last session
      {{1, 2, 3}, 9, 3, {100, 101, 102}},     // well after it
      {{1, 2, 3}, 3, 3, {10, 10.1L, 102}},    // dated on the window's own session
      {{1, 2, 3}, 3, 2, {100, 101, 102}},     // the window still before it
      {{1, 2, 4}, 3, 2, {100, 101, M, 103}},  // dated on a day without a session
      {{1, 2, 4}, 3, 4, {10, 10.1L, M, 103}},
  };
  // Each case gets a market of its own, since sessions and splits left over from an earlier case
  // would change the series under test.
  for (const Case& c : cases) {
    SmallMarket market;
    const InstrumentNo company = market.addCompany("DELTA");
    for (int n : c.sessions) market.addSession(n, 1000, 500, {{company, quote(99 + n, 1000)}});
    market.addSplit(company, SmallMarket::dateOf(c.splitDay), 10);
    const WindowParams params = chartParams(WindowKind::kPriceAndTurnover, company, c.position);
    auto chart = buildChart(market.db(), params);
    EXPECT_TRUE(columnsAgree(toVector(chart->series()[0].prices()), c.prices))
        << "split on day " << c.splitDay << ", window on session " << c.position;
  }
}

// Numbers far past the old end of 3000: one series from 2999 to 30000, split on the day of
// session 3001, on a window at 30000.
TEST(ChartDataBuildTest, SessionsPastThreeThousandMakeOneSeries) {
  // The four sessions leave long runs of numbers without a session between them. These must become
  // unknown rows of a single series, giving 30000 - 2999 + 1 = 27002 rows.
  SmallMarket market;
  const InstrumentNo company = market.addCompany("OMEGA");
  for (int n : {2999, 3000, 3001, 30000}) market.addSession(n, n, n, {{company, quote(n, 1000)}});
  market.addSplit(company, SmallMarket::dateOf(3001), 10);
  const WindowParams params = chartParams(WindowKind::kPriceAndTurnover, company, 30000);
  auto chart = buildChart(market.db(), params);
  ASSERT_EQ(chart->series().size(), 1u);
  EXPECT_EQ(chart->series()[0].first(), 2999);
  EXPECT_EQ(chart->series()[0].count(), 30000 - 2998);
  // Session 3000 is the last before the split and reads 3000 / 10 = 300, while session 3001 is
  // already in the new share and keeps 3001. Session 3002 is inside the range but was never held,
  // so its price is unknown.
  EXPECT_DOUBLE_EQ(static_cast<double>(chart->rowAt(3000).price), 300.0);
  EXPECT_EQ(chart->rowAt(3001).price, 3001);
  EXPECT_TRUE(isMissing(chart->rowAt(3002).price));
  EXPECT_EQ(chart->rowAt(30000).price, 30000);
  chart->layout({300, 200});
  // With 300 / 12 = 25 sessions on the plot and the window's session last, the first visible one
  // is 30000 - 25 + 1 = 29976.
  EXPECT_EQ(chart->firstVisible(), 30000 - 24);
  EXPECT_EQ(chart->visibleCount(), 25);

  const WindowParams wigParams = chartParams(WindowKind::kPriceAndTurnover, kWig, 30000);
  auto wig = buildChart(market.db(), wigParams);
  // The index begins at the first stored session as the share does, not at number 1, and the
  // company's split leaves its value in session 3001 alone.
  EXPECT_EQ(wig->series()[0].first(), 2999);
  EXPECT_EQ(wig->series()[0].count(), 30000 - 2998);
  EXPECT_EQ(wig->rowAt(3001).price, 3001);
}

TEST_F(SplitMarket, IndicesCoverEverySessionWithTheExchangeTurnoverForWig) {
  const WindowParams wigParams = chartParams(WindowKind::kPriceAndTurnover, kWig, 8);
  auto wig = buildChart(market_.db(), wigParams);
  ASSERT_EQ(wig->series().size(), 1u);
  const QuoteSeries& w = wig->series()[0];
  // An index has a value in each of the eight sessions, so its series starts at 1, while the
  // company's own series starts at its first quotation in session 3.
  EXPECT_EQ(w.first(), 1);
  EXPECT_EQ(w.count(), 8);
  EXPECT_EQ(w.prices()[7], 1008);
  // The exchange turnover sums the company's turnovers; no split touches an index.
  EXPECT_TRUE(columnsAgree(toVector(w.turnovers()), {M, M, 12000, 16000, 20000, M, 28000, 32000}));
  // An index takes its turnover as its volume without dividing by the price, so the two columns
  // must match row by row, unknown rows included.
  EXPECT_TRUE(columnsAgree(toVector(w.volumes()), toVector(w.turnovers())));

  const WindowParams wig20Params = chartParams(WindowKind::kPriceAndTurnover, kWig20, 8);
  auto wig20 = buildChart(market_.db(), wig20Params);
  const QuoteSeries& w20 = wig20->series()[0];
  EXPECT_EQ(w20.prices()[0], 501);
  // WIG20 gets no turnover from the exchange total, so its volumes are unknown in all eight
  // sessions.
  EXPECT_TRUE(columnsAgree(toVector(w20.volumes()), std::vector<Real>(8, M)));
  // The scale tops exist only after a layout. With no known volume on the plot the volume top is 0
  // and not an unknown value.
  wig20->layout({300, 200});
  EXPECT_EQ(wig20->maxVolume(), 0);
  EXPECT_EQ(wig20->maxPrice(), 600);  // niceUpper(508): two digits, 51 -> 60
}

TEST(ChartDataBuildTest, RightsHaveOneSeriesPerIssueWithSplitAdjustedUnderlyingPrices) {
  SmallMarket market;
  const InstrumentNo company = market.addCompany("BETA");
  // The rights of a company go by the number after the company's own, and both issues below are
  // quoted under that one number, so the chart has to tell them apart by their dates.
  const InstrumentNo rights = static_cast<InstrumentNo>(company + 1);
  market.addRights(company, SmallMarket::dateOf(1), 1, 2, 50);
  for (int n = 1; n <= 3; ++n) {
    market.addSession(n, M, M, {{company, quote(200 + n, 1000)}, {rights, quote(n, 10, 1)}});
  }
  // The first issue is closed before session 4 is added with the company alone. Session 3, the day
  // of leaving, still belongs to the issue, which is why its series counts three sessions.
  market.rightsLeave(company, SmallMarket::dateOf(3));
  market.addSession(4, M, M, {{company, quote(204, 1000)}});
  market.addRights(company, SmallMarket::dateOf(5), 3, 4, 60);
  for (int n = 5; n <= 6; ++n) {
    market.addSession(n, M, M, {{company, quote(200 + n, 1000)}, {rights, quote(n, 10)}});
  }
  market.addSplit(company, SmallMarket::dateOf(6), 2);  // session 5 the last before it

  const WindowParams params = chartParams(WindowKind::kChangeIndex, rights, 6);
  auto chart = buildChart(market.db(), params);
  // The two issues cover sessions 1 to 3 and 5 to 6. Joining them into one series would run
  // indicators across session 4 and mix two sets of terms, so each series carries its own ratio
  // and issue price.
  ASSERT_EQ(chart->series().size(), 2u);
  const QuoteSeries& first = chart->series()[0];
  const QuoteSeries& second = chart->series()[1];
  EXPECT_EQ(first.first(), 1);
  EXPECT_EQ(first.count(), 3);
  EXPECT_EQ(second.first(), 5);
  EXPECT_EQ(second.count(), 2);
  EXPECT_EQ(first.rights.ratioA, 1);
  EXPECT_EQ(first.rights.ratioB, 2);
  EXPECT_EQ(first.rights.issuePrice, 50);
  EXPECT_EQ(second.rights.ratioA, 3);
  EXPECT_EQ(second.rights.issuePrice, 60);
  // The rights' own prices are never adjusted; the underlying share prices are.
  EXPECT_TRUE(columnsAgree(toVector(first.prices()), {1, 2, 3}));
  // The window stands on session 6, the day of the 1:2 split, so the company's 201, 202 and 203
  // are halved to 100.5, 101 and 101.5. In the second issue 205 becomes 102.5, while 206 is from
  // the split's own session and stays.
  EXPECT_TRUE(columnsAgree(toVector(first.underlying()), {100.5L, 101, 101.5L}));
  EXPECT_TRUE(columnsAgree(toVector(second.underlying()), {102.5L, 206}));
  EXPECT_EQ(chart->underlyingAt(6), 206);
  EXPECT_TRUE(isMissing(chart->underlyingAt(4)));  // between the issues
  EXPECT_EQ(chart->rowAt(2).note, 1);
  // The volume comes from the unadjusted price of the rights: 10 / (1 x 2000) = 0.005.
  EXPECT_TRUE(columnsAgree({first.volumes()[0]}, {10 / (1.0L * 2000)}));
}

// NaN and infinity in a damaged quotation file are unknown values from the start, so no
// indicator, volume or scale ever works on them.
TEST(ChartDataBuildTest, NonFiniteStoredValuesAreUnknown) {
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  const Real inf = std::numeric_limits<Real>::infinity();
  SmallMarket market;
  const InstrumentNo company = market.addCompany("EPSILON");
  const InstrumentNo rights = static_cast<InstrumentNo>(company + 1);
  market.addRights(company, SmallMarket::dateOf(1), 1, 2, inf);
  const Real prices[] = {100, nan, inf, -inf, 104};
  // The damage is spread over different fields: the company's price in sessions 2 to 4 and its
  // turnover in session 5, WIG in session 2, WIG20 in session 3, and the price and turnover of the
  // rights in all five sessions. The issue price above is infinite as well.
  for (int n = 1; n <= 5; ++n) {
    market.addSession(
        n, n == 2 ? inf : 1000, n == 3 ? nan : 500,
        {{company, quote(prices[n - 1], n == 5 ? nan : 2000)}, {rights, quote(nan, inf)}});
  }
  for (const InstrumentNo no : {company, rights, kWig, kWig20}) {
    const WindowParams params = chartParams(WindowKind::kBollingerBand, no, 5);
    auto chart = buildChart(market.db(), params);
    ASSERT_EQ(chart->series().size(), 1u);
    // The order matters: the indicators are computed from the built columns, and the layout then
    // takes its scale from both. One infinity left in a price would spread into the averages and
    // the scale tops.
    chart->compute();
    chart->layout({300, 200});
    const QuoteSeries& s = chart->series()[0];
    for (ConstReals column : {s.prices(), s.turnovers(), s.volumes(), s.underlying()}) {
      for (const Real x : column) EXPECT_TRUE(isMissing(x) || std::isfinite(x)) << no;
    }
    // The indicators' columns are doubles, NaN where unknown.
    for (ConstDoubles column : {s.values(), s.work1()}) {
      // NaN is the accepted mark for unknown in these columns, so the check can fail only on an
      // infinity.
      for (const double x : column) EXPECT_TRUE(std::isnan(x) || std::isfinite(x)) << no;
    }
    EXPECT_TRUE(std::isfinite(chart->maxPrice()) && std::isfinite(chart->maxVolume())) << no;
  }
  const WindowParams shares = chartParams(WindowKind::kPriceAndTurnover, company, 5);
  auto chart = buildChart(market.db(), shares);
  // Being unknown is decided field by field: session 5 keeps its price of 104 although its
  // turnover was NaN, and sessions 2 to 4 lose their prices without shortening the series.
  EXPECT_TRUE(columnsAgree(toVector(chart->series()[0].prices()), {100, M, M, M, 104}));
  EXPECT_TRUE(isMissing(chart->rowAt(5).turnover));
  const WindowParams rightsParams = chartParams(WindowKind::kPriceAndTurnover, rights, 5);
  auto rightsChart = buildChart(market.db(), rightsParams);
  EXPECT_TRUE(isMissing(rightsChart->series()[0].rights.issuePrice));
  EXPECT_TRUE(columnsAgree(toVector(rightsChart->series()[0].underlying()), {100, M, M, M, 104}));
}

TEST(ChartDataBuildTest, InstrumentsWithoutQuotationsBuildEmptyCharts) {
  SmallMarket market;
  const InstrumentNo quiet = market.addCompany("GAMMA");
  market.addSession(1, 1000, 500, {});
  // The second number stands for the rights of the company, which never had an issue.
  for (InstrumentNo no : {quiet, static_cast<InstrumentNo>(quiet + 1)}) {
    const WindowParams params = chartParams(WindowKind::kRsi, no, 1);
    auto chart = buildChart(market.db(), params);
    // The two empty states differ: a company without quotations has one series with no rows,
    // whereas rights without an issue have no series at all. Computing, laying out and looking up
    // must cope with both.
    EXPECT_EQ(chart->series().size(), no == quiet ? 1u : 0u);
    chart->compute();
    chart->layout({300, 200});
    EXPECT_EQ(chart->visibleCount(), 0);
    EXPECT_EQ(chart->seriesAt(1), nullptr);
    EXPECT_TRUE(isMissing(chart->rowAt(1).price));
    EXPECT_TRUE(isMissing(chart->value1At(1)));
  }
}

TEST(AnalysisDataFactoryTest,
     MakesTheTechnicalMarketSessionPresentationAccountAndStatementKindsOnly) {
  // The loop checks both directions, that each listed kind has data and that no other number up to
  // 60 does. A kind added to the factory needs its place in one of the groups below, or the
  // comparison fails for its number.
  for (int kind = 0; kind <= 60; ++kind) {
    // The range comparisons here and below rely on the kinds of a group having consecutive
    // numbers.
    const bool market = kind == WindowKind::kRelativeStrength || kind == WindowKind::kComparison ||
                        kind == WindowKind::kAdvanceDecline || kind == WindowKind::kOrders ||
                        (kind >= WindowKind::kPeriodLines && kind <= WindowKind::kPeriodChaikin) ||
                        kind == WindowKind::kPointAndFigure;
    const bool sessions =
        kind == WindowKind::kSessionList || kind == WindowKind::kSessionTable ||
        kind == WindowKind::kChangeTable || kind == WindowKind::kChangeChart ||
        kind == WindowKind::kTurnoverTable ||
        (kind >= WindowKind::kTurnoverShareOfMarket && kind <= WindowKind::kTurnoverChart);
    const bool presentation = kind == WindowKind::kCompanyPresentation;
    const bool account = kind == WindowKind::kUserAccount;
    const bool ratios = kind == 36 || (kind >= 38 && kind <= WindowKind::kLast);
    // One company's statements and its net-profit chart.
    const bool statements =
        (kind >= WindowKind::kMonthlyTable && kind <= WindowKind::kHalfYearData) || kind == 37;
    EXPECT_EQ(hasAnalysisData(kind), isTechnicalChartKind(kind) || market || sessions ||
                                         presentation || account || ratios || statements)
        << kind;
  }
}

}  // namespace
}  // namespace meron
