/*
 * Computes valuation figures for one company, each function filling a fresh RatioResult that
 * starts out empty. The work runs in the same order throughout: fix the period, fetch sums, then
 * form the quotients. As soon as an input needed by the rest is missing, the function returns what
 * it has, so a block can carry its period in P0 or P1 and still lack values. Period sums come from
 * FinancialSums, dividends and the share count at a dividend from Company.
 */
#include "analysis/fundamental/valuation_formulas.h"

#include <array>

#include "analysis/fundamental/financial_sums.h"
#include "db/company.h"
#include "util/calendar.h"
#include "util/value_math.h"

namespace meron {

namespace {

using namespace Item;

// x times a known factor, missing when x is.
Real times(Real x, Real factor) { return isMissing(x) ? kMissingValue : x * factor; }

// Zero passes through; only a quotient below 0, as a loss gives, is dropped.
Real negativeMissing(Real x) { return !isMissing(x) && x < 0 ? kMissingValue : x; }

// The market value at the session, missing unless price and shares are known and not 0.
Real marketValue(FinancialSums& sums, SessionNo session, Real* price) {
  // The price is stored before the checks, so a caller may rely on *price only when the result is
  // not missing.
  const Real shares = sums.shares(session);
  *price = sums.price(session);
  if (isMissing(shares) || shares == 0 || isMissing(*price) || *price == 0) return kMissingValue;
  return *price * shares;
}

// The latest Dividend event dated before `reference`, or null.
const CompanyEvent* lastDividendBefore(const Company& company, DayNo reference) {
  const std::vector<CompanyEvent>& events = company.events();
  // The first match from the back is the latest one only if events() stands in date order.
  for (auto it = events.rbegin(); it != events.rend(); ++it)
    if (it->kind == EventKind::Dividend && it->date < reference) return &*it;
  return nullptr;
}

}  // namespace

RatioResult priceEarnings(FinancialSums& sums, SessionNo session) {
  RatioResult r;
  const DayNo date = sums.sessionDate(session);
  if (date == kNoDate) return r;
  const int netProfit[] = {kNetProfit};
  const int used = sums.monthUsed(monthNo(date), netProfit);
  if (used == kUnknown16) return r;
  r.p0 = static_cast<std::int16_t>(used);

  const Real shares = sums.shares(session);
  const Real price = sums.price(session);
  if (isMissing(shares) || shares == 0 || isMissing(price)) return r;
  const Real mv = price * shares;
  const Real e = sums.ytd(used, kNetProfit);
  if (isMissing(e)) return r;
  const int months = monthOfYear(used) + 1;

  // Scales the year to date to twelve months: 30 earned by June gives 30 x 12 / 6 = 60.
  const Real em = ValueRatio(e * 12, months);
  Real trailing = e;
  Real forecast = e;
  if (months != 12) {
    // For June, used - 6 is last December and used - 12 last June: 30 so far plus 50 for all of
    // last year less 20 for its first half gives 60. In December the year to date already covers
    // twelve months.
    trailing = ValueDiff(ValueSum(e, sums.ytd(used - months, kNetProfit)),
                         sums.ytd(used - 12, kNetProfit));
    const Real change =
        ValueDiff(sums.monthAlone(used, kNetProfit), sums.monthAlone(used - 12, kNetProfit));
    // Assumes the latest month's gain for each month left: a June 2 above last June adds 2 x 6 =
    // 12 to the trailing sum.
    forecast = ValueSum(trailing, times(change, 12 - months));
  }
  r.value(1) = ValueRatio(mv, trailing);
  r.value(2) = ValueRatio(mv, em);
  r.value(4) = ValueRatio(mv, forecast);
  // Must come before the negatives are dropped: V1 = -20 and V2 = 10 still give V3 = -30, though
  // V1 itself ends up empty.
  r.value(3) = ValueDiff(r.value(1), r.value(2));
  for (int k : {1, 2, 4}) r.value(k) = negativeMissing(r.value(k));
  return r;
}

RatioResult shareValue(FinancialSums& sums, const Company& company, SessionNo session) {
  RatioResult r;
  const DayNo date = sums.sessionDate(session);
  if (date == kNoDate) return r;
  Real price = kMissingValue;
  const Real mv = marketValue(sums, session, &price);
  if (isMissing(mv)) return r;

  const int salesOrProfit[] = {kSales, kNetProfit};
  const int used = sums.monthUsed(monthNo(date), salesOrProfit);
  if (used != kUnknown16) {
    r.p0 = static_cast<std::int16_t>(used);
    r.value(2) = ValueRatio(mv, sums.ttm(used, kSales));
    r.value(4) = ValueRatio(sums.ttm(used, kNetProfit), mv);
  }

  const DividendsOfYear dividends = company.dividendsOfYear(date);
  if (dividends.financialYear != kUnknown16) {
    r.p1 = static_cast<std::int16_t>(dividends.financialYear);
    r.value(3) = ValueRatio(price, dividends.sum);
  }

  // The book value of the half-year before the session's (the first half-year has none before
  // it), going back over half-years whose figures are incomplete.
  const int sessionHalf = halfYearOfMonth(monthNo(date));
  // The test for half >= 0 stands before the month is looked up, and the walk back ends at the
  // edge of the stored range. P2 is set only once a book value is found, so it names the half-year
  // really used.
  for (int half = sums.halfYearUsed(sessionHalf > 0 ? sessionHalf - 1 : 0);
       half != kUnknown16 && half >= 0 && sums.range().contains(lastMonthOfHalfYear(half));
       --half) {
    const int end = lastMonthOfHalfYear(half);
    const Real book = ValueSum(sums.equity(end), sums.lastMonths(end, 6, kNetProfit));
    if (isMissing(book)) continue;
    r.p2 = static_cast<std::int16_t>(half);
    r.value(1) = ValueRatio(mv, book);
    break;
  }
  return r;
}

RatioResult rateOfReturn(FinancialSums& sums, const Company& company, int yearIndex) {
  RatioResult r;
  const DayNo reference = dayNo(1, 12, kFirstYear + yearIndex);
  const DividendsOfYear dividends = company.dividendsOfYear(reference);
  const CompanyEvent* last = lastDividendBefore(company, reference);
  if (dividends.financialYear == kUnknown16 || last == nullptr) return r;
  const Real d = dividends.sum;
  r.p1 = static_cast<std::int16_t>(dividends.financialYear);
  r.value(2) = d;

  // The count at the dividend's date, not today's, puts profit and dividend on the same shares.
  const Real shares = company.sharesAt(last->date);
  if (isMissing(shares) || shares == 0) return r;
  // Months count from 0, so financial year 3 ends with month 12 x 3 + 11 = 47.
  const int december = 12 * dividends.financialYear + 11;
  const Real annual = sums.ytd(december, kNetProfit);
  if (isMissing(annual) || annual <= 0) return r;

  const Real e = ValueRatio(annual, shares);
  // The kept share of the profit as a fraction: E = 5 and D = 2 give 0.6, so V3 is 60 and V4 is
  // 40.
  const Real retention = ValueRatio(ValueDiff(e, d), e);
  r.value(1) = e;
  r.value(3) = times(retention, 100);
  r.value(4) = ValuePercent(d, e);
  const Real equity = sums.equity(december);
  if (isMissing(equity) || equity == 0) return r;
  const Real profitability = ValueRatio(annual, equity);
  r.value(5) = isMissing(retention) ? kMissingValue : times(profitability, retention);
  return r;
}

RatioResult earningsDynamics(FinancialSums& sums, int month, int mode, int n, int m) {
  RatioResult r;
  constexpr std::array<int, 3> kItems = {kSales, kGrossProfit, kNetProfit};
  for (std::size_t i = 0; i < kItems.size(); ++i) {
    const int item = kItems[i];
    const Real recent = sums.lastMonths(month, n, item);
    Real value = recent;
    if (mode != 0) {
      // In mode 1 the recent sum is brought to m months: with n = 3 and m = 12, a sum of 30
      // becomes 120 and is set against the 12 months ending just before those 3.
      const Real x = mode == 1 ? ValueRatio(times(recent, m), n) : recent;
      const Real y = mode == 1 ? sums.lastMonths(month - n, m, item)
                               : sums.lastMonths(month - 12, n, item);
      // A negative base would turn the sign round: from -10 to 10 would read as -200 percent.
      const bool comparable = !isMissing(x) && !isMissing(y) && x >= 0 && y >= 0;
      value = comparable ? ValueChangePercent(x, y) : kMissingValue;
    }
    r.value(static_cast<int>(i) + 1) = value;
  }
  return r;
}

}  // namespace meron
