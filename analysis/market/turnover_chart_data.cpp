/*
 * Builds one row per quoted session of a company's shares, with the turnover as read and a volume
 * worked out from it and the split-adjusted price. build() hands the finished rows to setRows(),
 * and table() reads them back through rowAt().
 */
#include "analysis/market/turnover_chart_data.h"

#include <cmath>
#include <limits>

#include "analysis/technical/split_adjustment.h"
#include "db/database.h"
#include "db/sessions.h"
#include "util/value_math.h"

namespace meron {

bool TurnoverChartData::build(Database& database) {
  // Clears earlier rows first, so that every early return below leaves the chart empty.
  setRows(0, {});
  const InstrumentNo no = params().instrument;
  const Company* company = (no & 1) == 0 ? database.company(no) : nullptr;
  const QuotedRange range = database.quotedRange(no);
  if (company == nullptr || range.empty()) return true;
  const int first = range.first;
  const int count = range.last - range.first + 1;
  std::vector<Real> prices, turnovers;
  if (!database.series(no, first, count, &prices, &turnovers)) return false;
  // Adjusted before the division below, so volumes on both sides of a split are comparable.
  adjustForSplits(*company, database.sessions(), Reals(prices), static_cast<SessionNo>(first),
                  params().position);
  std::vector<Row> rows(static_cast<std::size_t>(count));
  for (std::size_t k = 0; k < rows.size(); ++k) {
    Row& row = rows[k];
    // Set before the price is tested, so a session without a price still keeps its turnover.
    row.turnover = turnovers[k];
    if (isMissing(prices[k])) continue;
    // A turnover of 1010 at a price of 25 gives 1010 / 50 = 20.2; the whole count below is then
    // 20.
    row.average = ValueRatio(turnovers[k], 2 * prices[k]);
    if (isMissing(row.average)) continue;
    const Real whole = std::trunc(row.average);
    // The count's own unknown marker is the lowest 32-bit value, so it is never a volume.
    if (whole > std::numeric_limits<std::int32_t>::min() &&
        whole <= std::numeric_limits<std::int32_t>::max())
      row.orders = static_cast<std::int32_t>(whole);
  }
  setRows(first, std::move(rows));
  return true;
}

DataTable TurnoverChartData::table() const {
  DataTable table;
  table.columns = {{"session", ValueKind::kSession},
                   {"date", ValueKind::kSessionDate},
                   {"turnover", ValueKind::kReal},
                   {"volume", ValueKind::kReal}};
  for (int s = first(); s < first() + count() && s <= params().position; ++s) {
    const Row row = rowAt(s);
    table.rows.push_back({static_cast<Real>(s), static_cast<Real>(s), row.turnover, row.average});
  }
  return table;
}

}  // namespace meron
