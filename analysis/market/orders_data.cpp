/*
 * Turns the market's session records into one row of turnover, order count and average per
 * session, then fits the visible rows to a plot. The rows and first session have to be filled
 * before layout(), rowAt() or table() give anything, and layout() can be repeated for another plot
 * size because it leaves the rows alone. Unknown figures travel as missing values, not as zeros.
 */
#include "analysis/market/orders_data.h"

#include <algorithm>

#include "db/database.h"
#include "db/sessions.h"
#include "util/scale.h"
#include "util/value_math.h"

namespace meron {

bool OrdersData::build(Database& db) {
  const QuotedRange market = db.quotedRange(kWig);
  rows_.clear();
  first_ = market.first;
  if (market.empty()) return true;
  const int count = market.last - market.first + 1;
  std::vector<Real> turnovers;
  std::vector<std::int32_t> orders;
  // A failed read leaves the object empty, since the old rows were cleared above.
  if (!db.sessionTotals(market.first, count, &turnovers, &orders)) return false;
  markNonFiniteMissing(turnovers);
  rows_.resize(static_cast<std::size_t>(count));
  for (std::size_t k = 0; k < rows_.size(); ++k) {
    Row& row = rows_[k];
    row.turnover = turnovers[k];
    row.orders = orders[k];
    // Without a known, positive order count the average keeps its missing default, which also
    // avoids dividing by zero.
    if (!isMissing(row.turnover) && row.orders != kUnknownCount && row.orders > 0)
      row.average = row.turnover / row.orders;
  }
  return true;
}

OrdersData::Row OrdersData::rowAt(int session) const {
  const int k = session - first_;
  return k >= 0 && k < count() ? rows_[static_cast<std::size_t>(k)] : Row{};
}

void OrdersData::layout(const PlotSize& plot) {
  visible_ = visibleSessions(first_, count(), params_.position, params_.density, plot.width);
  maxTurnover_ = 0;
  maxAverage_ = 0;
  // Session numbers become row indexes here: with first_ 100 and a first visible session of 140,
  // from is 40.
  const int from = visible_.first - first_;
  const int to = from + visible_.count;
  for (int k = from; k < to; ++k) {
    const Row& row = rows_[static_cast<std::size_t>(k)];
    if (!isMissing(row.turnover)) maxTurnover_ = std::max(maxTurnover_, row.turnover);
    if (!isMissing(row.average)) maxAverage_ = std::max(maxAverage_, row.average);
  }
  if (!(maxTurnover_ > 0)) maxTurnover_ = 1;
  if (!(maxAverage_ > 0)) maxAverage_ = 1;
  // Rounding comes before the balancing below, which must measure heights against the final tops.
  maxTurnover_ = niceUpper(maxTurnover_);
  maxAverage_ = niceUpper(maxAverage_);

  turnoverScale_ = 0.75L;
  averageScale_ = 1;
  // A session whose turnover or average is 0 gives no height to match, so the balance is
  // taken from the first session where both are above 0.
  for (int k = from; k < to; ++k) {
    const Row& row = rows_[static_cast<std::size_t>(k)];
    if (isMissing(row.turnover) || isMissing(row.average)) continue;
    if (!(row.turnover > 0) || !(row.average > 0)) continue;
    // With turnover 80 and average 30, both under tops of 100, u is 0.6 and w is 0.3, so
    // turnoverScale_ is halved to 0.375 and both stand at 0.3. Only the taller one is lowered, so
    // neither scale exceeds its starting value.
    const Real u = 0.75L * row.turnover / maxTurnover_;
    const Real w = row.average / maxAverage_;
    if (u > w)
      turnoverScale_ /= u / w;
    else if (u < w)
      averageScale_ /= w / u;
    break;
  }
}

DataTable OrdersData::table() const {
  DataTable table;
  table.columns = {{"session", ValueKind::kSession},
                   {"date", ValueKind::kSessionDate},
                   {"turnover", ValueKind::kReal},
                   {"orders", ValueKind::kCount},
                   {"average", ValueKind::kReal}};
  for (int session = first_; session < first_ + count() && session <= params_.position; ++session) {
    const Row row = rowAt(session);
    const Real orders = row.orders == kUnknownCount ? kMissingValue : static_cast<Real>(row.orders);
    const Real number = static_cast<Real>(session);
    table.rows.push_back({number, number, row.turnover, orders, row.average});
  }
  return table;
}

}  // namespace meron
