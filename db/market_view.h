// What the commands and the choice services read from the database: how many companies and
// sessions there are, the session calendar and the instruments a list filter lets through. A
// database answers through DatabaseMarketView; tests give a view of their own.
#pragma once

#include <string>
#include <vector>

#include "db/instrument_list.h"
#include "db/session_index.h"
#include "util/types.h"

namespace meron {

struct ChoiceItem {
  InstrumentNo number = kNoInstrument;
  std::string name;
  bool operator==(const ChoiceItem&) const = default;
};

class MarketView {
 public:
  virtual ~MarketView() = default;
  virtual int companyCount() const = 0;
  virtual int sessionCount() const = 0;
  // Whether company number `no` (the low bit ignored) is in the database.
  virtual bool companyExists(InstrumentNo no) const = 0;
  // Every session in number order.
  virtual std::vector<SessionDate> sessionList() const = 0;
  // The instruments `predicate` lets through with `argument`, in the user's order (sorted by
  // name when `sorted`); false when the list could not be built.
  virtual bool instruments(ListPredicate predicate, int argument, bool sorted,
                           std::vector<ChoiceItem>* out) const = 0;
};

class Database;

// A market without companies or sessions.
class EmptyMarketView : public MarketView {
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

// The answers of one open database.
class DatabaseMarketView : public MarketView {
 public:
  explicit DatabaseMarketView(const Database& database);
  int companyCount() const override;
  int sessionCount() const override;
  bool companyExists(InstrumentNo no) const override;
  std::vector<SessionDate> sessionList() const override;
  bool instruments(ListPredicate predicate, int argument, bool sorted,
                   std::vector<ChoiceItem>* out) const override;

 private:
  const Database& database_;
};

// The entries of a company choice: WIG and WIG20 first when `withIndices`, then the instruments
// `predicate` lets through, sorted by name; false when the list could not be built.
bool InstrumentChoices(const MarketView& market, ListPredicate predicate, int argument,
                       bool withIndices, std::vector<ChoiceItem>* items);

// Session calendar questions answered from a view's session list.
SessionNo SessionOnDay(const MarketView& market, DayNo day);  // 0 when none
// The day of the last session on or before `day`, else of the first; kNoDate without sessions.
DayNo SnapToSession(const MarketView& market, DayNo day);
DayNo DayOfSession(const MarketView& market, SessionNo number);  // kNoDate when none

}  // namespace meron
