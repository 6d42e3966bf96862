// The statement data objects on a small enterprise and bank: the year-to-date conversion across
// a year boundary and over a month never entered, the three period modes, the three comparison
// modes (also over 48 periods), the quarterly slots with the stocks of each layout, the
// half-year statements of every comparison type and display, and the net-profit chart's gap
// filling and projection.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "analysis/fundamental/half_year_statement.h"
#include "analysis/fundamental/monthly_series.h"
#include "analysis/fundamental/quarterly_series.h"
#include "db/financial_record.h"
#include "support/store_fixture.h"

namespace meron {
namespace {

constexpr int kJan1995 = 60;
constexpr int kJan1996 = 72;

class StatementSeriesTest : public testing::StoreTest {
 protected:
  static constexpr InstrumentNo kBank = 104;

  StatementSeriesTest() { EXPECT_TRUE(db->addCompany("Bank", 1000, 50, 10, 1, 100, true, 1)); }

  // Stores `values` (index, value) in month `month` of `company`.
  void store(InstrumentNo company, int month, std::initializer_list<std::pair<int, Real>> values) {
    FinancialRecord record = blankFinancialRecord();
    for (const auto& [index, value] : values) record[static_cast<std::size_t>(index)] = value;
    ASSERT_TRUE(db->company(company)->financials().storeMonth(month, record).ok());
  }
  void storeMonthly(int month, Real revenue, Real profit, Real net) {
    store(kA, month, {{0, revenue}, {1, profit}, {2, net}});
  }

  WindowParams params(int kind, int position, int n, int y, int periodMode = 0, int comparison = 0,
                      InstrumentNo company = kA) {
    WindowParams p;
    p.kind = static_cast<std::int16_t>(kind);
    p.instrument = company;
    p.position = static_cast<std::int16_t>(position);
    p.param1 = static_cast<std::int16_t>(periodMode | (comparison << 8));
    p.param2 = static_cast<std::int16_t>(n);
    p.param3 = static_cast<std::int16_t>(y);
    return p;
  }

