// The market charts' data objects built through the factory from small databases, against
// values computed by hand: relative strength, the comparison in both modes, the A/D line with
// split-adjusted shares and rights, and the average order size with its balanced scales.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "analysis/framework/window_kind.h"
#include "analysis/kinds/analysis_kinds.h"
#include "analysis/market/market_chart_values.h"
#include "analysis/market/orders_data.h"
#include "analysis/market/session_columns_data.h"
#include "support/real_columns.h"
#include "support/small_market.h"

namespace meron {
namespace {

using testing::columnsAgree;
using testing::M;
using testing::SmallMarket;

// Most sessions here need only some turnover.
QuoteRecord quote(Real price, Real turnover = 1000) { return testing::quote(price, turnover); }

WindowParams marketParams(int kind, int position, int param1 = 0) {
  WindowParams p;
  p.kind = static_cast<std::int16_t>(kind);
  p.instrument = kNoInstrument;
  p.position = static_cast<std::int16_t>(position);
  p.density = 10;
  p.param1 = static_cast<std::int16_t>(param1);
  return p;
}

template <typename Data>
std::unique_ptr<Data> build(Database& db, const WindowParams& params) {
  std::unique_ptr<AnalysisData> data = createAnalysisData(params, db);
  EXPECT_NE(data, nullptr);
  auto* typed = dynamic_cast<Data*>(data.get());
  EXPECT_NE(typed, nullptr);
  data.release();
  return std::unique_ptr<Data>(typed);
}

std::vector<Real> columnOf(const SessionColumnsData& d, int c) {
  return {d.column(c).begin(), d.column(c).end()};
}

// ---- Relative strength ----

// ALFA in sessions 1-5 at 10, 12, 14, 16, 18 with a 1:2 split on the day of session 4 (so the
// prices of sessions 1-3 read 5, 6, 7 in the share of session 5); WIG 100, 100, 0, 200, 200.
class RelativeStrengthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    alfa_ = market_.addCompany("ALFA");
    const Real wig[] = {100, 100, 0, 200, 200};
    const Real price[] = {10, 12, 14, 16, 18};
    for (int n = 1; n <= 5; ++n)
      market_.addSession(n, wig[n - 1], M, {{alfa_, quote(price[n - 1])}});
    market_.addSplit(alfa_, SmallMarket::dateOf(4), 2);
  }
  WindowParams params(InstrumentNo b, int position, int n) {
    WindowParams p = marketParams(WindowKind::kRelativeStrength, position, n);
    p.instrument = alfa_;
    p.instrument2 = b;
    return p;
  }
  SmallMarket market_;
  InstrumentNo alfa_ = 0;
};

TEST_F(RelativeStrengthTest, AveragesOfSplitAdjustedPricesOverTheIndex) {
  const WindowParams p = params(kWig, 5, 2);
  auto rs = build<RelativeStrengthData>(market_.db(), p);
  EXPECT_EQ(rs->first(), 1);
  EXPECT_EQ(rs->count(), 5);
  EXPECT_TRUE(columnsAgree(columnOf(*rs, RelativeStrengthData::kPriceA), {5, 6, 7, 16, 18}));
  rs->compute();
  // Averages of A: M, 5.5, 6.5, 11.5, 17; of WIG: M, 100, 50, 100, 200.
  EXPECT_TRUE(columnsAgree(columnOf(*rs, RelativeStrengthData::kAverageB), {M, 100, 50, 100, 200}));
  EXPECT_TRUE(columnsAgree(columnOf(*rs, RelativeStrengthData::kStrength),
                           {M, 0.055L, 0.13L, 0.115L, 0.085L}, 1e-15L));
  rs->layout({30, 100});  // three sessions: 3 .. 5
  EXPECT_EQ(rs->firstVisible(), 3);
  EXPECT_EQ(rs->visibleCount(), 3);
  EXPECT_NEAR(static_cast<double>(rs->lower()), 0.085, 1e-15);
  EXPECT_NEAR(static_cast<double>(rs->upper()), 0.13, 1e-15);  // not rounded

  // A window on session 2 shows the prices before the split (session 3, the last before it,
  // is already past the window's session).
  const WindowParams early = params(kWig, 2, 2);
  auto before = build<RelativeStrengthData>(market_.db(), early);
  EXPECT_TRUE(columnsAgree(columnOf(*before, RelativeStrengthData::kPriceA), {10, 12, 14, 16, 18}));
}

