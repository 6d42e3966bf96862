// Building and computing the data object of every technical chart kind for one company over
// 3000 sessions, next to reading the bytes of that company's quotation file (the target: the
// data object within three times the plain read).
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>


#include "analysis/framework/window_defaults.h"
#include "analysis/framework/window_kind.h"
#include "analysis/kinds/analysis_kinds.h"
#include "bench/generated_market.h"
#include "db/database.h"

namespace meron {
namespace {

constexpr InstrumentNo kCompany = 100;

void BM_ReadQuotationFileBytes(benchmark::State& state) {
  const std::string file = bench::generatedMarket().quotationFile(kCompany);
  for (auto _ : state) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_ReadQuotationFileBytes);

void BM_ChartData(benchmark::State& state) {
  WindowParams params;
  params.kind = static_cast<std::int16_t>(state.range(0));
  setKindDefaults(params);
  params.instrument = kCompany;
  params.position = bench::kSessions;
  params.density = kDefaultDensity;
  Database& db = bench::generatedMarket().db();
  for (auto _ : state) {
    std::unique_ptr<AnalysisData> data = createAnalysisData(params, db);
    data->compute();
    data->layout(PlotSize{900, 400});
    benchmark::DoNotOptimize(data.get());
  }
}
BENCHMARK(BM_ChartData)->DenseRange(WindowKind::kPriceAndTurnover, WindowKind::kOnBalanceVolume)
    ->Arg(WindowKind::kRsi);

}  // namespace
}  // namespace meron
