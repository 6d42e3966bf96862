// The session store: Database's operations on sessions and quotations (db/sessions.h).
#include "db/sessions.h"

#include <algorithm>
#include <cstring>

#include "db/database.h"
#include "db/file_batch.h"
#include "util/le_codec.h"
#include "util/messages.h"

namespace meron {

namespace {

constexpr int kQuoteSize = QuoteRecord::kSize;

std::vector<std::uint8_t> encodeQuotes(const std::vector<QuoteRecord>& quotes) {
  std::vector<std::uint8_t> bytes(quotes.size() * kQuoteSize);
  for (std::size_t i = 0; i < quotes.size(); ++i) quotes[i].encode(bytes.data() + i * kQuoteSize);
  return bytes;
}

std::vector<QuoteRecord> decodeQuotes(const std::vector<std::uint8_t>& bytes) {
  std::vector<QuoteRecord> quotes(bytes.size() / kQuoteSize);
  for (std::size_t i = 0; i < quotes.size(); ++i) quotes[i] = QuoteRecord::decode(bytes.data() + i * kQuoteSize);
  return quotes;
}

// Reads records index .. index + n - 1 of a file in one open.
bool readQuotes(RecordFile& file, int index, int n, std::vector<QuoteRecord>* out) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max(n, 0)) * kQuoteSize);
  if (n > 0 && !file.read(index, n, bytes.data())) return false;
  *out = decodeQuotes(bytes);
  return true;
}

std::string fileName(const RecordFile& file) {
  std::string path = file.path();
  return path.substr(path.rfind('/') + 1);
}

bool isIndex(InstrumentNo no) { return no == kWig || no == kWig20; }
bool isRights(InstrumentNo no) { return (no & 1) != 0; }

// The Rights event whose quotation block holds session n, or -1.
int blockHolding(const Company& company, int n) {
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
  for (int i = index + 1; i < static_cast<int>(events.size()); ++i)
    if (events[i].kind == EventKind::Rights) events[i].rightsBase = static_cast<std::int16_t>(events[i].rightsBase + delta);
}

// A change of a rights block's size: the rights file and the event list change together in one
// batch, so a crash never leaves a block pointing at records of its neighbour.
bool commitBlockChange(Company& company, std::vector<std::uint8_t> rightsRecords,
                       const std::vector<CompanyEvent>& newEvents) {
  std::vector<CompanyEvent> oldEvents = company.events();
  company.mutableEvents() = newEvents;
  FileBatch batch(company.ltdFile().folder());
  batch.rewrite(company.rightsFile(), std::move(rightsRecords), company.rightsFile().firstKey());
  batch.rewrite(company.ltdFile(), company.encodedEvents(), company.ltdFile().firstKey());
  if (!batch.commit()) {
    company.mutableEvents() = oldEvents;
    return false;
  }
  return true;
}

bool readAllRecords(RecordFile& file, std::vector<std::uint8_t>* bytes) {
  bytes->assign(static_cast<std::size_t>(file.count()) * file.recordSize(), 0);
  return file.read(0, file.count(), bytes->data());
}

bool storeShareQuote(Company& company, int n, const QuoteRecord& quote) {
  RecordFile& file = company.sharesFile();
  std::uint8_t bytes[kQuoteSize];
  quote.encode(bytes);
  if (file.count() == 0) return file.storeAtKey(n, bytes);
  if (file.contains(n)) return file.write(n - file.firstKey(), 1, bytes, false);
  // The padding and the record in one step: the file is old or new after a crash.
  std::vector<QuoteRecord> added;
  if (n < file.firstKey()) {
    added.assign(static_cast<std::size_t>(file.firstKey() - n), QuoteRecord());
    added.front() = quote;
    return file.insertRecords(0, static_cast<int>(added.size()), encodeQuotes(added).data(), n);
  }
  added.assign(static_cast<std::size_t>(n - file.lastKey()), QuoteRecord());
  added.back() = quote;
  return file.insertRecords(file.count(), static_cast<int>(added.size()), encodeQuotes(added).data(), n);
}

bool deleteShareQuote(Company& company, int n) {
  RecordFile& file = company.sharesFile();
  if (!file.contains(n)) return true;
  if (n == file.firstKey()) return file.deleteRange(0, 1);
  if (n == file.lastKey()) return file.truncate(file.count() - 1);
  std::uint8_t blank[kQuoteSize];
  QuoteRecord().encode(blank);
  return file.write(n - file.firstKey(), 1, blank, false);
}

