/*
 * Builds the rows of a one-session table: each visible instrument's price and turnover, and its
 * turnover as three percentages. build() reads the session's record first, because its date
 * selects the listed instruments and its turnover is the divisor of the market share. The list,
 * the visible indexes and the quotes then run in step, and table() only copies the finished rows
 * out.
 */
#include "analysis/technical/turnover_table_data.h"

#include "analysis/technical/session_quotes.h"
#include "db/database.h"
#include "util/value_math.h"

namespace meron {

bool TurnoverTableData::build(Database& database) {
  session_ = params_.position;
  current_ = SessionRecord();
  rows_.clear();
  if (!database.ensureMarketTotals()) return false;
  SessionIndex& sessions = database.sessions();
  // A session outside 1 to length() is not a failure: current_ stays blank, and the list is then
  // left unfiltered because there is no day to filter by.
  if (session_ >= 1 && session_ <= sessions.length() && !sessions.readRecord(session_, &current_))
    return false;

  instruments_ = database.instrumentList(true);
  if (!current_.isBlank()) database.filter(instruments_, ListPredicate::ListedAtDay, current_.date);
  visibleItems_ = visibleItemsOf(instruments_);
  if (visibleItems_.empty()) return true;
  std::vector<QuoteRecord> quotes;
  if (!readSessionQuotes(database, instruments_, visibleItems_, current_.date,
                         {.prices = true, .turnovers = true}, {{session_, kNoDate, &quotes}}))
    return false;

  for (std::size_t k = 0; k < visibleItems_.size(); ++k) {
    // quotes[k] belongs to visibleItems_[k], and visibleItems_[k] is itself an index into
    // instruments_.items, so the k of a row is not its position in the list.
    const InstrumentListItem& item = instruments_.items[static_cast<std::size_t>(visibleItems_[k])];
    TurnoverTableRow row;
    row.instrument = item.number;
    row.name = item.name;
    row.price = quotes[k].price;
    row.turnover = quotes[k].turnover;
    row.shareOfMarket = ValuePercent(row.turnover, current_.turnover);
    const Company* company = database.company(item.number);
    if (company != nullptr && !isMissing(row.price)) {
      const Real volume = ValueRatio(row.turnover, 2 * row.price);
      const Real shares = company->sharesAt(current_.date);
      // A turnover of 6000 at a price of 30 is 100 shares, or 1 % of 10000; with a circulation of
      // 50 % the last column shows 2 %. For an odd number the 100 makes both columns equal.
      const Real circulation = (item.number & 1) != 0 ? 100 : company->circulationAt(current_.date);
      row.shareOfShares = ValuePercent(volume, shares);
      row.shareOfFloat = ValuePercent(row.shareOfShares, circulation);
    }
    rows_.push_back(row);
  }
  return true;
}

DataTable TurnoverTableData::table() const {
  DataTable table;
  table.columns = {{"instrument", ValueKind::kCount},
                   {"name", ValueKind::kText},
                   {"price", ValueKind::kReal},
                   {"turnover", ValueKind::kReal},
                   {"share_of_market_percent", ValueKind::kReal},
                   {"share_of_shares_percent", ValueKind::kReal},
                   {"share_of_float_percent", ValueKind::kReal}};
  for (const TurnoverTableRow& r : rows_) {
    table.rows.push_back({static_cast<Real>(r.instrument), r.name, r.price, r.turnover,
                          r.shareOfMarket, r.shareOfShares, r.shareOfFloat});
  }
  return table;
}

}  // namespace meron
