// Building and computing the data object of every technical chart kind for one company over
// 3000 sessions, next to reading the bytes of that company's quotation file with a plain read
// (the target: the data object within three times that read).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/framework/window_defaults.h"
#include "analysis/framework/window_kind.h"
#include "analysis/kinds/analysis_kinds.h"
#include "bench/data_object_loop.h"
#include "bench/generated_market.h"
#include "db/database.h"

namespace meron {
namespace {

constexpr InstrumentNo kCompany = 100;

void BM_ReadQuotationFilePlain(benchmark::State& state) {
  const std::string file = bench::generatedMarket().quotationFile(kCompany);
  std::vector<char> buffer;
  for (auto _ : state) {
    if (bench::readFilePlain(file, buffer) < 0) {
      state.SkipWithError("cannot read the quotation file");
      break;
    }
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_ReadQuotationFilePlain);

void BM_ChartData(benchmark::State& state) {
  WindowParams params;
  params.kind = static_cast<std::int16_t>(state.range(0));
  setKindDefaults(params);
  params.instrument = kCompany;
  params.position = static_cast<SessionNo>(bench::generatedMarket().lastSession());
  params.density = kDefaultDensity;
  bench::measureDataObject(state, params);
}
BENCHMARK(BM_ChartData)
    ->DenseRange(WindowKind::kPriceAndTurnover, WindowKind::kOnBalanceVolume)
    ->Arg(WindowKind::kRsi);

}  // namespace
}  // namespace meron