bool storeRightsQuote(Company& company, int n, DayNo date, const QuoteRecord& quote) {
  int index = company.rightsCovering(date);
  if (index < 0) FatalError(59);
  std::vector<CompanyEvent> events = company.events();
  CompanyEvent& e = events[index];
  RecordFile& file = company.rightsFile();
  if (e.rightsSessionCount > 0 && n >= e.rightsFirstSession && n < e.rightsFirstSession + e.rightsSessionCount) {
    std::uint8_t bytes[kQuoteSize];
    quote.encode(bytes);
    return file.write(e.rightsBase + (n - e.rightsFirstSession), 1, bytes, false);
  }
  std::vector<QuoteRecord> added;
  int at = e.rightsBase;
  if (e.rightsSessionCount == 0) {
    added.push_back(quote);
    e.rightsFirstSession = static_cast<std::int16_t>(n);
  } else if (n < e.rightsFirstSession) {
    added.assign(static_cast<std::size_t>(e.rightsFirstSession - n), QuoteRecord());
    added.front() = quote;
    e.rightsFirstSession = static_cast<std::int16_t>(n);
  } else {
    added.assign(static_cast<std::size_t>(n - (e.rightsFirstSession + e.rightsSessionCount) + 1), QuoteRecord());
    added.back() = quote;
    at = e.rightsBase + e.rightsSessionCount;
  }
  int grown = static_cast<int>(added.size());
  e.rightsSessionCount = static_cast<std::int16_t>(e.rightsSessionCount + grown);
  shiftLaterBlocks(events, index, grown);
  std::vector<std::uint8_t> records;
  if (!readAllRecords(file, &records)) return false;
  std::vector<std::uint8_t> encoded = encodeQuotes(added);
  at = std::min(at, file.count());
  records.insert(records.begin() + static_cast<std::ptrdiff_t>(at) * kQuoteSize, encoded.begin(), encoded.end());
  return commitBlockChange(company, std::move(records), events);
}

bool deleteRightsQuote(Company& company, int n) {
  int index = blockHolding(company, n);
  if (index < 0) return true;
  std::vector<CompanyEvent> events = company.events();
  CompanyEvent& e = events[index];
  RecordFile& file = company.rightsFile();
  int removeAt;
  if (n == e.rightsFirstSession) {
    removeAt = e.rightsBase;
    e.rightsFirstSession = static_cast<std::int16_t>(e.rightsFirstSession + 1);
  } else if (n == e.rightsFirstSession + e.rightsSessionCount - 1) {
    removeAt = e.rightsBase + e.rightsSessionCount - 1;
  } else {
    std::uint8_t blank[kQuoteSize];
    QuoteRecord().encode(blank);
    return file.write(e.rightsBase + (n - e.rightsFirstSession), 1, blank, false);
  }
  e.rightsSessionCount = static_cast<std::int16_t>(e.rightsSessionCount - 1);
  if (e.rightsSessionCount == 0) e.rightsFirstSession = 0;
  shiftLaterBlocks(events, index, -1);
  std::vector<std::uint8_t> records;
  if (!readAllRecords(file, &records)) return false;
  auto from = records.begin() + static_cast<std::ptrdiff_t>(removeAt) * kQuoteSize;
  records.erase(from, from + kQuoteSize);
  return commitBlockChange(company, std::move(records), events);
}

Company& quotedCompany(Database& db, InstrumentNo no) {
  Company* c = db.company(no);
  if (c == nullptr) FatalError(60);
  return *c;
}

bool storeQuote(Database& db, InstrumentNo no, int n, DayNo date, const QuoteRecord& quote) {
  Company& c = quotedCompany(db, no);
  return isRights(no) ? storeRightsQuote(c, n, date, quote) : storeShareQuote(c, n, quote);
}

bool readSessionRecords(SessionIndex& sessions, int fromSession, int n, std::vector<SessionRecord>* out) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n) * SessionRecord::kSize);
  if (!sessions.file().readKey(fromSession, n, bytes.data())) return false;
  out->resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) (*out)[i] = SessionRecord::decode(bytes.data() + i * SessionRecord::kSize);
  return true;
}

}  // namespace

bool Database::addSession(int n, const SessionRecord& record, const InstrumentList& instruments,
                          const std::vector<QuoteRecord>& quotes, const std::vector<std::int16_t>& entered) {
  if (sessions_.exists(n)) FatalError(55);
  if (n < 1 || n > kMaxSession || !sessions_.keepsOrder(n, record.date)) return false;
  if (!setMarketTotalsValid(false)) return false;
  if (!sessions_.add(n, record)) return false;
  int items = std::min({instruments.count(), static_cast<int>(quotes.size()), static_cast<int>(entered.size())});
  for (int i = 0; i < items; ++i) {
    if (entered[i] == 0) continue;
    if (!storeQuote(*this, instruments.items[i].number, n, record.date, quotes[i])) return false;
  }
  return true;
}