TEST_F(RelativeStrengthTest, AgainstItselfIsOneAndAZeroAverageLeavesAGap) {
  const WindowParams self = params(alfa_, 5, 2);
  auto rs = build<RelativeStrengthData>(market_.db(), self);
  rs->compute();
  EXPECT_TRUE(columnsAgree(columnOf(*rs, RelativeStrengthData::kStrength), {M, 1, 1, 1, 1}));
  rs->layout({100, 100});
  EXPECT_EQ(rs->lower(), 1);
  EXPECT_EQ(rs->upper(), 2);

  // With n = 1 the WIG average of session 3 is 0: no RS there.
  const WindowParams one = params(kWig, 5, 1);
  auto gap = build<RelativeStrengthData>(market_.db(), one);
  gap->compute();
  EXPECT_TRUE(columnsAgree(columnOf(*gap, RelativeStrengthData::kStrength),
                           {0.05L, 0.06L, M, 0.08L, 0.09L}, 1e-15L));
}

// B's average over two sessions of 0 is exactly 0, so the RS there is a gap, not the ratio to
// what the earlier prices left in a running sum.
TEST(RelativeStrengthRangeTest, AZeroAverageAfterOtherPricesLeavesAGap) {
  SmallMarket market;
  const InstrumentNo a = market.addCompany("ALFA");
  const InstrumentNo b = market.addCompany("BETA");
  const Real pricesB[] = {12.3L, 45.6L, 7.8L, 0, 0};
  for (int n = 1; n <= 5; ++n)
    market.addSession(n, 100, M, {{a, quote(10)}, {b, quote(pricesB[n - 1])}});
  WindowParams p = marketParams(WindowKind::kRelativeStrength, 5, 2);
  p.instrument = a;
  p.instrument2 = b;
  auto rs = build<RelativeStrengthData>(market.db(), p);
  rs->compute();
  EXPECT_EQ(columnOf(*rs, RelativeStrengthData::kAverageB)[4], 0);
  EXPECT_TRUE(isMissing(columnOf(*rs, RelativeStrengthData::kStrength)[4]));
  rs->layout({30, 100});
  EXPECT_LT(rs->upper(), 100);  // no huge ratio in the visible range
}

TEST(RelativeStrengthRangeTest, OneQuotedSessionOrNoneGivesAnEmptyChart) {
  SmallMarket market;
  const InstrumentNo once = market.addCompany("RAZ");
  const InstrumentNo never = market.addCompany("NIGDY");
  market.addSession(1, 100, M, {{once, quote(10)}});
  market.addSession(2, 100, M, {});
  for (const InstrumentNo a : {once, never}) {
    WindowParams p = marketParams(WindowKind::kRelativeStrength, 2, 5);
    p.instrument = a;
    p.instrument2 = kWig;
    auto rs = build<RelativeStrengthData>(market.db(), p);
    EXPECT_EQ(rs->count(), 0);
    rs->compute();
    rs->layout({100, 100});
    EXPECT_EQ(rs->visibleCount(), 0);
    EXPECT_EQ(rs->lower(), 0);
    EXPECT_EQ(rs->upper(), 1);
  }
}

// ---- Comparison ----

// A in sessions 2-4 at 10, 20, 40; B in 1-4 at 50, 50, 25, 100; C in 3-4 at 4, 8.
class ComparisonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    a_ = market_.addCompany("A");
    b_ = market_.addCompany("B");
    c_ = market_.addCompany("C");
    market_.addSession(1, 100, M, {{b_, quote(50)}});
    market_.addSession(2, 100, M, {{a_, quote(10)}, {b_, quote(50)}});
    market_.addSession(3, 100, M, {{a_, quote(20)}, {b_, quote(25)}, {c_, quote(4)}});
    market_.addSession(4, 100, M, {{a_, quote(40)}, {b_, quote(100)}, {c_, quote(8)}});
    market_.addSession(5, 100, M, {});
  }
  WindowParams params(int position, int mode) {
    WindowParams p = marketParams(WindowKind::kComparison, position, mode);
    p.instrument = a_;
    p.instrument2 = b_;
    p.instrument3 = c_;
    return p;
  }
  SmallMarket market_;
  InstrumentNo a_ = 0, b_ = 0, c_ = 0;
};