  // The monthly fixture: November 1995 first (not January: nothing to subtract), February 1996
  // never entered, so March 1996 has nothing to subtract either.
  void storeMonthlyFixture() {
    storeMonthly(70, 100, 20, 10);
    storeMonthly(71, 130, 26, 13);
    storeMonthly(72, 40, 8, 4);
    storeMonthly(74, 150, 30, 15);
    storeMonthly(75, 210, 42, 21);
  }
};

void expectValues(const PeriodSeries& s, int column, const std::vector<Real>& newestFirst) {
  ASSERT_EQ(s.periodCount(), static_cast<int>(newestFirst.size()));
  for (int p = 0; p < s.periodCount(); ++p) {
    const Real want = newestFirst[static_cast<std::size_t>(p)];
    if (isMissing(want))
      EXPECT_TRUE(isMissing(s.value(p, column)))
          << "period " << p << ": " << double(s.value(p, column));
    else
      EXPECT_NEAR(double(s.value(p, column)), double(want), 1e-9) << "period " << p;
  }
}

constexpr Real kNone = kMissingValue;

TEST_F(StatementSeriesTest, MonthsTurnFromYearToDateIntoTheirOwnAcrossTheYearBoundary) {
  storeMonthlyFixture();
  WindowParams p = params(31, 75, 6, 4);
  MonthlySeries s(p);
  ASSERT_TRUE(s.build(*db));
  s.compute();
  // April, March (February missing), February, January, December, November (first, not January).
  expectValues(s, 0, {60, kNone, kNone, 40, 30, kNone});
  expectValues(s, 2, {6, kNone, kNone, 4, 3, kNone});
  EXPECT_FALSE(s.dynamic());
  EXPECT_EQ(s.periodLabel(0, false), "Listopad 1995");
  EXPECT_EQ(s.periodLabel(5, true), "IV 1996");
}

TEST_F(StatementSeriesTest, ComparisonModesDivideThroughTheMissingAwareOperations) {
  storeMonthlyFixture();
  {
    WindowParams p = params(31, 75, 6, 4, 0, 1);  // "Względem pierwszej"
    MonthlySeries s(p);
    ASSERT_TRUE(s.build(*db));
    s.compute();
    // The base is December (the oldest present value); November, older, is blank.
    expectValues(s, 0, {200, kNone, kNone, 400.0L / 3, 100, kNone});
    EXPECT_TRUE(s.dynamic());
  }
  {
    WindowParams p = params(31, 75, 6, 4, 0, 2);  // "Względem poprzedniej"
    MonthlySeries s(p);
    ASSERT_TRUE(s.build(*db));
    s.compute();
    expectValues(s, 0, {kNone, kNone, kNone, 400.0L / 3, kNone, kNone});
    EXPECT_TRUE(s.dynamic());
  }
  {
    WindowParams p = params(31, 75, 1, 4, 0, 2);  // one period: nothing to compare
    MonthlySeries s(p);
    ASSERT_TRUE(s.build(*db));
    s.compute();
    expectValues(s, 0, {60});
    EXPECT_FALSE(s.dynamic());
  }
}

TEST_F(StatementSeriesTest, FortyEightPeriodsComparedWithThePreviousReadTheSparePredecessor) {
  // Month k of every year earns k + 1 (year to date: the sum so far), from January 1990.
  for (int month = 0; month < 60; ++month) {
    const int k = month % 12;
    storeMonthly(month, (k + 1) * (k + 2) / 2, 0, 0);
  }
  WindowParams p = params(31, 59, 60, 4, 0, 2);  // 60 asked: 48 shown
  MonthlySeries s(p);
  ASSERT_TRUE(s.build(*db));
  s.compute();
  ASSERT_EQ(s.periodCount(), 48);
  EXPECT_EQ(s.periodNumber(47), 12);
  // January 1991 (1) over December 1990 (12), the spare period.
  EXPECT_NEAR(double(s.value(47, 0)), 100.0 / 12, 1e-9);
  EXPECT_NEAR(double(s.value(0, 0)), 1200.0 / 11, 1e-9);  // December over November

  WindowParams early = params(31, 5, 10, 4);  // reaches before January 1990
  MonthlySeries cut(early);
  ASSERT_TRUE(cut.build(*db));
  cut.compute();
  EXPECT_EQ(cut.periodCount(), 6);
}

TEST_F(StatementSeriesTest, MonthlyModesSumWindowsOrPickOneMonthOfEachYear) {
  storeMonthlyFixture();
  {
    WindowParams p = params(31, 75, 2, 2, 1);  // 2 months over 2 years
    MonthlySeries s(p);
    ASSERT_TRUE(s.build(*db));
    s.compute();
    // March + April 1996: only April is known; March + April 1995 lie before the data.
    expectValues(s, 0, {60, kNone});
    EXPECT_EQ(s.periodLabel(1, false), "Marzec 1996 - Kwiecień 1996");
  }
  {
    WindowParams p = params(31, 75, 12, 2, 2);  // December of the last two years
    MonthlySeries s(p);
    ASSERT_TRUE(s.build(*db));
    s.compute();
    EXPECT_EQ(s.periodNumber(0), 71);
    EXPECT_EQ(s.periodNumber(1), 59);
    expectValues(s, 0, {30, kNone});
  }
}

TEST_F(StatementSeriesTest, QuarterlySlotsKeepEachLayoutsStocksAndDeriveOtherCurrentAssets) {
  // K0 current assets, K1 inventory, K2 receivables, K5 (index 8): a flow of an enterprise,
  // a stock of a bank. The first stored quarter is a third one.
  struct Quarter {
    int month;
    Real revenue, k0, k1, k2, k5;
  };
  const Quarter quarters[] = {{68, 300, 100, 30, 20, 90},
                              {71, 400, 110, 35, 25, 120},
                              {74, 100, 120, 40, 30, 50},
                              {77, 250, 130, 40, 35, 80}};
  for (InstrumentNo company : {kA, kBank})
    for (const Quarter& q : quarters)
      store(company, q.month, {{0, q.revenue}, {3, q.k0}, {4, q.k1}, {5, q.k2}, {8, q.k5}});

  WindowParams p = params(33, 25, 4, 4);
  QuarterlySeries enterprise(p);
  ASSERT_TRUE(enterprise.build(*db));
  enterprise.compute();
  EXPECT_EQ(enterprise.itemCount(), 18);
  expectValues(enterprise, 0, {150, 100, 100, kNone});
  expectValues(enterprise, 3, {130, 120, 110, 100});  // a stock, kept in the first quarter too
  expectValues(enterprise, 8, {30, 50, 30, kNone});
  expectValues(enterprise, QuarterlySeries::kOtherCurrentAssetsSlot, {55, 50, 50, 50});
  EXPECT_EQ(enterprise.periodLabel(0, true), "III kw 95");

  WindowParams b = params(33, 25, 4, 4, 0, 0, kBank);
  QuarterlySeries bank(b);
  ASSERT_TRUE(bank.build(*db));
  bank.compute();
  EXPECT_EQ(bank.itemCount(), 22);
  expectValues(bank, 8, {80, 50, 120, 90});
  expectValues(bank, QuarterlySeries::kOtherCurrentAssetsSlot, {kNone, kNone, kNone, kNone});

  WindowParams sums = params(33, 24, 3, 1, 1);  // 3 quarters ending with the first of 1996
  QuarterlySeries summed(sums);
  ASSERT_TRUE(summed.build(*db));
  summed.compute();
  expectValues(summed, 0, {200});  // the third quarter of 1995 has no revenue of its own
  expectValues(summed, 3, {330});

  WindowParams third = params(34, 25, 3, 2, 2);  // the third quarter of each year
  QuarterlySeries picked(third);
  ASSERT_TRUE(picked.build(*db));
  picked.compute();
  EXPECT_EQ(picked.periodNumber(0), 22);
  EXPECT_EQ(picked.periodNumber(1), 18);
}

TEST_F(StatementSeriesTest, AnItemBeyondTheLayoutSelectsTheFirstAndSubItemsNameTheirMain) {
  store(kA, 71, {{3, 10}});
  WindowParams p = params(34, 23, 4, 4);
  p.instrument3 = 40;
  QuarterlySeries s(p);
  ASSERT_TRUE(s.build(*db));
  EXPECT_EQ(s.selectedItem(), 0);
  EXPECT_EQ(s.fullCaption(1), "Majątek obrotowy  - zapasy");
}

class HalfYearStatementTest : public StatementSeriesTest {
 protected:
  // Revenue (M0), net profit (M2), total assets (H0, index 22), fixed assets (H1, index 23).
  HalfYearStatementTest() {
    struct Half {
      int month;
      Real revenue, net, assets, fixed;
    };
    const Half halves[] = {{53, 100, 10, 1000, 400},
                           {59, 250, 30, 1100, 440},
                           {65, 120, 12, 1200, 480},
                           {71, 300, 33, 1300, 520},
                           {77, 150, 15, 1400, 560}};
    for (const Half& h : halves)
      store(kA, h.month, {{0, h.revenue}, {2, h.net}, {22, h.assets}, {23, h.fixed}});
  }

