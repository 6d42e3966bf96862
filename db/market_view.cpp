/*
 * Answers questions about the market by passing them to an open Database, and derives the calendar
 * and company-choice answers from the MarketView interface alone, so they work on any view. The
 * calendar functions fetch the session list on each call and scan it from the front, holding no
 * state between calls.
 */
#include "db/market_view.h"

#include "db/database.h"

namespace meron {

DatabaseMarketView::DatabaseMarketView(const Database& database) : database_(database) {}

int DatabaseMarketView::companyCount() const { return database_.companyCount(); }

int DatabaseMarketView::sessionCount() const { return database_.sessions().sessionCount(); }

bool DatabaseMarketView::companyExists(InstrumentNo no) const {
  return database_.company(no) != nullptr;
}

std::vector<SessionDate> DatabaseMarketView::sessionList() const {
  return database_.sessions().sessionList();
}

bool DatabaseMarketView::instruments(ListPredicate predicate, int argument, bool sorted,
                                     std::vector<ChoiceItem>* out) const {
  out->clear();
  InstrumentList list = database_.instrumentList(sorted);
  database_.filter(list, predicate, argument);
  for (const InstrumentListItem& item : list.items)
    if (item.visible) out->push_back({item.number, item.name});
  return true;
}

// Zero can stand for no session because stored session numbers start at 1.
SessionNo SessionOnDay(const MarketView& market, DayNo day) {
  for (const SessionDate& session : market.sessionList())
    if (session.date == day) return session.number;
  return 0;
}

DayNo SnapToSession(const MarketView& market, DayNo day) {
  std::vector<SessionDate> sessions = market.sessionList();
  if (sessions.empty()) return kNoDate;
  DayNo found = sessions.front().date;
  // Each match overwrites the one before, so the list must run in ascending date order. With
  // sessions on days 10, 12 and 15, day 13 gives 12 and day 5 keeps the initial 10.
  for (const SessionDate& session : sessions)
    if (session.date <= day) found = session.date;
  return found;
}

DayNo DayOfSession(const MarketView& market, SessionNo number) {
  for (const SessionDate& session : market.sessionList())
    if (session.number == number) return session.date;
  return kNoDate;
}

bool InstrumentChoices(const MarketView& market, ListPredicate predicate, int argument,
                       bool withIndices, std::vector<ChoiceItem>* items) {
  items->clear();
  if (withIndices) {
    items->push_back({kWig, "<  WIG  >"});
    items->push_back({kWig20, "< WIG20 >"});
  }
  // Collected apart because a view's instruments() clears its output, which would wipe the index
  // entries already placed in items.
  std::vector<ChoiceItem> listed;
  if (!market.instruments(predicate, argument, true, &listed)) return false;
  items->insert(items->end(), listed.begin(), listed.end());
  return true;
}

}  // namespace meron
