// The data objects of the session list and the session table over the full-size market: the
// list of 3000 sessions, and the table of the last session, which reads the quotation of every
// listed instrument in three sessions.
#include <benchmark/benchmark.h>

#include <memory>

#include "analysis/framework/window_kind.h"
#include "analysis/kinds/analysis_kinds.h"
#include "bench/data_object_loop.h"
#include "bench/generated_market.h"
#include "db/database.h"

namespace meron {
namespace {

void BM_SessionData(benchmark::State& state) {
  WindowParams params;
  params.kind = static_cast<std::int16_t>(state.range(0));
  params.position = static_cast<std::int16_t>(bench::generatedMarket().lastSession());
  bench::measureDataObject(state, params, bench::DataObjectUse::kBuilt);
}
BENCHMARK(BM_SessionData)
    ->Arg(WindowKind::kSessionList)
    ->Arg(WindowKind::kSessionTable)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace meron
