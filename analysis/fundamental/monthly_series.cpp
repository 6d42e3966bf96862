/*
 * Supplies monthly figures either as the period table inherited from PeriodSeries or, for kind 37,
 * as a table of two calendar years. build() loads the records, and for kind 37 the
 * beforeConversion() hook fills gaps in net profit while the figures are still year to date.
 * compute() then takes one of the two paths, and table() reads whichever table that path filled.
 */
#include "analysis/fundamental/monthly_series.h"

#include "util/calendar.h"
#include "util/value_math.h"

namespace meron {

namespace {

constexpr int kMonthsPerYear = 12;

int monthOfYear(int month) { return month % kMonthsPerYear; }

}  // namespace

void FillNetProfitGaps(std::vector<std::vector<Real>>& records, int first, int column) {
  const auto c0 = static_cast<std::size_t>(column);
  const int n = static_cast<int>(records.size());
  // Gaps are filled from this copy of the stored values, so a filled month never serves as a known
  // one for the next gap.
  std::vector<Real> known(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    known[static_cast<std::size_t>(i)] = records[static_cast<std::size_t>(i)][c0];
  auto at = [&known](int i) { return known[static_cast<std::size_t>(i)]; };
  for (int i = 0; i < n; ++i) {
    if (!isMissing(at(i))) continue;
    const int b = monthOfYear(first + i);
    int before = -1, after = -1;
    // The search stops at January, and the one below at December, because year-to-date figures
    // start again each year.
    for (int j = i - 1; j >= 0 && j >= i - b; --j)
      if (!isMissing(at(j))) {
        before = j;
        break;
      }
    for (int j = i + 1; j < n && j <= i + (kMonthsPerYear - 1 - b); ++j)
      if (!isMissing(at(j))) {
        after = j;
        break;
      }
    Real filled = kMissingValue;
    const Real months = b + 1;
    if (before >= 0) {
      const Real d = at(before);
      const int f = monthOfYear(first + before) + 1;
      const Real perMonth = ValueRatio(d, f);
      if (after >= 0) {
        const Real e = at(after);
        const int c = monthOfYear(first + after) + 1;
        // Example: 30 known for March (f = 3), 90 for June (c = 6), gap in April. Then s = 1, g =
        // 3, the share is 2/12, the rest is 90 - 30 - 30 = 30, and April gets 30 + 10 + 5 = 45.
        // May gets 30 + 20 + 15 = 65, so the single months grow evenly: 15, 20, 25.
        const int s = (b + 1) - f, g = c - f;
        // The quadratic share reaches the whole remainder at e's month, so the curve meets e.
        const Real share =
            ValueRatio(static_cast<Real>(s * (s + 1)), static_cast<Real>(g * (g + 1)));
        const Real rest = ValueDiff(ValueDiff(e, d), perMonth * g);
        // The plain product has no handling of missing values, so both factors are tested first.
        filled = ValueSum(ValueSum(d, perMonth * s),
                          isMissing(share) || isMissing(rest) ? kMissingValue : share * rest);
      } else {
        // Continues at the average so far: 30 known for March gives May 30 * 5 / 3 = 50.
        filled = ValueRatio(d * months, f);
      }
    } else if (after >= 0) {
      const int c = monthOfYear(first + after) + 1;
      // Spreads the later figure evenly: 60 known for June gives February 60 * 2 / 6 = 20.
      filled = ValueRatio(at(after) * months, c);
    }
    records[static_cast<std::size_t>(i)][c0] = filled;
  }
}

bool MonthlySeries::isTwoYearChart() const { return params().kind == kNetProfitChartKind; }

bool MonthlySeries::build(Database& database) { return load(database, kValues, false); }

void MonthlySeries::beforeConversion(std::vector<Values>& records) {
  // load() calls this after setting firstLoaded() and before the conversion, which would spread a
  // gap to the month after it by subtraction.
  if (isTwoYearChart()) FillNetProfitGaps(records, firstLoaded(), kNetProfit);
}

std::string MonthlySeries::labelOf(int month, bool shortForm) const {
  if (month < 0 || month == kUnknown16) return {};
  return monthLabel(static_cast<MonthNo>(month), shortForm);
}

void MonthlySeries::compute() {
  if (isTwoYearChart()) {
    buildTwoYearTable();
    return;
  }
  PeriodSeries::compute();
}

int MonthlySeries::twoYearMonth(int p) const {
  const int last = params().position;
  // Position 28 (May 1992) gives 28 - 4 - 12 = 12, January 1991, for p = 0. A position in 1990
  // gives negative months, for which record() yields missing values and labelOf() an empty label.
  return last - monthOfYear(last) - kMonthsPerYear + p;
}

Real MonthlySeries::twoYearValue(int p, int value) const {
  if (p < 0 || p >= static_cast<int>(twoYears_.size()) || value < 0 || value >= kValues)
    return kMissingValue;
  return twoYears_[static_cast<std::size_t>(p)][static_cast<std::size_t>(value)];
}

bool MonthlySeries::projected(int p) const {
  return p >= 0 && p < static_cast<int>(projected_.size()) &&
         projected_[static_cast<std::size_t>(p)];
}

void MonthlySeries::buildTwoYearTable() {
  const int m = monthOfYear(params().position);
  twoYears_.assign(kTwoYears, Values(kValues, kMissingValue));
  projected_.assign(kTwoYears, false);
  for (int p = 0; p < kTwoYears; ++p)
    if (p <= kMonthsPerYear + m) twoYears_[static_cast<std::size_t>(p)] = record(twoYearMonth(p));
  // Row m is the window's month a year earlier, and row 12 + m is the window's month itself.
  const Real lastYear = twoYearValue(m, kNetProfit);
  const Real thisYear = twoYearValue(kMonthsPerYear + m, kNetProfit);
  if (m >= kMonthsPerYear - 1 || isMissing(lastYear) || isMissing(thisYear)) return;
  // With 8 last May and 10 this May the difference is 2, so a June of 9 last year projects to 11.
  const Real d = ValueDiff(thisYear, lastYear);
  for (int k = m + 1; k < kMonthsPerYear; ++k) {
    const auto p = static_cast<std::size_t>(kMonthsPerYear + k);
    twoYears_[p][kNetProfit] = ValueSum(twoYearValue(k, kNetProfit), d);
    // The mark is set even when last year's month is unknown and the projected value is therefore
    // missing.
    projected_[p] = true;
  }
}

DataTable MonthlySeries::table() const {
  DataTable t;
  if (isTwoYearChart()) {
    t.columns = {{"position", ValueKind::kCount},  {"label", ValueKind::kText},
                 {"revenue", ValueKind::kReal},    {"profit_before_tax", ValueKind::kReal},
                 {"net_profit", ValueKind::kReal}, {"projected", ValueKind::kCount}};
    for (int p = 0; p < static_cast<int>(twoYears_.size()); ++p) {
      const int month = twoYearMonth(p);
      t.rows.push_back({Real(month), labelOf(month, false), twoYearValue(p, 0), twoYearValue(p, 1),
                        twoYearValue(p, 2), Real(projected(p) ? 1 : 0)});
    }
    return t;
  }
  t.columns = {{"position", ValueKind::kCount},
               {"label", ValueKind::kText},
               {"revenue", ValueKind::kReal},
               {"profit_before_tax", ValueKind::kReal},
               {"net_profit", ValueKind::kReal}};
  for (int q = 0; q < periodCount(); ++q) {
    // Rows go out oldest first. periodLabel() counts from the oldest period, while periodNumber()
    // and value() count from the newest, hence the two indexes.
    const int p = periodCount() - q - 1;
    t.rows.push_back(
        {Real(periodNumber(p)), periodLabel(q, false), value(p, 0), value(p, 1), value(p, 2)});
  }
  return t;
}

}  // namespace meron
