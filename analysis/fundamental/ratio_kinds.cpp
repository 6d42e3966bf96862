#include "analysis/fundamental/ratio_kinds.h"

#include <memory>

#include "analysis/framework/kind_table.h"
#include "analysis/fundamental/company_ratio_list.h"
#include "analysis/fundamental/ratio_history.h"
#include "analysis/fundamental/ratio_periods.h"
#include "util/interest_rate.h"

namespace meron {

namespace {

using enum WindowFamily;

// The help pages, one per family of kinds: a table and the chart opened from it share one.
constexpr int kPriceEarningsHelp = 1360;        // 36
constexpr int kShareValueHelp = 1361;           // 38
constexpr int kRateOfReturnHelp = 1362;         // 39
constexpr int kEarningsDynamicsHelp = 1363;     // 59
constexpr int kCapitalProfitabilityHelp = 1364; // 40, 43, 46, 47
constexpr int kSalesProfitabilityHelp = 1365;   // 41, 42, 44, 45
constexpr int kIncomeStructureHelp = 1366;      // 48
constexpr int kDebtAssessmentHelp = 1367;       // 49, 50
constexpr int kLiquidityHelp = 1368;            // 51, 52
constexpr int kCyclicalityHelp = 1369;          // 53, 54
constexpr int kDebtAnalysisHelp = 1370;         // 55, 56
constexpr int kDebtServiceHelp = 1371;          // 57, 58

// The makers hand the data objects the interest rate the settings published.
std::unique_ptr<AnalysisData> makeRatioList(const WindowParams& params, Database& database) {
  auto data = std::make_unique<CompanyRatioList>(
      params, RatioAssumptions{.interestRate = publishedInterestRate()});
  if (!data->build(database)) return nullptr;
  return data;
}

std::unique_ptr<AnalysisData> makeRatioHistory(const WindowParams& params, Database& database) {
  auto data = std::make_unique<RatioHistory>(
      params, RatioAssumptions{.interestRate = publishedInterestRate()});
  if (!data->build(database)) return nullptr;
  return data;
}

// The last period numbers of the calendar (September 2079) in each unit: the legends' period
// lists end at the current period (ratio_periods.h), the record only has to stay a period.
constexpr int kLastMonth = 1076;
constexpr int kLastHalfYear = kLastMonth / 6;
constexpr int kLastYear = kLastMonth / 12;

constexpr FieldRange kYearRanges[] = {{&WindowParams::position, 0, kLastYear}};
constexpr FieldRange kHalfYearRanges[] = {{&WindowParams::position, 0, kLastHalfYear}};
// Mode 0-2, n and m of dialog 155 (1-36 months).
constexpr FieldRange kEarningsDynamicsRanges[] = {{&WindowParams::position, 0, kLastMonth},
                                                  {&WindowParams::param1, 0, 2},
                                                  {&WindowParams::param2, 1, 36},
                                                  {&WindowParams::param3, 1, 36}};
// Dynamic flag, gross flag, unit of 1, 3, 6 or 12 months.
constexpr FieldRange kSalesProfitabilityRanges[] = {{&WindowParams::position, 0, kLastMonth},
                                                    {&WindowParams::param1, 0, 1},
                                                    {&WindowParams::param2, 0, 1},
                                                    {&WindowParams::param3, 1, 12}};
// Cycle flag, dynamic flag, unit of 3, 6 or 12 months.
constexpr FieldRange kCyclicalityRanges[] = {{&WindowParams::position, 0, kLastMonth / 3},
                                             {&WindowParams::param1, 0, 1},
                                             {&WindowParams::param2, 0, 1},
                                             {&WindowParams::param3, 3, 12}};
constexpr FieldRange kBankCapitalRanges[] = {{&WindowParams::position, 0, kLastHalfYear},
                                             {&WindowParams::param1, 0, 1}};
// Comparison type 0-2 and the display (0 nominal, 1 "Procentowo").
constexpr FieldRange kIncomeStructureRanges[] = {{&WindowParams::position, 0, kLastHalfYear},
                                                 {&WindowParams::param1, 0, 2},
                                                 {&WindowParams::param2, 0, 1}};
// The charts' switch buttons choose the shown series in param1.
constexpr FieldRange kFourChoiceRanges[] = {{&WindowParams::position, 0, kLastHalfYear},
                                            {&WindowParams::param1, 0, 3}};
constexpr FieldRange kThreeChoiceRanges[] = {{&WindowParams::position, 0, kLastHalfYear},
                                             {&WindowParams::param1, 0, 2}};
constexpr FieldRange kTwoChoiceRanges[] = {{&WindowParams::position, 0, kLastHalfYear},
                                           {&WindowParams::param1, 0, 1}};

void setEarningsDynamicsDefaults(WindowParams& p) {
  p.param1 = 1;  // against the m months before
  p.param2 = 1;
  p.param3 = 12;
}

void setSalesProfitabilityDefaults(WindowParams& p) {
  p.param1 = 0;  // nominal
  p.param2 = 0;  // net
  p.param3 = 1;  // months
}

void setCyclicalityDefaults(WindowParams& p) {
  p.param1 = 1;  // cycles in days
  p.param2 = 0;  // nominal
  p.param3 = 3;  // quarters
}

void setIncomeStructureDefaults(WindowParams& p) {
  p.param1 = 1;  // "O 2P"
  p.param2 = 0;  // nominal
}

KindRow table(int kind, int help, DefaultsSetter defaults = nullptr,
              std::span<const FieldRange> ranges = {}, bool positionIsSession = false) {
  return {.kind = kind,
          .family = kChart,
          .makeData = makeRatioList,
          .setDefaults = defaults,
          .helpContext = help,
          .instrumentFields = 0,
          .positionIsSession = positionIsSession,
          .periodUnit = unitMonthsOf,
          .ranges = ranges};
}

// A chart of one company; the liquidity, cyclicality and leverage charts also take an index,
// which has no statements and so shows no values.
KindRow chart(int kind, int help, DefaultsSetter defaults = nullptr,
              std::span<const FieldRange> ranges = kHalfYearRanges, bool indexAllowed = false) {
  return {.kind = kind,
          .family = kChart,
          .makeData = makeRatioHistory,
          .setDefaults = defaults,
          .helpContext = help,
          .instrumentFields = 1,
          .indexAllowed = indexAllowed,
          .periodUnit = unitMonthsOf,
          .ranges = ranges};
}

}  // namespace

void RegisterRatioKinds(KindTable& kinds) {
  const KindRow rows[] = {
      table(36, kPriceEarningsHelp, nullptr, {}, true),
      table(38, kShareValueHelp, nullptr, {}, true),
      table(39, kRateOfReturnHelp, nullptr, kYearRanges),
      table(59, kEarningsDynamicsHelp, setEarningsDynamicsDefaults, kEarningsDynamicsRanges),
      table(40, kCapitalProfitabilityHelp, nullptr, kHalfYearRanges),
      chart(43, kCapitalProfitabilityHelp, nullptr, kFourChoiceRanges),
      table(46, kCapitalProfitabilityHelp, nullptr, kBankCapitalRanges),
      chart(47, kCapitalProfitabilityHelp, nullptr, kTwoChoiceRanges),
      table(41, kSalesProfitabilityHelp, setSalesProfitabilityDefaults,
            kSalesProfitabilityRanges),
      chart(42, kSalesProfitabilityHelp, setSalesProfitabilityDefaults,
            kSalesProfitabilityRanges),
      table(44, kSalesProfitabilityHelp, setSalesProfitabilityDefaults,
            kSalesProfitabilityRanges),
      chart(45, kSalesProfitabilityHelp, setSalesProfitabilityDefaults,
            kSalesProfitabilityRanges),
      table(48, kIncomeStructureHelp, setIncomeStructureDefaults, kIncomeStructureRanges),
      table(49, kDebtAssessmentHelp, nullptr, kHalfYearRanges),
      chart(50, kDebtAssessmentHelp, nullptr, kThreeChoiceRanges),
      table(51, kLiquidityHelp, nullptr, kHalfYearRanges),
      chart(52, kLiquidityHelp, nullptr, kHalfYearRanges, true),
      table(53, kCyclicalityHelp, setCyclicalityDefaults, kCyclicalityRanges),
      chart(54, kCyclicalityHelp, setCyclicalityDefaults, kCyclicalityRanges, true),
      table(55, kDebtAnalysisHelp, nullptr, kHalfYearRanges),
      chart(56, kDebtAnalysisHelp, nullptr, kHalfYearRanges, true),
      table(57, kDebtServiceHelp, nullptr, kHalfYearRanges),
      chart(58, kDebtServiceHelp, nullptr, kFourChoiceRanges),
  };
  for (const KindRow& row : rows) kinds.add(row);
}

}  // namespace meron
