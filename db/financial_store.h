// FinancialStore: the financial statements of one company, its FIN file (kind 5, numbered like
// the company): one 750-byte FinancialRecord (db/financial_record.h) per month, keyed by
// MonthNo (January 1990 = 0), one record for every month from the first stored month to the
// last; a month inside that range without figures holds a blank record. Flows are year to date,
// stocks at the month's end. Records are read and written on demand, never cached; the Company
// owns the store and Database trims it with the company's dates.
//
// Contract:
// - Reads never change the file. A month outside the range is no error: the caller's record
//   comes back unchanged (readMonth) or blank. Reads give false only when the system fails
//   (reported to the application, code 4) and decode values a damaged file holds as missing.
// - Every write is one change of the database's journal (db/journal.h), durable before it
//   returns: storeMonths writes all its months or none, and when a ChangeScope is already open
//   it joins that change instead. A month outside 0 .. the last month of the calendar, or a
//   count below 1, is refused with status 201 before anything is staged.
// - The store writes what it is given: which months a dialog may offer (up to December of the
//   current year) and the statement checks (db/statement_checks.h) are the callers' business.
#pragma once

#include <cstdint>
#include <vector>

#include "db/financial_record.h"
#include "db/record_file.h"
#include "util/status.h"
#include "util/types.h"

namespace meron {

// The last MonthNo of the calendar (September 2079).
int lastCalendarMonth();
// The last month the entry dialogs and the export offer: December of the current year (never
// beyond the calendar).
int lastOfferedMonth();

struct MonthRange {
  int first = 0;  // the first stored month; meaningless when count is 0
  int count = 0;
  int last() const { return first + count - 1; }
  bool contains(int month) const { return count > 0 && month >= first && month <= last(); }
  bool operator==(const MonthRange&) const = default;
};

// The three monthly flows over a period.
struct PeriodFlows {
  Real revenue = kMissingValue;          // M00
  Real profitBeforeTax = kMissingValue;  // M01
  Real netProfit = kMissingValue;        // M02
  bool operator==(const PeriodFlows&) const = default;
};

// The half-year end record halfYearRecordBack reads.
enum class HalfYearBack {
  SecondHalfYearsBack = 0,  // the second half of h's year, c years earlier
  HalfYearsBack = 1,        // half-year h - c
  FirstHalfYearsBack = 2,   // the first half of h's year, c years earlier
};

// Status 201, " Błąd zapisu danych do bazy".
inline constexpr int kFinancialWriteFailedText = 201;

class FinancialStore {
 public:
  // The FIN file of company `company` in `folder` (which must outlive the store).
  FinancialStore(DataFolder& folder, InstrumentNo company);

  RecordFile& file() { return fin_; }
  const RecordFile& file() const { return fin_; }

  // ---- Reading ----
  MonthRange finRange() const;
  bool hasMonth(int month) const { return finRange().contains(month); }
  // The record of a stored month; otherwise `record` is left as it is.
  bool readMonth(int month, FinancialRecord* record);
  // Value M02 of a stored month, kMissingValue otherwise (or when it cannot be read).
  Real netProfitOf(int month);
  // For every stored month that ends a period of `length` months (1, 3 or 6), in month order,
  // the groups that period carries: values 0 to 2 for 1, 0 to 21 for 3, all 75 for 6; the rest
  // of each record is blank. `firstPeriod` gets the period number of the first (month / length).
  // Any other length gives false.
  bool readPeriodEnds(int length, std::vector<FinancialRecord>* out, int* firstPeriod = nullptr);
  // The stored bytes of `n` consecutive months from `first`, which must all be stored (else
  // false, nothing reported): what an exchange file carries, exactly as kept.
  bool readMonthBytes(int first, int n, std::vector<std::uint8_t>* bytes);

  // The monthly flows over the `months` months ending with `month`, from the year-to-date
  // values: a period inside one year is the difference of two stored months (or the end month
  // alone from January on), missing as a whole when a month it needs is not stored; a period
  // reaching into earlier years is the sum of its parts per year.
  PeriodFlows periodFlows(int month, int months);
  // The stored record (year to date) of one half-year end month, blank when it is not stored;
  // which one, `kind` and `c` say (FATAL 127 for a kind outside the three).
  bool halfYearRecordBack(int half, int kind, int c, FinancialRecord* record);
  // The statement of half-year `half`: the record of its end month, a second half's flows
  // reduced by the first half's (so they cover July to December alone), stocks as stored.
  // Blank when the end month, or for a second half the end of the first, is not stored.
  bool halfYearStatement(int half, FinancialRecord* record, bool bank);

  // ---- Writing (one journal change each) ----
  // Stores one month, padding the file with blank months so that it is one run again.
  Status storeMonth(int month, const FinancialRecord& record);
  // Stores `n` consecutive months from `first`, given one after another.
  Status storeMonths(int first, int n, const FinancialRecord* records);
  // The same with the records as 750-byte images, stored byte for byte.
  Status storeMonthBytes(int first, int n, const std::uint8_t* bytes);

  // Trimming with the company's dates, inside the caller's change when one is open: the months
  // before `month` go (the entry date moved later), or those after it (the company left).
  bool dropMonthsBelow(int month) { return fin_.dropKeysBelow(month); }
  bool dropMonthsAbove(int month) { return fin_.dropKeysAbove(month); }

 private:
  // Reads a stored month into `record`, or blanks it; false on a file failure.
  bool readOrBlank(int month, FinancialRecord* record);
  PeriodFlows flowsWithinYear(int month, int months, bool* ok);

  RecordFile fin_;
};

}  // namespace meron
