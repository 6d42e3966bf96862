/*
 * Computes profitability, structure, debt, liquidity and turnover ratios for one company at month
 * t. Each function draws its flows and balances from the caller's FinancialSums and combines them
 * with missing-aware operations, so gaps in the statements need few explicit checks. Results come
 * back by position, so the order inside each returned list is part of the contract with the
 * callers. The two debt functions share estimatedInterest(), which keeps their interest figures
 * equal.
 */
#include "analysis/fundamental/ratio_formulas.h"

#include <initializer_list>

#include "analysis/fundamental/financial_sums.h"
#include "util/value_math.h"

namespace meron {

namespace {

using namespace Item;

// A plain multiplication does not check for the missing marker, so both operands are tested first.
Real product(Real a, Real b) { return isMissing(a) || isMissing(b) ? kMissingValue : a * b; }

// The missing-aware sum of several values of month t.
Real sumOf(FinancialSums& sums, int t, std::initializer_list<int> indexes) {
  Real total = 0;
  for (int index : indexes) total = ValueSum(total, sums.ytd(t, index));
  return total;
}

// H09 + M02: the equity with the year's profit so far.
Real equityWithProfit(FinancialSums& sums, int t) {
  return ValueSum(sums.ytd(t, H(9)), sums.ytd(t, kNetProfit));
}

}  // namespace

std::array<Real, 4> capitalProfitability(FinancialSums& sums, int t) {
  const Real net = sums.ttm(t, kNetProfit);
  const Real equity = equityWithProfit(sums, t);
  const Real earnings = ValueSum(sums.ttm(t, kGrossProfit), sums.periodEndTtm(t, K(9)));
  // The results are fractions: a net profit of 20 on an equity of 160 gives 0.125.
  return {ValueRatio(net, equity), ValueRatio(net, sums.ytd(t, H(0))),
          ValueRatio(earnings, ValueSum(equity, sums.ytd(t, K(3)))),
          ValueRatio(net, sums.ytd(t, H(1)))};
}

BankProfitability bankProfitability(FinancialSums& sums, int t) {
  const Real net = sums.ttm(t, kNetProfit);
  const Real assets = sums.ytd(t, H(0));
  const Real capital = sumOf(sums, t, {H(15), H(16), H(17), H(18), H(20), kNetProfit});
  // The values fill BankProfitability in the order of its fields, so reordering the struct would
  // silently swap the ratios.
  return {ValueRatio(net, assets), ValueRatio(sums.ttm(t, kGrossProfit), assets),
          ValueRatio(net, capital)};
}

SalesProfitability salesProfitability(FinancialSums& sums, int t, int unitMonths, bool gross) {
  SalesProfitability p;
  p.sales = sums.lastMonths(t, unitMonths, kSales);
  p.profit = sums.lastMonths(t, unitMonths, gross ? kGrossProfit : kNetProfit);
  // A profit of 12 on sales of 80 gives 15, already in percent, unlike the fractions of the
  // capital ratios.
  p.profitability = ValuePercent(p.profit, p.sales);
  return p;
}

std::array<Real, 2> netAndGrossProfitability(FinancialSums& sums, int t, int unitMonths) {
  const Real sales = sums.lastMonths(t, unitMonths, kSales);
  return {ValuePercent(sums.lastMonths(t, unitMonths, kNetProfit), sales),
          ValuePercent(sums.lastMonths(t, unitMonths, kGrossProfit), sales)};
}

std::array<Real, 2> incomeStructure(FinancialSums& sums, int t) {
  const Real earning = sumOf(sums, t, {K(1), K(2), H(2), H(3), H(4), H(5)});
  const Real nonEarning = sumOf(sums, t, {H(1), H(6), H(7), H(8), H(9)});
  const Real costBearing = sumOf(sums, t, {K(5), K(6), H(11)});
  const Real nonCost =
      sumOf(sums, t, {H(12), H(13), H(14), H(15), H(16), H(17), H(18), H(19), H(20), kNetProfit});
  return {ValueRatio(earning, nonEarning), ValueRatio(costBearing, nonCost)};
}

std::array<Real, 3> debtRatios(FinancialSums& sums, int t) {
  const Real longTerm = sums.ytd(t, K(3));
  // This is the profit of six months only. At a December month equityWithProfit() would add the
  // profit since January, but here only July to December counts.
  const Real halfYearProfit = sums.lastMonths(t, 6, kNetProfit);
  return {ValueRatio(sumOf(sums, t, {H(14), H(15), H(16)}), sums.ytd(t, H(0))),
          ValueRatio(longTerm, ValueSum(sums.ytd(t, H(9)), halfYearProfit)),
          ValueRatio(sums.ytd(t, H(2)), longTerm)};
}

std::array<Real, 3> liquidity(FinancialSums& sums, int t) {
  const Real current = sums.ytd(t, K(0));
  const Real shortTerm = sums.ytd(t, K(4));
  // Without this test a missing K(0) or K(4) would be left to the separate quotients; here it
  // blanks all three together. With K(0) = 200, K(1) = 60, K(2) = 90 and K(4) = 100 the results
  // are 2.0, 1.4 and 0.5.
  if (isMissing(current) || isMissing(shortTerm)) return {kMissingValue, kMissingValue, kMissingValue};
  const Real quick = ValueDiff(current, sums.ytd(t, K(1)));
  return {ValueRatio(current, shortTerm), ValueRatio(quick, shortTerm),
          ValueRatio(ValueDiff(quick, sums.ytd(t, K(2))), shortTerm)};
}

std::array<Real, 3> turnover(FinancialSums& sums, int t, int unitMonths, bool cycle) {
  // Both ends of the period count, so 3, 6 and 12 months take 2, 3 and 5 balances.
  const int balances = unitMonths / 3 + 1;
  std::array<Real, 3> totals{0, 0, 0};
  std::array<int, 3> present{0, 0, 0};
  for (int k = 0; k < balances; ++k) {
    const int month = t - 3 * k;
    const Real values[3] = {sums.ytd(month, K(1)), sums.ytd(month, K(2)),
                            ValueSum(sums.ytd(month, K(3)), sums.ytd(month, K(4)))};
    for (std::size_t i = 0; i < 3; ++i) {
      // A missing balance is left out of both the total and the count, so the average covers the
      // quarters that are present.
      if (isMissing(values[i])) continue;
      totals[i] += values[i];
      ++present[i];
    }
  }
  // Sales cover twelve months whatever unitMonths is; the unit only decides how many balances are
  // averaged.
  const Real sales = sums.ttm(t, kSales);
  std::array<Real, 3> result{};
  for (std::size_t i = 0; i < 3; ++i) {
    const Real average = present[i] == 0 ? kMissingValue : ValueRatio(totals[i], present[i]);
    const Real rate = ValueRatio(sales, average);
    // Balances of 40 and 60 average 50; sales of 600 then give a rate of 12, or a cycle of 30
    // days. Zero sales give a rate of 0 and so a missing cycle.
    result[i] = cycle ? ValueRatio(360, rate) : rate;
  }
  return result;
}

Real estimatedInterest(FinancialSums& sums, int t, const RatioAssumptions& assumptions) {
  const Real longTerm = sums.ytd(t, K(3));
  const Real stated = sums.periodEndTtm(t, K(9));
  if (isMissing(longTerm)) return stated;
  const Real estimate = ValueRatio(longTerm * assumptions.interestPercent(), 100);
  // With a debt of 400 and a rate of 25 percent the estimate is 100: a stated 80 is kept, while a
  // stated 130 or a missing one gives 100. A debt of zero makes the estimate 0, which replaces any
  // positive stated interest.
  return !isMissing(stated) && stated <= estimate ? stated : estimate;
}

std::array<Real, 4> debtAnalysis(FinancialSums& sums, int t, const RatioAssumptions& assumptions) {
  const Real longTerm = sums.ytd(t, K(3));
  const Real interest = estimatedInterest(sums, t, assumptions);
  const Real gross = sums.ttm(t, kGrossProfit);
  const Real equity = equityWithProfit(sums, t);
  const Real permanent = ValueSum(equity, longTerm);
  const Real r = ValueRatio(ValueSum(gross, interest), permanent);
  const Real re = ValueRatio(gross, equity);
  // With equity 100, debt 100, gross profit 40 and interest 20, r is 0.3 and re is 0.4, so the
  // leverage is 0.75. Profit on debt is (30 - 40) / 40, or -25 percent; a net profit of 32 makes
  // that -8 nominally.
  const Real profitOnDebt = ValuePercent(ValueDiff(product(equity, r), gross), gross);
  return {ValueRatio(r, re), ValuePercent(longTerm, permanent), profitOnDebt,
          ValueRatio(product(profitOnDebt, sums.ttm(t, kNetProfit)), 100)};
}

std::array<Real, 4> debtService(FinancialSums& sums, int t, const RatioAssumptions& assumptions) {
  const Real interest = estimatedInterest(sums, t, assumptions);
  const Real net = sums.ttm(t, kNetProfit);
  // Interest enters both this divisor and the EBIT numerator below. With H(31) = 30 and interest
  // 10 the service is 40, so a gross profit of 70 covers it (70 + 10) / 40 = 2 times.
  const Real service = ValueSum(sums.periodEndTtm(t, H(31)), interest);
  const Real cashFlow = ValueSum(net, sums.periodEndTtm(t, H(18)));
  return {ValueRatio(net, service), ValueRatio(ValueSum(sums.ttm(t, kGrossProfit), interest), service),
          ValueRatio(cashFlow, service), ValueRatio(sums.ytd(t, K(3)), cashFlow)};
}

}  // namespace meron
