// QuoteBatch: quotations of many sessions handed to the store at once (Database::storeQuoteBatch),
// as an import of end-of-day files makes them: companies to create, session records to add or
// to replace, and per instrument its new share quotations. The store makes it ONE change of the
// journal: a failure, a crash or a cancel leaves the database as it was, in the files and in
// memory alike.
//
// The batch must already make sense (the importer checks it): sessions in ascending number, a
// new number free and an existing one existing, every date keeping the order of the index; per
// series ascending session numbers, each an existing session or one of the batch, and an
// instrument that is a company's shares listed on those dates. Only what a series names is
// written: every other quotation of a session stays as it was. Rights and the indices' values
// (which live in the session records) take no series.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "db/quote_record.h"
#include "db/session_record.h"
#include "util/types.h"

namespace meron {

struct QuoteBatch {
  // A company the batch creates: the name and the entry date, every other value of its entry
  // unknown, floor 1, not a bank. A series names it by newCompanyInstrument(its index).
  struct NewCompany {
    std::string name;
    DayNo entryDate = kNoDate;
  };
  struct Session {
    int number = 0;
    SessionRecord record;
    bool exists = false;  // its record is replaced; otherwise it is added
  };
  struct Series {
    InstrumentNo instrument = 0;
    std::vector<std::pair<int, QuoteRecord>> quotes;  // (session number, quotation)
  };
  std::vector<NewCompany> companies;
  std::vector<Session> sessions;
  std::vector<Series> series;

  static constexpr InstrumentNo newCompanyInstrument(int index) {
    return static_cast<InstrumentNo>(-1 - index);
  }
  bool empty() const { return companies.empty() && sessions.empty() && series.empty(); }
};

enum class BatchResult { Stored, Cancelled, Failed };

// Told how far the store has got (steps done of all); false asks it to stop and drop the whole
// change.
using BatchProgress = std::function<bool(int done, int total)>;

}  // namespace meron
