/*
 * Computes a percentage per session from an instrument's turnover, with the divisor chosen by the
 * window kind. build() fills values_, one entry per session from first_ on, and leaves
 * kMissingValue where nothing can be worked out. For the share kinds it first replays the
 * company's events into two arrays that run parallel to the prices. layout() then scans the
 * visible part of values_ for the top of the scale, so it has to follow build().
 */
#include "analysis/technical/turnover_share_data.h"

#include <algorithm>

#include "analysis/framework/visible_sessions.h"
#include "analysis/framework/window_kind.h"
#include "analysis/technical/indicator_bounds.h"
#include "db/database.h"
#include "db/sessions.h"
#include "util/scale.h"
#include "util/value_math.h"

namespace meron {

namespace {

// The company's shares (or circulation percent) in force at each session first ... first +
// count - 1, from its events in date order.
struct ShareBasis {
  std::vector<Real> shares;
  std::vector<Real> circulation;
};

// Walks the events in date order and lets each one fill its array from its own session to the end,
// so a later event overwrites the tail left by an earlier one. Sessions before the first event
// keep the starting values: shares unknown, circulation 100.
ShareBasis shareBasisOf(const Company& company, const SessionIndex& sessions, int first,
                        int count) {
  ShareBasis basis{std::vector<Real>(static_cast<std::size_t>(count), kMissingValue),
                   std::vector<Real>(static_cast<std::size_t>(count), 100)};
  std::vector<CompanyEvent> events = company.events();
  // The sort is stable so that events of one day keep their stored order. An Issue adds and a
  // Split multiplies, so swapping the two would change the total.
  std::stable_sort(events.begin(), events.end(),
                   [](const CompanyEvent& a, const CompanyEvent& b) { return a.date < b.date; });
  // From the index of the session an event takes effect in, every later one follows it.
  auto from = [&](const CompanyEvent& e) {
    // An event without a date, or dated before the range, gives index 0 and covers the whole
    // range. One that falls after the range is clamped to count, where the fill has nothing to
    // write.
    const int s = e.date == kNoDate ? first : sessions.firstSessionOnOrAfter(e.date);
    return std::clamp(s - first, 0, count);
  };
  Real shares = kMissingValue;
  for (const CompanyEvent& e : events) {
    bool sharesChanged = true;
    switch (e.kind) {
      case EventKind::Entry:
        shares = e.shares == kUnknownCount ? kMissingValue : static_cast<Real>(e.shares);
        break;
      case EventKind::Issue:
        // One unknown issue makes the total unknown until another Entry sets it afresh. With known
        // numbers, an Entry of 1000, a Split of 5 and an Issue of 500 give 1000, 5000 and 5500.
        shares = e.shares == kUnknownCount || isMissing(shares)
                     ? kMissingValue
                     : shares + static_cast<Real>(e.shares);
        break;
      case EventKind::Split:
        if (!isMissing(shares)) shares *= e.splitRatio;
        break;
      default: sharesChanged = false;
    }
    const auto at = static_cast<std::size_t>(from(e));
    if (sharesChanged)
      std::fill(basis.shares.begin() + static_cast<long>(at), basis.shares.end(), shares);
    const bool setsCirculation = e.kind == EventKind::Circulation ||
                                 ((e.kind == EventKind::Entry || e.kind == EventKind::Issue) &&
                                  !isMissing(e.circulationPercent));
    // A Circulation event without a percent changes nothing, so the earlier percent stays in
    // force.
    if (setsCirculation && !isMissing(e.circulationPercent))
      std::fill(basis.circulation.begin() + static_cast<long>(at), basis.circulation.end(),
                e.circulationPercent);
  }
  return basis;
}

}  // namespace

bool TurnoverShareData::build(Database& database) {
  values_.clear();
  const InstrumentNo no = params_.instrument;
  const QuotedRange range = database.quotedRange(no);
  if (range.empty()) return true;
  first_ = range.first;
  const int count = range.last - range.first + 1;
  std::vector<Real> prices, turnovers;
  if (!database.series(no, first_, count, &prices, &turnovers)) return false;
  values_.assign(static_cast<std::size_t>(count), kMissingValue);

  // This kind needs only the two turnovers, so it is finished before the company lookup and works
  // without a company.
  if (params_.kind == WindowKind::kTurnoverShareOfMarket) {
    std::vector<Real> wig, exchange;
    if (!database.series(kWig, first_, count, &wig, &exchange)) return false;
    for (std::size_t k = 0; k < values_.size(); ++k)
      values_[k] = ValuePercent(turnovers[k], exchange[k]);
    return true;
  }

  const Company* company = database.company(no);
  // values_ already has its full length here, so the result is a range of unknown values and not
  // an empty one.
  if (company == nullptr) return true;
  const ShareBasis basis = shareBasisOf(*company, database.sessions(), first_, count);
  const bool byCirculation =
      params_.kind == WindowKind::kTurnoverShareOfCirculation && (no & 1) == 0;
  for (std::size_t k = 0; k < values_.size(); ++k) {
    if (isMissing(prices[k])) continue;
    // The price is used without split adjustment because basis.shares holds the count in force in
    // that same session. A turnover of 20000 at a price of 10 is 1000 shares, which is 2 % of
    // 50000; with 40 % in circulation the next step makes it 5 %.
    Real v = ValuePercent(ValueRatio(turnovers[k], 2 * prices[k]), basis.shares[k]);
    if (byCirculation) v = ValuePercent(v, basis.circulation[k]);
    values_[k] = v;
  }
  return true;
}

Real TurnoverShareData::valueAt(int session) const {
  const int k = session - first_;
  return k >= 0 && k < count() ? values_[static_cast<std::size_t>(k)] : kMissingValue;
}

void TurnoverShareData::layout(const PlotSize& plot) {
  const VisibleSessions visible =
      visibleSessions(first_, count(), params_.position, params_.density, plot.width);
  firstVisible_ = visible.first;
  visibleCount_ = visible.count;
  Real top = 0;
  for (int s = firstVisible_; s < firstVisible_ + visibleCount_; ++s) {
    const Real v = valueAt(s);
    if (!isMissing(v)) top = std::max(top, v);
  }
  maxValue_ = finishOscillatorBound(top, niceUpper);
}

DataTable TurnoverShareData::table() const {
  DataTable table;
  table.columns = {{"session", ValueKind::kSession},
                   {"date", ValueKind::kSessionDate},
                   {"percent", ValueKind::kReal}};
  for (int s = first_; s < first_ + count() && s <= params_.position; ++s)
    table.rows.push_back({static_cast<Real>(s), static_cast<Real>(s), valueAt(s)});
  return table;
}

}  // namespace meron
