/*
 * Connects six window kinds of a company's statements to the classes that show them, by handing
 * the registry one factory for each kind.
 */
#include "analysis/fundamental/ui/statement_windows.h"

#include "analysis/framework/ui/window_registry.h"
#include "analysis/framework/window_kind.h"
#include "analysis/fundamental/monthly_series.h"
#include "analysis/fundamental/ui/half_year_window.h"
#include "analysis/fundamental/ui/statement_charts.h"
#include "analysis/fundamental/ui/statement_tables.h"

namespace meron {

void RegisterStatementWindows() {
  using namespace WindowKind;
  // The factories capture nothing and build a window only when called, so running this function
  // creates no window.
  RegisterDefaultWindowKind(kMonthlyTable, [] { return new MonthlyTableWindow; });
  RegisterDefaultWindowKind(kMonthlyChart, [] { return new MonthlyChartWindow; });
  RegisterDefaultWindowKind(kQuarterlyTable, [] { return new QuarterlyTableWindow; });
  RegisterDefaultWindowKind(kQuarterlyChart, [] { return new QuarterlyChartWindow; });
  RegisterDefaultWindowKind(kHalfYearData, [] { return new HalfYearWindow; });
  RegisterDefaultWindowKind(kNetProfitChartKind, [] { return new NetProfitChartWindow; });
}

}  // namespace meron
