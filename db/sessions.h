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
// The operations (each returns false after a file failure was reported):
// - addSessions(sessions, list): addSession for each, in the order given, as one change (one
//   journal entry, nothing stored when one is refused); the share quotations of sessions that
//   follow every quotation of their file are gathered and written to it once.
// - addSession(n, record, list, quotes, entered): stores session n and the quotation of every
//   item whose flag is set; refused (false, nothing written) when n is outside 1..kMaxSession or the
//   date breaks the order of the index. FATAL 55 when n exists, 59 for rights without a covering
//   Rights event.
// - editSession(n, record, list, quotes, changed): replaces the record, drops the quotations of
//   session n that the new date no longer allows, stores the visible items (stored ones only
//   when changed). FATAL 62 when n does not exist, 66/67 for a visible item not quoted that day.
// - deleteSession(n): FATAL 61 when n does not exist.
// - series(no, from, n, prices, turnovers[, notes]): each resized to n, kMissingValue (note 0)
//   where nothing is stored; 96 and 98 read the index values (WIG with the exchange turnover
//   brought up to date). readSeries(no, from, n, columns) is the same into the caller's memory,
//   each row of each wanted field written once, the fields not wanted not decoded; it decodes
//   what readQuoteBlocks hands over.
// - readQuoteBlocks(no, from, n, each): the stored records of a share or of its rights in
//   sessions from ... from + n - 1 as they lie in their file (QuoteRecord's 22 bytes each), for
//   a reader that works from the bytes themselves (the spreadsheet export makes its texts
//   straight from the stored prices). `each` gets a block at a time in session order: a share's
//   records are one block, the rights' one per issue, never sharing a session, with sessions
//   between them that hold nothing. The bytes lie in the database's read buffer, valid until the
//   next read. FATAL 60 for an instrument without its company (never an index).
// - quoteOf(no, n, out): a blank record where nothing is stored. quotesOfSession: the visible
//   items of the list in order. lastQuote(no, out, date): the last record with a known price and
//   its session's date (kNoDate and a blank record when none).
// - loadSessionEntry(entry): entry.number and entry.instruments given; fills the rest (FATAL 62
//   for a missing session, 63 when the list lacks an instrument).
//
// Each change (a session added, edited or deleted, the market totals rebuilt) is one change of
// the journal (db/journal.h): the session record, every quotation file, the rights blocks with
// the event lists that place them, and the SUM flag, so a crash leaves the session whole or not
// at all. A change refused or failed on the way leaves the files and the in-memory index as
// they were.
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
  int lowest = 0;  // the numbers allowed for the date (SessionIndex::boundsForDate)
  int highest = 0;
};

// A session handed to the store with others (Database::addSessions): its number and record,
// and, per item of the instrument list they share, the quotation and whether it is stored.
struct NewSession {
  int number = 0;
  SessionRecord record;
  std::vector<QuoteRecord> quotes;
  std::vector<std::int16_t> entered;
};

// Where readSeries puts the fields of the sessions read: n values each, or null for a field that
// is not wanted (and then not decoded).
struct SeriesColumns {
  Real* prices = nullptr;
  Real* turnovers = nullptr;
  std::int16_t* notes = nullptr;
};

// Stored quotation records of consecutive sessions (readQuoteBlocks).
struct QuoteBlock {
  int firstSession = 0;  // the session of the first record; one record per session number
  int count = 0;
  const std::uint8_t* records = nullptr;
};

// First and last session numbers with stored records (0, 0 when none).
struct QuotedRange {
  SessionNo first = 0;
  SessionNo last = 0;
  bool empty() const { return first == 0 && last == 0; }
  bool operator==(const QuotedRange&) const = default;
};

}  // namespace meron
