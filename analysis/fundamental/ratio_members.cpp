/*
 * Holds two sets of rows keyed by kind, one for company lists and one for charts, with the
 * functions the rows point to. A caller finds its row through listMember or historyMember and then
 * calls the row's pointers with the record's parameters. For a list, one function computes a
 * result block and another describes its columns; the two meet only through value numbers, so
 * reordering one means reordering the other. For a chart, one function returns up to four series
 * for a single period. The parameters alone decide unit, periods and mode, and nothing is kept
 * between calls.
 */
#include "analysis/fundamental/ratio_members.h"

#include <string>

#include "analysis/fundamental/financial_sums.h"
#include "analysis/fundamental/ratio_formulas.h"
#include "analysis/fundamental/ratio_periods.h"
#include "analysis/fundamental/valuation_formulas.h"
#include "util/value_math.h"

namespace meron {

namespace {

using enum RatioCell;
using enum RatioSort;

// ---- Column builders ----

RatioColumn column(int text, int width, RatioCell cell, const char* dataName) {
  // Fields not set below keep RatioColumn's defaults, so sorting, decimals and powers are left to
  // the builders that wrap this one.
  RatioColumn c;
  c.headerText = text;
  c.width = width;
  c.cell = cell;
  c.dataName = dataName;
  return c;
}

RatioColumn nameColumn(int text, int width = 120) {
  RatioColumn c = column(text, width, kName, "name");
  c.sort = kAscending;
  return c;
}

RatioColumn periodColumn(int text, int width, RatioCell cell, const char* dataName) {
  return column(text, width, cell, dataName);
}

// k counts from 1 while the result array counts from 0: a column with k = 1 shows r.v[0]. Check
// both sides when adding a figure in the middle of a block.
RatioColumn valueColumn(int text, int width, int k, RatioCell cell, int decimals,
                        const char* dataName, RatioSort sort = kNone) {
  RatioColumn c = column(text, width, cell, dataName);
  c.value = k;
  c.decimals = decimals;
  c.sort = sort;
  return c;
}

// Works on its own copy and replaces the cell kind, but leaves decimals as the caller set them.
// The two powers must agree with those in the kind's caption function, or the unit text above the
// table would not fit the printed figures.
RatioColumn amountColumn(RatioColumn column, int power, int powerIfNew) {
  column.cell = kAmount;
  column.power = power;
  column.powerIfNew = powerIfNew;
  return column;
}

// A pair of columns under one upper line: Vk for the earlier period, Vk+1 for the later.
void addPair(std::vector<RatioColumn>& columns, int group, int k, RatioCell cell, int decimals,
             const std::string& earlierLabel, const std::string& laterLabel,
             const std::string& dataName) {
  // The header text is 0 because a paired column is titled by its group text and period line
  // instead. The empty data name is only a placeholder until the suffixed one is set.
  RatioColumn earlier = valueColumn(0, 100, k, cell, decimals, "");
  earlier.groupText = group;
  earlier.groupSpan = 2;
  earlier.periodLine = earlierLabel;
  earlier.dataName = dataName + "_earlier";
  RatioColumn later = earlier;
  // The first column spans both, so the second spans none; giving both a span of 2 would claim
  // four columns for one pair.
  later.groupSpan = 0;
  later.periodLine = laterLabel;
  later.value = k + 1;
  later.dataName = dataName + "_later";
  columns.push_back(earlier);
  columns.push_back(later);
}

// The powers 6 and 3 are the ones that statementUnit, earningsDynamicsUnit and profitabilityUnit
// announce; change them together.
RatioColumn asAmount(RatioColumn column) { return amountColumn(std::move(column), 6, 3); }

RatioUnitCaption statementUnit(const WindowParams&) { return {true, 6, 3}; }

// ---- Units ----

int sessionUnit(const WindowParams&) { return 0; }
// A unit is the number of months in one period. The 0 used for sessions is no period unit, so
// periodLabel gives an empty text for it and currentPeriod gives 0.
int monthUnit(const WindowParams&) { return 1; }
int halfYearUnit(const WindowParams&) { return 6; }
int yearUnit(const WindowParams&) { return 12; }
// The unit of the options dialog (param3); anything else reads as its default.
int chosenUnit(const WindowParams& p) { return isPeriodUnit(p.param3) ? p.param3 : 1; }
// Cyclicality averages quarter-end balances, so it has no monthly unit.
int chosenQuarterlyUnit(const WindowParams& p) {
  // Keeps 3, 6 and 12 and turns the rest into 3: param3 = 6 stays 6, while 1 or 5 becomes 3.
  return isPeriodUnit(p.param3) && p.param3 != 1 ? p.param3 : 3;
}

// Goes through the row of params.kind back to that row's unit function. This lets kinds 41 and 44
// share one formula, but params.kind must be the kind being computed, or the unit comes from
// another row or is 0.
int unitOf(const WindowParams& p) { return unitMonthsOf(p); }
bool flag(std::int16_t field) { return field != 0; }

// The half-year members' (40, 49, 55, 57) half-year used; every figure is then taken at its
// end month, and P2 shows it.
template <typename Fill>
RatioResult onHalfYearUsed(const RatioRequest& q, Fill fill) {
  RatioResult r;
  // The half-year used may differ from the position asked for, which is why it is reported in P2.
  // When there is none, the block goes back untouched and fill is not called.
  const int used = q.sums.halfYearUsed(q.params.position);
  if (used == kUnknown16) return r;
  r.p2 = static_cast<std::int16_t>(used);
  fill(r, lastMonthOfHalfYear(used));
  return r;
}

template <std::size_t N>
void putValues(RatioResult& r, const std::array<Real, N>& values) {
  // Too many values for the block stop the build here instead of writing past its end. Slots from
  // N on keep what they held.
  static_assert(N <= RatioResult::kValues);
  for (std::size_t i = 0; i < N; ++i) r.v[i] = values[i];
}

// ---- 36, 38, 39, 59 ----

RatioResult computePriceEarnings(const RatioRequest& q) {
  return priceEarnings(q.sums, q.params.position);
}

std::vector<RatioColumn> priceEarningsColumns(const WindowParams&) {
  return {nameColumn(516),
          periodColumn(517, 120, kMonthOfP0, "month"),
          valueColumn(518, 90, 1, kRounded, 1, "p_e", kAscending),
          valueColumn(519, 90, 2, kRounded, 1, "p_em", kAscending),
          valueColumn(520, 90, 3, kRounded, 1, "p_e_minus_p_em", kDescending),
          valueColumn(521, 90, 4, kRounded, 1, "p_ek", kAscending)};
}

RatioResult computeShareValue(const RatioRequest& q) {
  return shareValue(q.sums, q.company, q.params.position);
}

std::vector<RatioColumn> shareValueColumns(const WindowParams&) {
  return {nameColumn(522),
          valueColumn(523, 90, 1, kRounded, 3, "p_bv", kAscending),
          valueColumn(524, 90, 2, kRounded, 3, "mk_s", kAscending),
          valueColumn(525, 90, 3, kRounded, 3, "p_d", kAscending),
          valueColumn(526, 90, 4, kRounded, 3, "zn_mkt", kDescending)};
}

RatioResult computeRateOfReturn(const RatioRequest& q) {
  return rateOfReturn(q.sums, q.company, q.params.position);
}

std::vector<RatioColumn> rateOfReturnColumns(const WindowParams&) {
  // The two amount columns use powers 3 and 0, which perShareUnit must repeat. The percentages and
  // the reinvestment rate keep the truncated cell, so they get no power.
  return {nameColumn(530, 100),
          periodColumn(531, 50, kYearOfP1, "year"),
          amountColumn(valueColumn(532, 90, 1, kRounded, 0, "e"), 3, 0),
          amountColumn(valueColumn(533, 90, 2, kRounded, 0, "dividend"), 3, 0),
          valueColumn(534, 120, 3, kTruncated, 1, "retained_percent", kDescending),
          valueColumn(535, 120, 4, kTruncated, 1, "paid_out_percent", kDescending),
          valueColumn(536, 120, 5, kTruncated, 2, "reinvestment_rate", kDescending)};
}

RatioUnitCaption perShareUnit(const WindowParams&) { return {true, 3, 0}; }

RatioResult computeEarningsDynamics(const RatioRequest& q) {
  return earningsDynamics(q.sums, q.params.position, q.params.param1, q.params.param2,
                          q.params.param3);
}

std::vector<RatioColumn> earningsDynamicsColumns(const WindowParams& p) {
  // The columns start out in percent form, which is right for any param1 other than 0.
  std::vector<RatioColumn> columns = {
      nameColumn(589, 150),
      valueColumn(590, 120, 1, kTruncatedPercent, 1, "sales", kDescending),
      valueColumn(591, 120, 2, kTruncatedPercent, 1, "profit_before_tax", kDescending),
      valueColumn(592, 120, 3, kTruncatedPercent, 1, "net_profit", kDescending)};
  // With param1 = 0 the three figures are amounts, so their cells are switched. The loop starts at
  // 1 to leave the name column alone; earningsDynamicsUnit tests the same parameter and must stay
  // in step.
  if (p.param1 == 0)
    for (std::size_t i = 1; i < columns.size(); ++i) columns[i] = asAmount(columns[i]);
  return columns;
}

RatioUnitCaption earningsDynamicsUnit(const WindowParams& p) {
  return p.param1 == 0 ? RatioUnitCaption{true, 6, 3} : RatioUnitCaption{};
}

// ---- 40, 46: capital profitability ----

RatioResult computeCapitalProfitability(const RatioRequest& q) {
  return onHalfYearUsed(q, [&](RatioResult& r, int t) {
    putValues(r, capitalProfitability(q.sums, t));
  });
}

std::vector<RatioColumn> capitalProfitabilityColumns(const WindowParams&) {
  return {nameColumn(537),
          periodColumn(538, 100, kHalfYearOfP2, "half_year"),
          valueColumn(539, 100, 1, kFraction, 0, "return_on_equity"),
          valueColumn(540, 100, 2, kFraction, 0, "return_on_assets"),
          valueColumn(541, 100, 3, kFraction, 0, "return_on_permanent_capital"),
          valueColumn(542, 100, 4, kFraction, 0, "return_on_fixed_assets")};
}

// The two half-years a bank's comparison type compares: type 0 ("O 2L") the year-end
// half-years a year apart, type 1 ("O 2P") consecutive half-years.
std::array<int, 2> bankHalfYears(const WindowParams& p) {
  if (p.param1 == 0) {
    // Odd numbers are second halves. Position 65 gives {63, 65}; position 64, a first half, falls
    // back to the year end before it and gives {61, 63}.
    const int later = p.position % 2 == 1 ? p.position : p.position - 1;
    return {later - 2, later};
  }
  return {p.position - 1, p.position};
}

RatioResult computeBankCapital(const RatioRequest& q) {
  RatioResult r;
  const std::array<int, 2> halves = bankHalfYears(q.params);
  for (std::size_t i = 0; i < 2; ++i) {
    // Near the start of the numbering the pair can be negative: position 0 with type 0 gives {-3,
    // -1}. Such a half is skipped and its slots keep their defaults, while periodLabel leaves its
    // heading empty.
    if (halves[i] < 0) continue;
    const BankProfitability b = bankProfitability(q.sums, lastMonthOfHalfYear(halves[i]));
    // i is 0 for the earlier half and 1 for the later, so the figures land as net in v[0] and
    // v[1], gross in v[2] and v[3], equity in v[4] and v[5]. bankCapitalColumns reads them as
    // pairs starting at 1, 3 and 5.
    r.v[i] = b.netAssets;
    r.v[2 + i] = b.grossAssets;
    r.v[4 + i] = b.equity;
  }
  return r;
}

std::vector<RatioColumn> bankCapitalColumns(const WindowParams& p) {
  // Uses the same function as the computation, so the headings cannot name other half-years than
  // the ones calculated.
  const std::array<int, 2> halves = bankHalfYears(p);
  const std::string earlier = periodLabel(halves[0], 6, true);
  const std::string later = periodLabel(halves[1], 6, true);
  std::vector<RatioColumn> columns = {nameColumn(557)};
  addPair(columns, 558, 1, kFraction, 0, earlier, later, "net_return_on_assets");
  addPair(columns, 559, 3, kFraction, 0, earlier, later, "gross_return_on_assets");
  addPair(columns, 560, 5, kFraction, 0, earlier, later, "return_on_equity");
  return columns;
}

// ---- 41, 44: sales and income profitability ----

RatioResult computeSalesProfitability(const RatioRequest& q) {
  const int unit = unitOf(q.params);
  // Here param1 chooses dynamics and param2 gross figures. Cyclicality reads these fields
  // differently, with dynamics in param2, so the flags cannot be copied between the two.
  const bool gross = flag(q.params.param2);
  const bool dynamic = flag(q.params.param1);
  std::array<SalesProfitability, 3> periods;  // current, previous, the one before
  // Dynamics compares two neighbouring pairs and so needs a third period: for position 20 it reads
  // 20, 19 and 18, otherwise only 20 and 19.
  for (int i = 0; i < (dynamic ? 3 : 2); ++i)
    periods[static_cast<std::size_t>(i)] = salesProfitability(
        q.sums, lastMonthOfPeriod(q.params.position - i, unit), unit, gross);
  RatioResult r;
  const auto& [current, previous, before] = periods;
  if (!dynamic) {
    // Earlier stands before later in each pair, as addPair expects, although the periods array
    // runs from the newest backwards.
    r.v = {previous.sales, current.sales, previous.profitability, current.profitability,
           previous.profit, current.profit};
  } else {
    // The earlier column sets the previous period against the one before it, the later column the
    // current against the previous. The order of the pairs is the same as without dynamics, so one
    // column layout serves both.
    r.v = {ValuePercent(previous.sales, before.sales),
           ValuePercent(current.sales, previous.sales),
           ValuePercent(previous.profitability, before.profitability),
           ValuePercent(current.profitability, previous.profitability),
           ValuePercent(previous.profit, before.profit),
           ValuePercent(current.profit, previous.profit)};
  }
  return r;
}

std::vector<RatioColumn> profitabilityColumns(const WindowParams& p, bool bank) {
  const int unit = unitOf(p);
  const bool gross = flag(p.param2);
  const bool dynamic = flag(p.param1);
  const std::string earlier = periodLabel(p.position - 1, unit, true);
  const std::string later = periodLabel(p.position, unit, true);
  // Sales and profit are amounts only without dynamics; the middle pair, profitability, is a
  // percentage in both modes.
  const RatioCell amounts = dynamic ? kPercent : kAmount;
  std::vector<RatioColumn> columns = {nameColumn(516)};
  addPair(columns, bank ? (gross ? 552 : 551) : 544, 1, amounts, 0, earlier, later,
          bank ? "interest_income" : "sales");
  addPair(columns, bank ? (gross ? 554 : 553) : (gross ? 547 : 546), 3, kPercent, 0, earlier,
          later, "profitability");
  addPair(columns, bank ? (gross ? 556 : 555) : (gross ? 549 : 548), 5, amounts, 0, earlier,
          later, "profit");
  // addPair does not set powers, so amount columns get them here after all pairs exist. With
  // dynamics no cell is an amount and the powers stay at their defaults, matching the default
  // caption from profitabilityUnit.
  for (RatioColumn& c : columns) {
    c.width = c.cell == kName ? 120 : 100;
    if (c.cell == kAmount) {
      c.power = 6;
      c.powerIfNew = 3;
    }
  }
  return columns;
}

std::vector<RatioColumn> salesProfitabilityColumns(const WindowParams& p) {
  return profitabilityColumns(p, false);
}
std::vector<RatioColumn> incomeProfitabilityColumns(const WindowParams& p) {
  return profitabilityColumns(p, true);
}

RatioUnitCaption profitabilityUnit(const WindowParams& p) {
  return flag(p.param1) ? RatioUnitCaption{} : RatioUnitCaption{true, 6, 3};
}

// ---- 48: income structure of the balance sheet ----

// The chosen half-year by comparison type (0 its year-end half, 1 itself, 2 its first half)
// and the step back to the earlier one (a half-year for type 1, a year otherwise).
struct StructurePeriods {
  int later = 0;
  int step = 2;
};
StructurePeriods structurePeriods(const WindowParams& p) {
  switch (p.param1) {
    case 1:
      return {p.position, 1};
    case 2:
      // Subtracting the remainder gives the first half of the same year: 65 becomes 64, compared
      // with 62.
      return {p.position - p.position % 2, 2};
    default:
      // Gives the second half of the same year: both 64 and 65 become 65, compared with 63. For an
      // even position this looks forward, whereas bankHalfYears goes back to 63.
      return {p.position - p.position % 2 + 1, 2};
  }
}

RatioResult computeIncomeStructure(const RatioRequest& q) {
  const StructurePeriods s = structurePeriods(q.params);
  auto at = [&](int half) {
    // A half before the start of the numbering yields a missing pair without asking for sums, so
    // later comparisons receive the missing marker.
    return half < 0 ? std::array<Real, 2>{kMissingValue, kMissingValue}
                    : incomeStructure(q.sums, lastMonthOfHalfYear(half));
  };
  const std::array<Real, 2> later = at(s.later);
  const std::array<Real, 2> earlier = at(s.later - s.step);
  RatioResult r;
  if (q.params.param2 == 0) {
    // The two spare slots are filled with the missing marker by hand, because elements left out of
    // a braced array list become 0 and would pass for a figure.
    r.v = {earlier[0], later[0], earlier[1], later[1], kMissingValue, kMissingValue};
  } else {
    // Only dynamics needs the third half-year. With position 64 and type 0 the three are 65, 63
    // and 61.
    const std::array<Real, 2> before = at(s.later - 2 * s.step);
    r.v = {ValueRatio(earlier[0], before[0]), ValueRatio(later[0], earlier[0]),
           ValueRatio(earlier[1], before[1]), ValueRatio(later[1], earlier[1]),
           kMissingValue, kMissingValue};
  }
  return r;
}

std::vector<RatioColumn> incomeStructureColumns(const WindowParams& p) {
  const StructurePeriods s = structurePeriods(p);
  const std::string earlier = periodLabel(s.later - s.step, 6, true);
  const std::string later = periodLabel(s.later, 6, true);
  // Plain ratios are printed rounded; with dynamics the same slots hold one ratio over another and
  // are shown as fractions.
  const RatioCell cell = p.param2 == 0 ? kRounded : kFraction;
  std::vector<RatioColumn> columns = {nameColumn(566)};
  addPair(columns, 567, 1, cell, 2, earlier, later, "earning_assets_ratio");
  addPair(columns, 568, 3, cell, 2, earlier, later, "cost_bearing_liabilities_ratio");
  return columns;
}

// ---- 49, 51, 55, 57 ----

RatioResult computeDebtRatios(const RatioRequest& q) {
  return onHalfYearUsed(q, [&](RatioResult& r, int t) { putValues(r, debtRatios(q.sums, t)); });
}

std::vector<RatioColumn> debtRatioColumns(const WindowParams&) {
  return {nameColumn(561),
          periodColumn(562, 100, kHalfYearOfP2, "half_year"),
          valueColumn(563, 100, 1, kRounded, 2, "general_debt_ratio"),
          valueColumn(564, 100, 2, kRounded, 2, "long_term_debt_ratio"),
          valueColumn(565, 100, 3, kRounded, 2, "fixed_assets_debt_ratio")};
}

RatioResult computeLiquidity(const RatioRequest& q) {
  RatioResult r;
  // Takes the record's half-year as it stands, without onHalfYearUsed, so P2 is not set and the
  // table has no half-year column. A negative position leaves the block at its defaults.
  if (q.params.position >= 0)
    putValues(r, liquidity(q.sums, lastMonthOfHalfYear(q.params.position)));
  return r;
}

std::vector<RatioColumn> liquidityColumns(const WindowParams&) {
  return {nameColumn(569),
          valueColumn(570, 100, 1, kRounded, 3, "current_ratio"),
          valueColumn(571, 100, 2, kRounded, 3, "quick_ratio"),
          valueColumn(572, 100, 3, kRounded, 3, "cash_ratio")};
}

RatioResult computeDebtAnalysis(const RatioRequest& q) {
  return onHalfYearUsed(q, [&](RatioResult& r, int t) {
    putValues(r, debtAnalysis(q.sums, t, q.assumptions));
  });
}

std::vector<RatioColumn> debtAnalysisColumns(const WindowParams&) {
  return {nameColumn(577),
          periodColumn(578, 100, kHalfYearOfP2, "half_year"),
          valueColumn(579, 100, 1, kRounded, 2, "financial_leverage"),
          valueColumn(580, 100, 2, kTruncated, 1, "long_term_share_percent"),
          valueColumn(581, 100, 3, kTruncated, 1, "profit_on_debt_percent"),
          asAmount(valueColumn(582, 100, 4, kRounded, 0, "profit_on_debt"))};
}

RatioResult computeDebtService(const RatioRequest& q) {
  return onHalfYearUsed(q, [&](RatioResult& r, int t) {
    putValues(r, debtService(q.sums, t, q.assumptions));
  });
}

std::vector<RatioColumn> debtServiceColumns(const WindowParams&) {
  return {nameColumn(583),
          periodColumn(584, 100, kHalfYearOfP2, "half_year"),
          valueColumn(585, 100, 1, kRounded, 2, "debt_service_coverage"),
          valueColumn(586, 100, 2, kRounded, 2, "ebit_coverage"),
          valueColumn(587, 100, 3, kRounded, 2, "cash_flow_coverage"),
          valueColumn(588, 100, 4, kRounded, 2, "years_of_repayment")};
}

// ---- 53: cyclicality ----

RatioResult computeCyclicality(const RatioRequest& q) {
  const int unit = unitOf(q.params);
  const bool cycle = flag(q.params.param1);
  const bool dynamic = flag(q.params.param2);
  std::array<std::array<Real, 3>, 3> periods{};  // current, previous, the one before
  // The braces above set zeros, and a period skipped below would then look like a real turnover of
  // 0. The missing marker has to be in place first.
  for (auto& p : periods) p.fill(kMissingValue);
  for (int i = 0; i < (dynamic ? 3 : 2); ++i) {
    const int t = lastMonthOfPeriod(q.params.position - i, unit);
    // A negative month lies before the numbering, so that period stays missing.
    if (t >= 0) periods[static_cast<std::size_t>(i)] = turnover(q.sums, t, unit, cycle);
  }
  RatioResult r;
  for (std::size_t item = 0; item < 3; ++item) {
    const Real current = periods[0][item], previous = periods[1][item], before = periods[2][item];
    // Item 0 fills v[0] and v[1], item 1 fills v[2] and v[3], item 2 fills v[4] and v[5]; these
    // are the pairs starting at 1, 3 and 5 in cyclicalityColumns.
    r.v[2 * item] = dynamic ? ValuePercent(previous, before) : previous;
    r.v[2 * item + 1] = dynamic ? ValuePercent(current, previous) : current;
  }
  return r;
}

std::vector<RatioColumn> cyclicalityColumns(const WindowParams& p) {
  const int unit = unitOf(p);
  const std::string earlier = periodLabel(p.position - 1, unit, true);
  const std::string later = periodLabel(p.position, unit, true);
  const bool dynamic = flag(p.param2);
  const RatioCell cell = dynamic ? kTruncatedPercent : kRounded;
  // One decimal for dynamics, none when param1 asks for the cycle, two otherwise. Dynamics takes
  // precedence when both flags are set.
  const int decimals = dynamic ? 1 : (flag(p.param1) ? 0 : 2);
  std::vector<RatioColumn> columns = {nameColumn(573)};
  addPair(columns, 574, 1, cell, decimals, earlier, later, "inventory");
  addPair(columns, 575, 3, cell, decimals, earlier, later, "receivables");
  addPair(columns, 576, 5, cell, decimals, earlier, later, "liabilities");
  return columns;
}

// Rows are filled by position: kind, companies, unit, formula, columns, caption, listsPeriods. A
// formula and a column function in one row must agree on value numbers. Rows are found by kind, so
// their order is free, but a second row with the same kind would not be reached.
constexpr ListMember kListMembers[] = {
    {36, Qualifying::kListedAtSession, sessionUnit, computePriceEarnings, priceEarningsColumns, nullptr},
    {38, Qualifying::kListedAtSession, sessionUnit, computeShareValue, shareValueColumns, nullptr, true},
    {39, Qualifying::kEvery, yearUnit, computeRateOfReturn, rateOfReturnColumns, perShareUnit},
    {59, Qualifying::kEvery, monthUnit, computeEarningsDynamics, earningsDynamicsColumns,
     earningsDynamicsUnit},
    {40, Qualifying::kEnterprises, halfYearUnit, computeCapitalProfitability, capitalProfitabilityColumns,
     nullptr},
    {41, Qualifying::kEnterprises, chosenUnit, computeSalesProfitability, salesProfitabilityColumns,
     profitabilityUnit},
    {44, Qualifying::kBanks, chosenUnit, computeSalesProfitability, incomeProfitabilityColumns,
     profitabilityUnit},
    {46, Qualifying::kBanks, halfYearUnit, computeBankCapital, bankCapitalColumns, nullptr},
    {48, Qualifying::kBanks, halfYearUnit, computeIncomeStructure, incomeStructureColumns, nullptr},
    {49, Qualifying::kEnterprises, halfYearUnit, computeDebtRatios, debtRatioColumns, nullptr},
    {51, Qualifying::kEnterprises, halfYearUnit, computeLiquidity, liquidityColumns, nullptr},
    {53, Qualifying::kEnterprises, chosenQuarterlyUnit, computeCyclicality, cyclicalityColumns, nullptr},
    {55, Qualifying::kEnterprises, halfYearUnit, computeDebtAnalysis, debtAnalysisColumns, statementUnit},
    {57, Qualifying::kEnterprises, halfYearUnit, computeDebtService, debtServiceColumns, nullptr},
};

// ---- The charts ----

template <std::size_t N>
std::array<Real, 4> widen(const std::array<Real, N>& values, Real factor = 1) {
  // Charts take four values whatever the formula returns, so the places past N are set to missing
  // and not left at 0.
  std::array<Real, 4> out{kMissingValue, kMissingValue, kMissingValue, kMissingValue};
  static_assert(N <= 4);
  // The missing test comes before the scaling, so the marker passes through unchanged. With factor
  // 100, a value of 0.125 becomes 12.5.
  for (std::size_t i = 0; i < N; ++i)
    out[i] = isMissing(values[i]) ? kMissingValue : values[i] * factor;
  return out;
}

std::array<Real, 4> profitabilitySeries(const RatioRequest& q, int period) {
  const int unit = unitOf(q.params);
  return widen(netAndGrossProfitability(q.sums, lastMonthOfPeriod(period, unit), unit));
}

// The fractions of the capital members are charted as percent, as their tables print them.
std::array<Real, 4> capitalSeries(const RatioRequest& q, int half) {
  return widen(capitalProfitability(q.sums, lastMonthOfHalfYear(half)), 100);
}

std::array<Real, 4> bankCapitalSeries(const RatioRequest& q, int half) {
  const BankProfitability b = bankProfitability(q.sums, lastMonthOfHalfYear(half));
  // Equity comes first here, unlike in the table of kind 46, where it is the last pair.
  // bankCapitalShown and the names in the row of kind 47 rely on this order.
  return widen(std::array<Real, 3>{b.equity, b.netAssets, b.grossAssets}, 100);
}

std::array<Real, 4> debtRatioSeries(const RatioRequest& q, int half) {
  return widen(debtRatios(q.sums, lastMonthOfHalfYear(half)));
}

std::array<Real, 4> liquiditySeries(const RatioRequest& q, int half) {
  const std::array<Real, 3> all = liquidity(q.sums, lastMonthOfHalfYear(half));
  // Only the current and quick ratios are charted; the third value, the cash ratio, appears in the
  // table alone.
  return widen(std::array<Real, 2>{all[0], all[1]});
}

// Passes the same param1 flag as the table of kind 53, so chart and table show the same measure.
std::array<Real, 4> cyclicalitySeries(const RatioRequest& q, int period) {
  const int unit = unitOf(q.params);
  return widen(turnover(q.sums, lastMonthOfPeriod(period, unit), unit, flag(q.params.param1)));
}

std::array<Real, 4> leverageSeries(const RatioRequest& q, int half) {
  const std::array<Real, 4> all = debtAnalysis(q.sums, lastMonthOfHalfYear(half), q.assumptions);
  // The first of the four figures is the financial leverage, as in debtAnalysisColumns; the others
  // are not charted.
  return widen(std::array<Real, 1>{all[0]});
}

std::array<Real, 4> debtServiceSeries(const RatioRequest& q, int half) {
  return widen(debtService(q.sums, lastMonthOfHalfYear(half), q.assumptions));
}

// One series, the one the switch buttons chose.
std::vector<int> chosenSeries(const WindowParams& p) { return {p.param1}; }
// 47: ROE alone, or both returns on assets.
std::vector<int> bankCapitalShown(const WindowParams& p) {
  // The numbers index the array from bankCapitalSeries: 0 is equity, 1 net and 2 gross return on
  // assets.
  return p.param1 == 0 ? std::vector<int>{0} : std::vector<int>{1, 2};
}

// Filled by position: kind, unit, series count, values, choice, names. The count must match the
// number of names and the values the series function supplies before widening. In rows using
// chosenSeries, param1 is an index from 0 to the count minus one, so reordering names or values
// changes what a stored choice shows.
const HistoryMember kHistoryMembers[] = {
    {42, chosenUnit, 2, profitabilitySeries, nullptr, {"net_profitability", "gross_profitability"}},
    {45, chosenUnit, 2, profitabilitySeries, nullptr, {"net_profitability", "gross_profitability"}},
    {43, halfYearUnit, 4, capitalSeries, chosenSeries,
     {"return_on_equity", "return_on_assets", "return_on_permanent_capital",
      "return_on_fixed_assets"}},
    {47, halfYearUnit, 3, bankCapitalSeries, bankCapitalShown,
     {"return_on_equity", "net_return_on_assets", "gross_return_on_assets"}},
    {50, halfYearUnit, 3, debtRatioSeries, chosenSeries,
     {"general_debt_ratio", "long_term_debt_ratio", "fixed_assets_debt_ratio"}},
    {52, halfYearUnit, 2, liquiditySeries, nullptr, {"current_ratio", "quick_ratio"}},
    {54, chosenQuarterlyUnit, 3, cyclicalitySeries, nullptr, {"inventory", "receivables", "liabilities"}},
    {56, halfYearUnit, 1, leverageSeries, nullptr, {"financial_leverage"}},
    {58, halfYearUnit, 4, debtServiceSeries, chosenSeries,
     {"debt_service_coverage", "ebit_coverage", "cash_flow_coverage", "years_of_repayment"}},
};

}  // namespace

// Returns a pointer into a constant table that lives as long as the program, so callers may keep
// it and must not free it. Null is an ordinary answer, for example for chart kind 42.
const ListMember* listMember(int kind) {
  for (const ListMember& m : kListMembers)
    if (m.kind == kind) return &m;
  return nullptr;
}

const HistoryMember* historyMember(int kind) {
  for (const HistoryMember& m : kHistoryMembers)
    if (m.kind == kind) return &m;
  return nullptr;
}

}  // namespace meron