bool Database::editSession(int n, const SessionRecord& record, const InstrumentList& instruments,
                           const std::vector<QuoteRecord>& quotes, const std::vector<std::int16_t>& changed) {
  if (!sessions_.exists(n)) FatalError(62);
  if (!sessions_.keepsOrder(n, record.date)) return false;
  if (!setMarketTotalsValid(false)) return false;
  if (!sessions_.replace(n, record)) return false;
  DayNo date = record.date;
  for (int position = 0; position < companyCount(); ++position) {
    Company& c = companyAt(position);
    if (!c.isListed(date) && !deleteShareQuote(c, n)) return false;
    int holding = blockHolding(c, n);
    if (holding >= 0 && holding != c.rightsCovering(date) && !deleteRightsQuote(c, n)) return false;
  }
  int items = std::min(instruments.count(), static_cast<int>(quotes.size()));
  for (int i = 0; i < items; ++i) {
    const InstrumentListItem& item = instruments.items[i];
    if (!item.visible) continue;
    Company& c = quotedCompany(*this, item.number);
    bool stored;
    if (isRights(item.number)) {
      if (c.rightsCovering(date) < 0) FatalError(66);
      stored = blockHolding(c, n) >= 0;
    } else {
      if (!c.isListed(date)) FatalError(67);
      stored = c.sharesFile().contains(n);
    }
    bool itemChanged = i < static_cast<int>(changed.size()) && changed[i] != 0;
    if (stored && !itemChanged) continue;
    if (!storeQuote(*this, item.number, n, date, quotes[i])) return false;
  }
  return true;
}

bool Database::deleteSession(int n) {
  if (!sessions_.exists(n)) FatalError(61);
  if (!setMarketTotalsValid(false)) return false;
  for (int position = 0; position < companyCount(); ++position) {
    if (!deleteShareQuote(companyAt(position), n) || !deleteRightsQuote(companyAt(position), n)) return false;
  }
  return sessions_.erase(n);
}

bool Database::series(InstrumentNo no, int fromSession, int n, std::vector<Real>* prices,
                      std::vector<Real>* turnovers, std::vector<std::int16_t>* notes) {
  n = std::max(n, 0);
  prices->assign(static_cast<std::size_t>(n), kMissingValue);
  turnovers->assign(static_cast<std::size_t>(n), kMissingValue);
  if (notes) notes->assign(static_cast<std::size_t>(n), 0);
  int to = fromSession + n;  // one past the last
  auto place = [&](int session, Real price, Real turnover, std::int16_t note = 0) {
    (*prices)[session - fromSession] = price;
    (*turnovers)[session - fromSession] = turnover;
    if (notes) (*notes)[session - fromSession] = note;
  };
  if (isIndex(no)) {
    if (no == kWig && !ensureMarketTotals()) return false;
    int first = std::max(fromSession, 1);
    int last = std::min(to, sessions_.length() + 1);
    std::vector<SessionRecord> records;
    if (first < last && !readSessionRecords(sessions_, first, last - first, &records)) return false;
    for (int s = first; s < last; ++s) {
      const SessionRecord& r = records[s - first];
      if (r.isBlank()) continue;
      place(s, no == kWig ? r.wig : r.wig20, no == kWig ? r.turnover : kMissingValue);
    }
    return true;
  }
  Company& c = quotedCompany(*this, no);
  auto readBlock = [&](RecordFile& file, int blockFirst, int blockCount, int base) {
    int first = std::max(fromSession, blockFirst);
    int last = std::min(to, blockFirst + blockCount);
    if (first >= last) return true;
    // Decoded straight from the bytes: this is the read behind every chart.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(last - first) * kQuoteSize);
    if (!file.read(base + (first - blockFirst), last - first, bytes.data())) return false;
    for (int s = first; s < last; ++s) {
      QuoteRecord q = QuoteRecord::decode(bytes.data() + static_cast<std::size_t>(s - first) * kQuoteSize);
      place(s, q.price, q.turnover, q.note);
    }
    return true;
  };
  if (!isRights(no)) {
    RecordFile& file = c.sharesFile();
    return file.count() == 0 || readBlock(file, file.firstKey(), file.count(), 0);
  }
  for (const CompanyEvent& e : c.events()) {
    if (e.kind != EventKind::Rights || e.rightsSessionCount <= 0) continue;
    if (!readBlock(c.rightsFile(), e.rightsFirstSession, e.rightsSessionCount, e.rightsBase)) return false;
  }
  return true;
}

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
    if (index < 0) return true;
    const CompanyEvent& e = c.events()[index];
    if (!c.rightsFile().read(e.rightsBase + (n - e.rightsFirstSession), 1, bytes)) return false;
  }
  *out = QuoteRecord::decode(bytes);
  return true;
}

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

