// The session store: Database's operations on sessions and quotations (db/sessions.h).
#include "db/sessions.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "db/database.h"
#include "db/journal.h"
#include "db/quote_fields.h"
#include "util/le_codec.h"
#include "util/messages.h"
#include "util/stored_value_sums.h"

namespace meron {

namespace {

constexpr int kQuoteSize = QuoteRecord::kSize;

// Packs the quotations back to back, quotation i at byte i * kQuoteSize, the layout insertRecords
// takes for a run of records.
std::vector<std::uint8_t> encodeQuotes(const std::vector<QuoteRecord>& quotes) {
  std::vector<std::uint8_t> bytes(quotes.size() * kQuoteSize);
  for (std::size_t i = 0; i < quotes.size(); ++i) quotes[i].encode(bytes.data() + i * kQuoteSize);
  return bytes;
}

// The inverse of encodeQuotes. The count comes from an integer division, so bytes short of a whole
// record at the end are ignored.
std::vector<QuoteRecord> decodeQuotes(const std::vector<std::uint8_t>& bytes) {
  std::vector<QuoteRecord> quotes(bytes.size() / kQuoteSize);
  for (std::size_t i = 0; i < quotes.size(); ++i)
    quotes[i] = QuoteRecord::decode(bytes.data() + i * kQuoteSize);
  return quotes;
}

// Reads records index .. index + n - 1 of a file in one open.
bool readQuotes(RecordFile& file, int index, int n, std::vector<QuoteRecord>* out) {
  // A zero or negative n gives an empty buffer, skips the read and succeeds with an empty list, so
  // callers need not test for an empty file first.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max(n, 0)) * kQuoteSize);
  if (n > 0 && !file.read(index, n, bytes.data())) return false;
  *out = decodeQuotes(bytes);
  return true;
}

bool isIndex(InstrumentNo no) { return no == kWig || no == kWig20; }
// Rights have odd instrument numbers and shares even ones. The methods that also serve the indices
// test isIndex before this.
bool isRights(InstrumentNo no) { return (no & 1) != 0; }

// The Rights event whose quotation block holds session n, or -1.
int blockHolding(const Company& company, int n) {
  // A block covers the half-open range from rightsFirstSession for rightsSessionCount sessions:
  // first 10 and count 3 hold 10, 11 and 12, not 13. Blank records inside the block count as held.
  const std::vector<CompanyEvent>& events = company.events();
  for (int i = 0; i < static_cast<int>(events.size()); ++i) {
    const CompanyEvent& e = events[i];
    if (e.kind == EventKind::Rights && e.rightsSessionCount > 0 && n >= e.rightsFirstSession &&
        n < e.rightsFirstSession + e.rightsSessionCount)
      return i;
  }
  return -1;
}

// Moves the blocks of the Rights events after `index` by `delta` records.
void shiftLaterBlocks(std::vector<CompanyEvent>& events, int index, int delta) {
  // The blocks lie in the rights file in event order, so records added to or removed from one
  // block move the start of those behind it. Events with an empty block are shifted too, because
  // their rightsBase is where their first record will be inserted.
  for (int i = index + 1; i < static_cast<int>(events.size()); ++i)
    if (events[i].kind == EventKind::Rights)
      events[i].rightsBase = static_cast<std::int16_t>(events[i].rightsBase + delta);
}

// The event lists a session change moved rights blocks in, as they were, to put back when the
// change is dropped.
class EventsUndo {
 public:
  // Must run before the company's events are altered. Only the first call for a company stores a
  // copy; a later one in the same change would otherwise save a list that has already been
  // modified.
  void keep(Company& company) {
    for (const auto& kept : kept_)
      if (kept.first == &company) return;
    kept_.emplace_back(&company, company.events());
  }
  // Puts back the lists in memory only; it writes no file. The kept copies are moved out, so the
  // list of them is cleared afterwards.
  void restore() {
    for (auto& [company, events] : kept_) company->mutableEvents() = std::move(events);
    kept_.clear();
  }