TEST_F(ComparisonTest, RangeSpansTheThreeAndTheWindowsSession) {
  const WindowParams p = params(5, 0);
  auto cmp = build<ComparisonData>(market_.db(), p);
  EXPECT_EQ(cmp->first(), 1);
  EXPECT_EQ(cmp->count(), 5);  // raised to the window's session
  cmp->layout({100, 100});
  EXPECT_TRUE(columnsAgree(columnOf(*cmp, 1), {50, 50, 25, 100, M}));
  EXPECT_EQ(cmp->lower(), 4);  // niceLower(4)
  EXPECT_EQ(cmp->upper(), 100);
}

TEST_F(ComparisonTest, PercentageModeStartsAllAtOneAndNominalRestoresThePrices) {
  WindowParams p = params(5, 1);
  auto cmp = build<ComparisonData>(market_.db(), p);
  cmp->layout({100, 100});
  // The first visible session with all three prices is 3.
  EXPECT_TRUE(columnsAgree(columnOf(*cmp, 0), {M, 0.5L, 1, 2, M}));
  EXPECT_TRUE(columnsAgree(columnOf(*cmp, 1), {2, 2, 1, 4, M}));
  EXPECT_TRUE(columnsAgree(columnOf(*cmp, 2), {M, M, 1, 2, M}));
  EXPECT_EQ(cmp->divisor(0), 1.0L / 20);
  EXPECT_EQ(cmp->lower(), 0.5L);
  EXPECT_EQ(cmp->upper(), 4);

  // Only session 4 visible: each reads 1 there.
  cmp->layout({10, 100});
  p.position = 4;
  cmp->layout({10, 100});
  EXPECT_EQ(cmp->valueAt(0, 4), 1);
  EXPECT_EQ(cmp->valueAt(1, 4), 1);
  EXPECT_EQ(cmp->lower(), 1 * 0.9L);
  EXPECT_EQ(cmp->upper(), 1 * 1.1L);

  p.param1 = 0;
  cmp->layout({100, 100});
  EXPECT_TRUE(columnsAgree(columnOf(*cmp, 0), {M, 10, 20, 40, M}, 0));
  EXPECT_TRUE(columnsAgree(columnOf(*cmp, 1), {50, 50, 25, 100, M}, 0));
  EXPECT_EQ(cmp->divisor(1), 1);
}

TEST_F(ComparisonTest, WithoutACommonSessionEachStartsAtItsOwn) {
  WindowParams p = params(2, 1);  // sessions 1 and 2: C not yet quoted
  auto cmp = build<ComparisonData>(market_.db(), p);
  cmp->layout({20, 100});
  EXPECT_EQ(cmp->valueAt(0, 2), 1);  // A from session 2
  EXPECT_EQ(cmp->valueAt(1, 1), 1);  // B from session 1
  EXPECT_EQ(cmp->valueAt(2, 3), 4);  // C has no base and keeps its prices
}

TEST(ComparisonZeroTest, EveryVisibleValueZeroGivesTheAxisZeroToOne) {
  SmallMarket market;
  const InstrumentNo a = market.addCompany("ZERO");
  market.addSession(1, 100, M, {{a, quote(0)}});
  market.addSession(2, 100, M, {{a, quote(0)}});
  WindowParams p = marketParams(WindowKind::kComparison, 2, 0);
  p.instrument = p.instrument2 = p.instrument3 = a;
  auto cmp = build<ComparisonData>(market.db(), p);
  cmp->layout({100, 100});
  EXPECT_EQ(cmp->lower(), 0);
  EXPECT_EQ(cmp->upper(), 1);
  // In percentage mode no price is positive: nothing is divided.
  p.param1 = 1;
  cmp->layout({100, 100});
  EXPECT_EQ(cmp->valueAt(0, 1), 0);
  EXPECT_EQ(cmp->upper(), 1);
}

// ---- A/D line ----