bool Database::loadSessionEntry(SessionEntry* entry) {
  int n = entry->number;
  if (!sessions_.exists(n)) FatalError(62);
  if (!sessions_.readRecord(n, &entry->record)) return false;
  int items = entry->instruments.count();
  entry->quotes.assign(static_cast<std::size_t>(items), QuoteRecord());
  entry->flags.assign(static_cast<std::size_t>(items), 0);
  for (int position = 0; position < companyCount(); ++position) {
    const Company& c = companyAt(position);
    for (InstrumentNo no : {c.number(), c.rightsNumber()}) {
      int at = entry->instruments.indexOf(no);
      if (at < 0) FatalError(63);
      if (!quoteOf(no, n, &entry->quotes[at])) return false;
    }
  }
  entry->originalDate = entry->record.date;
  SessionBounds bounds = sessions_.boundsForDate(entry->record.date);
  entry->lowest = bounds.lowest;
  entry->highest = bounds.highest;
  return true;
}

bool Database::lastQuote(InstrumentNo no, QuoteRecord* out, DayNo* date) {
  *out = QuoteRecord();
  *date = kNoDate;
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
  for (int i = static_cast<int>(events.size()) - 1; i >= 0; --i) {
    const CompanyEvent& e = events[i];
    if (e.kind != EventKind::Rights || e.rightsSessionCount <= 0) continue;
    if (!readQuotes(c.rightsFile(), e.rightsBase, e.rightsSessionCount, &quotes)) return false;
    if (scan(quotes, e.rightsFirstSession)) return true;
  }
  return true;
}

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
    if (range.first == 0) range.first = e.rightsFirstSession;
    range.last = static_cast<SessionNo>(e.rightsFirstSession + e.rightsSessionCount - 1);
  }
  return range;
}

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

bool Database::ensureMarketTotals() {
  if (marketTotalsValid()) return true;
  int length = sessions_.length();
  std::vector<Real> sums(static_cast<std::size_t>(length), kMissingValue);
  // Only the turnover of each record is decoded: this pass reads every quotation there is.
  std::vector<std::uint8_t> bytes;
  auto addBlock = [&](RecordFile& file, int index, int n, int firstSession) {
    bytes.resize(static_cast<std::size_t>(std::max(n, 0)) * kQuoteSize);
    if (n > 0 && !file.read(index, n, bytes.data())) return false;
    for (int i = 0; i < n; ++i) {
      int s = firstSession + i;
      if (!sessions_.exists(s)) continue;
      Real turnover = getReal(bytes.data() + static_cast<std::size_t>(i) * kQuoteSize + 10);
      if (isMissing(turnover)) continue;
      Real& sum = sums[s - 1];
      sum = isMissing(sum) ? turnover : sum + turnover;
    }
    return true;
  };
  for (int position = 0; position < companyCount(); ++position) {
    Company& c = companyAt(position);
    if (!addBlock(c.sharesFile(), 0, c.sharesFile().count(), c.sharesFile().firstKey())) return false;
    for (const CompanyEvent& e : c.events()) {
      if (e.kind != EventKind::Rights || e.rightsSessionCount <= 0) continue;
      if (!addBlock(c.rightsFile(), e.rightsBase, e.rightsSessionCount, e.rightsFirstSession)) return false;
    }
  }
  std::vector<SessionRecord> records;
  if (!sessions_.readAll(&records)) return false;
  bool changed = false;
  for (int s = 1; s <= length; ++s) {
    SessionRecord& r = records[s - 1];
    if (r.isBlank()) continue;
    if (r.turnover != sums[s - 1]) {
      r.turnover = sums[s - 1];
      changed = true;
    }
  }
  // The session file is rewritten only when a sum moved, in one step.
  if (changed && !sessions_.writeAll(records)) return false;
  return setMarketTotalsValid(true);
}

std::vector<std::string> checkQuotationNotes(Database& db) {
  std::vector<std::string> problems;
  std::vector<std::uint8_t> bytes;
  for (int position = 0; position < db.companyCount(); ++position) {
    Company& c = db.companyAt(position);
    for (RecordFile* file : {&c.sharesFile(), &c.rightsFile()}) {
      bytes.resize(static_cast<std::size_t>(file->count()) * kQuoteSize);
      if (!file->read(0, file->count(), bytes.data())) {
        problems.push_back(fileName(*file) + ": unreadable");
        continue;
      }
      for (int i = 0; i < file->count(); ++i) {
        const std::uint8_t* record = bytes.data() + static_cast<std::size_t>(i) * kQuoteSize;
        if (QuoteRecord::noteCodeValid(record)) continue;
        problems.push_back(fileName(*file) + ": record " + std::to_string(i) + ": note code " +
                           std::to_string(getI16(record + 20)));
      }
    }
  }
  return problems;
}

}  // namespace meron
