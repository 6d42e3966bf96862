#include "app/market_view.h"

namespace meron {

namespace {

// Until the database answers these questions, the program sees an empty market.
class EmptyMarket : public MarketView {
 public:
  int companyCount() const override { return 0; }
  int sessionCount() const override { return 0; }
  bool companyExists(InstrumentNo) const override { return false; }
  std::vector<SessionDate> sessionList() const override { return {}; }
  bool instruments(ListPredicate, int, bool, std::vector<ChoiceItem>* out) const override {
    out->clear();
    return true;
  }
};

MarketView*& installed() {
  static MarketView* view = nullptr;
  return view;
}

}  // namespace

MarketView& Market() {
  static EmptyMarket empty;
  return installed() != nullptr ? *installed() : empty;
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

}  // namespace meron
