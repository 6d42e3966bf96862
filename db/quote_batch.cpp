// The batch store: Database::storeQuoteBatch (db/quote_batch.h).
#include "db/quote_batch.h"

#include <algorithm>

#include "db/database.h"
#include "db/journal.h"
#include "util/messages.h"

namespace meron {

namespace {

constexpr int kQuoteSize = QuoteRecord::kSize;

// Records for keys first .. last: the batch's quotations where it has them, blanks between.
std::vector<std::uint8_t> runOfRecords(const std::vector<std::pair<int, QuoteRecord>>& quotes,
                                       std::size_t& at, int first, int last) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(last - first + 1) * kQuoteSize);
  QuoteRecord blank;
  // The cursor moves on only when its key is met, so the quotations must ascend and the one at the
  // cursor must not lie before first. Quotations for 5 and 8 over keys 5 to 8 give four records, 6
  // and 7 blank, and advance the cursor by two.
  for (int key = first; key <= last; ++key) {
    const QuoteRecord* quote = &blank;
    if (at < quotes.size() && quotes[at].first == key) quote = &quotes[at++].second;
    quote->encode(bytes.data() + static_cast<std::size_t>(key - first) * kQuoteSize);
  }
  return bytes;
}

// Writes a series into the shares file: what goes before the file in one insert, what falls
// inside in one write per run of neighbouring sessions, what goes after in one append.
bool storeSeries(RecordFile& file, const std::vector<std::pair<int, QuoteRecord>>& quotes) {
  if (quotes.empty()) return true;
  std::size_t at = 0;
  const int firstNew = quotes.front().first;
  // Keys follow from position, so the insert must reach right up to the old first key. With a file
  // starting at 10 and quotations for 6 and 8, four records 6 to 9 go in, 7 and 9 blank.
  if (file.count() > 0 && firstNew < file.firstKey()) {
    const int before = file.firstKey() - 1;
    std::vector<std::uint8_t> bytes = runOfRecords(quotes, at, firstNew, before);
    if (!file.insertRecords(0, before - firstNew + 1, bytes.data(), firstNew)) return false;
  }
  while (at < quotes.size() && file.contains(quotes[at].first)) {
    std::size_t end = at + 1;
    // A run stops at a gap in the batch, since filling the gap would overwrite stored quotations
    // with blanks. Quotations for 12, 13 and 15 become two writes, and 14 keeps its record.
    while (end < quotes.size() && quotes[end].first == quotes[end - 1].first + 1 &&
           file.contains(quotes[end].first))
      ++end;
    const int first = quotes[at].first;
    const int last = quotes[end - 1].first;
    std::vector<std::uint8_t> bytes = runOfRecords(quotes, at, first, last);
    if (!file.write(first - file.firstKey(), last - first + 1, bytes.data(), false)) return false;
  }
  if (at == quotes.size()) return true;
  // What is left lies past the end of the file. With last key 20 and a quotation for 23, records
  // 21 to 23 are appended, the first two blank; an empty file simply starts at the first
  // quotation.
  const int first = file.count() > 0 ? file.lastKey() + 1 : quotes[at].first;
  return file.appendRecords(runOfRecords(quotes, at, first, quotes.back().first), first);
}

}  // namespace

BatchResult Database::storeQuoteBatch(const QuoteBatch& batch, const BatchProgress& progress) {
  // Taken before anything changes, for the undo at the end. Cutting the lists back to these sizes
  // relies on new companies being added at their ends.
  const std::vector<DayNo> dates = sessions_.dates();
  const std::size_t companiesBefore = companies_.size();
  const std::size_t companyOrderBefore = companyOrder_.size();
  const std::size_t instrumentOrderBefore = instrumentOrder_.size();
  const int total =
      static_cast<int>(batch.companies.size() + batch.sessions.size() + batch.series.size());
  int done = 0;
  bool cancelled = false;
  // Called after each piece of work; a cancel makes it false, so it ends the loops through ok just
  // as a failure does, and only the cancelled flag tells the two apart.
  auto step = [&]() {
    ++done;
    if (progress && !progress(done, total)) cancelled = true;
    return !cancelled;
  };
  bool stored = false;
  {
    // The inner block makes the scope end, and so roll back, before the lists in memory are
    // restored below.
    ChangeScope change(folder_);
    bool ok = invalidateMarketTotals(change);
    std::vector<InstrumentNo> created;
    for (const QuoteBatch::NewCompany& c : batch.companies) {
      if (!ok) break;
      // The number is read before addCompany takes it, and created keeps the batch's order so that
      // a series can find its company by index.
      created.push_back(static_cast<InstrumentNo>(nextCompanyNumber()));
      ok = addCompany(c.name, kUnknownCount, kMissingValue, kMissingValue, kMissingValue,
                      c.entryDate, false, 1) &&
           step();
    }
    for (const QuoteBatch::Session& s : batch.sessions) {
      if (!ok) break;
      if (s.exists != sessions_.exists(s.number) || s.number < 1 || s.number > kMaxSession) {
        ok = false;
        break;
      }
      ok = (s.exists ? sessions_.replace(s.number, s.record) : sessions_.add(s.number, s.record)) &&
           step();
    }
    for (const QuoteBatch::Series& series : batch.series) {
      if (!ok) break;
      InstrumentNo no = series.instrument;
      if (no < 0) {
        // Undoes newCompanyInstrument: -1 gives index 0, -3 gives index 2.
        const std::size_t k = static_cast<std::size_t>(-1 - no);
        if (k >= created.size()) FatalError(60);
        no = created[k];
      }
      Company* c = (no & 1) == 0 ? company(no) : nullptr;
      if (c == nullptr) FatalError(60);
      ok = storeSeries(c->sharesFile(), series.quotes) && step();
    }
    // A cancel at the very last step still prevents the commit, because ok is false by then.
    if (ok && commitOrReport(change)) stored = true;
  }
  if (stored) return BatchResult::Stored;
  // The scope put back every file's header; the lists in memory follow.
  sessions_.restoreDates(dates);
  companies_.resize(companiesBefore);
  companyOrder_.resize(companyOrderBefore);
  instrumentOrder_.resize(instrumentOrderBefore);
  // Runs after the cuts, so that the index covers only the companies that remain.
  indexCompanies();
  return cancelled ? BatchResult::Cancelled : BatchResult::Failed;
}

}  // namespace meron