TEST(AdvanceDeclineTest, CountsSplitAdjustedSharesAndRightsIntoTheLine) {
  SmallMarket market;
  const InstrumentNo a = market.addCompany("A");
  const InstrumentNo b = market.addCompany("B");
  const InstrumentNo c = market.addCompany("C");
  const InstrumentNo rightsB = static_cast<InstrumentNo>(b + 1);
  market.addRights(b, SmallMarket::dateOf(2), 1, 1, 5);
  // Session 2: A up, B down, rights of B start (not counted): c = 0.
  // Session 3: A 22 -> 11.5 is 11 -> 11.5 after the 1:2 split (up), B unchanged, C first seen,
  //            rights up: 2 up, 0 down, 1 unchanged: c = 100, AD = 10.
  // Session 4: A missing, B down, C unchanged, rights down: c = 100 x (0 - 2) / 2 = -100, AD = 0.
  // Session 5: nothing quoted: c = 0.
  market.addSession(1, 100, M, {{a, quote(20)}, {b, quote(30)}});
  market.addSession(2, 100, M, {{a, quote(22)}, {b, quote(29)}, {rightsB, quote(3)}});
  market.addSession(3, 100, M,
                    {{a, quote(11.5L)}, {b, quote(29)}, {c, quote(7)}, {rightsB, quote(4)}});
  market.addSession(4, 100, M, {{b, quote(28)}, {c, quote(7)}, {rightsB, quote(2)}});
  market.addSession(5, 100, M, {});
  market.addSplit(a, SmallMarket::dateOf(3), 2);

  const WindowParams p = marketParams(WindowKind::kAdvanceDecline, 5, 2);
  auto ad = build<AdvanceDeclineData>(market.db(), p);
  ASSERT_EQ(ad->count(), 5);
  const auto& b3 = ad->breadth()[2];
  EXPECT_EQ(b3.advances, 2);
  EXPECT_EQ(b3.declines, 0);
  EXPECT_EQ(b3.unchanged, 1);
  EXPECT_TRUE(columnsAgree(columnOf(*ad, AdvanceDeclineData::kLine), {0, 0, 10, 0, 0}));
  ad->compute();
  EXPECT_TRUE(columnsAgree(columnOf(*ad, AdvanceDeclineData::kAverage), {M, 0, 5, 5, 0}));
  ad->layout({30, 100});  // sessions 3-5
  EXPECT_EQ(ad->lower(), 0);
  EXPECT_EQ(ad->upper(), 10);
}

TEST(AdvanceDeclineTest, FlatSingleSessionAndEmptyMarketAxes) {
  SmallMarket market;
  const InstrumentNo a = market.addCompany("A");
  market.addSession(1, 100, M, {{a, quote(10)}});
  market.addSession(2, 100, M, {{a, quote(10)}});
  const WindowParams p = marketParams(WindowKind::kAdvanceDecline, 1, 45);
  auto ad = build<AdvanceDeclineData>(market.db(), p);
  ad->compute();
  ad->layout({100, 100});
  EXPECT_EQ(ad->visibleCount(), 1);
  EXPECT_EQ(ad->lower(), -1);
  EXPECT_EQ(ad->upper(), 1);

  SmallMarket empty;
  empty.addCompany("A");
  auto none = build<AdvanceDeclineData>(empty.db(), p);
  EXPECT_EQ(none->count(), 0);
  none->compute();
  none->layout({100, 100});
  EXPECT_EQ(none->lower(), 0);
  EXPECT_EQ(none->upper(), 100);
}

// ---- Average order size ----

TEST(OrdersTest, AveragesAndScalesBalanceOnTheFirstSessionWhereBothAreAboveZero) {
  SmallMarket market;
  const InstrumentNo a = market.addCompany("A");
  // Exchange turnovers 0, 4000, 6000, 8000 with 10, 40, unknown, 100 orders.
  market.addSession(1, 100, M, {{a, quote(10, 0)}}, 10);
  market.addSession(2, 100, M, {{a, quote(10, 4000)}}, 40);
  market.addSession(3, 100, M, {{a, quote(10, 6000)}});
  market.addSession(4, 100, M, {{a, quote(10, 8000)}}, 100);
  const WindowParams p = marketParams(WindowKind::kOrders, 4);
  auto orders = build<OrdersData>(market.db(), p);
  ASSERT_EQ(orders->count(), 4);
  EXPECT_EQ(orders->rowAt(1).average, 0);
  EXPECT_EQ(orders->rowAt(2).average, 100);
  EXPECT_TRUE(isMissing(orders->rowAt(3).average));
  EXPECT_EQ(orders->rowAt(4).average, 80);
  EXPECT_TRUE(isMissing(orders->rowAt(9).turnover));

  orders->layout({100, 100});
  EXPECT_EQ(orders->maxTurnover(), 8000);
  EXPECT_EQ(orders->maxAverage(), 100);
  // Session 1 has turnover 0; session 2 balances: u = 0.75 x 4000 / 8000 = 0.375, w = 1.
  EXPECT_EQ(orders->turnoverScale(), 0.75L);
  EXPECT_EQ(orders->averageScale(), 0.375L);
  const OrdersData::Row s2 = orders->rowAt(2);
  EXPECT_NEAR(static_cast<double>(orders->turnoverScale() * s2.turnover / orders->maxTurnover()),
              static_cast<double>(orders->averageScale() * s2.average / orders->maxAverage()),
              1e-15);

  // Only session 3 visible: no average, tops of 1 and the scales as they start.
  WindowParams only3 = p;
  only3.position = 3;
  auto single = build<OrdersData>(market.db(), only3);
  single->layout({10, 100});
  EXPECT_EQ(single->maxAverage(), 1);
  EXPECT_EQ(single->maxTurnover(), 6000);
  EXPECT_EQ(single->turnoverScale(), 0.75L);
  EXPECT_EQ(single->averageScale(), 1);
}