 private:
  std::vector<std::pair<Company*, std::vector<CompanyEvent>>> kept_;
};

// Stores the share quotation of session n, keeping the file one unbroken run of records keyed by
// session number. An empty file starts at n, a session inside is overwritten, and one outside
// extends the run with blanks up to it.
bool storeShareQuote(Company& company, int n, const QuoteRecord& quote) {
  RecordFile& file = company.sharesFile();
  std::uint8_t bytes[kQuoteSize];
  quote.encode(bytes);
  if (file.count() == 0) return file.storeAtKey(n, bytes);
  if (file.contains(n)) return file.write(n - file.firstKey(), 1, bytes, false);
  std::vector<QuoteRecord> added;
  // With first key 10 and n = 7, three records go in front: the quotation for 7, then blanks for 8
  // and 9. The new first key passed is n.
  if (n < file.firstKey()) {
    added.assign(static_cast<std::size_t>(file.firstKey() - n), QuoteRecord());
    added.front() = quote;
    return file.insertRecords(0, static_cast<int>(added.size()), encodeQuotes(added).data(), n);
  }
  // With last key 10 and n = 13, three records are added at the end: blanks for 11 and 12, then
  // the quotation for 13.
  added.assign(static_cast<std::size_t>(n - file.lastKey()), QuoteRecord());
  added.back() = quote;
  return file.insertRecords(file.count(), static_cast<int>(added.size()),
                            encodeQuotes(added).data(), n);
}

// Removes the share quotation of session n; a session the file does not hold is already done. Only
// an edge record can be cut out, since removing one in the middle would shift the sessions behind
// it, so a middle one is blanked instead.
bool deleteShareQuote(Company& company, int n) {
  RecordFile& file = company.sharesFile();
  if (!file.contains(n)) return true;
  // This test comes first, so a file with a single record, where first and last key are equal,
  // takes this branch.
  if (n == file.firstKey()) return file.deleteRange(0, 1);
  if (n == file.lastKey()) return file.truncate(file.count() - 1);
  std::uint8_t blank[kQuoteSize];
  QuoteRecord().encode(blank);
  return file.write(n - file.firstKey(), 1, blank, false);
}

// A rights block that grows or shrinks moves the blocks behind it: the rights file and the
// event list change in the same change, so no state has a block pointing at its neighbour's
// records.
bool storeRightsQuote(Company& company, int n, DayNo date, const QuoteRecord& quote,
                      EventsUndo& undo) {
  // The date picks the event, while the session number picks the record within its block. A date
  // no Rights event covers is fatal.
  int index = company.rightsCovering(date);
  if (index < 0) FatalError(59);
  CompanyEvent& e = company.mutableEvents()[index];
  RecordFile& file = company.rightsFile();
  // Overwriting inside the block leaves its bounds and its neighbours alone, so neither the event
  // list nor the undo is involved.
  if (e.rightsSessionCount > 0 && n >= e.rightsFirstSession &&
      n < e.rightsFirstSession + e.rightsSessionCount) {
    std::uint8_t bytes[kQuoteSize];
    quote.encode(bytes);
    return file.write(e.rightsBase + (n - e.rightsFirstSession), 1, bytes, false);
  }
  // From here on the events change in memory before the files are written, so the old list has to
  // be saved first.
  undo.keep(company);
  std::vector<QuoteRecord> added;
  // The insertion point for an empty block and for one that grows at the front; growth at the back
  // replaces it below.
  int at = e.rightsBase;
  if (e.rightsSessionCount == 0) {
    added.push_back(quote);
    e.rightsFirstSession = static_cast<std::int16_t>(n);
  } else if (n < e.rightsFirstSession) {
    added.assign(static_cast<std::size_t>(e.rightsFirstSession - n), QuoteRecord());
    added.front() = quote;
    e.rightsFirstSession = static_cast<std::int16_t>(n);
  } else {
    // With first session 10, count 3 and n = 15, this gives 15 - 13 + 1 = 3 records: blanks for 13
    // and 14, then the quotation for 15.
    added.assign(static_cast<std::size_t>(n - (e.rightsFirstSession + e.rightsSessionCount) + 1),
                 QuoteRecord());
    added.back() = quote;
    // Uses the old count, so it must be worked out before rightsSessionCount is raised.
    at = e.rightsBase + e.rightsSessionCount;
  }
  int grown = static_cast<int>(added.size());
  e.rightsSessionCount = static_cast<std::int16_t>(e.rightsSessionCount + grown);
  shiftLaterBlocks(company.mutableEvents(), index, grown);
  // Keeps the insertion point from lying past the end of the rights file.
  at = std::min(at, file.count());
  // The file's first key is passed on unchanged, as records here are found through rightsBase and
  // not by session number. The event list is written only when the insertion succeeded.
  return file.insertRecords(at, grown, encodeQuotes(added).data(), file.firstKey()) &&
         company.writeEvents();
}

// Removes the rights quotation of session n from whichever block holds it; a session in no block
// counts as done. An edge record is cut out and the later blocks move down by one, while one in
// the middle is blanked in place.
bool deleteRightsQuote(Company& company, int n, EventsUndo& undo) {
  int index = blockHolding(company, n);
  if (index < 0) return true;
  CompanyEvent& e = company.mutableEvents()[index];
  RecordFile& file = company.rightsFile();
  int removeAt;
  // Blanking keeps the block's length and position, so this path returns without touching the
  // events or the undo.
  if (n != e.rightsFirstSession && n != e.rightsFirstSession + e.rightsSessionCount - 1) {
    std::uint8_t blank[kQuoteSize];
    QuoteRecord().encode(blank);
    return file.write(e.rightsBase + (n - e.rightsFirstSession), 1, blank, false);
  }
  undo.keep(company);
  // A block of one session comes this way too: its only record is removed and the count falls to
  // 0.
  if (n == e.rightsFirstSession) {
    removeAt = e.rightsBase;
    e.rightsFirstSession = static_cast<std::int16_t>(e.rightsFirstSession + 1);
  } else {
    // Taken from the count before it is lowered: base 20 and count 4 give record 23.
    removeAt = e.rightsBase + e.rightsSessionCount - 1;
  }
  e.rightsSessionCount = static_cast<std::int16_t>(e.rightsSessionCount - 1);
  // An emptied block keeps its rightsBase but gets first session 0; the next quotation stored sets
  // the session again.
  if (e.rightsSessionCount == 0) e.rightsFirstSession = 0;
  shiftLaterBlocks(company.mutableEvents(), index, -1);
  return file.deleteRange(removeAt, 1) && company.writeEvents();
}

// Looks up the company by its instrument number; a number without a company ends the program with
// FATAL 60.
Company& quotedCompany(Database& db, InstrumentNo no) {
  Company* c = db.company(no);
  if (c == nullptr) FatalError(60);
  return *c;
}

// Sends a quotation to the rights or the share file by its number. The date and the undo matter
// only to rights, as storing a share quotation changes no event.
bool storeQuote(Database& db, InstrumentNo no, int n, DayNo date, const QuoteRecord& quote,
                EventsUndo& undo) {
  Company& c = quotedCompany(db, no);
  return isRights(no) ? storeRightsQuote(c, n, date, quote, undo) : storeShareQuote(c, n, quote);
}

// Session numbers serve directly as keys, since the first key of the session file is 1. The caller
// must first cut the range to sessions within the file, and n must not be negative.
bool readSessionRecords(SessionIndex& sessions, int fromSession, int n,
                        std::vector<SessionRecord>* out) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n) * SessionRecord::kSize);
  if (!sessions.file().readKey(fromSession, n, bytes.data())) return false;
  out->resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    (*out)[i] = SessionRecord::decode(bytes.data() + i * SessionRecord::kSize);
  return true;
}

}  // namespace

