// The session store on a generated database of 200 companies and 3000 sessions: adding one
// session with a quotation of every quoted instrument, rebuilding the market totals from
// scratch, and, as the reference, reading every quotation file once.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/generated_market.h"
#include "db/database.h"
#include "db/file_io.h"
#include "db/sessions.h"

namespace meron {
namespace {


// The last session taken out and stored again with every instrument quoted on its day.
void BM_AddSession(benchmark::State& state) {
  fileio::setDurable(state.range(0) != 0);
  Database& db = bench::generatedMarket().db();
  int n = db.sessions().lastSession();
  SessionEntry entry;
  entry.number = static_cast<SessionNo>(n);
  entry.instruments = db.instrumentList(false);
  db.filter(entry.instruments, ListPredicate::ListedAtDay, db.sessions().dateOf(n));
  if (!db.loadSessionEntry(&entry)) {
    state.SkipWithError("cannot read the session");
    return;
  }
  std::vector<std::int16_t> entered(entry.quotes.size(), 0);
  int quoted = 0;
  for (int i = 0; i < entry.instruments.count(); ++i) {
    if (!entry.instruments.items[i].visible) continue;
    if (isMissing(entry.quotes[i].price)) entry.quotes[i].price = 10;
    entered[i] = 1;
    ++quoted;
  }
  for (auto _ : state) {
    state.PauseTiming();
    bool deleted = db.deleteSession(n);
    state.ResumeTiming();
    if (!deleted || !db.addSession(n, entry.record, entry.instruments, entry.quotes, entered)) {
      state.SkipWithError("cannot delete and add the session");
      break;
    }
  }
  state.counters["instruments"] = quoted;
  fileio::setDurable(true);
}
BENCHMARK(BM_AddSession)->Arg(1)->Arg(0)->ArgName("durable")->Unit(benchmark::kMillisecond);

void BM_MarketTotalsFromScratch(benchmark::State& state) {
  fileio::setDurable(state.range(0) != 0);
  Database& db = bench::generatedMarket().db();
  for (auto _ : state) {
    state.PauseTiming();
    db.setMarketTotalsValid(false);
    state.ResumeTiming();
    if (!db.ensureMarketTotals()) {
      state.SkipWithError("cannot rebuild the totals");
      break;
    }
  }
  fileio::setDurable(true);
}
BENCHMARK(BM_MarketTotalsFromScratch)->Arg(1)->Arg(0)->ArgName("durable")->Unit(benchmark::kMillisecond);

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
