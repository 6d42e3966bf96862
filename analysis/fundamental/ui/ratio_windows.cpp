/*
 * Ties fourteen table kinds and nine chart kinds to makers that create their windows.
 */
#include "analysis/fundamental/ui/ratio_windows.h"

#include "analysis/framework/ui/window_registry.h"
#include "analysis/fundamental/ui/company_ratio_window.h"
#include "analysis/fundamental/ui/ratio_chart_window.h"

namespace meron {

void RegisterRatioWindows() {
  // Capturing kind by value lets each maker keep its own number after the loop ends.
  for (int kind : {36, 38, 39, 40, 41, 44, 46, 48, 49, 51, 53, 55, 57, 59})
    RegisterWindowKind(kind, [kind] { return new CompanyRatioWindow(kind); });
  for (int kind : {42, 43, 45, 47, 50, 52, 54, 56, 58})
    RegisterWindowKind(kind, [kind] { return new RatioChartWindow(kind); });
}

}  // namespace meron