TEST(OrdersTest, AxesPutTheTopsAtTheirScalesFractions) {
  SmallMarket market;
  const InstrumentNo a = market.addCompany("A");
  market.addSession(1, 100, M, {{a, quote(10, 4000)}}, 40);
  market.addSession(2, 100, M, {{a, quote(10, 8000)}}, 100);
  const WindowParams p = marketParams(WindowKind::kOrders, 2);
  auto orders = build<OrdersData>(market.db(), p);
  orders->layout({100, 100});
  const OrdersAxes axes = ordersAxes(*orders);
  EXPECT_EQ(axes.turnover.fractionOf(orders->maxTurnover()), orders->turnoverScale());
  EXPECT_EQ(axes.averageTicks.size(), 4u);
  EXPECT_TRUE(axes.averageTicks[0].text.empty());
  EXPECT_FALSE(axes.averageTicks[1].text.empty());
  const auto lines = ordersFloaterLines(*orders, 2, kNoDate);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[4].labelText, 325);
}

// ---- Damaged files ----

// NaN and infinity stored for prices, index values and turnovers are unknown values to every
// market chart.
TEST(MarketDataTest, NonFiniteStoredValuesAreUnknown) {
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  const Real inf = std::numeric_limits<Real>::infinity();
  SmallMarket market;
  const InstrumentNo a = market.addCompany("A");
  const InstrumentNo b = market.addCompany("B");
  const Real wig[] = {100, inf, nan, 100, 100};
  const Real priceA[] = {10, nan, 11, inf, 12};
  for (int n = 1; n <= 5; ++n) {
    market.addSession(n, wig[n - 1], M,
                      {{a, quote(priceA[n - 1], n == 3 ? inf : 1000)}, {b, quote(20 + n)}}, 10);
  }

  WindowParams rsParams = marketParams(WindowKind::kRelativeStrength, 5, 1);
  rsParams.instrument = a;
  rsParams.instrument2 = kWig;
  auto rs = build<RelativeStrengthData>(market.db(), rsParams);
  EXPECT_TRUE(columnsAgree(columnOf(*rs, RelativeStrengthData::kPriceA), {10, M, 11, M, 12}));
  EXPECT_TRUE(columnsAgree(columnOf(*rs, RelativeStrengthData::kPriceB), {100, M, M, 100, 100}));
  rs->compute();
  EXPECT_TRUE(columnsAgree(columnOf(*rs, RelativeStrengthData::kStrength), {0.1L, M, M, M, 0.12L}));

  const WindowParams adParams = marketParams(WindowKind::kAdvanceDecline, 5, 2);
  auto ad = build<AdvanceDeclineData>(market.db(), adParams);
  // A rises 10 -> 11 -> 12 over its damaged sessions; B rises every session.
  EXPECT_EQ(ad->breadth()[2].advances, 2);
  EXPECT_EQ(ad->breadth()[3].advances, 1);
  EXPECT_EQ(ad->breadth()[4].advances, 2);

  const WindowParams ordersParams = marketParams(WindowKind::kOrders, 5);
  auto orders = build<OrdersData>(market.db(), ordersParams);
  for (int n = 1; n <= 5; ++n) {
    const OrdersData::Row row = orders->rowAt(n);
    EXPECT_TRUE(isMissing(row.turnover) || std::isfinite(row.turnover)) << n;
    EXPECT_TRUE(isMissing(row.average) || std::isfinite(row.average)) << n;
  }
  orders->layout({100, 100});
  EXPECT_TRUE(std::isfinite(orders->maxTurnover()));
  EXPECT_TRUE(std::isfinite(orders->maxAverage()));
}