// Each session change is one change of the journal: the session record, every quotation, the
// rights blocks and the market totals flag together.
bool Database::addSession(int n, const SessionRecord& record, const InstrumentList& instruments,
                          const std::vector<QuoteRecord>& quotes,
                          const std::vector<std::int16_t>& entered) {
  // An existing session is a caller's error and fatal, while a number or date that does not fit is
  // refused before a change is opened.
  if (sessions_.exists(n)) FatalError(55);
  if (n < 1 || n > kMaxSession || !sessions_.keepsOrder(n, record.date)) return false;
  // The index changes in memory as soon as add succeeds, so a later failure needs this copy to put
  // the dates back.
  std::vector<DayNo> dates = sessions_.dates();
  EventsUndo undo;
  ChangeScope change(folder_);
  bool ok = invalidateMarketTotals(change) && sessions_.add(n, record);
  // The three lists run in parallel, so the shortest one sets the limit and surplus entries of the
  // others are ignored.
  int items = std::min(
      {instruments.count(), static_cast<int>(quotes.size()), static_cast<int>(entered.size())});
  for (int i = 0; ok && i < items; ++i) {
    if (entered[i] == 0) continue;
    ok = storeQuote(*this, instruments.items[i].number, n, record.date, quotes[i], undo);
  }
  // Up to the commit a failure can still drop the change. The memory is then put back, so that the
  // index and the events match the files again.
  if (ok && commitOrReport(change)) return true;
  sessions_.restoreDates(std::move(dates));
  undo.restore();
  return false;
}

namespace {

// The share quotations a batch appends to one company's file, gathered to be written at once.
struct Appending {
  Company* company = nullptr;
  std::vector<std::uint8_t> records;
  int firstKey = 0;  // of the first record gathered, when the file is empty
  int lastKey = 0;   // the last key the file will have; 0 while it has none
};

// Writes what has been gathered and leaves the buffer empty, so it can be called in the middle of
// a batch and again at the end. With nothing gathered it succeeds without touching the file.
bool writeAppended(Appending& pending) {
  if (pending.records.empty()) return true;
  std::vector<std::uint8_t> records = std::move(pending.records);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly before more records
  // are gathered.
  pending.records = {};
  return pending.company->sharesFile().appendRecords(std::move(records), pending.firstKey);
}

}  // namespace

