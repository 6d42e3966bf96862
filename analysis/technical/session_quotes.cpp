/*
 * Reads stored records and quotations for a few sessions and puts older prices on a later day's
 * share basis. readSessionQuotes makes one cross-section read for all its sessions, moves each
 * result into the caller's vector and passes it through adjustQuotesForSplits. That step pairs
 * quotes[k] with visibleItems[k], so both must come from the same unchanged list.
 */
#include "analysis/technical/session_quotes.h"

#include <utility>

#include "db/database.h"

namespace meron {

bool readSessionRecord(Database& database, int n, SessionRecord* out) {
  *out = SessionRecord();
  SessionIndex& sessions = database.sessions();
  // An out-of-range number counts as success with a blank record, so session 5 - 10 = -5 needs no
  // check by the caller.
  if (n < 1 || n > sessions.length()) return true;
  return sessions.readRecord(n, out);
}

std::vector<int> visibleItemsOf(const InstrumentList& list) {
  std::vector<int> visible;
  for (int i = 0; i < list.count(); ++i)
    if (list.items[static_cast<std::size_t>(i)].visible) visible.push_back(i);
  return visible;
}

void adjustQuotesForSplits(const Database& database, const InstrumentList& list,
                           const std::vector<int>& visibleItems, DayNo from, DayNo to,
                           std::vector<QuoteRecord>& quotes) {
  if (from == kNoDate || to == kNoDate) return;
  for (std::size_t k = 0; k < visibleItems.size() && k < quotes.size(); ++k) {
    const InstrumentNo no = list.items[static_cast<std::size_t>(visibleItems[k])].number;
    if ((no & 1) != 0) continue;
    const Company* company = database.company(no);
    if (company == nullptr) continue;
    // The day `from` itself is left out because its price already reads in that day's share. A
    // price of 120 with a factor of 4 becomes 30.
    const Real factor = company->splitFactor(static_cast<DayNo>(from + 1), to);
    Real& price = quotes[k].price;
    if (factor != 1 && !isMissing(price)) price /= factor;
  }
}

bool readSessionQuotes(Database& database, const InstrumentList& list,
                       const std::vector<int>& visibleItems, DayNo basis, QuoteFields fields,
                       std::initializer_list<SessionQuotesWanted> wanted) {
  std::vector<int> sessions;
  for (const SessionQuotesWanted& w : wanted) sessions.push_back(w.session);
  std::vector<std::vector<QuoteRecord>> read;
  if (!readCrossSection(database, list, sessions, fields, &read)) return false;
  std::size_t j = 0;
  for (const SessionQuotesWanted& w : wanted) {
    *w.quotes = std::move(read[j++]);
    adjustQuotesForSplits(database, list, visibleItems, w.from, basis, *w.quotes);
  }
  return true;
}

}  // namespace meron
