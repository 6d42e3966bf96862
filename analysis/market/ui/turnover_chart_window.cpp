/*
 * Shows a turnover chart by reusing the orders pane and the base window's handling of data and
 * visible range. Only the choice of pane, the refresh rule, the title, the legends and the floater
 * are its own. The base hands data on as OrdersData, while the floater needs TurnoverChartData for
 * the volume.
 */
#include "analysis/market/ui/turnover_chart_window.h"

#include "analysis/framework/ui/legends.h"
#include "analysis/framework/ui/window_registry.h"
#include "analysis/framework/window_kind.h"
#include "analysis/market/turnover_chart_data.h"
#include "analysis/market/ui/market_chart_pane.h"
#include "analysis/technical/chart_floater.h"
#include "analysis/technical/chart_refresh.h"
#include "analysis/technical/ui/lines_floater.h"
#include "db/refresh_notice.h"
#include "util/messages.h"
#include "util/number_format.h"

namespace meron {

TurnoverChartWindow::TurnoverChartWindow() : MarketChartWindow(FormationButtons::kNone) {
  addButtonGroup(ButtonGroup::kPriceCharts);
  addButtonGroup(ButtonGroup::kMarket);
  addButtonGroup(ButtonGroup::kTurnoverCharts);
  addViewButtons(true, true);
}

QString TurnoverChartWindow::getTitle() const {
  return QString::fromStdString(
      FormatText(LoadText(440), instrumentName(params().instrument), int{params().position}));
}

// The base would choose the columns pane for this kind, since it tests for kOrders. Its attachData
// recognises the pane by type and works unchanged.
FormationDrawArea* TurnoverChartWindow::createChartPane(PaneOwner* owner) {
  return new OrdersChartPane(this, owner);
}

RefreshEffect TurnoverChartWindow::refreshEffect(const RefreshFacts& facts) const {
  // A new name is in the title whichever company it belongs to.
  if (facts.code == kRefreshCompanyName) return RefreshEffect::kRebuild;
  return technicalChartRefresh(params(), facts);
}

void TurnoverChartWindow::addLegends(LegendBar& bar) {
  WindowParams& p = params();
  bar.addLegend(new InstrumentLegend(p.instrument, ListPredicate::Shares, p.kind, p.position));
  bar.addLegend(new SessionLegend(p.position));
  bar.addLegend(new DensityLegend(p.density, 1));
}

InfoFloater* TurnoverChartWindow::makeFloater() {
  if (dynamic_cast<const TurnoverChartData*>(data()) == nullptr) return nullptr;
  auto lines = [this](int session) {
    // Made before the data is tested, so without data the floater still shows the session lines,
    // where the other market windows return an empty list.
    std::vector<FloaterLine> out = sessionFloaterLines(session, sessionDate(session));
    const auto* chart = dynamic_cast<const TurnoverChartData*>(data());
    if (chart == nullptr) return out;
    out.push_back(
        {303, {}, Ink::kVolume, formatAmount(chart->rowAt(session).turnover, 9, 6, true)});
    // The volume comes from wholeVolumeAt, not from the row that gives the turnover.
    out.push_back({333, {}, Ink::kPrice, formatCount(chart->wholeVolumeAt(session), 3)});
    return out;
  };
  return new LinesFloater(lines, initialCursor());
}

void RegisterTurnoverChartWindow() {
  RegisterDefaultWindowKind(WindowKind::kTurnoverChart, [] { return new TurnoverChartWindow; });
}

}  // namespace meron