// Adds a batch of sessions as one change: either the whole batch is committed or none of it stays.
// Session records and rights quotations are stored as they come, while share quotations beyond the
// end of a file are gathered per company and written when needed or after the loop.
bool Database::addSessions(const std::vector<NewSession>& batch,
                           const InstrumentList& instruments) {
  std::vector<DayNo> dates = sessions_.dates();
  EventsUndo undo;
  ChangeScope change(folder_);
  std::uint8_t blank[kQuoteSize];
  QuoteRecord().encode(blank);
  std::vector<Appending> appending(static_cast<std::size_t>(companyCount()));
  auto companyPosition = [&](const Company& c) {
    for (int position = 0; position < companyCount(); ++position)
      if (&companyAt(position) == &c) return position;
    return -1;
  };
  // The company position for each list item, -1 until it is first needed.
  std::vector<int> positionOf(instruments.items.size(), -1);
  bool ok = invalidateMarketTotals(change);
  for (const NewSession& session : batch) {
    const int n = session.number;
    if (!ok) break;
    if (sessions_.exists(n)) FatalError(55);
    // The order is checked against the index as it stands now, including the sessions added
    // earlier in this batch.
    if (n < 1 || n > kMaxSession || !sessions_.keepsOrder(n, session.record.date) ||
        !sessions_.add(n, session.record)) {
      ok = false;
      break;
    }
    int items = std::min({instruments.count(), static_cast<int>(session.quotes.size()),
                          static_cast<int>(session.entered.size())});
    for (int i = 0; ok && i < items; ++i) {
      if (session.entered[i] == 0) continue;
      InstrumentNo no = instruments.items[i].number;
      // Rights are not gathered: their blocks share one file and move each other, so each one is
      // stored before the next.
      if (isRights(no)) {
        ok = storeRightsQuote(quotedCompany(*this, no), n, session.record.date, session.quotes[i],
                              undo);
        continue;
      }
      // The company of an item is looked up once for the whole batch.
      if (positionOf[i] < 0) positionOf[i] = companyPosition(quotedCompany(*this, no));
      Company& c = companyAt(positionOf[i]);
      Appending& pending = appending[static_cast<std::size_t>(positionOf[i])];
      // The first share quotation of this company in the batch. Afterwards lastKey tracks the file
      // as it will be once the gathered records are written, not as it is on disk.
      if (pending.company == nullptr) {
        pending.company = &c;
        pending.lastKey = c.sharesFile().count() > 0 ? c.sharesFile().lastKey() : 0;
        pending.records.reserve(batch.size() * kQuoteSize);
      }
      // The gathered records must be written first, because storeShareQuote decides by the keys
      // the file holds at that moment. With gathered records up to 20 and n = 18, the file would
      // otherwise still seem to end before 18.
      if (n <= pending.lastKey) {
        // Inside or before what the file holds: stored as one session would be.
        ok = writeAppended(pending) && storeShareQuote(c, n, session.quotes[i]);
        pending.lastKey = c.sharesFile().lastKey();
        continue;
      }
      // Nothing is in the file or gathered yet, so the file will start at this session and needs
      // no blanks before it.
      if (pending.lastKey == 0) {
        pending.firstKey = n;
      } else {
        // Fills the sessions skipped since the last key: after 10, session 13 first adds blanks
        // for 11 and 12, so a record's position keeps giving its session.
        for (int k = pending.lastKey + 1; k < n; ++k)
          pending.records.insert(pending.records.end(), blank, blank + kQuoteSize);
      }
      std::size_t at = pending.records.size();
      pending.records.resize(at + kQuoteSize);
      session.quotes[i].encode(pending.records.data() + at);
      pending.lastKey = n;
    }
  }
  // The remaining records must reach the files before the commit below. After a failure nothing
  // more is written.
  for (Appending& pending : appending) ok = ok && writeAppended(pending);
  if (ok && commitOrReport(change)) return true;
  sessions_.restoreDates(std::move(dates));
  undo.restore();
  return false;
}

