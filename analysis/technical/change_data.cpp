/*
 * Compares two sessions and turns them into rows of percentage changes. build() has to succeed
 * first: it fills both session records, the filtered list and two quotation vectors parallel to
 * visibleItems_, so index k means the same instrument in all three vectors. Rows are not stored;
 * rows() works them out again at each call, and build() itself uses it to find the range, which is
 * why that step comes last.
 */
#include "analysis/technical/change_data.h"

#include <algorithm>

#include "analysis/technical/session_quotes.h"
#include "db/database.h"
#include "util/value_math.h"

namespace meron {

bool ChangeData::build(Database& database) {
  session_ = params_.position;
  span_ = params_.param1;
  if (!database.ensureMarketTotals()) return false;
  if (!readSessionRecord(database, session_, &current_) ||
      !readSessionRecord(database, session_ - span_, &back_))
    return false;

  instruments_ = database.instrumentList(true);
  // A number without a session has no day on which anything was listed.
  if (!current_.isBlank()) database.filter(instruments_, ListPredicate::ListedAtDay, current_.date);
  visibleItems_ = visibleItemsOf(instruments_);
  // Cleared here because the read below is skipped when nothing is visible; a second build would
  // otherwise keep the quotations of the first.
  quotes_.clear();
  backQuotes_.clear();
  if (!visibleItems_.empty()) {
    if (!readSessionQuotes(
            database, instruments_, visibleItems_, current_.date,
            {.prices = true, .turnovers = true},
            {{session_, kNoDate, &quotes_}, {session_ - span_, back_.date, &backQuotes_}}))
      return false;
  }

  // Starting both ends at 0 keeps 0 inside the range: changes of 3 and 8 percent give 0 ... 8, not
  // 3 ... 8.
  maxChange_ = minChange_ = 0;
  for (const ChangeRow& row : rows()) {
    if (isMissing(row.change)) continue;
    maxChange_ = std::max(maxChange_, row.change);
    minChange_ = std::min(minChange_, row.change);
  }
  if (maxChange_ == 0 && minChange_ == 0) {
    maxChange_ = kFallbackRange;
    minChange_ = -kFallbackRange;
  }
  return true;
}

ChangeRow ChangeData::indexRow(InstrumentNo index) const {
  auto value = [index](const SessionRecord& r) { return index == kWig ? r.wig : r.wig20; };
  ChangeRow row;
  row.instrument = index;
  row.name = index == kWig ? "WIG" : "WIG20";
  row.price = value(current_);
  row.change = ValueChangePercent(row.price, value(back_));
  if (index == kWig) {
    row.turnover = current_.turnover;
    row.turnoverChange = ValueChangePercent(current_.turnover, back_.turnover);
  }
  return row;
}

ChangeRow ChangeData::wigRow() const { return indexRow(kWig); }
ChangeRow ChangeData::wig20Row() const { return indexRow(kWig20); }

// k must lie in 0 ... visibleCount() - 1. It indexes the quotation vectors directly, but the list
// only through itemOfVisible(), since hidden items keep their places there.
ChangeRow ChangeData::instrumentRow(int k) const {
  const auto at = static_cast<std::size_t>(k);
  const InstrumentListItem& item = instruments_.items[static_cast<std::size_t>(itemOfVisible(k))];
  ChangeRow row;
  row.instrument = item.number;
  row.name = item.name;
  row.price = quotes_[at].price;
  row.change = ValueChangePercent(row.price, backQuotes_[at].price);
  row.turnover = quotes_[at].turnover;
  row.turnoverChange = ValueChangePercent(row.turnover, backQuotes_[at].turnover);
  return row;
}

std::vector<ChangeRow> ChangeData::rows() const {
  std::vector<ChangeRow> rows{wigRow(), wig20Row()};
  for (int k = 0; k < visibleCount(); ++k) rows.push_back(instrumentRow(k));
  return rows;
}

DataTable ChangeData::table() const {
  DataTable table;
  table.columns = {
      {"instrument", ValueKind::kCount}, {"name", ValueKind::kText},
      {"price", ValueKind::kReal},       {"change_percent", ValueKind::kReal},
      {"turnover", ValueKind::kReal},    {"turnover_change_percent", ValueKind::kReal}};
  for (const ChangeRow& r : rows()) {
    table.rows.push_back(
        {static_cast<Real>(r.instrument), r.name, r.price, r.change, r.turnover, r.turnoverChange});
  }
  return table;
}

}  // namespace meron