  // "Zysk bilansowy" (net profit of the total revenue) and "Majątek trwały" (of the assets).
  static const StatementRow& profit(const HalfYearStatement& s) { return s.row(2, true, 10); }
  static const StatementRow& fixed(const HalfYearStatement& s) { return s.row(0, false, 1); }

  std::unique_ptr<HalfYearStatement> statement(WindowParams& p, int position, int type,
                                               int display) {
    p = WindowParams();
    p.kind = 35;
    p.instrument = kA;
    p.position = static_cast<std::int16_t>(position);
    p.param1 = static_cast<std::int16_t>(type);
    p.param2 = static_cast<std::int16_t>(display);
    auto s = std::make_unique<HalfYearStatement>(p);
    EXPECT_TRUE(s->build(*db));
    s->compute();
    return s;
  }
};

TEST_F(HalfYearStatementTest, TwoYearsSumTheFlowsOfBothHalvesAndKeepTheStocks) {
  WindowParams p;
  const auto held_s = statement(p, 12, 0, 0);  // the first half of 1996
  const HalfYearStatement& s = *held_s;
  EXPECT_EQ(s.newerPeriod(), 11);
  EXPECT_EQ(s.olderPeriod(), 9);
  EXPECT_EQ(s.newerLabel(), "Rok 1995");
  EXPECT_EQ(s.olderLabel(), "Rok 1994");
  EXPECT_EQ(profit(s).caption, "  Zysk bilansowy");
  EXPECT_EQ(double(profit(s).newer), 33);  // 21 + 12
  EXPECT_EQ(double(profit(s).older), 30);  // 20 + 10
  EXPECT_EQ(double(fixed(s).newer), 520);
  EXPECT_EQ(double(fixed(s).older), 440);
}

TEST_F(HalfYearStatementTest, StructureAndDynamicsArePercentsOfTheTotalAndOfAYearBefore) {
  WindowParams p;
  const auto held_structure = statement(p, 12, 0, 1);
  const HalfYearStatement& structure = *held_structure;
  EXPECT_TRUE(structure.nonNominal());
  EXPECT_NEAR(double(profit(structure).newer), 11, 1e-9);  // 33 of 300
  EXPECT_NEAR(double(profit(structure).older), 12, 1e-9);  // 30 of 250
  EXPECT_NEAR(double(fixed(structure).newer), 40, 1e-9);
  EXPECT_NEAR(double(structure.row(0, false, 0).newer), 100, 1e-9);  // the total itself
  WindowParams q;
  const auto held_dynamics = statement(q, 12, 0, 2);
  const HalfYearStatement& dynamics = *held_dynamics;
  EXPECT_NEAR(double(profit(dynamics).newer), 110, 1e-9);  // 33 over 30
  EXPECT_TRUE(isMissing(profit(dynamics).older));          // 1993 is not stored
}

TEST_F(HalfYearStatementTest, EachComparisonTypeChoosesItsPairOfHalfYears) {
  struct Case {
    int position, type, newer, older;
    const char* newerLabel;
  };
  const Case cases[] = {
      {12, 1, 12, 11, "I półrocze 1996"},  // the last two half-years
      {11, 2, 10, 8, "I półrocze 1995"},   // first halves, moved back from a second
      {12, 3, 11, 9, "II półrocze 1995"},  // second halves
      {0, 1, 1, 0, "II półrocze 1990"},    // moved forward from before 1990
      {0, 3, 3, 1, "II półrocze 1991"},
  };
  for (const Case& c : cases) {
    WindowParams p;
    const auto held_s = statement(p, c.position, c.type, 0);
    const HalfYearStatement& s = *held_s;
    EXPECT_EQ(s.newerPeriod(), c.newer) << c.type;
    EXPECT_EQ(s.olderPeriod(), c.older) << c.type;
    EXPECT_EQ(s.newerLabel(), c.newerLabel) << c.type;
    EXPECT_FALSE(s.yearly());
  }
  WindowParams p;
  const auto held_halves = statement(p, 12, 1, 0);
  const HalfYearStatement& halves = *held_halves;
  EXPECT_EQ(double(profit(halves).newer), 15);
  EXPECT_EQ(double(profit(halves).older), 21);  // the second half of 1995 alone: 33 - 12
}

TEST_F(StatementSeriesTest, NetProfitChartProjectsTheRestOfTheYearFromTheDifference) {
  // 1995: month k earns k + 1; 1996 up to June: 5 a month.
  for (int k = 0; k < 12; ++k) storeMonthly(kJan1995 + k, 1, 1, (k + 1) * (k + 2) / 2);
  for (int k = 0; k < 6; ++k) storeMonthly(kJan1996 + k, 1, 1, 5 * (k + 1));
  WindowParams p = params(kNetProfitChartKind, kJan1996 + 5, 0, 0);
  MonthlySeries s(p);
  ASSERT_TRUE(s.build(*db));
  s.compute();
  EXPECT_EQ(s.twoYearMonth(0), kJan1995);
  EXPECT_EQ(double(s.twoYearValue(5, 2)), 6);
  EXPECT_EQ(double(s.twoYearValue(17, 2)), 5);
  EXPECT_FALSE(s.projected(17));
  // The June difference, 5 - 6, moves the rest of 1995 into 1996.
  for (int k = 6; k < 12; ++k) {
    EXPECT_EQ(double(s.twoYearValue(12 + k, 2)), k + 1 - 1) << k;
    EXPECT_TRUE(s.projected(12 + k));
    EXPECT_TRUE(isMissing(s.twoYearValue(12 + k, 0)));
  }

  WindowParams december = params(kNetProfitChartKind, kJan1995 + 11, 0, 0);
  MonthlySeries none(december);
  ASSERT_TRUE(none.build(*db));
  none.compute();
  for (int p2 = 0; p2 < MonthlySeries::kTwoYears; ++p2) EXPECT_FALSE(none.projected(p2));
}

TEST_F(StatementSeriesTest, NetProfitChartFillsGapsFromTheKnownMonthsOfTheYear) {
  // Year to date: January unknown, February 3, March and April unknown, May 15, June unknown.
  storeMonthly(kJan1995, 1, 1, kNone);
  storeMonthly(kJan1995 + 1, 1, 1, 3);
  storeMonthly(kJan1995 + 2, 1, 1, kNone);
  storeMonthly(kJan1995 + 3, 1, 1, kNone);
  storeMonthly(kJan1995 + 4, 1, 1, 15);
  storeMonthly(kJan1995 + 5, 1, 1, kNone);
  WindowParams p = params(kNetProfitChartKind, kJan1995 + 5, 0, 0);
  MonthlySeries s(p);
  ASSERT_TRUE(s.build(*db));
  s.compute();
  // Filled year to date: January 3 / 2 = 1.5 (from February alone); March 3 + 1.5 + 2/12 * 7.5
  // = 5.75 and April 3 + 3 + 6/12 * 7.5 = 9.75 (between February and May); June 15 * 6/5 = 18.
  const Real monthly[] = {1.5, 1.5, 2.75, 4, 5.25, 3};
  for (int k = 0; k < 6; ++k)
    EXPECT_NEAR(double(s.twoYearValue(12 + k, 2)), double(monthly[k]), 1e-9) << k;

  // The other kinds leave the gaps.
  WindowParams table = params(31, kJan1995 + 5, 6, 4);
  MonthlySeries plain(table);
  ASSERT_TRUE(plain.build(*db));
  plain.compute();
  EXPECT_TRUE(isMissing(plain.value(3, 2)));  // March
}

TEST_F(StatementSeriesTest, AnUnknownCompanyBuildsNothing) {
  WindowParams p = params(31, 75, 6, 4, 0, 0, 150);
  MonthlySeries monthly(p);
  EXPECT_FALSE(monthly.build(*db));
  QuarterlySeries quarterly(p);
  EXPECT_FALSE(quarterly.build(*db));
  HalfYearStatement half(p);
  EXPECT_FALSE(half.build(*db));
}

TEST_F(StatementSeriesTest, TheRangeIsRoundedOutwardAndDefaultsWithoutValues) {
  storeMonthlyFixture();
  WindowParams p = params(32, 75, 6, 4);
  MonthlySeries s(p);
  ASSERT_TRUE(s.build(*db));
  s.compute();
  s.computeRange({true, false, false});
  EXPECT_EQ(double(s.minimum()), 30);
  EXPECT_EQ(double(s.maximum()), 60);
  s.computeRange({false, false, false});
  EXPECT_EQ(double(s.minimum()), 0);
  EXPECT_EQ(double(s.maximum()), 100);
}

}  // namespace
}  // namespace meron
