/*
 * Draws an instrument's share of turnover as a single percentage line, in three kinds that differ
 * here only in their texts. The pane scales from 0 at the plot's bottom to the data's maxValue()
 * at its top, and valueY() serves both the drawing and valueToY(), with valueAtY() as the reverse.
 * The window passes its data to the pane in attachData() and reads it again for the floater and
 * the visible range.
 */
#include "analysis/technical/ui/turnover_share_window.h"

#include "analysis/framework/ui/legends.h"
#include "analysis/framework/ui/window_registry.h"
#include "analysis/framework/window_kind.h"
#include "analysis/technical/chart_floater.h"
#include "analysis/technical/ui/chart_colours.h"
#include "analysis/technical/ui/lines_floater.h"
#include "db/refresh_notice.h"
#include "platform/fonts.h"
#include "util/messages.h"

namespace meron {

using namespace WindowKind;

// ---- TurnoverSharePane ----

int TurnoverSharePane::valueY(Real v) const {
  // The 100 stands in only while there is no data. With a top of 60 and a plot of 300 pixels, a
  // share of 20 lies 100 pixels above the bottom.
  const Real top = data() != nullptr ? data()->maxValue() : Real{100};
  return plotBottom() - toPixel(plotHeight() * v / top);
}

bool TurnoverSharePane::valueToY(Real v, int* y) {
  if (data() == nullptr || data()->visibleCount() <= 0) return false;
  *y = valueY(v);
  return true;
}

bool TurnoverSharePane::valueAtY(int y, Real* value) {
  // The plot height is the divisor below, so a plot without height is refused and value stays
  // unwritten.
  const int h = plotHeight();
  if (data() == nullptr || h <= 0) return false;
  *value = static_cast<Real>(plotBottom() - y) * data()->maxValue() / h;
  return true;
}

void TurnoverSharePane::drawSeries(DrawingSurface& dc) {
  const TurnoverShareData* share = data();
  ChartPolyline line(PenStyle::Solid, kPriceColour, 2);
  const int first = share->firstVisible();
  for (int s = first; s < first + share->visibleCount(); ++s) {
    const Real v = share->valueAt(s);
    // A session without a share adds no point to the line.
    if (!isMissing(v)) line.add(dc, sessionX(s), valueY(v));
  }
  dc.setFont(ApplicationFont());
  const int h = plotHeight();
  // Five ticks at each fifth of the top, with none at 0: a top of 40 gives 8, 16, 24, 32 and 40.
  // Multiplying h by i before dividing puts the last tick exactly on the plot's top, even when h
  // is not a multiple of 5.
  for (int i = 1; i <= 5; ++i) {
    const QString label = QString::fromStdString(
        FormatText("%Lg %%", static_cast<Real>(i * 0.2L * share->maxValue())));
    drawValueTick(dc, plotBottom() - h * i / 5, label, Qt::white);
  }
}

// ---- TurnoverShareWindow ----

TurnoverShareWindow::TurnoverShareWindow() {
  addButtonGroup(ButtonGroup::kPriceCharts);
  addButtonGroup(ButtonGroup::kMarket);
  addButtonGroup(ButtonGroup::kTurnoverCharts);
  addViewButtons(true, true);
}

const TurnoverShareData* TurnoverShareWindow::shareData() const {
  return dynamic_cast<const TurnoverShareData*>(data());
}

QString TurnoverShareWindow::getTitle() const {
  // The last text is the fallback, which serves kTurnoverShareOfCirculation; a fourth kind would
  // silently get it too. The floater's label is chosen the same way.
  const int text = params().kind == kTurnoverShareOfMarket   ? 437
                   : params().kind == kTurnoverShareOfShares ? 438
                                                             : 439;
  return QString::fromStdString(
      FormatText(LoadText(text), instrumentName(params().instrument), int{params().position}));
}

FormationDrawArea* TurnoverShareWindow::createChartPane(PaneOwner* owner) {
  return new TurnoverSharePane(this, owner);
}

void TurnoverShareWindow::attachData() {
  if (auto* pane = dynamic_cast<TurnoverSharePane*>(chartPane())) pane->setData(shareData());
}

void TurnoverShareWindow::visibleSessions(int* first, int* count) const {
  *first = *count = 0;
  // Without data both results keep the zeros set above.
  if (const TurnoverShareData* share = shareData()) {
    *first = share->firstVisible();
    *count = share->visibleCount();
  }
}

void TurnoverShareWindow::addLegends(LegendBar& bar) {
  WindowParams& p = params();
  bar.addLegend(new InstrumentLegend(p.instrument, ListPredicate::ListedAtDay, p.kind, p.position));
  bar.addLegend(new SessionLegend(p.position));
  bar.addLegend(new DensityLegend(p.density, 1));
}

InfoFloater* TurnoverShareWindow::makeFloater() {
  if (shareData() == nullptr) return nullptr;
  // The label is fixed when the floater is made, while the share is looked up again for each
  // session shown.
  const int label = params().kind == kTurnoverShareOfMarket   ? 330
                    : params().kind == kTurnoverShareOfShares ? 331
                                                              : 332;
  auto lines = [this, label](int session) {
    std::vector<FloaterLine> out = sessionFloaterLines(session, sessionDate(session));
    const TurnoverShareData* share = shareData();
    const Real v = share != nullptr ? share->valueAt(session) : kMissingValue;
    out.push_back(
        {label, {}, Ink::kPrice, isMissing(v) ? std::string("??") : FormatText("%.1Lf%%", v)});
    return out;
  };
  return new LinesFloater(lines, initialCursor());
}

RefreshEffect TurnoverShareWindow::refreshEffect(const RefreshFacts& facts) const {
  // A new name is in the title whichever company it belongs to.
  if (facts.code == kRefreshCompanyName) return RefreshEffect::kRebuild;
  // Everything but a changed name follows the rule of the technical charts.
  return technicalChartRefresh(params(), facts);
}

void RegisterTurnoverShareWindows() {
  // The kinds listed here must match those told apart in getTitle() and makeFloater().
  for (int kind : {kTurnoverShareOfMarket, kTurnoverShareOfShares, kTurnoverShareOfCirculation})
    RegisterDefaultWindowKind(kind, [] { return new TurnoverShareWindow; });
}

}  // namespace meron
