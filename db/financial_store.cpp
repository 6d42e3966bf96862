/*
 * Reads and writes a company's monthly records through one keyed record file, and derives period
 * figures from the year-to-date values in it. Readers check the stored range first, so an absent
 * month yields blank or missing values rather than an error. The store calls funnel into
 * storeMonthBytes, which stages the months inside one change scope and commits once at the end.
 */
#include "db/financial_store.h"

#include <algorithm>

#include "db/journal.h"
#include "util/calendar.h"
#include "util/messages.h"
#include "util/value_math.h"

namespace meron {

int lastCalendarMonth() { return monthNo(kLastDay); }

int lastOfferedMonth() {
  // In 2079 December would be month 89 * 12 + 11 = 1079, past the calendar's last month 1076, so
  // the minimum applies.
  int december = (splitDay(today()).year - kFirstYear) * 12 + 11;
  return std::min(december, lastCalendarMonth());
}

FinancialStore::FinancialStore(DataFolder& folder, InstrumentNo company)
    : fin_(folder, FileKind::Fin, company) {}

MonthRange FinancialStore::finRange() const {
  MonthRange range;
  range.count = fin_.count();
  range.first = range.count > 0 ? fin_.firstKey() : 0;
  return range;
}

bool FinancialStore::readMonth(int month, FinancialRecord* record) {
  if (!hasMonth(month)) return true;
  std::uint8_t bytes[kFinancialRecordSize];
  if (!fin_.readKey(month, 1, bytes)) return false;
  *record = decodeFinancialRecord(bytes);
  return true;
}

bool FinancialStore::readOrBlank(int month, FinancialRecord* record) {
  blankRecord(*record);
  return readMonth(month, record);
}

Real FinancialStore::netProfitOf(int month) {
  FinancialRecord record;
  if (!readOrBlank(month, &record)) return kMissingValue;
  return record[monthlyValue(2)];
}

bool FinancialStore::readPeriodEnds(int length, std::vector<FinancialRecord>* out,
                                    int* firstPeriod) {
  out->clear();
  if (length != 1 && length != 3 && length != 6) return false;
  const int carried = length == 1   ? kFirstQuarterlyIndex
                      : length == 3 ? kFirstHalfYearIndex
                                    : kFinancialValues;
  MonthRange range = finRange();
  // Moves up to the first period end at or after the first stored month: with first month 4 and
  // length 3, 4 + (2 - 1) = 5, which is period 5 / 3 = 1.
  int first = range.first + (length - 1 - range.first % length);
  if (firstPeriod != nullptr) *firstPeriod = first / length;
  if (range.count == 0 || first > range.last()) return true;
  std::vector<std::uint8_t> bytes;
  if (!readMonthBytes(first, range.last() - first + 1, &bytes)) return false;
  for (int month = first; month <= range.last(); month += length) {
    FinancialRecord record = decodeFinancialRecord(
        &bytes[static_cast<std::size_t>(month - first) * kFinancialRecordSize]);
    // A June record can hold all three groups, so a quarterly reading must blank the half-year
    // values stored with it.
    std::fill(record.begin() + carried, record.end(), kMissingValue);
    out->push_back(record);
  }
  return true;
}

bool FinancialStore::readMonthBytes(int first, int n, std::vector<std::uint8_t>* bytes) {
  bytes->clear();
  MonthRange range = finRange();
  // Checking both ends is enough, because the stored months form one unbroken run.
  if (n < 0 || (n > 0 && (!range.contains(first) || !range.contains(first + n - 1)))) return false;
  bytes->resize(static_cast<std::size_t>(n) * kFinancialRecordSize);
  return n == 0 || fin_.readKey(first, n, bytes->data());
}

// The flag is only ever cleared here, never set, so one flag can gather the failures of several
// calls.
PeriodFlows FinancialStore::flowsWithinYear(int month, int months, bool* ok) {
  PeriodFlows flows;
  FinancialRecord end;
  if (!readOrBlank(month, &end)) *ok = false;
  if (!hasMonth(month)) return flows;
  flows = {end[0], end[1], end[2]};
  // From January on, the year-to-date values are the answer.
  if (months == month % 12 + 1) return flows;
  // For June to August (month 7, months 3) this needs the values up to May, month 7 - 3 = 4.
  if (!hasMonth(month - months)) return PeriodFlows{};
  FinancialRecord start;
  if (!readOrBlank(month - months, &start)) *ok = false;
  return {ValueDiff(end[0], start[0]), ValueDiff(end[1], start[1]), ValueDiff(end[2], start[2])};
}

PeriodFlows FinancialStore::periodFlows(int month, int months) {
  bool ok = true;
  PeriodFlows total;
  bool first = true;
  // Year by year back from the end month: each year's part is a within-year difference.
  while (months > 0) {
    if (month < 0) return PeriodFlows{};
    // February 1991 (month 13) over 3 months takes 2 months in 1991, then goes on at month 11 with
    // 1 month left, December 1990.
    int inYear = std::min(months, month % 12 + 1);
    PeriodFlows part = flowsWithinYear(month, inYear, &ok);
    if (first) {
      total = part;
      first = false;
    } else {
      total = {ValueSum(total.revenue, part.revenue),
               ValueSum(total.profitBeforeTax, part.profitBeforeTax),
               ValueSum(total.netProfit, part.netProfit)};
    }
    months -= inYear;
    month -= inYear;
  }
  return ok ? total : PeriodFlows{};
}

bool FinancialStore::halfYearRecordBack(int half, int kind, int c, FinancialRecord* record) {
  int from = 0;
  // With half 5 and c 1 the three kinds give half-years 3, 4 and 2 in this order; (half / 2) * 2
  // is the first half of the year that half lies in.
  switch (kind) {
    case static_cast<int>(HalfYearBack::SecondHalfYearsBack):
      from = (half / 2) * 2 + 1 - 2 * c;
      break;
    case static_cast<int>(HalfYearBack::HalfYearsBack): from = half - c; break;
    case static_cast<int>(HalfYearBack::FirstHalfYearsBack): from = (half / 2) * 2 - 2 * c; break;
    default: FatalError(127);
  }
  blankRecord(*record);
  if (from < 0) return true;
  return readMonth(6 * from + 5, record);
}

bool FinancialStore::halfYearStatement(int half, FinancialRecord* record, bool bank) {
  blankRecord(*record);
  const int end = 6 * half + 5;
  const bool second = half % 2 == 1;
  // Checked before anything is read, so a second half without its first stays blank instead of
  // passing off year-to-date flows as its own.
  if (half < 0 || !hasMonth(end) || (second && !hasMonth(end - 6))) return true;
  if (!readMonth(end, record)) return false;
  if (!second) return true;
  FinancialRecord firstHalf = blankFinancialRecord();
  if (!readMonth(end - 6, &firstHalf)) return false;
  for (int i = 0; i < kFinancialValues; ++i) {
    if (!isFlow(i, bank)) continue;
    auto at = static_cast<std::size_t>(i);
    (*record)[at] = ValueDiff((*record)[at], firstHalf[at]);
  }
  return true;
}

Status FinancialStore::storeMonth(int month, const FinancialRecord& record) {
  return storeMonths(month, 1, &record);
}

Status FinancialStore::storeMonths(int first, int n, const FinancialRecord* records) {
  // Refused before the buffer is sized, as a negative count would turn into a huge size.
  if (n < 1) return Status(kFinancialWriteFailedText, {});
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n) * kFinancialRecordSize);
  for (int i = 0; i < n; ++i)
    encodeFinancialRecord(records[i], &bytes[static_cast<std::size_t>(i) * kFinancialRecordSize]);
  return storeMonthBytes(first, n, bytes.data());
}

Status FinancialStore::storeMonthBytes(int first, int n, const std::uint8_t* bytes) {
  // Taking n - 1 from the limit avoids the sum first + n - 1, which could overflow for a large n.
  if (n < 1 || first < 0 || first > lastCalendarMonth() - (n - 1))
    return Status(kFinancialWriteFailedText, {});
  std::uint8_t blank[kFinancialRecordSize];
  encodeFinancialRecord(blankFinancialRecord(), blank);
  ChangeScope change(fin_.folder());
  change.of(fin_);
  // Month by month: cover the key (blank months in front or up to it), then store it.
  for (int i = 0; i < n; ++i) {
    const int month = first + i;
    if (!fin_.coverKey(month, blank) ||
        !fin_.storeAtKey(month, bytes + static_cast<std::size_t>(i) * kFinancialRecordSize))
      return Status(kFinancialWriteFailedText, {});
  }
  // Reached only when each month has been staged; an earlier failure returns without committing.
  if (!commitOrReport(change)) return Status(kFinancialWriteFailedText, {});
  return Status();
}

}  // namespace meron
