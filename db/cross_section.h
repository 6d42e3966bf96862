// The cross-section read: the quotations of every visible instrument of a list in a few
// sessions at once, for the tables and charts that look at the whole market on one day against
// another. Each quotation file is opened once for all the sessions, and only the records of
// those sessions are read, adjacent ones in one read, and only the fields asked are decoded (by
// the series read's decoder, db/quote_fields.h).
//
// readCrossSection(database, list, sessions, fields, out): out[j] holds one record per visible
// item of `list`, in list order, for session sessions[j]; each record is the one quoteOf gives
// for that instrument and session in the fields asked, and blank in the others. A number outside
// the index or without a quotation gives a blank record; WIG and WIG20 read the session records
// (WIG with the exchange turnover brought up to date). False after a file failure was reported;
// an unknown company number is FatalError 60, as for quoteOf.
#pragma once

#include <vector>

#include "db/instrument_list.h"
#include "db/quote_record.h"

namespace meron {

class Database;

struct QuoteFields {
  bool prices = false;
  bool turnovers = false;
  bool notes = false;
};

inline constexpr QuoteFields kEveryQuoteField{true, true, true};

bool readCrossSection(Database& database, const InstrumentList& list,
                      const std::vector<int>& sessions, QuoteFields fields,
                      std::vector<std::vector<QuoteRecord>>* out);

}  // namespace meron
