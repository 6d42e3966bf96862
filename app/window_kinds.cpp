#include "analysis/market/ui/market_chart_windows.h"
#include "analysis/technical/ui/technical_chart_window.h"

namespace meron {

// One line per built window family; the commands that open a kind are enabled as soon as it is
// registered.
void RegisterBuiltWindowKinds() {
  RegisterTechnicalChartWindows();
  RegisterMarketChartWindows();
}

}  // namespace meron
