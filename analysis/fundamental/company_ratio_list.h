// CompanyRatioList: the data object of the valuation and ratio tables over every company (kinds
// 36, 38, 39, 40, 41, 44, 46, 48, 49, 51, 53, 55, 57, 59). build() reads the database once:
// one entry per company of the company order list, the qualifying ones first (each group in
// the list's order), and for each qualifying entry its result block by the kind's formula
// (ratio_members.h, over valuation_formulas.h and ratio_formulas.h) at the record's session or
// period (ratio_periods.h) and options.
//
// Qualifying: kinds 39 and 59 every company; 40, 41, 49, 51, 53, 55, 57 the enterprises; 44, 46,
// 48 the banks; 36 and 38 the companies listed on the date of the record's session. Nothing in
// the data hides a company, so every company of the order list has its entry; the list counts
// what the data hold and never ends the program over a count.
//
// The record's fields, by kind (position: ratio_periods.h):
// - 59: param1 mode (0 nominal, 1 against the m months before, 2 against a year before),
//   param2 n (months), param3 m (months);
// - 41, 44: param1 dynamic flag, param2 gross flag ("Brutto"), param3 unit (1, 3, 6, 12);
// - 53: param1 cycle flag (turnover as days), param2 dynamic flag, param3 unit (3, 6, 12);
// - 46: param1 comparison type (0 "O 2L", 1 "O 2P");
// - 48: param1 comparison type (0 "O 2L", 1 "O 2P", 2 "1P 2L"), param2 display (0 nominal,
//   1 "Procentowo").
//
// The table's description (columns()) says per column its header, width, sort direction and
// how its cell is printed, so that a table prints (cellText) and sorts (sortedRows) any kind
// without knowing it. The sort is stable: names ascending, values in the column's direction,
// missing values after the present ones, equal keys in the list's order.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/framework/analysis_data.h"
#include "analysis/framework/window_params.h"
#include "analysis/fundamental/ratio_assumptions.h"
#include "util/types.h"

namespace meron {

class Database;

// The result block of one company: three period fields (kUnknown16 when not set) and six
// values V1..V6 (kMissingValue when not computed). What each holds is the kind's.
struct RatioResult {
  static constexpr int kValues = 6;
  std::int16_t p0 = static_cast<std::int16_t>(kUnknown16);
  std::int16_t p1 = static_cast<std::int16_t>(kUnknown16);
  std::int16_t p2 = static_cast<std::int16_t>(kUnknown16);
  std::array<Real, kValues> v{kMissingValue, kMissingValue, kMissingValue,
                              kMissingValue, kMissingValue, kMissingValue};
  // Vk for k in 1..6.
  Real value(int k) const { return v[static_cast<std::size_t>(k - 1)]; }
  Real& value(int k) { return v[static_cast<std::size_t>(k - 1)]; }
  bool operator==(const RatioResult&) const = default;
};

struct RatioEntry {
  InstrumentNo company = kNoInstrument;
  std::string name;
  bool bank = false;
  bool qualifying = false;
  int orderPosition = 0;  // the company's place in the company order list, from 0
  RatioResult result;
};

enum class RatioSort { kNone, kAscending, kDescending };

// How a cell is printed (util/number_format.h, util/calendar.h); a missing value or period
// prints as nothing.
enum class RatioCell {
  kName,              // the company name, left-aligned
  kMonthOfP0,         // long month label of P0, centred
  kYearOfP1,          // "%d" of P1 + 1990, centred
  kHalfYearOfP2,      // long half-year label of P2, centred
  kRounded,           // "%.10Lg" of Vk rounded to `decimals` (formatNumber)
  kTruncated,         // "%10Lg" of Vk cut to `decimals` (formatTruncated)
  kTruncatedPercent,  // "%10Lg %%" of Vk cut to `decimals`
  kPercent,           // "%.1Lf%%" of Vk
  kFraction,          // "%.2Lf%%" of Vk x 100
  kAmount,            // formatAmount(Vk, power, powerIfNew)
};

struct RatioColumn {
  // The header: string `headerText` (a tab splits it into two lines). A column of a pair has
  // `groupText` as its upper line, spanning `groupSpan` columns from the first of the pair (0
  // on the others), and `periodLine` (the short label of its period) as its lower line; its
  // headerText is then 0.
  int headerText = 0;
  int groupText = 0;
  int groupSpan = 0;
  std::string periodLine;
  int width = 100;  // pixels
  RatioSort sort = RatioSort::kNone;
  RatioCell cell = RatioCell::kRounded;
  int value = 0;  // k of the Vk it prints (1..6); 0 for the name and period columns
  int decimals = 0;
  int power = 0;       // kAmount: power of ten in old złoty
  int powerIfNew = 0;  // kAmount: in new złoty
  std::string dataName;  // the column's name in table() (lower case, words joined by '_')
  // Left for the name, centred for the period columns, right for the values.
  bool leftAligned() const { return cell == RatioCell::kName; }
  bool centred() const {
    return cell == RatioCell::kMonthOfP0 || cell == RatioCell::kYearOfP1 ||
           cell == RatioCell::kHalfYearOfP2;
  }
};

// The unit text shown above a table of amounts (unitText(power, powerIfNew)); none when
// `shown` is false.
struct RatioUnitCaption {
  bool shown = false;
  int power = 0;
  int powerIfNew = 0;
};

class CompanyRatioList : public AnalysisData {
 public:
  explicit CompanyRatioList(const WindowParams& params, RatioAssumptions assumptions = {});
  // Builds the entries and their result blocks; false when a store read failed.
  bool build(Database& database);

  const WindowParams& params() const { return params_; }
  // Every entry, the qualifying ones first.
  const std::vector<RatioEntry>& entries() const { return entries_; }
  int qualifyingCount() const { return qualifying_; }
  // Qualifying entry `row` (0 .. qualifyingCount() - 1) in the list's order.
  const RatioEntry& row(int row) const { return entries_[static_cast<std::size_t>(row)]; }

  // The table of the kind with the record's options.
  const std::vector<RatioColumn>& columns() const { return columns_; }
  RatioUnitCaption unitCaption() const { return unitCaption_; }
  // The text of column `column` of qualifying entry `row`.
  std::string cellText(int row, int column) const;
  // The qualifying rows in the order of `column` (stable; see above); -1, or a column that
  // does not sort, gives the list's order.
  std::vector<int> sortedRows(int column) const;

  // The long label of the record's period ("Marzec 1996", "Rok 1994"; for 36 and 38 the
  // session's date), for titles and the command-line listing.
  std::string periodText() const;

  // One row per qualifying entry in the list's order: the company number, then the table's
  // columns (periods as their long labels, values as numbers).
  DataTable table() const override;

 private:
  const WindowParams& params_;
  RatioAssumptions assumptions_;
  std::vector<RatioEntry> entries_;
  int qualifying_ = 0;
  std::vector<RatioColumn> columns_;
  RatioUnitCaption unitCaption_;
  bool listsPeriods_ = false;
  std::string periodText_;
};

// The stable order of `entries` (indexes into it) by column `column` of `columns`, as
// CompanyRatioList::sortedRows gives it; exposed for the tables that sort a copy.
std::vector<int> sortRatioRows(const std::vector<RatioEntry>& entries, int count,
                               const std::vector<RatioColumn>& columns, int column);

}  // namespace meron
