// FinancialSums: the figures every valuation and ratio member takes from one company's stored
// statements, one mechanism for all of them. The store holds year-to-date flows and month-end
// stocks (db/financial_store.h); the sums below turn them into the flows of any run of months.
//
// Contract:
// - ytd(t, i) is value i of month t as stored: year to date for a flow, the month-end balance
//   for a stock; kMissingValue when month t is not stored (or never had the value).
// - lastMonths(t, c, i), the flow of the c months ending with month t, d = month-of-year(t) + 1:
//   c = d gives ytd(t); c < d gives ytd(t) - ytd(t - c); c > d gives ytd(t) plus the flow of the
//   c - d months ending with December of the year before (the same rule again). All through the
//   missing-aware operations, so one missing part makes the sum missing. c < 1 is missing.
// - ttm(t, i) = lastMonths(t, 12, i), the trailing twelve months.
// - periodEndTtm(t, i), for a quarterly or half-year flow (stored only at period ends):
//   ytd(t) in December, else ytd(t) + ytd(December before t) - ytd(t - 12).
// - monthAlone(t, i): ytd(t) - ytd(t - 1), or ytd(t) in January.
// - monthUsed(from, indexes): from min(from, the last stored month) back to the first stored
//   month, the first month whose record holds any of `indexes`; kUnknown16 when none.
// - halfYearUsed(h): the latest half-year at or before h whose end month (6h + 5) is stored;
//   kUnknown16 when none (the company's data start later, or h is no half-year).
// - equity(t): enterprise H09; bank H15 + H16 + H20 (share capital, reserve capital, undivided
//   profit), missing unless all three are there.
// - shares(s) and price(s): the share count at the date of session s (every issue and split up
//   to it, db/company.h) and the price of the company's quotation of session s; missing when
//   unknown or when s is no session.
//
// Months are read on demand and kept while the object lives; a read that fails sets failed()
// and the value reads as missing, so the caller checks failed() once after its computation.
#pragma once

#include <map>
#include <span>

#include "db/financial_record.h"
#include "db/financial_store.h"
#include "util/types.h"

namespace meron {

class Company;
class Database;

// Value indexes of the record (db/financial_record.h) by the names the ratio formulas use.
namespace Item {
inline constexpr int kSales = monthlyValue(0);  // M00; a bank's interest income
inline constexpr int kGrossProfit = monthlyValue(1);  // M01, profit before tax
inline constexpr int kNetProfit = monthlyValue(2);    // M02
constexpr int K(int nn) { return quarterlyValue(nn); }
constexpr int H(int nn) { return halfYearValue(nn); }
}  // namespace Item

// The last month of a period of `unitMonths` months (1, 3, 6 or 12) numbered from January 1990.
constexpr int lastMonthOfPeriod(int period, int unitMonths) {
  return (period + 1) * unitMonths - 1;
}
constexpr int lastMonthOfHalfYear(int half) { return lastMonthOfPeriod(half, 6); }
constexpr int monthOfYear(int month) { return month % 12; }

class FinancialSums {
 public:
  FinancialSums(Database& database, Company& company);

  bool failed() const { return failed_; }
  bool bank() const { return bank_; }
  const MonthRange& range() const { return range_; }

  Real ytd(int month, int index);
  Real lastMonths(int month, int count, int index);
  Real ttm(int month, int index) { return lastMonths(month, 12, index); }
  Real periodEndTtm(int month, int index);
  Real monthAlone(int month, int index);
  int monthUsed(int fromMonth, std::span<const int> indexes);
  int halfYearUsed(int half) const;
  Real equity(int month);

  Real shares(SessionNo session) const;
  Real price(SessionNo session);
  DayNo sessionDate(SessionNo session) const;

 private:
  const FinancialRecord* record(int month);

  Database& database_;
  Company& company_;
  bool bank_ = false;
  bool failed_ = false;
  MonthRange range_;
  std::map<int, FinancialRecord> months_;
};

}  // namespace meron