// Rewrites an existing session, possibly with a new date. Quotations that no longer belong on that
// date are removed first, then the changed ones and those not yet stored are written, in one
// change with the session record.
bool Database::editSession(int n, const SessionRecord& record, const InstrumentList& instruments,
                           const std::vector<QuoteRecord>& quotes,
                           const std::vector<std::int16_t>& changed) {
  if (!sessions_.exists(n)) FatalError(62);
  if (!sessions_.keepsOrder(n, record.date)) return false;
  std::vector<DayNo> dates = sessions_.dates();
  EventsUndo undo;
  ChangeScope change(folder_);
  bool ok = invalidateMarketTotals(change) && sessions_.replace(n, record);
  DayNo date = record.date;
  for (int position = 0; ok && position < companyCount(); ++position) {
    Company& c = companyAt(position);
    // On the new date the company may no longer be listed, or another Rights event, or none, may
    // cover it; a quotation left behind would then belong to the wrong period.
    if (!c.isListed(date)) ok = deleteShareQuote(c, n);
    int holding = blockHolding(c, n);
    if (ok && holding >= 0 && holding != c.rightsCovering(date)) ok = deleteRightsQuote(c, n, undo);
  }
  // The changed list does not limit the loop; an item beyond its end counts as unchanged.
  int items = std::min(instruments.count(), static_cast<int>(quotes.size()));
  for (int i = 0; ok && i < items; ++i) {
    const InstrumentListItem& item = instruments.items[i];
    if (!item.visible) continue;
    Company& c = quotedCompany(*this, item.number);
    bool stored;
    if (isRights(item.number)) {
      // A visible item must be quoted on the new date. One that is not means the list was built
      // for another date, which is fatal.
      if (c.rightsCovering(date) < 0) FatalError(66);
      // Asks whether the block has a record for this session, even a blank one, after the removal
      // above.
      stored = blockHolding(c, n) >= 0;
    } else {
      if (!c.isListed(date)) FatalError(67);
      stored = c.sharesFile().contains(n);
    }
    bool itemChanged = i < static_cast<int>(changed.size()) && changed[i] != 0;
    // An unchanged quotation is skipped only when a record exists for it. After a date change
    // moves a session into another rights block, its quotation is written there even if it was not
    // edited.
    if (stored && !itemChanged) continue;
    ok = storeQuote(*this, item.number, n, date, quotes[i], undo);
  }
  if (ok && commitOrReport(change)) return true;
  sessions_.restoreDates(std::move(dates));
  undo.restore();
  return false;
}

// Removes the session's share and rights quotations from each company before its own record, in
// one change. Since blocks may shrink, the events are saved along with the dates.
bool Database::deleteSession(int n) {
  if (!sessions_.exists(n)) FatalError(61);
  std::vector<DayNo> dates = sessions_.dates();
  EventsUndo undo;
  ChangeScope change(folder_);
  bool ok = invalidateMarketTotals(change);
  for (int position = 0; ok && position < companyCount(); ++position)
    ok =
        deleteShareQuote(companyAt(position), n) && deleteRightsQuote(companyAt(position), n, undo);
  if (ok && sessions_.erase(n) && commitOrReport(change)) return true;
  sessions_.restoreDates(std::move(dates));
  undo.restore();
  return false;
}

// Sizes the columns to n rows, a negative n counting as 0, and has readSeries fill them. The notes
// column is optional; row k belongs to session fromSession + k.
bool Database::series(InstrumentNo no, int fromSession, int n, std::vector<Real>* prices,
                      std::vector<Real>* turnovers, std::vector<std::int16_t>* notes) {
  n = std::max(n, 0);
  prices->resize(static_cast<std::size_t>(n));
  turnovers->resize(static_cast<std::size_t>(n));
  if (notes) notes->resize(static_cast<std::size_t>(n));
  return readSeries(no, fromSession, n,
                    {prices->data(), turnovers->data(), notes ? notes->data() : nullptr});
}

// The buffer is always read into whole, so it is never cleared.
std::uint8_t* Database::quoteBytes(std::size_t size) {
  // The buffer grows but does not shrink, and is shared by the readers in this file. The next call
  // may overwrite or replace it, so a pointer from here must not be kept across calls.
  if (size > seriesRoom_) {
    seriesBytes_ = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    seriesRoom_ = size;
  }
  return seriesBytes_.get();
}

