// The formulas of the enterprise and bank ratio members, one company and one period at a time,
// shared by the tables (CompanyRatioList) and the twelve-period charts (RatioHistory). Month t
// is the end month of the period the figures are taken at (for the half-year members the end
// month of the half-year, 6h + 5); "TTM" is the trailing twelve months of a monthly flow,
// "period-end TTM" that of a quarterly or half-year flow (financial_sums.h). Every quotient
// goes through the missing-aware operations: a zero or missing divisor gives a missing value.
#pragma once

#include <array>

#include "analysis/fundamental/ratio_assumptions.h"
#include "util/types.h"

namespace meron {

class FinancialSums;

// Enterprise capital profitability at t (fractions; printed x 100): E = H09 + M02;
// ROE = TTM M02 / E, ROA = TTM M02 / H00, return on permanent capital = (TTM M01 + period-end
// TTM K09) / (E + K03), return on fixed assets = TTM M02 / H01.
std::array<Real, 4> capitalProfitability(FinancialSums& sums, int t);

// Bank capital profitability at t (fractions): net ROA = TTM M02 / H00, gross ROA = TTM M01 /
// H00, ROE = TTM M02 / (H15 + H16 + H17 + H18 + H20 + M02).
struct BankProfitability {
  Real netAssets = kMissingValue;
  Real grossAssets = kMissingValue;
  Real equity = kMissingValue;
};
BankProfitability bankProfitability(FinancialSums& sums, int t);

// Sales (bank: interest income) over the `unitMonths` months ending with t, the profit over
// them (M02, or M01 when gross) and the profitability ValuePercent(profit, sales).
struct SalesProfitability {
  Real sales = kMissingValue;
  Real profitability = kMissingValue;
  Real profit = kMissingValue;
};
SalesProfitability salesProfitability(FinancialSums& sums, int t, int unitMonths, bool gross);
// Net and gross profitability of the period (the chart's two series).
std::array<Real, 2> netAndGrossProfitability(FinancialSums& sums, int t, int unitMonths);

// The bank's earning / non-earning assets (K01 + K02 + H02..H05 over H01 + H06..H09) and
// cost-bearing / non-cost liabilities (K05 + K06 + H11 over H12..H20 + M02) at t.
std::array<Real, 2> incomeStructure(FinancialSums& sums, int t);

// Enterprise debt ratios at t with the net profit of that half-year alone: general (H14 + H15
// + H16) / H00, long-term K03 / (H09 + M02), fixed assets H02 / K03.
std::array<Real, 3> debtRatios(FinancialSums& sums, int t);

// Liquidity at t: current K00 / K04, quick (K00 - K01) / K04, cash (K00 - K01 - K02) / K04;
// all missing when K00 or K04 is.
std::array<Real, 3> liquidity(FinancialSums& sums, int t);

// Turnover of inventory (K01), receivables (K02) and liabilities (K03 + K04) over a period of
// `unitMonths` (3, 6 or 12) ending with t: TTM sales / the average of the quarter-end balances
// t, t - 3, ... (unitMonths / 3 + 1 of them, those present); with `cycle` 360 / turnover, the
// days of one cycle.
std::array<Real, 3> turnover(FinancialSums& sums, int t, int unitMonths, bool cycle);

// The interest of debt at t: L = K03, I = period-end TTM K09 when L is missing; otherwise the
// estimate e = L x the settings' rate in percent / 100, and I = the TTM K09 when it is present
// and not above e, else e.
Real estimatedInterest(FinancialSums& sums, int t, const RatioAssumptions& assumptions);

// Debt analysis at t: financial leverage R / Re (R = (TTM M01 + I) / (E + L), Re = TTM M01 /
// E, E = H09 + M02), long-term share of permanent capital in percent, profit on debt in percent
// of TTM M01 ((E R - TTM M01) / TTM M01 x 100) and nominally (that percent x TTM M02 / 100).
std::array<Real, 4> debtAnalysis(FinancialSums& sums, int t, const RatioAssumptions& assumptions);

// Debt service at t: S = period-end TTM H31 + I, CF = TTM M02 + period-end TTM H18: coverage
// TTM M02 / S, EBIT coverage (TTM M01 + I) / S, cash-flow coverage CF / S, years of repayment
// K03 / CF.
std::array<Real, 4> debtService(FinancialSums& sums, int t, const RatioAssumptions& assumptions);

}  // namespace meron
