// What the commands and the choice services read from the database: how many companies and
// sessions there are, the session calendar and the instruments a list filter lets through. The
// database provides it through Database::instance(); tests give a view of their own.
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

// The view the commands use: the one installed, else the open database's.
MarketView& Market();
// Installs `view` (null: back to the database's) and returns the previous one.
MarketView* SetMarketView(MarketView* view);

// The entries of a company choice: WIG and WIG20 first when `withIndices`, then the instruments
// `predicate` lets through, sorted by name; false when the list could not be built.
bool InstrumentChoices(ListPredicate predicate, int argument, bool withIndices,
                       std::vector<ChoiceItem>* items);

// Session calendar questions answered from a view's session list.
SessionNo SessionOnDay(const MarketView& market, DayNo day);  // 0 when none
// The day of the last session on or before `day`, else of the first; kNoDate without sessions.
DayNo SnapToSession(const MarketView& market, DayNo day);
DayNo DayOfSession(const MarketView& market, SessionNo number);  // kNoDate when none

}  // namespace meron
