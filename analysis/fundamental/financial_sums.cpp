/*
 * Derives flows over runs of months, equity, share counts and prices for one company. The
 * statement sums rest on ytd(), which gets its record from record(); that method reads a month
 * from the store at first need and keeps it in months_. A month outside the stored range is simply
 * missing, while a failed read also sets failed_, which nothing here clears.
 */
#include "analysis/fundamental/financial_sums.h"

#include <algorithm>

#include "db/company.h"
#include "db/database.h"
#include "db/quote_record.h"
#include "util/value_math.h"

namespace meron {

FinancialSums::FinancialSums(Database& database, Company& company)
    : database_(database),
      company_(company),
      bank_(company.isBank()),
      range_(company.financials().finRange()) {}

const FinancialRecord* FinancialSums::record(int month) {
  if (!range_.contains(month)) return nullptr;
  auto found = months_.find(month);
  if (found != months_.end()) return &found->second;
  FinancialRecord read = blankFinancialRecord();
  if (!company_.financials().readMonth(month, &read)) {
    failed_ = true;
    return nullptr;
  }
  // Insertions into a std::map leave its elements in place, so a returned pointer stays valid
  // while other months are read.
  return &months_.emplace(month, read).first->second;
}

Real FinancialSums::ytd(int month, int index) {
  if (index < 0 || index >= kFinancialValues) return kMissingValue;
  const FinancialRecord* r = record(month);
  return r == nullptr ? kMissingValue : (*r)[static_cast<std::size_t>(index)];
}

Real FinancialSums::lastMonths(int month, int count, int index) {
  if (count < 1 || month < 0) return kMissingValue;
  const int ofYear = monthOfYear(month) + 1;  // the months ytd(month) covers
  if (count == ofYear) return ytd(month, index);
  if (count < ofYear) return ValueDiff(ytd(month, index), ytd(month - count, index));
  // The run reaches into earlier years, so the rest is taken up to the December before. For month
  // 14 (March 1991) and count 12: ytd(14) plus lastMonths(11, 9), which is ytd(11) - ytd(2). A run
  // that passes the start of 1990 arrives at month -1 and becomes missing.
  return ValueSum(ytd(month, index), lastMonths(month - ofYear, count - ofYear, index));
}

Real FinancialSums::periodEndTtm(int month, int index) {
  if (month < 0) return kMissingValue;
  if (monthOfYear(month) == 11) return ytd(month, index);
  // For June 1991 (month 17) this is 11, giving ytd(17) + ytd(11) - ytd(5).
  const int decemberBefore = month - monthOfYear(month) - 1;
  return ValueDiff(ValueSum(ytd(month, index), ytd(decemberBefore, index)),
                   ytd(month - 12, index));
}

Real FinancialSums::monthAlone(int month, int index) {
  if (month < 0) return kMissingValue;
  if (monthOfYear(month) == 0) return ytd(month, index);
  return ValueDiff(ytd(month, index), ytd(month - 1, index));
}

int FinancialSums::monthUsed(int fromMonth, std::span<const int> indexes) {
  if (range_.count <= 0) return kUnknown16;
  for (int month = std::min(fromMonth, range_.last()); month >= range_.first; --month) {
    for (int index : indexes)
      if (!isMissing(ytd(month, index))) return month;
    // After a failed read a missing value no longer proves that the month lacks the figure, so the
    // search must not settle on an older month.
    if (failed_) break;
  }
  return kUnknown16;
}

int FinancialSums::halfYearUsed(int half) const {
  if (half < 0 || range_.count <= 0) return kUnknown16;
  // The latest half-year whose end month is not after the last stored month.
  const int latestStored = (range_.last() + 1) / 6 - 1;
  // With last stored month 16 the latest complete half-year is 17 / 6 - 1 = 1, ending in month 11;
  // with 17 it is 2.
  const int used = std::min(half, latestStored);
  if (used < 0 || lastMonthOfHalfYear(used) < range_.first) return kUnknown16;
  return used;
}

Real FinancialSums::equity(int month) {
  using namespace Item;
  if (!bank_) return ytd(month, H(9));
  return ValueSum(ValueSum(ytd(month, H(15)), ytd(month, H(16))), ytd(month, H(20)));
}

DayNo FinancialSums::sessionDate(SessionNo session) const {
  return database_.sessions().exists(session) ? database_.sessions().dateOf(session) : kNoDate;
}

Real FinancialSums::shares(SessionNo session) const {
  const DayNo date = sessionDate(session);
  return date == kNoDate ? kMissingValue : company_.sharesAt(date);
}

Real FinancialSums::price(SessionNo session) {
  if (sessionDate(session) == kNoDate) return kMissingValue;
  QuoteRecord quote;
  if (!database_.quoteOf(company_.number(), session, &quote)) {
    failed_ = true;
    return kMissingValue;
  }
  return quote.price;
}

}  // namespace meron
