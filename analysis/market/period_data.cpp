/*
 * Condenses one instrument's quoted sessions into periods counted back from the window's session,
 * and derives the close average, the accumulation line and the oscillator from them. build() has
 * to come first: it reads the series, adjusts it and reserves the room that the later steps fill.
 * compute() then remakes the periods and passes them through the average, the accumulation and,
 * for one kind, the oscillator, each writing into periods_. layout() only picks the visible
 * periods and scales their prices and volumes. source_ and average_ are scratch columns shared by
 * these steps, so each step copies its results out before the next one runs.
 */
#include "analysis/market/period_data.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "analysis/framework/window_kind.h"
#include "analysis/technical/moving_average.h"
#include "analysis/technical/split_adjustment.h"
#include "db/company.h"
#include "db/database.h"
#include "db/sessions.h"
#include "util/messages.h"
#include "util/scale.h"

namespace meron {

namespace {

// Even numbers from kFirstCompany up; build() looks up a company and adjusts for splits only for
// these.
bool isShares(InstrumentNo no) { return no >= kFirstCompany && (no & 1) == 0; }

// The power of ten at which niceUpper and niceLower round x (x not 0): one below the leading
// digit's, a logarithm within rounding of a whole number taken as that number.
int roundingExponent(Real x) {
  // For 1234 the logarithm is about 3.09, its floor 3 and the result 2, so rounding works in
  // hundreds. Without the snap, a logarithm of 1000 that came out just below 3 would give 1
  // instead of 2.
  const Real l = std::log10(std::fabs(x));
  const Real whole = std::round(l);
  const Real snapped = std::fabs(l - whole) <= std::fabs(whole) * 1e-12L ? whole : l;
  return static_cast<int>(std::floor(snapped)) - 1;
}

// A sum that is unknown until its first known term.
void addTo(Real& sum, Real term) {
  // An unknown term is skipped, so one gap does not make the whole sum unknown.
  if (isMissing(term)) return;
  sum = isMissing(sum) ? term : sum + term;
}

}  // namespace

void accumulationPanel(Real low, Real high, Real* lower, Real* upper) {
  Real lo = std::min<Real>(low, 0), hi = std::max<Real>(high, 0);
  // Since lo <= 0 <= hi here, they are equal only when both are 0. After this at least one end is
  // not 0, and the end of larger magnitude chosen below is a valid argument for roundingExponent.
  if (lo == hi) {
    lo -= 1;
    hi += 1;
  }
  if (std::fabs(lo) < std::fabs(hi)) {
    // Taken before hi is rounded, because rounding can carry into the next power of ten: 996 has
    // exponent 1, but 1000 has 2. With hi 1234 and lo -30 the exponent is 2, so lo is rounded to
    // hundreds or coarser.
    const int e = roundingExponent(hi);
    hi = niceUpper(hi);
    lo = niceLowerAtLeast(lo, e);
  } else {
    const int e = roundingExponent(lo);
    lo = niceLower(lo);
    hi = niceUpperAtLeast(hi, e);
  }
  *lower = lo;
  *upper = hi;
}

bool PeriodData::hasIndicator() const {
  return kind() == WindowKind::kPeriodAccumulation || kind() == WindowKind::kPeriodChaikin;
}

Real PeriodData::at(const std::vector<Real>& column, int session) const {
  // Sessions off either end read as unknown, which lets computePeriods() walk past the quoted
  // range without checks of its own.
  const int k = session - first_;
  return k >= 0 && k < count() ? column[static_cast<std::size_t>(k)] : kMissingValue;
}

bool PeriodData::build(Database& db) {
  const InstrumentNo no = params_.instrument;
  marketFirst_ = db.sessions().firstSession();
  const QuotedRange range = db.quotedRange(no);
  first_ = range.first;
  // No quotations is not a failure: the columns stay empty, count() is 0 and compute() makes no
  // periods.
  if (range.empty()) return true;
  const int n = range.last - range.first + 1;
  if (!db.series(no, first_, n, &prices_, &turnovers_)) return false;
  if (isShares(no)) {
    const Company* company = db.company(no);
    if (company == nullptr) FatalError(88);
    // Must come before the volumes are derived below, so that they too are in terms of the share
    // as it stands at the window's session.
    adjustForSplits(*company, db.sessions(), prices_, static_cast<SessionNo>(first_),
                    params_.position);
  }
  // The most periods any length makes: one per session up to the window's.
  const std::size_t most = static_cast<std::size_t>(std::max(params_.position - first_ + 1, 0));
  try {
    volumes_.assign(prices_.size(), kMissingValue);
    periods_.reserve(most);
    source_.reserve(most);
    average_.reserve(most);
    slow_.reserve(most);
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (std::size_t k = 0; k < prices_.size(); ++k) {
    const Real price = prices_[k], turnover = turnovers_[k];
    // The price test also keeps the division from meeting 0. A price of 25 with a turnover of
    // 500000 gives 500000 / 50000 = 10.
    if (!isMissing(price) && !isMissing(turnover) && price > 0)
      volumes_[k] = turnover / (price * 2000.0L);
  }
  return true;
}

PeriodData::Period PeriodData::period(int index) const {
  return index >= 0 && index < periodCount() ? periods_[static_cast<std::size_t>(index)] : Period{};
}

int PeriodData::lastSessionOf(int index) const {
  // Counted back from the newest period: with position 100, length 5 and 4 periods, index 3 ends
  // at 100 and index 0 at 85. params_ is a reference, so after param1 or position changes this
  // agrees with periods_ only once compute() has run again.
  return params_.position - (periodCount() - 1 - index) * params_.param1;
}

int PeriodData::firstSessionOf(int index) const {
  // Clipped to the market's first session, not the instrument's, so the oldest period may start
  // before its first quotation.
  return std::max(lastSessionOf(index) - params_.param1 + 1, marketFirst_);
}

void PeriodData::compute() {
  computePeriods(params_.param1);
  // A default panel for the kinds without an indicator and for an empty chart, which return below.
  indicatorLower_ = -1;
  indicatorUpper_ = 1;
  if (!hasIndicator() || periods_.empty()) return;
  computeAverage();
  computeAccumulation();
  if (kind() == WindowKind::kPeriodChaikin) computeChaikin();
}

void PeriodData::computePeriods(int length) {
  periods_.clear();
  const int s = params_.position;
  // Rules out a division by zero and a negative session span before the count is worked out.
  if (length < 1 || count() == 0 || s < first_) return;
  // Never beyond the room the build reserved, so that nothing is allocated here.
  const int n = std::min((s - first_) / length + 1, static_cast<int>(periods_.capacity()));
  periods_.assign(static_cast<std::size_t>(n), Period{});
  for (int p = 0; p < n; ++p) {
    Period& period = periods_[static_cast<std::size_t>(p)];
    const int last = s - (n - 1 - p) * length;
    // Newest first, so that the first price met is the close.
    for (int session = last; session > last - length; --session) {
      const Real price = priceAt(session);
      // A session without a price is left out altogether, even if its turnover is known. A period
      // with a known volume therefore has its low, high and close known too.
      if (isMissing(price)) continue;
      if (isMissing(period.close)) {
        period.close = period.low = period.high = price;
      } else {
        period.low = std::min(period.low, price);
        period.high = std::max(period.high, price);
      }
      addTo(period.volume, volumeAt(session));
      addTo(period.turnover, turnoverAt(session));
    }
  }
}

void PeriodData::computeAverage() {
  // clear() keeps the capacity, so the pushes stay within what build() reserved.
  source_.clear();
  for (const Period& p : periods_) source_.push_back(p.close);
  average_.assign(source_.size(), kMissingValue);
  simpleAverage(source_, average_, params_.param2);
  for (std::size_t k = 0; k < periods_.size(); ++k) periods_[k].average = average_[k];
}

void PeriodData::computeAccumulation() {
  Real total = 0;
  Real low = 0, high = 0;
  for (std::size_t k = 0; k < periods_.size(); ++k) {
    Period& p = periods_[k];
    if (k == 0) {
      // The line starts at 0: the oldest period's own volume is never counted.
      p.indicator = 0;
      continue;
    }
    // Such a period shows no value, but total carries over to the next one that has a volume.
    if (isMissing(p.volume)) continue;
    const Real range = p.high - p.low;
    // The weight runs from -1 for a close at the low to 1 for a close at the high. With low 10,
    // high 20 and close 18 it is (8 - 2) / 10 = 0.6, so a volume of 100 adds 60. A period with a
    // single price adds nothing.
    const Real clv = range == 0 ? 0 : ((p.close - p.low) - (p.high - p.close)) / range;
    total += p.volume * clv;
    p.indicator = total;
    low = std::min(low, total);
    high = std::max(high, total);
  }
  accumulationPanel(low, high, &indicatorLower_, &indicatorUpper_);
}

void PeriodData::computeChaikin() {
  // Needs the line left by computeAccumulation(), which is copied out here because the loop below
  // overwrites it with the oscillator. average_ is free for reuse, as computeAverage() has already
  // stored its values in the periods.
  source_.clear();
  for (const Period& p : periods_) source_.push_back(p.indicator);
  average_.assign(source_.size(), kMissingValue);
  slow_.assign(source_.size(), kMissingValue);
  exponentialAverage(source_, average_, params_.param4);  // SW 1
  exponentialAverage(source_, slow_, params_.param3);     // SW 2
  Real largest = 0;
  for (std::size_t k = 0; k < periods_.size(); ++k) {
    const Real fast = average_[k], slow = slow_[k];
    Real& oscillator = periods_[k].indicator;
    oscillator = isMissing(fast) || isMissing(slow) ? kMissingValue : fast - slow;
    if (!isMissing(oscillator)) largest = std::max(largest, std::fabs(oscillator));
  }
  // The panel is symmetric about 0; 1 replaces a largest value of 0 so that it keeps some height.
  indicatorUpper_ = niceUpper(largest > 0 ? largest : 1);
  indicatorLower_ = -indicatorUpper_;
}

void PeriodData::layout(const PlotSize& plot) {
  const int n = periodCount();
  // Period numbers take the place of sessions here, with the newest period as the window's
  // session.
  visible_ = visibleSessions(0, n, n - 1, params_.density, plot.width);
  maxPrice_ = maxVolume_ = 0;
  for (int p = visible_.first; p < visible_.first + visible_.count; ++p) {
    const Period& period = periods_[static_cast<std::size_t>(p)];
    if (!isMissing(period.high)) maxPrice_ = std::max(maxPrice_, period.high);
    if (!isMissing(period.volume)) maxVolume_ = std::max(maxVolume_, period.volume);
  }
  maxPrice_ = niceUpper(maxPrice_);
  maxVolume_ = niceUpper(maxVolume_);
}

DataTable PeriodData::table() const {
  DataTable table;
  table.columns = {{"period", ValueKind::kCount},
                   {"first_session", ValueKind::kSession},
                   {"last_session", ValueKind::kSession},
                   {"date", ValueKind::kSessionDate},
                   {"low", ValueKind::kReal},
                   {"high", ValueKind::kReal},
                   {"close", ValueKind::kReal},
                   {"volume", ValueKind::kReal},
                   {"turnover", ValueKind::kReal}};
  if (hasIndicator()) {
    table.columns.push_back({"close_average", ValueKind::kReal});
    table.columns.push_back(
        {kind() == WindowKind::kPeriodChaikin ? "chaikin" : "acc_dst", ValueKind::kReal});
  }
  for (int p = 0; p < periodCount(); ++p) {
    const Period& period = periods_[static_cast<std::size_t>(p)];
    // Passed for both the session and the date column; the column's kind tells them apart.
    const Real last = static_cast<Real>(lastSessionOf(p));
    std::vector<DataCell> row = {static_cast<Real>(p),
                                 static_cast<Real>(firstSessionOf(p)),
                                 last,
                                 last,
                                 period.low,
                                 period.high,
                                 period.close,
                                 period.volume,
                                 period.turnover};
    // The same test as for the columns above, so that each row has as many cells as there are
    // columns.
    if (hasIndicator()) {
      row.emplace_back(period.average);
      row.emplace_back(period.indicator);
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

}  // namespace meron
