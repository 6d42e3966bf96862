// PeriodSeries: what the monthly and quarterly series of one company share. It holds the
// company's loaded records of one period length (a month or a quarter), turned from the stored
// year-to-date figures into figures of each period, and builds from them the period table a
// window shows:
// - the records are consecutive, one per period of the company's stored range; a record that
//   is not the first period of its year has every flow replaced by its difference to the record
//   before it (stocks are kept); the first record, when it is not the first period of its year,
//   has nothing to subtract: its flows (and, as the caller says, its stocks) become unknown;
// - the period table has up to 48 periods, p = 0 the newest, plus one spare older period that
//   "Względem poprzedniej" divides the oldest shown period by. The window's record gives the
//   last period L (`position`), the period mode (low byte of param1) with the counts n (param2)
//   and y (param3), and the comparison mode (high byte of param1):
//   mode 0: the last n periods; mode 1: the sums of n periods ending L, L - 1 year, ... over y
//   years (a value of a sum is the plain sum of its present values); mode 2: period n of the
//   year (1-12 or 1-4), the latest at or before L, over y years. Periods before the first of
//   the calendar end the table there;
// - comparison "Nominalne" keeps the values; "Względem pierwszej" gives each value as a percent
//   of the oldest present, non-zero value of its column (older ones unknown, that one 100);
//   "Względem poprzedniej" as a percent of the period before it. Every quotient goes through the
//   missing-aware operations, so a zero or unknown divisor gives an unknown value;
// - the value range over chosen columns, rounded outward to round numbers (0 to 100 when no
//   value is present).
// The object never writes the database; it reads the company's FIN file once, in build().
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/framework/analysis_data.h"
#include "analysis/framework/window_params.h"
#include "util/types.h"

namespace meron {

class Database;

// The field use of the statement windows' records.
struct StatementParams {
  static int periodMode(const WindowParams& p) { return p.param1 & 0xFF; }
  static int comparisonMode(const WindowParams& p) { return (p.param1 >> 8) & 0xFF; }
  static void setComparisonMode(WindowParams& p, int mode) {
    p.param1 = static_cast<std::int16_t>((p.param1 & 0xFF) | (mode << 8));
  }
  static void setPeriodMode(WindowParams& p, int mode) {
    p.param1 = static_cast<std::int16_t>((p.param1 & 0xFF00) | (mode & 0xFF));
  }
};

class PeriodSeries : public AnalysisData {
 public:
  static constexpr int kMaxPeriods = 48;

  using Values = std::vector<Real>;

  // `length` is 1 (months) or 3 (quarters).
  PeriodSeries(const WindowParams& params, int length) : params_(params), length_(length) {}

  const WindowParams& params() const { return params_; }
  bool isBank() const { return bank_; }
  int length() const { return length_; }
  int periodsPerYear() const { return 12 / length_; }

  // The loaded records: the period number of the first and one record per period.
  int firstLoaded() const { return firstLoaded_; }
  const std::vector<Values>& loaded() const { return loaded_; }
  // A loaded record, or one of unknown values for a period outside them.
  Values record(int period) const;

  // The period table: PeriodCount() periods, p = 0 the newest.
  int periodCount() const { return count_; }
  Real value(int p, int column) const;
  const Values& period(int p) const { return table_[static_cast<std::size_t>(p)]; }
  // Whether a comparison mode gave at least one value.
  bool dynamic() const { return dynamic_; }
  // The range of the chart scale, after computeRange().
  Real minimum() const { return min_; }
  Real maximum() const { return max_; }
  // The range over the columns whose flag is set, rounded outward.
  void computeRange(const std::vector<bool>& columns);

  // The period number shown at table position p (0 = newest) and, for sums, the first period of
  // its window; kUnknown16 for none.
  int periodNumber(int p) const;
  int windowStart(int p) const;

  // The label of position q counted from the oldest shown period (0 = oldest): the period's
  // own label, or for sums "first - last".
  std::string periodLabel(int q, bool shortForm) const;

  void compute() override;

 protected:
  // Reads the company's records of the series' length; false for an unknown company or a file
  // that cannot be read. `width` values of each record are kept, all flows but those
  // stockFlags() marks; `keepFirstStocks` keeps the stocks of a first record that is not the
  // first period of its year.
  bool load(Database& database, int width, bool keepFirstStocks);
  // Which values of a record are stocks, in the layout of a bank or an enterprise.
  virtual std::vector<bool> stockFlags(bool bank) const {
    (void)bank;
    return {};
  }
  // Replaces each loaded record by what the table shows of it (the quarterly slots).
  template <typename Expand>
  void expandLoaded(Expand expand) {
    for (Values& r : loaded_) r = expand(r);
    width_ = loaded_.empty() ? width_ : static_cast<int>(loaded_.front().size());
  }
  void setWidth(int width) { width_ = width; }
  int width() const { return width_; }
  // The label of one period number.
  virtual std::string labelOf(int period, bool shortForm) const = 0;
  // What a kind does to the stored year-to-date records before they are converted.
  virtual void beforeConversion(std::vector<Values>& records) { (void)records; }

 private:
  void fillTable();
  void compareWithFirst();
  void compareWithPrevious();

  const WindowParams& params_;
  int length_;
  int width_ = 0;
  bool bank_ = false;
  int firstLoaded_ = 0;
  std::vector<Values> loaded_;
  std::vector<Values> table_;  // kMaxPeriods + 1: the spare predecessor last
  std::vector<int> numbers_;   // the period of each table position
  std::vector<int> starts_;    // the first period of each position's sum (mode 1)
  int count_ = 0;
  bool dynamic_ = false;
  Real min_ = 0;
  Real max_ = 100;
};

// Converts consecutive year-to-date records, the first being period `first` of a year of
// `perYear` periods, into figures of each period (see PeriodSeries). Values whose `isStock`
// flag is set stay as they are; `keepFirstStocks` keeps them also in a first record that is
// not the first period of its year (else that record becomes wholly unknown).
void ConvertYearToDate(std::vector<std::vector<Real>>& records, int first, int perYear,
                       const std::vector<bool>& isStock, bool keepFirstStocks);

// The range of a chart scale from the present values tracked into [min, max] (unknown bounds
// for none): 0 to 100 when nothing is present, a range of one value widened by 0.01 each way,
// then rounded outward to round numbers.
void RoundChartRange(Real& min, Real& max);

}  // namespace meron
