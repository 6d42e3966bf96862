/*
 * Gathers one session's prices, notes and turnovers beside those of two earlier sessions and lays
 * them out as rows with percentage changes. build() has to succeed first: it fills the three
 * session records, the filtered instrument list, the visible indices and the three quotation
 * vectors. The row methods only read that state, and table() flattens their rows into named
 * columns. Position k stands for the same instrument in visibleItems_ and in the three vectors.
 */
#include "analysis/technical/session_table_data.h"

#include "analysis/technical/session_quotes.h"
#include "db/database.h"
#include "util/value_math.h"

namespace meron {

bool SessionTableData::build(Database& database) {
  session_ = params_.position;
  if (!database.ensureMarketTotals()) return false;
  if (!readSessionRecord(database, session_, &current_) ||
      !readSessionRecord(database, session_ - 1, &previous_) ||
      !readSessionRecord(database, session_ - kLookBack, &tenBack_))
    return false;

  instruments_ = database.instrumentList(true);
  // A number without a session has no day on which anything was listed.
  if (!current_.isBlank()) database.filter(instruments_, ListPredicate::ListedAtDay, current_.date);
  visibleItems_ = visibleItemsOf(instruments_);
  // An empty visible list returns before any quotations are read, so without these clears a
  // repeated build could keep the quotations of the one before.
  quotes_.clear();
  previousQuotes_.clear();
  tenBackQuotes_.clear();
  if (visibleItems_.empty()) return true;

  // The session's own prices go in with kNoDate and stay as stored, while the older two pass their
  // own days. A price of 200 stored before a 2-for-1 split then reads 100, so a current 105 shows
  // a rise of 5 percent instead of a fall of 47.5.
  return readSessionQuotes(database, instruments_, visibleItems_, current_.date, kEveryQuoteField,
                           {{session_, kNoDate, &quotes_},
                            {session_ - 1, previous_.date, &previousQuotes_},
                            {session_ - kLookBack, tenBack_.date, &tenBackQuotes_}});
}

SessionTableRow SessionTableData::indexRow(InstrumentNo index) const {
  auto value = [index](const SessionRecord& r) { return index == kWig ? r.wig : r.wig20; };
  SessionTableRow row;
  row.instrument = index;
  row.name = index == kWig ? "WIG" : "WIG20";
  row.price = value(current_);
  row.previousPrice = value(previous_);
  row.change = ValueChangePercent(row.price, row.previousPrice);
  row.tenSessionChange = ValueChangePercent(row.price, value(tenBack_));
  if (index == kWig) row.turnover = current_.turnover;
  return row;
}

SessionTableRow SessionTableData::wigRow() const { return indexRow(kWig); }
SessionTableRow SessionTableData::wig20Row() const { return indexRow(kWig20); }

// k counts visible items, from 0 to visibleCount() - 1. It indexes the quotation vectors directly
// but reaches the instrument list only through itemOfVisible, since hidden items shift the list
// positions.
SessionTableRow SessionTableData::instrumentRow(int k) const {
  const auto at = static_cast<std::size_t>(k);
  const InstrumentListItem& item = instruments_.items[static_cast<std::size_t>(itemOfVisible(k))];
  SessionTableRow row;
  row.instrument = item.number;
  row.name = item.name;
  row.price = quotes_[at].price;
  row.note = quotes_[at].note;
  row.previousPrice = previousQuotes_[at].price;
  row.previousNote = previousQuotes_[at].note;
  row.change = ValueChangePercent(row.price, row.previousPrice);
  row.turnover = quotes_[at].turnover;
  row.tenSessionChange = ValueChangePercent(row.price, tenBackQuotes_[at].price);
  return row;
}

std::vector<SessionTableRow> SessionTableData::rows() const {
  std::vector<SessionTableRow> rows{wigRow(), wig20Row()};
  for (int k = 0; k < visibleCount(); ++k) rows.push_back(instrumentRow(k));
  return rows;
}

DataTable SessionTableData::table() const {
  DataTable table;
  table.columns = {{"instrument", ValueKind::kCount},
                   {"name", ValueKind::kText},
                   {"price", ValueKind::kReal},
                   {"note", ValueKind::kText},
                   {"change_percent", ValueKind::kReal},
                   {"previous_price", ValueKind::kReal},
                   {"previous_note", ValueKind::kText},
                   {"turnover", ValueKind::kReal},
                   {"change_10_sessions_percent", ValueKind::kReal}};
  for (const SessionTableRow& r : rows()) {
    // The values follow the order of the column list above, so a column added or moved there needs
    // the same change here.
    table.rows.push_back({static_cast<Real>(r.instrument), r.name, r.price, noteText(r.note),
                          r.change, r.previousPrice, noteText(r.previousNote), r.turnover,
                          r.tenSessionChange});
  }
  return table;
}

}  // namespace meron
