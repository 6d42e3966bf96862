/*
 * Fills the window registry with the kinds this program can open. RegisterBuiltWindowKinds() has
 * to run before the commands ask which kinds exist and before WindowOpeners asks the registry to
 * make a window. The company presentation is registered here directly, while the rest is left to
 * the functions of the window families.
 */
#include "analysis/framework/ui/account_window.h"
#include "analysis/framework/ui/window_registry.h"
#include "analysis/framework/window_kind.h"
#include "analysis/fundamental/ui/ratio_windows.h"
#include "analysis/fundamental/ui/statement_windows.h"
#include "analysis/market/ui/market_chart_windows.h"
#include "analysis/market/ui/period_chart_window.h"
#include "analysis/market/ui/turnover_chart_window.h"
#include "analysis/technical/ui/change_chart_window.h"
#include "analysis/technical/ui/change_turnover_tables.h"
#include "analysis/technical/ui/point_figure_window.h"
#include "analysis/technical/ui/session_windows.h"
#include "analysis/technical/ui/technical_chart_window.h"
#include "analysis/technical/ui/turnover_share_window.h"
#include "app/built_features.h"
#include "dialogs/company_presentation.h"

namespace meron {

// One line per built window kind or family; the commands that open a kind are enabled as soon
// as it is registered.
void RegisterBuiltWindowKinds() {
  // The function makes a new window at each call; OpenAnalysisWindow() takes what the registry
  // makes into a unique_ptr until the frame gets it.
  RegisterWindowKind(WindowKind::kCompanyPresentation, [] { return new CompanyPresentation; });
  RegisterAccountWindow();
  RegisterTechnicalChartWindows();
  RegisterSessionWindows();
  RegisterChangeTurnoverTables();
  RegisterChangeChartWindow();
  RegisterTurnoverShareWindows();
  RegisterMarketChartWindows();
  RegisterTurnoverChartWindow();
  RegisterPeriodChartWindows();
  RegisterPointFigureWindow();
  RegisterRatioWindows();
  RegisterStatementWindows();
}

}  // namespace meron
