// The A/D line's build reads every company's quotations: on a database of 200 companies over
// 3000 sessions it is measured next to reading every quotation file once (the target: within
// three times the plain read). The database is generated once per process through the store's
// own operations, without waiting for the disk.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>


#include "analysis/framework/window_defaults.h"
#include "analysis/framework/window_kind.h"
#include "analysis/kinds/analysis_kinds.h"
#include "bench/generated_market.h"
#include "db/database.h"

namespace meron {
namespace {

void BM_BreadthMarketReadQuotationFiles(benchmark::State& state) {
  const std::vector<std::string> files = bench::generatedMarket().quotationFiles();
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const std::string& file : files) {
      std::ifstream in(file, std::ios::binary);
      std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      bytes += content.size();
      benchmark::DoNotOptimize(content.data());
    }
  }
  state.counters["files"] = static_cast<double>(files.size());
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_BreadthMarketReadQuotationFiles)->Unit(benchmark::kMillisecond);

void BM_BreadthMarketAdvanceDeclineLine(benchmark::State& state) {
  WindowParams params;
  params.kind = WindowKind::kAdvanceDecline;
  setKindDefaults(params);
  params.instrument = kNoInstrument;
  params.position = bench::kSessions;
  params.density = kDefaultDensity;
  Database& db = bench::generatedMarket().db();
  for (auto _ : state) {
    std::unique_ptr<AnalysisData> data = createAnalysisData(params, db);
    if (!data) state.SkipWithError("build failed");
    data->compute();
    data->layout(PlotSize{900, 400});
    benchmark::DoNotOptimize(data.get());
  }
}
BENCHMARK(BM_BreadthMarketAdvanceDeclineLine)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace meron