// Fills one row per session asked for, including numbers outside the file, which get missing
// values. Any column pointer may be null and is then skipped. On failure some rows may not have
// been written.
bool Database::readSeries(InstrumentNo no, int fromSession, int n, const SeriesColumns& out) {
  n = std::max(n, 0);
  const int to = fromSession + n;  // one past the last
  // Rows [from, until) hold nothing stored.
  auto blank = [&](int from, int until) {
    // Both bounds are cut to the rows asked for, so callers may pass ranges that lie partly or
    // wholly outside them.
    for (int s = std::max(from, fromSession); s < std::min(until, to); ++s) {
      const std::size_t k = static_cast<std::size_t>(s - fromSession);
      if (out.prices) out.prices[k] = kMissingValue;
      if (out.turnovers) out.turnovers[k] = kMissingValue;
      if (out.notes) out.notes[k] = kNoNote;
    }
  };
  if (isIndex(no)) {
    // The WIG's turnover is the sum over the quotations, so it has to be brought up to date before
    // the session records are read.
    if (no == kWig && !ensureMarketTotals()) return false;
    int first = std::max(fromSession, 1);
    // For sessions -1 to 3 of a file with 2, first is 1 and last is 3: records 1 and 2 are read,
    // and rows -1, 0 and 3 are blanked.
    int last = std::min(to, sessions_.length() + 1);
    std::vector<SessionRecord> records;
    if (first < last && !readSessionRecords(sessions_, first, last - first, &records)) return false;
    blank(fromSession, first);
    // When the range misses the file, last may be below first. Taking the larger keeps this from
    // blanking the same rows twice.
    blank(std::max(first, last), to);
    for (int s = first; s < last; ++s) {
      const SessionRecord& r = records[static_cast<std::size_t>(s - first)];
      const std::size_t k = static_cast<std::size_t>(s - fromSession);
      if (out.prices) out.prices[k] = r.isBlank() ? kMissingValue : no == kWig ? r.wig : r.wig20;
      // A session total exists for the WIG only; the other index gets a missing turnover.
      if (out.turnovers) out.turnovers[k] = r.isBlank() || no != kWig ? kMissingValue : r.turnover;
      if (out.notes) out.notes[k] = kNoNote;
    }
    return true;
  }
  // Decoded straight from the bytes, the fields wanted only: this is the read behind every
  // chart. The sessions no block holds are blanked as the blocks come, each row written once.
  int blankFrom = fromSession;
  // Relies on the blocks coming in rising session order. A block with lower numbers would send
  // blankFrom back, and the final blanking would then wipe rows already decoded.
  const bool read = readQuoteBlocks(no, fromSession, n, [&](const QuoteBlock& block) {
    blank(blankFrom, block.firstSession);
    blankFrom = block.firstSession + block.count;
    // The columns held here, where the stores into them cannot change them.
    Real* const prices = out.prices;
    Real* const turnovers = out.turnovers;
    std::int16_t* const notes = out.notes;
    const std::size_t offset = static_cast<std::size_t>(block.firstSession - fromSession);
    for (int i = 0; i < block.count; ++i) {
      const std::uint8_t* record = block.records + static_cast<std::size_t>(i) * kQuoteSize;
      const std::size_t k = offset + static_cast<std::size_t>(i);
      decodeQuoteFields(record, prices ? prices + k : nullptr, turnovers ? turnovers + k : nullptr,
                        notes ? notes + k : nullptr);
    }
  });
  // Covers the sessions after the last block, or the whole range when no block reached it.
  if (read) blank(blankFrom, to);
  return read;
}

// Hands each stored run of records that overlaps the sessions asked for to the callback, straight
// from the shared buffer. The bytes are valid only during that call. Shares form at most one run;
// rights give one per block, in event order.
bool Database::readQuoteBlocks(InstrumentNo no, int fromSession, int n,
                               const std::function<void(const QuoteBlock&)>& each) {
  Company& c = quotedCompany(*this, no);
  const int to = fromSession + std::max(n, 0);  // one past the last
  // The part of a block of the file within the sessions asked for.
  auto readBlock = [&](RecordFile& file, int blockFirst, int blockCount, int base) {
    // A block of sessions 10 to 19 at record 40, asked for three sessions from 15, gives first 15
    // and last 18, so records 45 to 47 are read.
    const int first = std::max(fromSession, blockFirst);
    const int last = std::min(to, blockFirst + blockCount);
    // A block outside the range is no failure, so the walk goes on to the next one.
    if (first >= last) return true;
    std::uint8_t* const bytes = quoteBytes(static_cast<std::size_t>(last - first) * kQuoteSize);
    if (!file.read(base + (first - blockFirst), last - first, bytes)) return false;
    each({first, last - first, bytes});
    return true;
  };
  if (!isRights(no)) {
    RecordFile& file = c.sharesFile();
    return file.count() == 0 || readBlock(file, file.firstKey(), file.count(), 0);
  }
  for (const CompanyEvent& e : c.events()) {
    if (e.kind != EventKind::Rights || e.rightsSessionCount <= 0) continue;
    if (!readBlock(c.rightsFile(), e.rightsFirstSession, e.rightsSessionCount, e.rightsBase))
      return false;
  }
  return true;
}

// Gives a blank quotation and success when nothing is stored for the session; false means that
// reading failed. An index goes through series, so its turnover may first have to be summed.
bool Database::quoteOf(InstrumentNo no, int n, QuoteRecord* out) {
  *out = QuoteRecord();
  if (isIndex(no)) {
    std::vector<Real> prices, turnovers;
    if (!series(no, n, 1, &prices, &turnovers)) return false;
    out->price = prices[0];
    out->turnover = turnovers[0];
    return true;
  }
  Company& c = quotedCompany(*this, no);
  std::uint8_t bytes[kQuoteSize];
  if (!isRights(no)) {
    if (!c.sharesFile().contains(n)) return true;
    if (!c.sharesFile().readKey(n, 1, bytes)) return false;
  } else {
    int index = blockHolding(c, n);
    // No block holds the session, so the blank quotation set at the start is the answer.
    if (index < 0) return true;
    const CompanyEvent& e = c.events()[index];
    if (!c.rightsFile().read(e.rightsBase + (n - e.rightsFirstSession), 1, bytes)) return false;
  }
  *out = QuoteRecord::decode(bytes);
  return true;
}

