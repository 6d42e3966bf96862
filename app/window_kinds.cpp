#include "analysis/framework/analysis_data_factory.h"
#include "analysis/framework/ui/chart_frame_window.h"
#include "analysis/framework/ui/window_registry.h"
#include "analysis/framework/window_kind.h"
#include "app/maintenance_task.h"
#include "dialogs/company_presentation.h"

namespace meron {

// One line per built window kind: RegisterWindowKind(kind, [] { return new TheWindow; }).
// The commands that open a kind are enabled as soon as it is registered.
void RegisterBuiltWindowKinds() {
  RegisterWindowKind(WindowKind::kCompanyPresentation, [] { return new CompanyPresentation; });
  // The technical charts open on the chart frame until their own windows are built.
  for (int kind = WindowKind::kPriceAndTurnover; kind <= WindowKind::kRsi; ++kind)
    if (isTechnicalChartKind(kind) && hasAnalysisData(kind) && !WindowKindBuilt(kind))
      RegisterWindowKind(kind, [] { return new ChartFrameWindow; });
}

}  // namespace meron
