/*
 * Turns one company's price and turnover series into one row per session. build() loads the quoted
 * range and adjusts the prices for splits before it derives a volume, so volumes on both sides of
 * a split count the same kind of share. rowAt() and table() then read rows_ by offset from first_,
 * so build() has to run before either has anything to give.
 */
#include "analysis/technical/turnover_chart_data.h"

#include <cmath>
#include <limits>

#include "analysis/technical/split_adjustment.h"
#include "db/database.h"
#include "db/sessions.h"
#include "util/value_math.h"

namespace meron {

bool TurnoverChartData::build(Database& database) {
  rows_.clear();
  const InstrumentNo no = params_.instrument;
  const Company* company = (no & 1) == 0 ? database.company(no) : nullptr;
  const QuotedRange range = database.quotedRange(no);
  // An odd number gets no company, so it ends here with no rows, just as an empty range does. That
  // is a valid empty result; false is kept for failed reads.
  if (company == nullptr || range.empty()) return true;
  first_ = range.first;
  const int count = range.last - range.first + 1;
  std::vector<Real> prices, turnovers;
  if (!database.series(no, first_, count, &prices, &turnovers)) return false;
  adjustForSplits(*company, database.sessions(), Reals(prices), static_cast<SessionNo>(first_),
                  params_.position);
  rows_.resize(static_cast<std::size_t>(count));
  for (std::size_t k = 0; k < rows_.size(); ++k) {
    Row& row = rows_[k];
    row.turnover = turnovers[k];
    // The turnover is stored before this test, so a session without a price still shows it.
    if (isMissing(prices[k])) continue;
    row.volumeReal = ValueRatio(turnovers[k], 2 * prices[k]);
    if (isMissing(row.volumeReal)) continue;
    // A turnover of 1050 at a price of 50 gives 1050 / 100 = 10.5, so volumeReal is 10.5 and
    // volume is 10.
    const Real whole = std::trunc(row.volumeReal);
    // The count's own unknown marker is the lowest 32-bit value, so it is never a volume.
    if (whole > std::numeric_limits<std::int32_t>::min() &&
        whole <= std::numeric_limits<std::int32_t>::max())
      row.volume = static_cast<std::int32_t>(whole);
  }
  return true;
}

TurnoverChartData::Row TurnoverChartData::rowAt(int session) const {
  const int k = session - first_;
  return k >= 0 && k < count() ? rows_[static_cast<std::size_t>(k)] : Row();
}

DataTable TurnoverChartData::table() const {
  DataTable table;
  table.columns = {{"session", ValueKind::kSession},
                   {"date", ValueKind::kSessionDate},
                   {"turnover", ValueKind::kReal},
                   {"volume", ValueKind::kReal}};
  for (int s = first_; s < first_ + count() && s <= params_.position; ++s) {
    const Row row = rowAt(s);
    table.rows.push_back({static_cast<Real>(s), static_cast<Real>(s), row.turnover, row.volumeReal});
  }
  return table;
}

}  // namespace meron
