/*
 * Runs three kinds of period chart with one class, which looks at params().kind wherever they
 * differ: in the title and in the legends. Data reaches the pane, the floater and the visible
 * range through periodData(), which gives null when the window holds no PeriodData. Sessions are
 * needed only for dates, so the floater converts a period to its first and last session.
 */
#include "analysis/market/ui/period_chart_window.h"

#include "analysis/framework/ui/legends.h"
#include "analysis/framework/ui/window_registry.h"
#include "analysis/framework/window_kind.h"
#include "analysis/market/period_chart_values.h"
#include "analysis/market/period_data.h"
#include "analysis/market/ui/period_chart_pane.h"
#include "analysis/technical/ui/lines_floater.h"
#include "util/messages.h"

namespace meron {

using namespace WindowKind;

// The other two period charts have buttons of their own (30 is among the price charts).
PeriodChartWindow::PeriodChartWindow() {
  addButtonGroup(ButtonGroup::kPriceCharts);
  addButton(31);
  addButton(32);
  addGap();
  addViewButtons(true, true);
}

QString PeriodChartWindow::getTitle() const {
  const int kind = params().kind;
  // Any kind other than the two named takes text 428.
  const int text = kind == kPeriodChaikin ? 430 : kind == kPeriodAccumulation ? 429 : 428;
  return QString::fromStdString(
      FormatText(LoadText(text), instrumentName(params().instrument), int{params().position}));
}

const PeriodData* PeriodChartWindow::periodData() const {
  return dynamic_cast<const PeriodData*>(data());
}

FormationDrawArea* PeriodChartWindow::createChartPane(PaneOwner* owner) {
  return new PeriodChartPane(this, owner);
}

void PeriodChartWindow::attachData() {
  // The static_cast relies on createChartPane above; a subclass that creates another pane must
  // override this too. A null pane stays null and is skipped.
  if (auto* pane = static_cast<PeriodChartPane*>(chartPane())) pane->setData(periodData());
}

void PeriodChartWindow::addLegends(LegendBar& bar) {
  WindowParams& p = params();
  bar.addLegend(new InstrumentLegend(p.instrument, ListPredicate::ListedAtDay, p.kind, p.position));
  bar.addLegend(new SessionLegend(p.position));
  bar.addLegend(new DensityLegend(p.density, 7));
  bar.addLegend(new NumberLegend(p.param1, 889, 667, 427, 30));
  // The legends build up with the kind: param2 is offered for two kinds, param3 and param4 for
  // kPeriodChaikin alone.
  if (p.kind == kPeriodAccumulation || p.kind == kPeriodChaikin)
    bar.addLegend(new NumberLegend(p.param2, 890, 652, 427, 0));
  if (p.kind == kPeriodChaikin) bar.addLegend(new ChaikinLegend(p.param3, p.param4));
}

// The lambda receives a period number, not a session, and asks for the data afresh at each call,
// as it may have been replaced.
InfoFloater* PeriodChartWindow::makeFloater() {
  if (periodData() == nullptr) return nullptr;
  auto lines = [this](int period) {
    const PeriodData* now = periodData();
    if (now == nullptr) return std::vector<FloaterLine>{};
    return periodFloaterLines(*now, period, sessionDate(now->firstSessionOf(period)),
                              sessionDate(now->lastSessionOf(period)));
  };
  return new LinesFloater(lines, initialCursor());
}

RefreshEffect PeriodChartWindow::refreshEffect(const RefreshFacts& facts) const {
  return technicalChartRefresh(params(), facts);
}

// Despite the name both results count periods, in step with the floater and the columns of the
// pane; without data both are 0.
void PeriodChartWindow::visibleSessions(int* first, int* count) const {
  const PeriodData* periods = periodData();
  *first = periods != nullptr ? periods->firstVisible() : 0;
  *count = periods != nullptr ? periods->visibleCount() : 0;
}

void RegisterPeriodChartWindows() {
  // The lambda need not capture the kind, as the window reads it from params().
  for (int kind : {kPeriodLines, kPeriodAccumulation, kPeriodChaikin})
    RegisterDefaultWindowKind(kind, [] { return new PeriodChartWindow; });
}

}  // namespace meron
