// The common sums of the valuation and ratio members over the small ratio market: flows of any
// run of months from year-to-date figures, the trailing twelve months, the month and the
// half-year a member uses, equity, shares and price.
#include <gtest/gtest.h>

#include "analysis/fundamental/financial_sums.h"
#include "analysis/fundamental/ratio_market.h"
#include "util/interest_rate.h"
#include "util/settings.h"

namespace meron {
namespace {

using namespace Item;

class FinancialSumsTest : public ::testing::Test {
 protected:
  FinancialSums sumsOf(InstrumentNo c) { return FinancialSums(market_.db(), market_.company(c)); }
  testing::RatioMarket market_;
};

TEST_F(FinancialSumsTest, FlowsOfRunsOfMonthsFromYearToDateFigures) {
  FinancialSums alfa = sumsOf(market_.alfa());
  struct Case {
    const char* what;
    Real value;
    Real expected;
  } cases[] = {
      {"year to date", alfa.ytd(65, kNetProfit), 1200000},
      {"the months of the year so far", alfa.lastMonths(65, 6, kNetProfit), 1200000},
      {"within the year", alfa.lastMonths(65, 3, kNetProfit), 600000},
      {"across the year's start", alfa.lastMonths(60, 3, kNetProfit), 400000},
      {"twelve months", alfa.ttm(65, kNetProfit), 1800000},
      {"twelve months of sales", alfa.ttm(65, kSales), 18000000},
      {"a period-end flow over twelve months", alfa.periodEndTtm(65, K(9)), 300000},
      {"a period-end flow in December", alfa.periodEndTtm(59, K(9)), 150000},
      {"one month", alfa.monthAlone(65, kNetProfit), 200000},
      {"January alone", alfa.monthAlone(60, kNetProfit), 200000},
      {"a run before the stored months", alfa.lastMonths(65, 24, kNetProfit), kMissingValue},
      {"no months", alfa.lastMonths(65, 0, kNetProfit), kMissingValue},
      {"a month not stored", alfa.ytd(66, kNetProfit), kMissingValue},
      {"enterprise equity", alfa.equity(65), 8800000},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.what;
  FinancialSums bank = sumsOf(market_.bank());
  EXPECT_EQ(bank.equity(65), 7300000) << "share capital, reserve capital and undivided profit";
  EXPECT_TRUE(isMissing(bank.equity(59))) << "missing unless all three are there";
  EXPECT_FALSE(alfa.failed());
}

TEST_F(FinancialSumsTest, TheMonthAndTheHalfYearUsedGoBackToStoredFigures) {
  FinancialSums gamma = sumsOf(market_.gamma());  // months 48-60, January 1995 without profit
  const int netProfit[] = {kNetProfit};
  const int salesOrProfit[] = {kSales, kNetProfit};
  EXPECT_EQ(gamma.monthUsed(65, netProfit), 59) << "not after the last month, one with a profit";
  EXPECT_EQ(gamma.monthUsed(65, salesOrProfit), 60);
  EXPECT_EQ(gamma.monthUsed(40, netProfit), kUnknown16) << "before the first stored month";
  EXPECT_EQ(gamma.halfYearUsed(10), 9) << "the first half of 1995 ends after the last month";

  FinancialSums alfa = sumsOf(market_.alfa());  // months 48-65
  EXPECT_EQ(alfa.halfYearUsed(10), 10);
  EXPECT_EQ(alfa.halfYearUsed(30), 10);
  EXPECT_EQ(alfa.halfYearUsed(8), 8);
  EXPECT_EQ(alfa.halfYearUsed(7), kUnknown16) << "before the company's first half-year";
  EXPECT_EQ(alfa.halfYearUsed(-1), kUnknown16);
}

TEST_F(FinancialSumsTest, SharesAndPriceAtASession) {
  FinancialSums alfa = sumsOf(market_.alfa());
  EXPECT_EQ(alfa.shares(testing::RatioMarket::kJune), 1000000);
  EXPECT_EQ(alfa.price(testing::RatioMarket::kJune), 18);
  EXPECT_TRUE(isMissing(alfa.price(5))) << "no such session";
  EXPECT_TRUE(isMissing(alfa.shares(5)));
}

// The rate is kept in tenths of a percent and turned into percent in one place; the settings
// publish it for the kinds' makers.
TEST(InterestRateTest, TenthsOfAPercentAreStoredAndPublishedPercentIsUsed) {
  EXPECT_EQ(interestPercentOf(250), 25);
  Settings settings("", [] { return DayNo{0}; });
  settings.keepFileUnchanged();
  settings.interestRate = 250;
  EXPECT_EQ(settings.interestPercent(), 25);
  settings.publishFormat();
  EXPECT_EQ(publishedInterestRate(), 250);
  publishInterestRate(kDefaultInterestRate);
}

}  // namespace
}  // namespace meron