// Hidden items are left out of the result, so its positions match those of the visible items and
// not those of the full list.
bool Database::quotesOfSession(int n, const InstrumentList& list, std::vector<QuoteRecord>* out) {
  out->clear();
  for (const InstrumentListItem& item : list.items) {
    if (!item.visible) continue;
    QuoteRecord q;
    if (!quoteOf(item.number, n, &q)) return false;
    out->push_back(q);
  }
  return true;
}

// Loads an existing session for editing. The caller provides the number and the instrument list;
// quotations and flags are sized to that list and filled by position in it.
bool Database::loadSessionEntry(SessionEntry* entry) {
  int n = entry->number;
  if (!sessions_.exists(n)) FatalError(62);
  if (!sessions_.readRecord(n, &entry->record)) return false;
  int items = entry->instruments.count();
  entry->quotes.assign(static_cast<std::size_t>(items), QuoteRecord());
  entry->flags.assign(static_cast<std::size_t>(items), 0);
  for (int position = 0; position < companyCount(); ++position) {
    const Company& c = companyAt(position);
    // Both the share and the rights number of each company must be in the list, visible or not; a
    // missing one is fatal.
    for (InstrumentNo no : {c.number(), c.rightsNumber()}) {
      int at = entry->instruments.indexOf(no);
      if (at < 0) FatalError(63);
      if (!quoteOf(no, n, &entry->quotes[at])) return false;
    }
  }
  entry->originalDate = entry->record.date;
  // The date belongs to this session itself, so both bounds come back as its own number.
  SessionBounds bounds = sessions_.boundsForDate(entry->record.date);
  entry->lowest = bounds.lowest;
  entry->highest = bounds.highest;
  return true;
}

// Finds the latest quotation with a known price. With none it still succeeds, leaving a blank
// quotation and kNoDate, so callers must check the result and not just the return value.
bool Database::lastQuote(InstrumentNo no, QuoteRecord* out, DayNo* date) {
  *out = QuoteRecord();
  *date = kNoDate;
  // Searches backwards from the end, passing over blank records and others without a price. Entry
  // i belongs to session firstSession + i.
  auto scan = [&](const std::vector<QuoteRecord>& quotes, int firstSession) {
    for (int i = static_cast<int>(quotes.size()) - 1; i >= 0; --i) {
      if (isMissing(quotes[i].price)) continue;
      *out = quotes[i];
      *date = sessions_.dateOrNone(firstSession + i);
      return true;
    }
    return false;
  };
  if (isIndex(no)) {
    int last = sessions_.lastSession();
    if (last == 0) return true;
    std::vector<Real> prices, turnovers;
    if (!series(no, 1, last, &prices, &turnovers)) return false;
    std::vector<QuoteRecord> quotes(prices.size());
    for (std::size_t i = 0; i < prices.size(); ++i) quotes[i] = {prices[i], turnovers[i], kNoNote};
    // The result of scan is not needed: when it finds nothing, the defaults set at the start
    // already say so.
    scan(quotes, 1);
    return true;
  }
  Company& c = quotedCompany(*this, no);
  std::vector<QuoteRecord> quotes;
  if (!isRights(no)) {
    RecordFile& file = c.sharesFile();
    if (!readQuotes(file, 0, file.count(), &quotes)) return false;
    scan(quotes, file.firstKey());
    return true;
  }
  const std::vector<CompanyEvent>& events = c.events();
  // The newest block comes last, so the search runs backwards and stops at the first one with a
  // price; older blocks are then not read.
  for (int i = static_cast<int>(events.size()) - 1; i >= 0; --i) {
    const CompanyEvent& e = events[i];
    if (e.kind != EventKind::Rights || e.rightsSessionCount <= 0) continue;
    if (!readQuotes(c.rightsFile(), e.rightsBase, e.rightsSessionCount, &quotes)) return false;
    if (scan(quotes, e.rightsFirstSession)) return true;
  }
  return true;
}

