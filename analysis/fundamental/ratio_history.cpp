/*
 * Builds the ratio series of one company over twelve consecutive periods and the value range of
 * its chart. build() fixes the unit and last period, fills the series through the function
 * registered for the window's kind, and ends with compute(). The choice of shown series is read
 * from the record at each call, so a new choice needs only compute(), while a new position or unit
 * needs build() again.
 */
#include "analysis/fundamental/ratio_history.h"

#include "analysis/fundamental/financial_sums.h"
#include "analysis/fundamental/ratio_members.h"
#include "analysis/fundamental/ratio_periods.h"
#include "db/company.h"
#include "db/database.h"
#include "util/messages.h"
#include "util/scale.h"
#include "util/value_math.h"

namespace meron {

// params_ is a reference, so the caller's record must outlive this object; the assumptions are
// held as a copy.
RatioHistory::RatioHistory(const WindowParams& params, RatioAssumptions assumptions)
    : params_(params), assumptions_(assumptions) {}

bool RatioHistory::build(Database& database) {
  const HistoryMember* member = historyMember(params_.kind);
  if (member == nullptr) FatalError(10);
  unit_ = unitMonthsOf(params_);
  lastPeriod_ = params_.position;
  seriesCount_ = member->seriesCount;
  for (Series& s : series_) s.fill(kMissingValue);
  // An index has no company to look up, so its series stay missing, and compute() still sets a
  // range for the empty chart.
  if (params_.instrument == kWig || params_.instrument == kWig20) {
    name_ = Database::fixedInstrumentName(params_.instrument);
    compute();
    return true;
  }
  Company* company = database.company(params_.instrument);
  if (company == nullptr) FatalError(123);
  bank_ = company->isBank();
  name_ = company->name();

  FinancialSums sums(database, *company);
  const RatioRequest request{sums, *company, params_, assumptions_};
  for (int i = 0; i < kPeriods; ++i) {
    // With a last period of 5, the first six places would be periods -6 to -1; they keep the
    // missing value set above.
    if (period(i) < 0) continue;  // before the calendar
    const std::array<Real, kMaxSeries> values = member->values(request, period(i));
    for (std::size_t s = 0; s < kMaxSeries; ++s) series_[s][static_cast<std::size_t>(i)] = values[s];
  }
  // Read failures are checked once, after all periods; on failure the range is not recomputed.
  if (sums.failed()) return false;
  compute();
  return true;
}

std::vector<int> RatioHistory::shownSeries() const {
  const HistoryMember* member = historyMember(params_.kind);
  std::vector<int> shown;
  if (member != nullptr && member->shown != nullptr) shown = member->shown(params_);
  else
    for (int s = 0; s < seriesCount_; ++s) shown.push_back(s);
  // A choice the buttons never give shows nothing rather than reading past the series.
  std::erase_if(shown, [&](int s) { return s < 0 || s >= seriesCount_; });
  return shown;
}

void RatioHistory::compute() {
  // Both bounds start missing, so a chart with no present values reaches axisRange() without a
  // range.
  Real low = kMissingValue, high = kMissingValue;
  for (int s : shownSeries())
    for (Real x : series(s)) trackRange(x, low, high);
  axisRange(low, high);
  minimum_ = low;
  maximum_ = high;
}

std::string RatioHistory::periodLabel(int i, bool shortForm) const {
  // The qualifier is needed because the member function hides the free function of the same name.
  return meron::periodLabel(period(i), unit_, shortForm);
}

DataTable RatioHistory::table() const {
  DataTable t;
  t.columns = {{"position", ValueKind::kCount}, {"period", ValueKind::kText}};
  const HistoryMember* member = historyMember(params_.kind);
  for (int s = 0; s < seriesCount_; ++s)
    t.columns.push_back({member != nullptr ? member->dataNames[static_cast<std::size_t>(s)] : "",
                         ValueKind::kReal});
  for (int i = 0; i < kPeriods; ++i) {
    // Periods before the calendar give no row, so the table can have fewer than twelve; the
    // columns hold every computed series, not just the shown ones.
    if (period(i) < 0) continue;
    std::vector<DataCell> row;
    row.emplace_back(static_cast<Real>(period(i)));
    row.emplace_back(periodLabel(i, false));
    for (int s = 0; s < seriesCount_; ++s)
      row.emplace_back(series(s)[static_cast<std::size_t>(i)]);
    t.rows.push_back(std::move(row));
  }
  return t;
}

}  // namespace meron
