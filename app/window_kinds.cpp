#include "analysis/framework/analysis_data_factory.h"
#include "analysis/framework/ui/plain_chart_window.h"
#include "analysis/framework/ui/window_registry.h"
#include "analysis/framework/window_kind.h"
#include "app/maintenance_task.h"

namespace meron {

// One line per built window kind: RegisterWindowKind(kind, [] { return new TheWindow; }).
// The commands that open a kind are enabled as soon as it is registered.
void RegisterBuiltWindowKinds() {
  // The technical charts open on a plain pane until their own windows are built.
  for (int kind = WindowKind::kPriceAndTurnover; kind <= WindowKind::kRsi; ++kind)
    if (isTechnicalChartKind(kind) && hasAnalysisData(kind) && !WindowKindBuilt(kind))
      RegisterWindowKind(kind, [] { return new PlainChartWindow; });
}

}  // namespace meron
