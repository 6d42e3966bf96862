/*
 * Loads one company's period-end records, turns year-to-date flows into the flows of single
 * periods, and builds a table of recent periods from them. load() comes first and leaves converted
 * records in loaded_; compute() fills table_ from these and may then replace the figures by
 * percentages in place. Row 0 of the table is the newest period and higher rows are older. A spare
 * row past the last one shown serves the comparison with the previous period.
 */
#include "analysis/fundamental/period_series.h"

#include <algorithm>

#include "db/company.h"
#include "db/database.h"
#include "util/scale.h"
#include "util/value_math.h"

namespace meron {

namespace {

constexpr int kFirstOfYear = 0;

}  // namespace

void ConvertYearToDate(std::vector<std::vector<Real>>& records, int first, int perYear,
                       const std::vector<bool>& isStock, bool keepFirstStocks) {
  // A value beyond the end of the flags counts as a flow.
  auto stock = [&isStock](std::size_t v) { return v < isStock.size() && isStock[v]; };
  auto firstOfYear = [&](std::size_t i) {
    return (first + static_cast<int>(i)) % perYear == kFirstOfYear;
  };
  // From the newest, so that each record subtracts its predecessor's year-to-date figures.
  for (std::size_t i = records.size(); i-- > 1;) {
    // The first period of a year is already its own figure. For the rest, quarters of 10, 25 and
    // 45 become 10, 15 and 20; going from the oldest would subtract the converted 15 from 45.
    if (firstOfYear(i)) continue;
    for (std::size_t v = 0; v < records[i].size(); ++v)
      if (!stock(v)) records[i][v] = ValueDiff(records[i][v], records[i - 1][v]);
  }
  // The oldest record has no predecessor. Unless it opens a year, its flows cannot be separated
  // and become missing, and its stocks stay only on request.
  if (records.empty() || firstOfYear(0)) return;
  for (std::size_t v = 0; v < records[0].size(); ++v)
    if (!(keepFirstStocks && stock(v))) records[0][v] = kMissingValue;
}

void RoundChartRange(Real& min, Real& max) { axisRange(min, max, AxisLow::kRounded); }

bool PeriodSeries::load(Database& database, int width, bool keepFirstStocks) {
  Company* company = database.company(params_.instrument);
  if (company == nullptr) return false;
  bank_ = company->isBank();
  std::vector<FinancialRecord> stored;
  if (!company->financials().readPeriodEnds(length_, &stored, &firstLoaded_)) return false;
  loaded_.clear();
  loaded_.reserve(stored.size());
  // Only the first `width` values are kept, so width must not exceed the record's length.
  for (const FinancialRecord& r : stored) loaded_.emplace_back(r.begin(), r.begin() + width);
  width_ = width;
  // The hook must see year-to-date figures, with the first period's number already known.
  beforeConversion(loaded_);
  ConvertYearToDate(loaded_, firstLoaded_, periodsPerYear(), stockFlags(bank_), keepFirstStocks);
  return true;
}

PeriodSeries::Values PeriodSeries::record(int period) const {
  const int i = period - firstLoaded_;
  if (period < 0 || i < 0 || i >= static_cast<int>(loaded_.size()))
    return Values(static_cast<std::size_t>(width_), kMissingValue);
  return loaded_[static_cast<std::size_t>(i)];
}

Real PeriodSeries::value(int p, int column) const {
  // The limit is count_ and not the table's size, which keeps the spare row out of reach for
  // callers.
  if (p < 0 || p >= count_ || column < 0 || column >= width_) return kMissingValue;
  return table_[static_cast<std::size_t>(p)][static_cast<std::size_t>(column)];
}

int PeriodSeries::periodNumber(int p) const {
  return p >= 0 && p < count_ ? numbers_[static_cast<std::size_t>(p)] : kUnknown16;
}

int PeriodSeries::windowStart(int p) const {
  return p >= 0 && p < count_ ? starts_[static_cast<std::size_t>(p)] : kUnknown16;
}

std::string PeriodSeries::periodLabel(int q, bool shortForm) const {
  // Here q counts from the oldest period: with five shown, q = 0 is row 4.
  const int p = count_ - q - 1;
  if (p < 0 || p >= count_) return {};
  const int number = periodNumber(p);
  if (StatementParams::periodMode(params_) == 1)
    return labelOf(windowStart(p), shortForm) + " - " + labelOf(number, shortForm);
  return labelOf(number, shortForm);
}

void PeriodSeries::compute() {
  // Starts again from loaded_, so a repeated compute() never takes percentages of percentages.
  fillTable();
  dynamic_ = false;
  switch (StatementParams::comparisonMode(params_)) {
    case 1: compareWithFirst(); break;
    case 2: compareWithPrevious(); break;
    default: break;
  }
}

void PeriodSeries::fillTable() {
  const int mode = StatementParams::periodMode(params_);
  const int n = params_.param2, y = params_.param3;
  const int last = params_.position;
  const int perYear = periodsPerYear();
  int wanted = mode == 0 ? n : y;
  // The loop below also fills row `wanted`, so this limit keeps it within the kMaxPeriods + 1
  // rows.
  wanted = std::clamp(wanted, 0, kMaxPeriods);
  const Values blank(static_cast<std::size_t>(width_), kMissingValue);
  table_.assign(kMaxPeriods + 1, blank);
  numbers_.assign(kMaxPeriods + 1, kUnknown16);
  starts_.assign(kMaxPeriods + 1, kUnknown16);
  // The latest period at or before L that is period n of its year (mode 2).
  const int yearPart = std::clamp(n, 1, perYear) - 1;
  // The double remainder keeps the step back from being negative. For quarters, last = 9 and n =
  // 4: (1 - 3) % 4 is -2, adding 4 gives 2, and the result is 7, a fourth quarter.
  const int latestOfPart = last - (((last % perYear) - yearPart) % perYear + perYear) % perYear;
  int filled = wanted;
  // One more than shown: the spare predecessor of the oldest period.
  for (int p = 0; p <= wanted; ++p) {
    auto& slot = table_[static_cast<std::size_t>(p)];
    if (mode == 1) {
      const int end = last - perYear * p;
      // Each window ends a year before the newer one. With quarters, last = 9 and n = 3, row 1
      // covers periods 3 to 5; for n above perYear the windows overlap.
      const int start = end - std::max(n, 1) + 1;
      if (start < 0) {
        // Periods before number 0 end the table. The minimum matters for the spare row: if only
        // that one is out of reach, all wanted rows still count.
        filled = std::min(filled, p);
        break;
      }
      numbers_[static_cast<std::size_t>(p)] = end;
      starts_[static_cast<std::size_t>(p)] = start;
      for (int period = start; period <= end; ++period) {
        const Values r = record(period);
        // Unlike ValueSum, this skips missing periods, so a window's sum is missing only when none
        // of its periods has the value.
        for (std::size_t v = 0; v < slot.size(); ++v)
          if (!isMissing(r[v])) slot[v] = isMissing(slot[v]) ? r[v] : slot[v] + r[v];
      }
      continue;
    }
    const int period = mode == 2 ? latestOfPart - perYear * p : last - p;
    if (period < 0) {
      filled = std::min(filled, p);
      break;
    }
    numbers_[static_cast<std::size_t>(p)] = period;
    starts_[static_cast<std::size_t>(p)] = period;
    slot = record(period);
  }
  count_ = filled;
}

void PeriodSeries::compareWithFirst() {
  for (int v = 0; v < width_; ++v) {
    int base = -1;
    // Goes from the oldest row to the newest for the first value that can serve as a divisor, so
    // zeros are passed over.
    for (int p = count_ - 1; p >= 0; --p) {
      const Real x = table_[static_cast<std::size_t>(p)][static_cast<std::size_t>(v)];
      if (!isMissing(x) && x != 0) {
        base = p;
        break;
      }
    }
    const Real baseValue =
        base >= 0 ? table_[static_cast<std::size_t>(base)][static_cast<std::size_t>(v)] : 0;
    for (int p = 0; p < count_; ++p) {
      Real& x = table_[static_cast<std::size_t>(p)][static_cast<std::size_t>(v)];
      // Rows older than the base have nothing to be compared with. From oldest to newest, missing,
      // 50, 60, 75 becomes missing, 100, 120, 150.
      if (base < 0 || p > base)
        x = kMissingValue;
      else
        x = p == base ? 100 : ValuePercent(x, baseValue);
    }
  }
  dynamic_ = true;
}

void PeriodSeries::compareWithPrevious() {
  // With fewer than two periods the table keeps its plain figures and dynamic_ stays false.
  if (count_ < 2) return;
  // The spare period holds the oldest one's predecessor: unknown when it was never stored.
  for (int p = 0; p < count_; ++p) {
    Values& now = table_[static_cast<std::size_t>(p)];
    // Going from the newest row, the older neighbour still holds its original figures when it is
    // used as the divisor. For the oldest shown row this is the spare one.
    const Values& before = table_[static_cast<std::size_t>(p + 1)];
    for (std::size_t v = 0; v < now.size(); ++v) {
      now[v] = ValuePercent(now[v], before[v]);
      // Set only when at least one percentage could be formed.
      if (!isMissing(now[v])) dynamic_ = true;
    }
  }
}

// Works on the table as compute() left it, so after a comparison the range is one of percentages.
// Columns without a flag are left out.
void PeriodSeries::computeRange(const std::vector<bool>& columns) {
  Real lo = kMissingValue, hi = kMissingValue;
  for (int p = 0; p < count_; ++p)
    for (int v = 0; v < width_; ++v)
      if (v < static_cast<int>(columns.size()) && columns[static_cast<std::size_t>(v)])
        trackRange(value(p, v), lo, hi);
  RoundChartRange(lo, hi);
  min_ = lo;
  max_ = hi;
}

}  // namespace meron
