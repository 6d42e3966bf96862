// The valuation tables (P/E, share value, rate of return, earnings dynamics) over the small
// ratio market, against values worked out by hand from its figures.
#include <gtest/gtest.h>

#include <string>

#include "analysis/fundamental/company_ratio_list.h"
#include "analysis/fundamental/ratio_market.h"

namespace meron {
namespace {

using testing::RatioMarket;

class ValuationTest : public ::testing::Test {
 protected:
  // The list of `kind` at `position` with the options given.
  const CompanyRatioList& build(int kind, int position, int p1 = 0, int p2 = 0, int p3 = 0) {
    params_.kind = static_cast<std::int16_t>(kind);
    params_.position = static_cast<std::int16_t>(position);
    params_.param1 = static_cast<std::int16_t>(p1);
    params_.param2 = static_cast<std::int16_t>(p2);
    params_.param3 = static_cast<std::int16_t>(p3);
    list_ = std::make_unique<CompanyRatioList>(params_);
    EXPECT_TRUE(list_->build(market_.db()));
    return *list_;
  }
  const RatioResult& resultOf(InstrumentNo company) {
    for (int i = 0; i < list_->qualifyingCount(); ++i)
      if (list_->row(i).company == company) return list_->row(i).result;
    ADD_FAILURE() << "company " << company << " is not listed";
    return list_->row(0).result;
  }
  std::string textOf(InstrumentNo company, int column) {
    for (int i = 0; i < list_->qualifyingCount(); ++i)
      if (list_->row(i).company == company) return list_->cellText(i, column);
    return "not listed";
  }
  RatioMarket market_;
  WindowParams params_;
  std::unique_ptr<CompanyRatioList> list_;
};

using testing::expectValues;
using testing::kNone;

TEST_F(ValuationTest, PriceEarningsInJuneInDecemberAndWithALoss) {
  build(36, RatioMarket::kJune);
  EXPECT_EQ(list_->qualifyingCount(), 4) << "every company listed at the session";
  // Market value 18 000 000; twelve months 1 800 000, the half-year's 1 200 000 as a year
  // 2 400 000, the forecast 1 800 000 + 6 x (200 000 - 100 000).
  expectValues(resultOf(market_.alfa()), {10, 7.5, 2.5, 7.5}, "ALFA");
  EXPECT_EQ(resultOf(market_.alfa()).p0, 65);
  // GAMMA's last month has no profit: December 1994 is used, where all three agree.
  expectValues(resultOf(market_.gamma()), {10, 10, 0, 10}, "GAMMA");
  EXPECT_EQ(resultOf(market_.gamma()).p0, 59);
  EXPECT_EQ(textOf(market_.gamma(), 1), "Grudzień 1994");
  // A loss: -10, -2.5 and -2.5 are not shown, their difference is.
  expectValues(resultOf(market_.beta()), {kNone, kNone, -7.5, kNone}, "BETA");
  EXPECT_EQ(textOf(market_.beta(), 2), "");
  EXPECT_EQ(textOf(market_.beta(), 4), "-7.5");
}

TEST_F(ValuationTest, ShareValueWithAndWithoutADividend) {
  build(38, RatioMarket::kJune);
  // Book value: equity 8 400 000 at December 1994 plus the half-year's profit 600 000.
  const RatioResult& alfa = resultOf(market_.alfa());
  expectValues(alfa, {2, 1, kNone, 0.1}, "ALFA");
  EXPECT_EQ(alfa.p0, 65);
  EXPECT_EQ(alfa.p1, static_cast<std::int16_t>(kUnknown16)) << "never paid a dividend";
  EXPECT_EQ(alfa.p2, 9);
  // GAMMA paid 0.3 in May 1995 for 1994: P/D = 12 / 0.3.
  testing::expectNear(resultOf(market_.gamma()).value(3), 40, "GAMMA's P/D");
  EXPECT_EQ(resultOf(market_.gamma()).p1, 4);
}

TEST_F(ValuationTest, RateOfReturnKeepsOnlyTheDividendAfterALoss) {
  build(39, 5);  // 1995
  // GAMMA: 0.3 on earnings 1.2 a share; equity 8 400 000 at the end of 1994.
  expectValues(resultOf(market_.gamma()), {1.2, 0.3, 75, 25, 1200000.0L / 8400000 * 0.75},
               "GAMMA");
  EXPECT_EQ(textOf(market_.gamma(), 1), "1994");
  expectValues(resultOf(market_.alfa()), {kNone, kNone, kNone, kNone, kNone}, "no dividend");
  build(39, 6);  // BETA paid 0.5 in 1996 for 1995, a year of loss
  expectValues(resultOf(market_.beta()), {kNone, 0.5, kNone, kNone, kNone}, "BETA");
  EXPECT_EQ(resultOf(market_.beta()).p1, 5);
}

TEST_F(ValuationTest, EarningsDynamicsByMode) {
  // Mode 1, n = 3, m = 12: the last quarter times 4 against the twelve months before it.
  // ALFA's sales: 6 000 000 x 4 against 6 000 000 + 9 000 000; its profits alike.
  build(59, 65, 1, 3, 12);
  expectValues(resultOf(market_.alfa()), {60, 60, 60}, "ALFA");
  // BETA's sales 2 000 000 x 4 against 12 000 000; its loss gives no change.
  expectValues(resultOf(market_.beta()), {-100.0L / 3, 60, kNone}, "BETA");
  EXPECT_EQ(list_->unitCaption().shown, false);
  build(59, 65, 0, 3, 12);
  expectValues(resultOf(market_.alfa()), {6000000, 900000, 600000}, "nominal");
  EXPECT_EQ(list_->columns()[1].cell, RatioCell::kAmount);
  EXPECT_TRUE(list_->unitCaption().shown);
  build(59, 65, 2, 3, 12);  // against the same quarter of 1994
  expectValues(resultOf(market_.alfa()), {100, 100, 100}, "a year before");
}

}  // namespace
}  // namespace meron
