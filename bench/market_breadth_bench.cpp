// The market's breadth (the A/D line's counts) read across every company: counted from scratch,
// every company's prices read and decoded, next to reading every quotation file once with a
// plain read (the target: within twice that read); and the A/D line's data object as a window
// gets it, from the breadth the database keeps (counted once, then only where a change moved
// it); and the data objects of the change and turnover kinds. The database is generated once per
// process through the store's own operations.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/framework/window_defaults.h"
#include "analysis/framework/window_kind.h"
#include "analysis/kinds/analysis_kinds.h"
#include "analysis/market/market_data.h"
#include "bench/data_object_loop.h"
#include "bench/generated_market.h"
#include "db/database.h"

namespace meron {
namespace {

void BM_ReadQuotationFilesPlain(benchmark::State& state) {
  const std::vector<std::string> files = bench::generatedMarket().quotationFiles();
  std::vector<char> buffer;
  long bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const std::string& file : files) {
      long got = bench::readFilePlain(file, buffer);
      if (got < 0) {
        bytes = -1;
        break;
      }
      bytes += got;
      benchmark::DoNotOptimize(buffer.data());
    }
    if (bytes < 0) {
      state.SkipWithError("cannot read a quotation file");
      break;
    }
  }
  state.counters["files"] = static_cast<double>(files.size());
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_ReadQuotationFilesPlain)->Unit(benchmark::kMillisecond);

void BM_BreadthFromScratch(benchmark::State& state) {
  Database& db = bench::generatedMarket().db();
  for (auto _ : state) {
    MarketData fresh(db);
    if (!fresh.updateBreadth()) {
      state.SkipWithError("cannot count the breadth");
      break;
    }
    benchmark::DoNotOptimize(fresh.advanceDeclineLine().data());
  }
}
BENCHMARK(BM_BreadthFromScratch)->Unit(benchmark::kMillisecond);

void BM_BreadthMarketAdvanceDeclineLine(benchmark::State& state) {
  WindowParams params;
  params.kind = WindowKind::kAdvanceDecline;
  setKindDefaults(params);
  params.instrument = kNoInstrument;
  params.position = static_cast<SessionNo>(bench::generatedMarket().lastSession());
  params.density = kDefaultDensity;
  bench::measureDataObject(state, params);
}
BENCHMARK(BM_BreadthMarketAdvanceDeclineLine)->Unit(benchmark::kMillisecond);

// The data objects of the change and turnover kinds as their windows get them (built, computed,
// laid out) at the last session: the tables and the change chart read every listed instrument
// in one or two sessions, the turnover charts one company's whole series.
void BM_ChangeAndTurnoverData(benchmark::State& state) {
  WindowParams params;
  params.kind = static_cast<std::int16_t>(state.range(0));
  setKindDefaults(params);
  params.instrument = 100;
  params.position = static_cast<SessionNo>(bench::generatedMarket().lastSession());
  params.density = kDefaultDensity;
  bench::measureDataObject(state, params);
}
BENCHMARK(BM_ChangeAndTurnoverData)
    ->DenseRange(WindowKind::kChangeTable, WindowKind::kTurnoverChart)
    ->ArgName("kind")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace meron
