// The formulas of the valuation tables, one company at a time, from its statements
// (FinancialSums), its share count, price and dividends. Each fills the result block the
// table shows; a value the data cannot give stays missing, and every quotient goes through
// the missing-aware operations, so a zero or missing divisor gives an empty cell.
//
// - priceEarnings (36, session s): P0 the month used (the latest with a net profit, not after
//   the session's month); with the market value MV = price x shares at s, e the year-to-date
//   net profit of P0 and l its months: V1 = MV / E (E the trailing twelve months), V2 = MV / Em
//   (Em = 12 e / l), V3 = V1 - V2, V4 = MV / Ek (Ek = E + (12 - l) x the change of P0's month
//   against the same month a year before); in December E = Em = Ek = e. V1, V2, V4 below 0
//   become missing after V3 is taken.
// - shareValue (38, session s): V1 P/BV (book value: the equity of the latest stored half-year
//   before the session's, plus that half-year's net profit; P2 that half-year), V2 MK/S and
//   V4 Zn/Mkt over the twelve months to P0 (the latest month with sales or net profit), V3 P/D
//   (the dividends of the year of the latest dividend before the session; P1 the financial
//   year they pay for). Nothing without a price and a share count.
// - rateOfReturn (39, year Y): the dividends of the latest dividend year before 1 December of Y
//   (V2, P1 the financial year), the share count at that dividend, the year's net profit A:
//   V1 E = A / shares, V3 retained % = 100 (E - D) / E, V4 paid-out % = 100 D / E, V5 = A /
//   equity at the year's end x (E - D) / E. Only V2 when A is missing or not above 0.
// - earningsDynamics (59, month t, mode, n, m): V1 sales, V2 profit before tax, V3 net profit:
//   mode 0 the sums of the n months to t; mode 1 the change in percent of that sum x m / n
//   against the m months before it; mode 2 against the same n months a year before. A change
//   needs both sums present and not below 0.
#pragma once

#include "analysis/fundamental/company_ratio_list.h"
#include "util/types.h"

namespace meron {

class Company;
class FinancialSums;

RatioResult priceEarnings(FinancialSums& sums, SessionNo session);
RatioResult shareValue(FinancialSums& sums, const Company& company, SessionNo session);
RatioResult rateOfReturn(FinancialSums& sums, const Company& company, int yearIndex);
RatioResult earningsDynamics(FinancialSums& sums, int month, int mode, int n, int m);

}  // namespace meron
