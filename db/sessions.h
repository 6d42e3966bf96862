// Sessions and quotations: the unit a whole session is handed to the store in (SessionEntry),
// and the shapes of the quotation reads. The operations themselves are Database members
// (db/database.h, implemented in db/sessions.cpp): addSession, editSession, deleteSession,
// series, quotesOfSession, loadSessionEntry, quoteOf, lastQuote, quotedRange, sessionTotals and
// ensureMarketTotals.
//
// Share quotations live in the company's NOT file keyed by session number; rights quotations in
// the NOT file numbered company + 1, one block per Rights event (db/company_event.h). Every
// change of quotations clears the market totals flag first; the exchange turnover cached in the
// session records is recomputed from every quotation file the next time it is read.
//
// Crash order: the flag is cleared before anything else; a new session is written before its
// quotations (a crash leaves a session with some of them, which editing completes); a deleted
// session loses its quotations before its record (a crash leaves the session, which deleting
// again completes). A Rights block grows in the NOT file before the event list names the new
// records and shrinks in the event list before the file, so every block always lies inside it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/instrument_list.h"
#include "db/quote_record.h"
#include "db/session_record.h"
#include "util/types.h"

namespace meron {

struct SessionEntry {
  SessionNo number = 0;
  SessionRecord record;
  InstrumentList instruments;
  std::vector<QuoteRecord> quotes;  // one per item of `instruments`, same order
  // New session: the items whose quotation is stored. Edited session: the items whose quotation
  // was changed (the items stored are the visible ones).
  std::vector<std::int16_t> flags;
  DayNo originalDate = kNoDate;
  SessionNo lowest = 0;   // the numbers allowed for the date (SessionIndex::boundsForDate)
  SessionNo highest = 0;
};

// First and last session numbers with stored records (0, 0 when none).
struct QuotedRange {
  SessionNo first = 0;
  SessionNo last = 0;
  bool empty() const { return first == 0 && last == 0; }
  bool operator==(const QuotedRange&) const = default;
};

class Database;

// Every stored quotation whose note code lies beyond the table, as "PLIK0100.NOT: record 4: note
// code 250"; empty when all are sound. Such a note reads as no note everywhere else.
std::vector<std::string> checkQuotationNotes(Database& db);

}  // namespace meron
