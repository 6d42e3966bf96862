/*
 * Answers questions about companies, sessions and instruments through whichever MarketView is in
 * force: the installed one, else a default backed by the open database. The default view keeps no
 * data and looks up Database::instance() on every call, so it follows the database as it opens and
 * closes. The calendar functions work on the view handed to them, while InstrumentChoices() goes
 * through Market().
 */
#include "app/market_view.h"

#include "db/database.h"

namespace meron {

namespace {

// The open database's answers; with no database open the market is empty.
class DatabaseMarket : public MarketView {
 public:
  int companyCount() const override {
    const Database* db = Database::instance();
    return db != nullptr ? db->companyCount() : 0;
  }
  int sessionCount() const override {
    const Database* db = Database::instance();
    return db != nullptr ? db->sessions().sessionCount() : 0;
  }
  bool companyExists(InstrumentNo no) const override {
    const Database* db = Database::instance();
    return db != nullptr && db->company(no) != nullptr;
  }
  std::vector<SessionDate> sessionList() const override {
    const Database* db = Database::instance();
    return db != nullptr ? db->sessions().sessionList() : std::vector<SessionDate>{};
  }
  bool instruments(ListPredicate predicate, int argument, bool sorted,
                   std::vector<ChoiceItem>* out) const override {
    // With no database open this is an empty list and still true, since false is kept for a list
    // that could not be built.
    out->clear();
    const Database* db = Database::instance();
    if (db == nullptr) return true;
    InstrumentList list = db->instrumentList(sorted);
    db->filter(list, predicate, argument);
    // The filter leaves rejected items in the list with `visible` off, so they are skipped here.
    for (const InstrumentListItem& item : list.items)
      if (item.visible) out->push_back({item.number, item.name});
    return true;
  }
};

// The slot shared by Market() and SetMarketView(). It does not own the view, which must live for
// as long as it is installed.
MarketView*& installed() {
  static MarketView* view = nullptr;
  return view;
}

}  // namespace

MarketView& Market() {
  static DatabaseMarket database;
  return installed() != nullptr ? *installed() : database;
}

MarketView* SetMarketView(MarketView* view) {
  MarketView* previous = installed();
  installed() = view;
  return previous;
}

SessionNo SessionOnDay(const MarketView& market, DayNo day) {
  for (const SessionDate& session : market.sessionList())
    if (session.date == day) return session.number;
  return 0;
}

DayNo SnapToSession(const MarketView& market, DayNo day) {
  std::vector<SessionDate> sessions = market.sessionList();
  if (sessions.empty()) return kNoDate;
  // Covers a day before the first session. With sessions on days 10, 12 and 15, day 5 gives 10,
  // day 13 gives 12 and day 20 gives 15. The loop relies on dates rising with the session number.
  DayNo found = sessions.front().date;
  for (const SessionDate& session : sessions)
    if (session.date <= day) found = session.date;
  return found;
}

DayNo DayOfSession(const MarketView& market, SessionNo number) {
  for (const SessionDate& session : market.sessionList())
    if (session.number == number) return session.date;
  return kNoDate;
}

bool InstrumentChoices(ListPredicate predicate, int argument, bool withIndices,
                       std::vector<ChoiceItem>* items) {
  items->clear();
  if (withIndices) {
    items->push_back({kWig, "<  WIG  >"});
    items->push_back({kWig20, "< WIG20 >"});
  }
  // A separate list, because instruments() may clear its output and would take the index entries
  // with it.
  std::vector<ChoiceItem> listed;
  if (!Market().instruments(predicate, argument, true, &listed)) return false;
  items->insert(items->end(), listed.begin(), listed.end());
  return true;
}

}  // namespace meron
