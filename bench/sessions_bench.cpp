// The session store on a generated database of 200 companies and 3000 sessions: adding one
// session with a quotation of every quoted instrument, durable (its journal entry written and
// flushed, then carried out) and not, next to the floor of durability: the same bytes written
// once with one fdatasync; adding 1000 sessions in one change next to its floor; the checkpoint
// that makes the record files themselves durable; rebuilding the market totals from scratch;
// and, as the reference for reading, every quotation file read once.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/generated_market.h"
#include "db/database.h"
#include "db/journal.h"
#include "db/sessions.h"

namespace meron {
namespace {

// Session n as stored, for storing it again: every quoted instrument entered.
struct StoredSession {
  int number = 0;
  SessionRecord record;
  std::vector<QuoteRecord> quotes;
  std::vector<std::int16_t> entered;
};

StoredSession storedSession(Database& db, const InstrumentList& all, int n) {
  SessionEntry entry;
  entry.number = static_cast<SessionNo>(n);
  entry.instruments = all;
  StoredSession stored;
  stored.number = n;
  if (!db.loadSessionEntry(&entry)) return stored;
  InstrumentList listed = all;
  db.filter(listed, ListPredicate::ListedAtDay, entry.record.date);
  stored.record = entry.record;
  stored.quotes = entry.quotes;
  stored.entered.assign(entry.quotes.size(), 0);
  for (int i = 0; i < listed.count(); ++i) {
    if (!listed.items[i].visible) continue;
    if (isMissing(stored.quotes[i].price)) stored.quotes[i].price = 10;
    stored.entered[i] = 1;
  }
  return stored;
}

bool addStored(Database& db, const InstrumentList& all, const StoredSession& s) {
  return db.addSession(s.number, s.record, all, s.quotes, s.entered);
}

int quotedIn(const StoredSession& s) {
  int n = 0;
  for (std::int16_t flag : s.entered) n += flag != 0;
  return n;
}

// One flush of `bytes` bytes written over a file of the database's folder that already holds
// that many: what a journal entry of that size costs at least (the journal, too, writes its
// entries over the blocks it already has).
void flushFloor(benchmark::State& state, std::size_t bytes) {
  Database& db = bench::generatedMarket().db();
  const std::string path = db.folder().inDane("FLOOR.TMP");
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  std::vector<char> buffer(bytes, 'x');
  // New bytes every time, as every entry is new: a byte of each page changes.
  auto flushOnce = [&] {
    for (std::size_t at = 0; at < bytes; at += 4096) ++buffer[at];
    return fd >= 0 && ::pwrite(fd, buffer.data(), bytes, 0) == static_cast<ssize_t>(bytes) &&
           ::fdatasync(fd) == 0;
  };
  if (!flushOnce()) state.SkipWithError("cannot write the floor's file");
  for (auto _ : state) {
    if (!flushOnce()) {
      state.SkipWithError("cannot write the floor's file");
      break;
    }
  }
  ::close(fd);
  ::unlink(path.c_str());
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The last session taken out and stored again with every instrument quoted on its day; the
// journal is checkpointed outside the measurement, so each add pays its own change only.
void addLastSession(benchmark::State& state, bool durable) {
  Database& db = bench::generatedMarket().db();
  db.folder().setDurable(durable);
  InstrumentList all = db.instrumentList(false);
  StoredSession last = storedSession(db, all, db.sessions().lastSession());
  for (auto _ : state) {
    state.PauseTiming();
    bool deleted = db.deleteSession(last.number) && db.checkpoint();
    state.ResumeTiming();
    if (!deleted || !addStored(db, all, last)) {
      state.SkipWithError("cannot delete and add the session");
      break;
    }
  }
  state.counters["instruments"] = quotedIn(last);
  state.counters["journal bytes"] = static_cast<double>(db.folder().journal().lastEntrySize());
  db.folder().setDurable(true);
  db.checkpoint();
}

void BM_AddSessionDurable(benchmark::State& state) { addLastSession(state, true); }
BENCHMARK(BM_AddSessionDurable)->Unit(benchmark::kMillisecond);

void BM_AddSessionWithoutFlush(benchmark::State& state) { addLastSession(state, false); }
BENCHMARK(BM_AddSessionWithoutFlush)->Unit(benchmark::kMillisecond);

// The bytes of the journal entry of adding the last session.
std::size_t sessionEntryBytes() {
  static const std::size_t bytes = [] {
    Database& db = bench::generatedMarket().db();
    InstrumentList all = db.instrumentList(false);
    StoredSession last = storedSession(db, all, db.sessions().lastSession());
    db.deleteSession(last.number);
    addStored(db, all, last);
    std::size_t size = db.folder().journal().lastEntrySize();
    db.checkpoint();
    return size;
  }();
  return bytes;
}

void BM_DurableFloor(benchmark::State& state) { flushFloor(state, sessionEntryBytes()); }
BENCHMARK(BM_DurableFloor)->Unit(benchmark::kMillisecond);

// Adding the session and then checkpointing at once: what one change costs when nothing else
// shares its checkpoint (the record files of every quoted instrument flushed).
void BM_AddSessionAndCheckpoint(benchmark::State& state) {
  Database& db = bench::generatedMarket().db();
  InstrumentList all = db.instrumentList(false);
  StoredSession last = storedSession(db, all, db.sessions().lastSession());
  for (auto _ : state) {
    state.PauseTiming();
    bool deleted = db.deleteSession(last.number) && db.checkpoint();
    state.ResumeTiming();
    if (!deleted || !addStored(db, all, last) || !db.checkpoint()) {
      state.SkipWithError("cannot delete and add the session");
      break;
    }
  }
}
BENCHMARK(BM_AddSessionAndCheckpoint)->Unit(benchmark::kMillisecond);

std::size_t batchEntryBytes = 0;

// The last 1000 sessions taken out and stored again in one change, durable.
void BM_AddSessionsBatch(benchmark::State& state) {
  Database& db = bench::generatedMarket().db();
  InstrumentList all = db.instrumentList(false);
  const int last = db.sessions().lastSession();
  std::vector<StoredSession> batch;
  for (int n = last - 999; n <= last; ++n)
    if (db.sessions().exists(n)) batch.push_back(storedSession(db, all, n));
  std::vector<NewSession> sessions;
  for (const StoredSession& s : batch)
    sessions.push_back(NewSession{s.number, s.record, s.quotes, s.entered});
  for (auto _ : state) {
    state.PauseTiming();
    bool deleted = true;
    {
      ChangeScope change(db.folder());
      for (auto s = batch.rbegin(); deleted && s != batch.rend(); ++s)
        deleted = db.deleteSession(s->number);
      deleted = deleted && change.commit().ok() && db.checkpoint();
    }
    state.ResumeTiming();
    if (!deleted || !db.addSessions(sessions, all)) {
      state.SkipWithError("cannot delete and add the sessions");
      break;
    }
  }
  batchEntryBytes = db.folder().journal().lastEntrySize();
  db.checkpoint();
  state.counters["sessions"] = static_cast<double>(batch.size());
  state.counters["journal bytes"] = static_cast<double>(batchEntryBytes);
}
BENCHMARK(BM_AddSessionsBatch)->Unit(benchmark::kMillisecond)->Iterations(5);

// The floor takes the size of the batch's entry as measured above (run them together).
void BM_AddSessionsBatchFloor(benchmark::State& state) {
  if (batchEntryBytes == 0) {
    state.SkipWithError("run with BM_AddSessionsBatch, which measures the entry");
    return;
  }
  flushFloor(state, batchEntryBytes);
}
BENCHMARK(BM_AddSessionsBatchFloor)->Unit(benchmark::kMillisecond);

void BM_MarketTotalsFromScratch(benchmark::State& state) {
  Database& db = bench::generatedMarket().db();
  db.folder().setDurable(state.range(0) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    db.setMarketTotalsValid(false);
    state.ResumeTiming();
    if (!db.ensureMarketTotals()) {
      state.SkipWithError("cannot rebuild the totals");
      break;
    }
  }
  db.folder().setDurable(true);
  db.checkpoint();
}
BENCHMARK(BM_MarketTotalsFromScratch)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("durable")
    ->Unit(benchmark::kMillisecond);

// The reference: every share and rights quotation file read once, whole.
void BM_ReadEveryQuotationFile(benchmark::State& state) {
  Database& db = bench::generatedMarket().db();
  std::vector<std::uint8_t> buffer;
  std::int64_t bytes = 0;
  auto readAll = [&] {
    for (int i = 0; i < db.companyCount(); ++i) {
      for (RecordFile* file : {&db.companyAt(i).sharesFile(), &db.companyAt(i).rightsFile()}) {
        buffer.resize(static_cast<std::size_t>(file->count()) * QuoteRecord::kSize);
        if (!file->read(0, file->count(), buffer.data())) return false;
        bytes += static_cast<std::int64_t>(buffer.size());
      }
    }
    return true;
  };
  for (auto _ : state) {
    if (!readAll()) {
      state.SkipWithError("cannot read");
      break;
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ReadEveryQuotationFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace meron
