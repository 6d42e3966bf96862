// The twelve-period ratio charts: each chart's last period holds what its table shows for that
// period, periods run oldest first and none lies before the calendar, and the range covers the
// shown series.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analysis/fundamental/company_ratio_list.h"
#include "analysis/fundamental/ratio_history.h"
#include "analysis/fundamental/ratio_market.h"

namespace meron {
namespace {

using testing::RatioMarket;

WindowParams record(int kind, InstrumentNo company, int position, int p1 = 0, int p3 = 0) {
  WindowParams p;
  p.kind = static_cast<std::int16_t>(kind);
  p.instrument = company;
  p.position = static_cast<std::int16_t>(position);
  p.param1 = static_cast<std::int16_t>(p1);
  p.param3 = static_cast<std::int16_t>(p3);
  return p;
}

class RatioHistoryTest : public ::testing::Test {
 protected:
  RatioMarket market_;
};

TEST_F(RatioHistoryTest, EachChartEndsWithWhatItsTableShows) {
  struct Case {
    int chart;
    int table;
    bool bank;
    int position;
    int p1;  // the chart's choice; the table's first option
    int p3;  // the unit
    int series;
    int value;  // Vk of the table
    Real scale;
  } cases[] = {
      {42, 41, false, 21, 0, 3, 0, 4, 1},    // net profitability of the quarter
      {43, 40, false, 10, 0, 0, 0, 1, 100},  // ROE, in percent
      {43, 40, false, 10, 0, 0, 2, 3, 100},  // return on permanent capital
      {47, 46, true, 10, 1, 0, 0, 6, 100},   // the bank's ROE
      {47, 46, true, 10, 1, 0, 1, 2, 100},   // its net ROA
      {50, 49, false, 10, 0, 0, 1, 2, 1},    // long-term debt ratio
      {52, 51, false, 10, 0, 0, 1, 2, 1},    // quick ratio
      {54, 53, false, 21, 1, 3, 0, 2, 1},    // inventory cycle in days
      {56, 55, false, 10, 0, 0, 0, 1, 1},    // financial leverage
      {58, 57, false, 10, 0, 0, 2, 3, 1},    // cash-flow coverage
  };
  for (const Case& c : cases) {
    const InstrumentNo company = c.bank ? market_.bank() : market_.alfa();
    const WindowParams chartRecord = record(c.chart, company, c.position, c.p1, c.p3);
    RatioHistory history(chartRecord);
    ASSERT_TRUE(history.build(market_.db()));
    WindowParams tableRecord = record(c.table, kNoInstrument, c.position, c.p1, c.p3);
    CompanyRatioList list(tableRecord);
    ASSERT_TRUE(list.build(market_.db()));
    const RatioEntry* entry = nullptr;
    for (int i = 0; i < list.qualifyingCount(); ++i)
      if (list.row(i).company == company) entry = &list.row(i);
    ASSERT_NE(entry, nullptr);
    const Real expected = entry->result.value(c.value) * c.scale;
    testing::expectNear(history.series(c.series)[RatioHistory::kPeriods - 1], expected,
                        "chart " + std::to_string(c.chart) + " series " +
                            std::to_string(c.series));
    EXPECT_FALSE(isMissing(expected)) << "chart " << c.chart << ": a case worth checking";
  }
}

TEST_F(RatioHistoryTest, TwelvePeriodsOldestFirstFromTheCalendarsStart) {
  const WindowParams monthlyRecord = record(42, market_.alfa(), 65, 0, 1);
  RatioHistory monthly(monthlyRecord);
  ASSERT_TRUE(monthly.build(market_.db()));
  EXPECT_EQ(monthly.period(0), 54);
  EXPECT_EQ(monthly.periodLabel(11, false), "Czerwiec 1995");
  EXPECT_EQ(monthly.periodLabel(0, true), "VII 1994");
  // 10 % and 15 % in every month, net and gross, from July 1994.
  for (int i = 0; i < RatioHistory::kPeriods; ++i) {
    testing::expectNear(monthly.series(0)[static_cast<std::size_t>(i)], 10, "net");
    testing::expectNear(monthly.series(1)[static_cast<std::size_t>(i)], 15, "gross");
  }
  EXPECT_EQ(monthly.shownSeries(), (std::vector<int>{0, 1}));

  const WindowParams early = record(52, market_.alfa(), 3);
  RatioHistory liquidity(early);
  ASSERT_TRUE(liquidity.build(market_.db()));
  EXPECT_EQ(liquidity.period(0), -8);
  EXPECT_EQ(liquidity.table().rows.size(), 4u) << "half-years 0 to 3 only";
}

TEST_F(RatioHistoryTest, TheRangeCoversTheShownSeries) {
  // Current ratio 6 and quick ratio 4.2 at June 1995 only: 4 .. 6 once rounded.
  const WindowParams liquidityRecord = record(52, market_.alfa(), 10);
  RatioHistory liquidity(liquidityRecord);
  ASSERT_TRUE(liquidity.build(market_.db()));
  EXPECT_EQ(liquidity.minimum(), 4);
  EXPECT_EQ(liquidity.maximum(), 6);
  // The bank's ROA alone (param1 1): 1.8 % and 2.7 %, rounded out to 1.8 .. 3.
  const WindowParams bankRecord = record(47, market_.bank(), 10, 1);
  RatioHistory bank(bankRecord);
  ASSERT_TRUE(bank.build(market_.db()));
  EXPECT_EQ(bank.shownSeries(), (std::vector<int>{1, 2}));
  EXPECT_NEAR(static_cast<double>(bank.minimum()), 1.8, 1e-12);
  EXPECT_NEAR(static_cast<double>(bank.maximum()), 3, 1e-12);
  // An index has no statements: nothing to show, the default range.
  const WindowParams indexRecord = record(56, kWig, 10);
  RatioHistory index(indexRecord);
  ASSERT_TRUE(index.build(market_.db()));
  EXPECT_EQ(index.minimum(), 0);
  EXPECT_EQ(index.maximum(), 100);
}

}  // namespace
}  // namespace meron