// Gives the first and last session with a stored record, not necessarily with a price, and a
// default range when there is none.
QuotedRange Database::quotedRange(InstrumentNo no) const {
  if (isIndex(no)) return {sessions_.firstSession(), sessions_.lastSession()};
  const Company* c = company(no);
  if (c == nullptr) FatalError(60);
  if (!isRights(no)) {
    const RecordFile& file = c->sharesFile();
    if (file.count() == 0) return {};
    return {static_cast<SessionNo>(file.firstKey()), static_cast<SessionNo>(file.lastKey())};
  }
  QuotedRange range;
  for (const CompanyEvent& e : c->events()) {
    if (e.kind != EventKind::Rights || e.rightsSessionCount <= 0) continue;
    // A first session of 0 means no block has been met yet. Blocks 10 to 12 and 30 to 31 give the
    // range 10 to 31, including the gap between them.
    if (range.first == 0) range.first = e.rightsFirstSession;
    range.last = static_cast<SessionNo>(e.rightsFirstSession + e.rightsSessionCount - 1);
  }
  return range;
}

// The rows start out unknown and stay so for numbers outside the file or without a session; the
// totals are brought up to date before the records are read.
bool Database::sessionTotals(int fromSession, int n, std::vector<Real>* turnovers,
                             std::vector<std::int32_t>* orders) {
  n = std::max(n, 0);
  turnovers->assign(static_cast<std::size_t>(n), kMissingValue);
  orders->assign(static_cast<std::size_t>(n), kUnknownCount);
  if (!ensureMarketTotals()) return false;
  int first = std::max(fromSession, 1);
  int last = std::min(fromSession + n, sessions_.length() + 1);
  if (first >= last) return true;
  std::vector<SessionRecord> records;
  if (!readSessionRecords(sessions_, first, last - first, &records)) return false;
  for (int s = first; s < last; ++s) {
    if (records[s - first].isBlank()) continue;
    (*turnovers)[s - fromSession] = records[s - first].turnover;
    (*orders)[s - fromSession] = records[s - first].orders;
  }
  return true;
}

// Recomputes each session's turnover from the stored quotations when the flag says the sums are
// stale, and returns at once otherwise. Changes to sessions clear the flag through
// invalidateMarketTotals, so the summing is put off until a reader needs it.
bool Database::ensureMarketTotals() {
  if (marketTotalsValid()) return true;
  int length = sessions_.length();
  // The sums are the turnovers added one after another, company by company, exactly as the
  // 80-bit unit adds them (util/stored_value_sums.h); a session without any known turnover is
  // told by its sum, which stays unknown.
  StoredValueSums sums(length);
  // Only the turnover of each record is read: this pass reads every quotation there is.
  auto addBlock = [&](RecordFile& file, int index, int n, int firstSession) {
    if (n <= 0) return true;
    std::uint8_t* const bytes = quoteBytes(static_cast<std::size_t>(n) * kQuoteSize);
    if (!file.read(index, n, bytes)) return false;
    // A number without a session has no sum to go to; its sum is never written.
    const int from = std::max(firstSession, 1);
    // With 100 sessions, a block for 98 to 103 adds only the turnovers of 98, 99 and 100, to the
    // sums at 97 to 99.
    const int to = std::min(firstSession + n - 1, length);
    if (from <= to)
      sums.add(
          from - 1, to - from + 1,
          bytes + static_cast<std::size_t>(from - firstSession) * kQuoteSize + kQuoteTurnoverOffset,
          kQuoteSize);
    return true;
  };
  for (int position = 0; position < companyCount(); ++position) {
    Company& c = companyAt(position);
    if (!addBlock(c.sharesFile(), 0, c.sharesFile().count(), c.sharesFile().firstKey()))
      return false;
    for (const CompanyEvent& e : c.events()) {
      if (e.kind != EventKind::Rights || e.rightsSessionCount <= 0) continue;
      if (!addBlock(c.rightsFile(), e.rightsBase, e.rightsSessionCount, e.rightsFirstSession))
        return false;
    }
  }
  // Only the turnover of a record whose sum moved is written, so nothing else of the session
  // file is touched, and the flag is set in the same change.
  RecordFile& file = sessions_.file();
  std::vector<std::uint8_t> records;
  if (!file.readAll(&records)) return false;
  ChangeScope change(folder_);
  for (int s = 1; s <= length; ++s) {
    std::uint8_t* record = records.data() + static_cast<std::size_t>(s - 1) * SessionRecord::kSize;
    // A number without a session keeps its blank record.
    if (getU16(record) == kNoDate) continue;
    // The ten bytes of the turnover field, which SessionRecord::encode puts at byte 22 of the
    // record.
    std::uint8_t encoded[10];
    putReal(encoded, sums.value(s - 1));
    // Comparing the encoded bytes avoids rewriting a record whose stored total is already the
    // same.
    if (std::memcmp(encoded, record + 22, sizeof encoded) == 0) continue;
    std::memcpy(record + 22, encoded, sizeof encoded);
    if (!file.write(s - 1, 1, record, false)) return false;
  }
  // The flag is committed together with the totals, so it cannot be stored as valid without them.
  return setMarketTotalsValid(true) && commitOrReport(change);
}

}  // namespace meron
