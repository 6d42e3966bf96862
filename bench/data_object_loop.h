// The measured loop of a data object as its window gets it: made and built from the record over
// the generated market, then, unless the window only lists it, computed and laid out on a plot
// of 900 x 400.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "analysis/framework/analysis_data.h"
#include "analysis/framework/window_params.h"
#include "analysis/kinds/analysis_kinds.h"
#include "bench/generated_market.h"

namespace meron::bench {

enum class DataObjectUse { kBuilt, kLaidOut };

inline void measureDataObject(benchmark::State& state, const WindowParams& params,
                              DataObjectUse use = DataObjectUse::kLaidOut) {
  Database& db = generatedMarket().db();
  for (auto _ : state) {
    std::unique_ptr<AnalysisData> data = createAnalysisData(params, db);
    if (!data) {
      state.SkipWithError("build failed");
      break;
    }
    if (use == DataObjectUse::kLaidOut) {
      data->compute();
      data->layout(PlotSize{900, 400});
    }
    benchmark::DoNotOptimize(data.get());
  }
}

}  // namespace meron::bench
