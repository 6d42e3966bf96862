// The enterprise and bank ratio tables over the small ratio market, against values worked out by
// hand; which companies a table lists; and the stable sort of a table by a column.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/fundamental/company_ratio_list.h"
#include "analysis/fundamental/ratio_market.h"

namespace meron {
namespace {

using testing::expectValues;
using testing::kNone;

class RatioListTest : public ::testing::Test {
 protected:
  const CompanyRatioList& build(int kind, int position, int p1 = 0, int p2 = 0, int p3 = 0,
                                RatioAssumptions assumptions = {}) {
    params_ = WindowParams();
    params_.kind = static_cast<std::int16_t>(kind);
    params_.position = static_cast<std::int16_t>(position);
    params_.param1 = static_cast<std::int16_t>(p1);
    params_.param2 = static_cast<std::int16_t>(p2);
    params_.param3 = static_cast<std::int16_t>(p3);
    list_ = std::make_unique<CompanyRatioList>(params_, assumptions);
    EXPECT_TRUE(list_->build(market_.db()));
    return *list_;
  }
  int rowOf(InstrumentNo company) const {
    for (int i = 0; i < list_->qualifyingCount(); ++i)
      if (list_->row(i).company == company) return i;
    return -1;
  }
  const RatioResult& resultOf(InstrumentNo company) {
    const int row = rowOf(company);
    EXPECT_GE(row, 0) << "company " << company << " is not listed";
    return list_->row(std::max(row, 0)).result;
  }
  std::vector<std::string> listedNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < list_->qualifyingCount(); ++i) names.push_back(list_->row(i).name);
    return names;
  }
  testing::RatioMarket market_;
  WindowParams params_;
  std::unique_ptr<CompanyRatioList> list_;
};

// Every company of the order list has its entry (nothing is hidden), the qualifying first in
// the list's order.
TEST_F(RatioListTest, ListsTheCompaniesTheKindQualifies) {
  using Names = std::vector<std::string>;
  struct Case {
    int kind;
    int position;
    Names listed;
  } cases[] = {
      {36, testing::RatioMarket::kJune, {"ALFA", "BETA", "GAMMA", "BANK"}},
      {39, 5, {"ALFA", "BETA", "GAMMA", "BANK"}},
      {40, 10, {"ALFA", "BETA", "GAMMA"}},
      {46, 10, {"BANK"}},
      {36, 2, {}},  // no such session
  };
  for (const Case& c : cases) {
    build(c.kind, c.position);
    EXPECT_EQ(listedNames(), c.listed) << "kind " << c.kind;
    ASSERT_EQ(list_->entries().size(), 4u) << "kind " << c.kind;
  }
  build(46, 10);
  EXPECT_EQ(list_->entries()[1].name, "ALFA") << "the others follow in the company order";
  EXPECT_EQ(list_->entries()[1].orderPosition, 0);
}

TEST_F(RatioListTest, CapitalProfitabilityOnTheHalfYearUsed) {
  build(40, 10);
  // Equity with the year's profit 10 000 000, twelve months' profit 1 800 000, profit before
  // tax 2 700 000 plus interest 300 000 over equity and long-term liabilities 11 000 000.
  expectValues(resultOf(market_.alfa()), {0.18, 0.05, 3.0L / 11, 0.2}, "ALFA");
  EXPECT_EQ(list_->cellText(rowOf(market_.alfa()), 1), "I półrocze 1995");
  EXPECT_EQ(list_->cellText(rowOf(market_.alfa()), 2), "18.00%");
  build(40, 7);  // before ALFA's first half-year: nothing, the half-year included
  expectValues(resultOf(market_.alfa()), {kNone, kNone, kNone, kNone}, "before");
  EXPECT_EQ(list_->cellText(rowOf(market_.alfa()), 1), "");
}

TEST_F(RatioListTest, LiquidityNeedsShortTermLiabilities) {
  build(51, 10);
  expectValues(resultOf(market_.alfa()), {6, 4.2, 0.6}, "ALFA");
  expectValues(resultOf(market_.beta()), {kNone, kNone, kNone}, "BETA has no K04");
}

TEST_F(RatioListTest, DebtRatiosOnTheHalfYearAlone) {
  build(49, 10);
  // Long-term debt over equity plus the half-year's profit 1 200 000.
  expectValues(resultOf(market_.alfa()), {1.0L / 6, 0.1, 3}, "ALFA");
}

// The settings' rate is in tenths of a percent: 250 is 25.0 %, so long-term liabilities of
// 1 000 000 give an estimated interest of 250 000, which replaces the larger stated 300 000.
TEST_F(RatioListTest, DebtAnalysisAndServiceWithTheSettingsRate) {
  struct Case {
    std::int16_t rate;
    Real interest;
  } cases[] = {{250, 250000}, {300, 300000}, {400, 300000}};
  for (const Case& c : cases) {
    build(55, 10, 0, 0, 0, RatioAssumptions{c.rate});
    const Real r = (2700000 + c.interest) / 11000000, re = 0.27L;
    const Real profitOnDebt = (10000000 * r - 2700000) * 100 / 2700000;
    expectValues(resultOf(market_.alfa()), {r / re, 100.0L / 11, profitOnDebt,
                                            profitOnDebt * 1800000 / 100},
                 "rate " + std::to_string(c.rate));
    build(57, 10, 0, 0, 0, RatioAssumptions{c.rate});
    // Repayments 200 000 plus the interest; cash flow 1 800 000 + depreciation 700 000.
    const Real service = 200000 + c.interest;
    expectValues(resultOf(market_.alfa()),
                 {1800000 / service, (2700000 + c.interest) / service, 2500000 / service, 0.4},
                 "service at rate " + std::to_string(c.rate));
  }
}

