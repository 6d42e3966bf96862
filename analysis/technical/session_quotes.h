// The quotations of a few sessions for the visible items of an instrument list, as the tables
// and charts over a session read them: one record per visible item, in list order, with the
// prices of an older session brought to the share basis of a later day.
#pragma once

#include <initializer_list>
#include <vector>

#include "db/cross_section.h"
#include "db/instrument_list.h"
#include "db/quote_record.h"
#include "db/session_record.h"
#include "util/types.h"

namespace meron {

class Database;

// The record of session n; a number outside the index, or one without a session, is blank.
// False only when the record could not be read.
bool readSessionRecord(Database& database, int n, SessionRecord* out);

// The indices in `list.items` of the visible items, in list order.
std::vector<int> visibleItemsOf(const InstrumentList& list);

// Divides the known share prices in `quotes` (one per entry of `visibleItems`) by the splits
// of each company dated from the day after `from` to `to`. Rights and the indices are never
// adjusted; an unknown day adjusts nothing.
void adjustQuotesForSplits(const Database& database, const InstrumentList& list,
                           const std::vector<int>& visibleItems, DayNo from, DayNo to,
                           std::vector<QuoteRecord>& quotes);

// One session whose quotations are read, and where they go.
struct SessionQuotesWanted {
  int session = 0;
  // The day whose share basis its prices are brought from to the basis day; kNoDate leaves them
  // as stored.
  DayNo from = kNoDate;
  std::vector<QuoteRecord>* quotes = nullptr;
};

// Reads the quotations of every session wanted for `visibleItems` (visibleItemsOf(list)), only
// `fields` decoded, in one cross-section read (db/cross_section.h), and brings the prices of
// each to the share basis of `basis` (adjustQuotesForSplits). False when a read failed.
bool readSessionQuotes(Database& database, const InstrumentList& list,
                       const std::vector<int>& visibleItems, DayNo basis, QuoteFields fields,
                       std::initializer_list<SessionQuotesWanted> wanted);

}  // namespace meron
