/*
 * Serves every technical chart kind with one window class, which looks up params().kind when it
 * needs a title or legends instead of being told its kind on construction. The data reaches the
 * pane through attachData(), and the title, floater and visible range cope with an unknown kind or
 * absent data by returning something empty. The refresh decision is left to
 * technicalChartRefresh().
 */
#include "analysis/technical/ui/technical_chart_window.h"

#include "analysis/framework/ui/legends.h"
#include "analysis/framework/ui/window_registry.h"
#include "analysis/framework/window_kind.h"
#include "analysis/technical/chart_data.h"
#include "analysis/technical/chart_floater.h"
#include "analysis/technical/technical_kinds.h"
#include "analysis/technical/ui/lines_floater.h"
#include "analysis/technical/ui/technical_chart_pane.h"
#include "db/database.h"
#include "util/messages.h"

namespace meron {

using namespace WindowKind;

namespace {}  // namespace

TechnicalChartWindow::TechnicalChartWindow() {
  addButtonGroup(ButtonGroup::kPriceCharts);
  addButtonGroup(ButtonGroup::kIndicators);
  addViewButtons(true, true);
}

QString TechnicalChartWindow::getTitle() const {
  // A kind missing from the table gives an empty title.
  const ChartKind* k = findChartKind(params().kind);
  if (k == nullptr) return QString();
  return QString::fromStdString(FormatText(
      LoadText(k->titleText), instrumentName(params().instrument), int{params().position}));
}

const ChartData* TechnicalChartWindow::chartData() const {
  return dynamic_cast<const ChartData*>(data());
}

TechnicalChartPane* TechnicalChartWindow::technicalPane() const {
  // The unchecked cast holds because createChartPane() makes no other type of pane; an override
  // returning another would break it.
  return static_cast<TechnicalChartPane*>(chartPane());
}

FormationDrawArea* TechnicalChartWindow::createChartPane(PaneOwner* owner) {
  return new TechnicalChartPane(this, owner);
}

void TechnicalChartWindow::attachData() {
  if (technicalPane() != nullptr) technicalPane()->setData(chartData());
}

void TechnicalChartWindow::addLegends(LegendBar& bar) {
  WindowParams& p = params();
  bar.addLegend(new InstrumentLegend(p.instrument, ListPredicate::ListedAtDay, p.kind, p.position));
  bar.addLegend(new SessionLegend(p.position));
  bar.addLegend(new DensityLegend(p.density, 1));
  // The parameter fields are shared between kinds, so their meaning depends on p.kind: param1
  // feeds the band legend for the moving average but the signal legend for MACD. A new case must
  // use the fields as the computation and the pane read them for that kind.
  switch (p.kind) {
    case kChangeIndex: bar.addLegend(new NumberLegend(p.param1, 879, 651, 412, 0)); break;
    case kBollingerBand:
      bar.addLegend(new NumberLegend(p.param1, 881, 652, 414, 0));
      bar.addLegend(new ScaleFactorLegend(p.instrument2));
      break;
    case kVolumeIndex:
      bar.addLegend(new VolumeIndexLegend(p.param1));
      bar.addLegend(new PriceAverageLegend(p.param3));
      bar.addLegend(new PviAverageLegend(p.param4));
      break;
    case kMovingAverage:
      bar.addLegend(new AverageLegend(p.param3, p.param4));
      bar.addLegend(new BandLegend(p.param1));
      break;
    case kMacd:
      bar.addLegend(new MacdLegend(p.param3, p.param4));
      bar.addLegend(new SignalLegend(p.param1));
      break;
    case kBkIndex: bar.addLegend(new NumberLegend(p.param1, 880, 652, 413, 0)); break;
    case kOverboughtOversold: bar.addLegend(new NumberLegend(p.param1, 885, 663, 418, 15)); break;
    case kRsi: bar.addLegend(new NumberLegend(p.param1, 887, 664, 423, 0)); break;
    default: break;
  }
}

InfoFloater* TechnicalChartWindow::makeFloater() {
  const ChartData* chart = chartData();
  if (chart == nullptr) return nullptr;
  // The lambda asks for the data anew on each call instead of keeping the pointer tested above, so
  // replaced data is picked up and absent data gives no lines. It captures the window, which must
  // therefore outlive its use.
  auto lines = [this](int session) {
    const ChartData* now = chartData();
    if (now == nullptr) return std::vector<FloaterLine>{};
    return technicalFloaterLines(*now, session, sessionDate(session));
  };
  return new LinesFloater(lines, initialCursor());
}

RefreshEffect TechnicalChartWindow::refreshEffect(const RefreshFacts& facts) const {
  return technicalChartRefresh(params(), facts);
}

void TechnicalChartWindow::visibleSessions(int* first, int* count) const {
  const ChartData* chart = chartData();
  *first = chart != nullptr ? chart->firstVisible() : 0;
  *count = chart != nullptr ? chart->visibleCount() : 0;
}

void RegisterTechnicalChartWindows() {
  // The factory captures nothing and is the same for every kind.
  for (const ChartKind& k : technicalChartKinds())
    RegisterDefaultWindowKind(k.kind, [] { return new TechnicalChartWindow; });
}

}  // namespace meron