TEST_F(RatioListTest, CyclicalityAsTurnoverOrDays) {
  // The second quarter of 1995: inventory 4 500 000 on average against sales of 18 000 000 is
  // turned 4 times, so it lasts 90 days; the first quarter likewise on 15 000 000.
  build(53, 21, 1, 0, 3);
  expectValues(resultOf(market_.alfa()), {90, 90, kNone, 180, 84, 70}, "days");
  EXPECT_EQ(list_->columns()[2].periodLine, "II kw 95");
  build(53, 21, 0, 0, 3);
  expectValues(resultOf(market_.alfa()), {4, 4, kNone, 2}, "turnover");
}

TEST_F(RatioListTest, SalesProfitabilityNominalAndDynamic) {
  build(41, 21, 0, 0, 3);  // quarters, net
  expectValues(resultOf(market_.alfa()), {6000000, 6000000, 10, 10, 600000, 600000}, "net");
  build(41, 21, 0, 1, 3);  // gross
  expectValues(resultOf(market_.alfa()), {6000000, 6000000, 15, 15, 900000, 900000}, "gross");
  EXPECT_EQ(list_->columns()[5].groupText, 549);
  // BETA sold nothing in May 1995: what divides by May is empty.
  build(41, 65, 1, 0, 1);
  expectValues(resultOf(market_.beta()), {0, kNone, kNone, kNone, 100, 100}, "dynamic");
}

TEST_F(RatioListTest, BankProfitabilityAgainstTheHalfYearBefore) {
  build(46, 10, 1);
  // The capital: 5 + 2 + 1 + 0.5 + 0.3 million and the half-year's profit 1 200 000.
  expectValues(resultOf(market_.bank()), {kNone, 0.018, kNone, 0.027, kNone, 0.18}, "BANK");
  EXPECT_EQ(list_->columns()[1].periodLine, "II półr. 94");
  EXPECT_EQ(list_->columns()[2].periodLine, "I półr. 95");
}

TEST_F(RatioListTest, IncomeStructureOfABankBalanceSheet) {
  build(48, 10, 1);  // "O 2P": the half-year before, which holds no balance
  expectValues(resultOf(market_.bank()), {kNone, 11, kNone, 4}, "nominal");
  EXPECT_EQ(list_->cellText(rowOf(market_.bank()), 2), "11");
  build(48, 10, 1, 1);  // "Procentowo": against the half-year before
  expectValues(resultOf(market_.bank()), {kNone, kNone, kNone, kNone}, "nothing to compare");
  EXPECT_EQ(list_->columns()[2].cell, RatioCell::kFraction);
  build(48, 11, 2);  // "1P 2L": the first half-years of 1995 and 1994
  expectValues(resultOf(market_.bank()), {kNone, 11, kNone, 4}, "first halves");
}

// Rows with equal keys keep the list's order, missing values go last in either direction.
TEST(RatioSortTest, StableByNameOrValueWithMissingLast) {
  auto entry = [](const char* name, Real v) {
    RatioEntry e;
    e.name = name;
    e.result.value(1) = v;
    return e;
  };
  const std::vector<RatioEntry> entries = {entry("delta", 2),        entry("Alfa", kMissingValue),
                                           entry("beta", 1),         entry("alfa", 2),
                                           entry("gamma", kMissingValue), entry("epsilon", 1)};
  RatioColumn name;
  name.cell = RatioCell::kName;
  name.sort = RatioSort::kAscending;
  RatioColumn ascending;
  ascending.value = 1;
  ascending.sort = RatioSort::kAscending;
  RatioColumn descending = ascending;
  descending.sort = RatioSort::kDescending;
  RatioColumn fixed = ascending;
  fixed.sort = RatioSort::kNone;
  const std::vector<RatioColumn> columns = {name, ascending, descending, fixed};
  struct Case {
    int column;
    std::vector<int> order;
  } cases[] = {
      {0, {1, 3, 2, 0, 5, 4}},  // letter case ignored, "Alfa" before "alfa" as listed
      {1, {2, 5, 0, 3, 1, 4}},
      {2, {0, 3, 2, 5, 1, 4}},
      {3, {0, 1, 2, 3, 4, 5}},  // a column that does not sort
      {-1, {0, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sortRatioRows(entries, 6, columns, c.column), c.order) << "column " << c.column;
  EXPECT_EQ(sortRatioRows(entries, 3, columns, 1), (std::vector<int>{2, 0, 1}))
      << "only the qualifying rows";
}

}  // namespace
}  // namespace meron
