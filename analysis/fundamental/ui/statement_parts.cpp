/*
 * Supplies the value texts, titles, refresh decisions and legends that the statement charts and
 * tables share. The functions keep no state of their own and work from the window's record:
 * position is the last period, param1 the comparison, param2 and param3 the counts of the period
 * mode. The legends edit those fields in place.
 */
#include "analysis/fundamental/ui/statement_parts.h"

#include "analysis/framework/ui/analysis_window.h"
#include "analysis/framework/ui/legends.h"
#include "analysis/framework/ui/window_host.h"
#include "analysis/fundamental/period_series.h"
#include "db/company.h"
#include "db/database.h"
#include "util/calendar.h"
#include "util/messages.h"
#include "util/number_format.h"
#include "widgets/dialog_runner.h"

namespace meron {

QString StatementValueText(Real value, bool percent) {
  // The 6 and 3 must match those in StatementAmountUnit(), or amounts and their unit would
  // disagree.
  return QString::fromStdString(percent ? formatPercent1(value) : formatAmount(value, 6, 3, true));
}

QString StatementAmountUnit() { return QString::fromStdString(unitText(6, 3)).trimmed(); }

QString StatementTitle(const AnalysisWindow& window, int textId, int months) {
  // The name stays empty without a host or a known company, and a negative period leaves the label
  // empty.
  std::string name;
  if (window.host() != nullptr)
    if (const Company* company = window.host()->database().company(window.params().instrument))
      name = company->name();
  const int period = window.params().position;
  std::string label;
  if (period >= 0) {
    switch (months) {
      case 1: label = monthLabel(static_cast<MonthNo>(period), false); break;
      case 3: label = quarterLabel(static_cast<QuarterNo>(period), false); break;
      default: label = halfYearLabel(static_cast<HalfYearNo>(period), false); break;
    }
  }
  return QString::fromStdString(FormatText(LoadText(textId), name, label));
}

bool StatementConcerned(const AnalysisWindow& window, const RefreshNotice& notice) {
  const InstrumentNo company = window.params().instrument;
  switch (notice.code) {
    case kRefreshSettings:
    case kRefreshFinancialData: return true;
    case kRefreshCompanyName: return notice.changed.company == company;
    case kRefreshCompanyDeleted:
      // Closing needs the cast because the check receives a const window. The answer is false even
      // then, as a closing window has nothing to refresh.
      if (notice.changed.company == company) const_cast<AnalysisWindow&>(window).closeWindow();
      return false;
    default: return false;
  }
}

void AddSeriesLegends(LegendBar& bar, AnalysisWindow& window, int months, PeriodModeLimits limits) {
  WindowParams& p = window.params();
  const bool quarterly = months == 3;
  bar.addLegend(new CompanyLegend(p.instrument, ListPredicate::Shares));
  bar.addLegend(new PeriodLegend(p.position, months, true));
  // p is captured by reference, so the window must outlive its legends. A mode outside 0 to 2
  // takes the text of mode 0; quarterly mode 2 gives 676 + 2 = 678.
  auto text = [&p, quarterly] {
    const int mode = StatementParams::periodMode(p);
    const int id = (quarterly ? 676 : 670) + (mode >= 0 && mode <= 2 ? mode : 0);
    return QString::fromStdString(FormatText(LoadText(id), int{p.param2}, int{p.param3}));
  };
  auto edit = [&p, &window, quarterly, limits] {
    PeriodModeDialog dialog(&window, quarterly, limits, StatementParams::periodMode(p), p.param2,
                            p.param3);
    // The mode and both counts change together, and only after OK.
    if (RunDialog(dialog) != 1) return false;
    StatementParams::setPeriodMode(p, dialog.mode());
    p.param2 = static_cast<std::int16_t>(dialog.n());
    p.param3 = static_cast<std::int16_t>(dialog.y());
    return true;
  };
  bar.addLegend(new SeriesLegend(text, edit, false));
  bar.addLegend(new BaseModeLegend(p.param1));
}

}  // namespace meron