TEST(MarketRefreshTest, ByCodeAndKind) {
  WindowParams rs = marketParams(WindowKind::kRelativeStrength, 10);
  rs.instrument = 100;
  rs.instrument2 = kWig;
  WindowParams cmp = marketParams(WindowKind::kComparison, 10);
  cmp.instrument = 100;
  cmp.instrument2 = 102;
  cmp.instrument3 = 104;
  const WindowParams ad = marketParams(WindowKind::kAdvanceDecline, 10);
  const WindowParams orders = marketParams(WindowKind::kOrders, 10);
  using E = RefreshEffect;
  struct Case {
    RefreshFacts facts;
    E rs, cmp, ad, orders;
  };
  for (const Case& c :
       {Case{{6, kNoInstrument, 3}, E::kRebuild, E::kRebuild, E::kRebuild, E::kRebuild},
        Case{{5, kNoInstrument, 3}, E::kRebuild, E::kRebuild, E::kRebuild, E::kRebuild},
        Case{{8, kNoInstrument, 3}, E::kRebuild, E::kRebuild, E::kRebuild, E::kRebuild},
        Case{{1, kNoInstrument, 3}, E::kNone, E::kNone, E::kNone, E::kNone},
        Case{{11, 100, 3}, E::kNone, E::kNone, E::kNone, E::kNone},
        Case{{2, kNoInstrument, 3}, E::kNone, E::kRebuild, E::kNone, E::kRebuild},
        Case{{4, 106, 3}, E::kRebuild, E::kRebuild, E::kNone, E::kNone},
        Case{{7, 104, 2}, E::kNone, E::kClose, E::kNone, E::kRebuild},
        Case{{7, 100, 2}, E::kClose, E::kClose, E::kNone, E::kRebuild},
        Case{{7, 106, 0}, E::kNone, E::kNone, E::kClose, E::kRebuild}}) {
    EXPECT_EQ(marketChartRefresh(rs, c.facts), c.rs) << c.facts.code;
    EXPECT_EQ(marketChartRefresh(cmp, c.facts), c.cmp) << c.facts.code;
    EXPECT_EQ(marketChartRefresh(ad, c.facts), c.ad) << c.facts.code;
    EXPECT_EQ(marketChartRefresh(orders, c.facts), c.orders) << c.facts.code;
  }
}

TEST_F(ComparisonTest, AxesAndFloaterFollowTheMode) {
  WindowParams p = params(5, 1);
  auto cmp = build<ComparisonData>(market_.db(), p);
  cmp->layout({100, 100});
  const ColumnsAxes axes = columnsAxes(*cmp);
  ASSERT_EQ(axes.ticks.size(), 3u);
  EXPECT_EQ(axes.ticks[0].fraction, 0);
  EXPECT_EQ(axes.ticks[2].text, "400.0%");
  const std::string names[3] = {"A", "B", "C"};
  const auto lines = comparisonFloaterLines(*cmp, 3, kNoDate, names);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2].labelName, "A");
  EXPECT_EQ(lines[2].value, "100.0%");
  EXPECT_EQ(lines[3].value, "100.0%");
  p.param1 = 0;
  cmp->layout({100, 100});
  EXPECT_EQ(comparisonFloaterLines(*cmp, 3, kNoDate, names)[3].value, "25");
}

TEST(VisibleSessionsTest, EndsAtTheWindowsSessionWithinTheData) {
  struct Case {
    int first, count, position, density, width, wantFirst, wantCount;
  };
  for (const Case& c : {Case{1, 100, 50, 10, 100, 41, 10}, Case{1, 100, 5, 10, 100, 1, 5},
                        Case{1, 100, 120, 10, 100, 111, 0}, Case{1, 100, 105, 10, 100, 96, 5},
                        Case{10, 5, 5, 10, 100, 0, 0}, Case{1, 100, 50, 0, 100, 0, 0},
                        Case{1, 100, 50, 10, 9, 0, 0}}) {
    const VisibleSessions v = visibleSessions(c.first, c.count, c.position, c.density, c.width);
    EXPECT_EQ(v.count, c.wantCount) << c.position << " " << c.width;
    if (c.wantCount > 0) {
      EXPECT_EQ(v.first, c.wantFirst) << c.position;
    }
  }
}

}  // namespace
}  // namespace meron
