/*
 * Draws series of values by period as lines on a chart pane, and keeps the pane's picture current
 * inside its window. The window asks picture() for a complete new picture after each showData and
 * each change of size, and hands it to the pane, which corrects an unusable range before anything
 * is placed by it. Scale labels, lines and the conversions between values and pixels all rest on
 * that stored minimum, maximum and period count. The floater reads the same picture, so it is
 * refreshed last.
 */
#include "analysis/fundamental/ui/financial_chart.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "analysis/technical/ui/lines_floater.h"
#include "util/messages.h"

namespace meron {

namespace {

// The arm of the cross that marks a value when there is only one period.
constexpr int kCrossHalf = 3;

}  // namespace

FinancialChart::FinancialChart(QWidget* parent, PaneOwner* owner) : ChartFramePane(parent, owner) {}

void FinancialChart::setPicture(FinancialChartPicture picture) {
  picture_ = std::move(picture);
  if (picture_.periodCount < 0) picture_.periodCount = 0;
  // A range that is no range would divide by zero when placing the values.
  if (!(picture_.minimum < picture_.maximum)) {
    // The negated comparison also catches a NaN bound, for which a plain minimum >= maximum would
    // be false.
    picture_.minimum = 0;
    picture_.maximum = 100;
  }
  readyChanged();
}

ChartFramePane::Sessions FinancialChart::sessions() const {
  const int count = picture_.periodCount;
  if (count <= 0) return {};
  // Whole pixels per period: a width of 600 over 48 periods gives 12. The lower limit of 1 matters
  // when there are more periods than pixels.
  return {0, count, std::max(1, plotSize().width / count)};
}

QString FinancialChart::formatted(Real v) const {
  if (picture_.formatValue) return picture_.formatValue(v);
  char buffer[64];
  // The L modifier requires a long double, so Real must remain that type.
  std::snprintf(buffer, sizeof buffer, "%.10Lg", v);
  return QString::fromLatin1(buffer);
}

int FinancialChart::valueY(Real v) const {
  const Real span = picture_.maximum - picture_.minimum;
  // Pixels grow downwards, hence the subtraction: with a range of 0 to 200 and a height of 100,
  // the value 50 lies 25 pixels above the bottom.
  return plotBottom() - toPixel(plotHeight() * (v - picture_.minimum) / span);
}

std::vector<ChartFramePane::ValueLabel> FinancialChart::valueLabels() const {
  std::vector<ValueLabel> labels;
  if (picture_.periodCount <= 0) return labels;
  // The ends first, then the middle, then the quarters between.
  static constexpr int kRank[5] = {0, 2, 1, 2, 0};
  for (int i = 0; i <= 4; ++i) {
    // Blends the ends in quarters: a range of -20 to 60 gives -20, 0, 20, 40 and 60.
    const Real v = (i * picture_.maximum + (4 - i) * picture_.minimum) / 4;
    labels.push_back({valueY(v), formatted(v), Qt::white, kRank[i], false});
  }
  return labels;
}

bool FinancialChart::valueToY(Real v, int* y) {
  // On false the output is left untouched.
  if (picture_.periodCount <= 0 || plotHeight() <= 0) return false;
  *y = valueY(v);
  return true;
}

bool FinancialChart::valueAtY(int y, Real* value) {
  // Inverse of valueY, up to pixel rounding; the height test also prevents a division by zero.
  if (picture_.periodCount <= 0 || plotHeight() <= 0) return false;
  *value = picture_.minimum + (picture_.maximum - picture_.minimum) *
                                  static_cast<Real>(plotBottom() - y) / plotHeight();
  return true;
}

QString FinancialChart::columnLabel(int period) const {
  // There may be fewer labels than periods; the remainder get an empty text.
  if (period < 0 || period >= static_cast<int>(picture_.labels.size())) return {};
  return picture_.labels[static_cast<std::size_t>(period)];
}

QString FinancialChart::axisCaption() const { return QString::fromStdString(LoadText(511)); }

void FinancialChart::drawSeries(DrawingSurface& dc) {
  dc.setRasterOp(RasterOp::Copy);
  // Both comparisons are strict, so no zero line is drawn when zero is itself an end of the scale.
  if (picture_.minimum < 0 && picture_.maximum > 0) {
    const int zero = valueY(0);
    dc.setPen(PenStyle::Dot, kZeroLineColour, 1);
    dc.line(kLeftMargin + 1, zero, kLeftMargin + plotSize().width, zero);
  }
  // Hidden series count towards the limit too, since the cut is made by position.
  const std::size_t shown =
      std::min<std::size_t>(picture_.series.size(), FinancialChartPicture::kMaxSeries);
  for (std::size_t s = 0; s < shown; ++s)
    if (picture_.series[s].shown) drawLine(dc, picture_.series[s]);
}

void FinancialChart::drawLine(DrawingSurface& dc, const FinancialChartSeries& series) const {
  const int count = std::min(picture_.periodCount, static_cast<int>(series.values.size()));
  const QRect room = plotRoom();
  // A single period has no second point to draw a line to.
  const bool crosses = picture_.periodCount < 2;
  std::optional<QPoint> last;
  for (int p = 0; p < count; ++p) {
    const Real v = series.values[static_cast<std::size_t>(p)];
    // last is kept, so the line bridges a gap: with period 1 missing, period 0 is joined straight
    // to period 2.
    if (isMissing(v)) continue;
    const QPoint point(sessionX(p), valueY(v));
    if (crosses) {
      dc.setPen(PenStyle::Solid, series.colour, 1);
      dc.line(point.x() - kCrossHalf, point.y() - kCrossHalf, point.x() + kCrossHalf + 1,
              point.y() + kCrossHalf + 1);
      dc.line(point.x() - kCrossHalf, point.y() + kCrossHalf, point.x() + kCrossHalf + 1,
              point.y() - kCrossHalf - 1);
      continue;
    }
    if (last) {
      // The flag of the later period governs the segment leading to it; a missing flag means
      // solid.
      const bool dotted = static_cast<std::size_t>(p) < series.dotted.size() &&
                          series.dotted[static_cast<std::size_t>(p)];
      // Clipping works on copies, so the next segment still starts from the true point.
      int x1 = last->x(), y1 = last->y(), x2 = point.x(), y2 = point.y();
      if (clipToRoom(room, x1, y1, x2, y2)) {
        // A dotted pen draws only one pixel wide.
        dc.setPen(dotted ? PenStyle::Dot : PenStyle::Solid, series.colour,
                  dotted ? 1 : series.penWidth);
        dc.line(x1, y1, x2, y2);
      }
    }
    last = point;
  }
}

// ---- FinancialChartWindow ----

FinancialChartWindow::FinancialChartWindow() : SessionChartWindow(FormationButtons::kNone) {}

FinancialChartWindow::~FinancialChartWindow() {
  // The pane is a child widget and outlives this destructor's body, so the picture's callbacks are
  // dropped before the window they may refer to is gone.
  if (FinancialChart* chart = financialChart()) chart->setPicture({});
}

FinancialChart* FinancialChartWindow::financialChart() const {
  // The unchecked cast relies on createChartPane making this very type; a null pane stays null.
  return static_cast<FinancialChart*>(chartPane());
}

FormationDrawArea* FinancialChartWindow::createChartPane(PaneOwner* owner) {
  return new FinancialChart(this, owner);
}

void FinancialChartWindow::showData() {
  SessionChartWindow::showData();
  updatePicture();
}

void FinancialChartWindow::sized() {
  SessionChartWindow::sized();
  updatePicture();
}

void FinancialChartWindow::updatePicture() {
  FinancialChart* chart = financialChart();
  if (chart == nullptr) return;
  chart->setPicture(picture());
  chart->redraw();
  if (floaterHost() != nullptr) floaterHost()->refresh();
}

InfoFloater* FinancialChartWindow::makeFloater() {
  FinancialChart* chart = financialChart();
  if (chart == nullptr || !chart->picture().infoLines) return nullptr;
  // Captures the pane, not its picture, so the floater shows the current values after an update.
  // The period is checked again because the new picture may have fewer periods or no callback.
  auto lines = [chart](int period) {
    const FinancialChartPicture& now = chart->picture();
    if (!now.infoLines || period < 0 || period >= now.periodCount)
      return std::vector<FloaterLine>{};
    return now.infoLines(period);
  };
  return new LinesFloater(lines, std::max(chart->picture().periodCount - 1, 0));
}

RefreshEffect FinancialChartWindow::refreshEffect(const RefreshFacts& facts) const {
  switch (facts.code) {
    case kRefreshSettings:
    case kRefreshFinancialData: return RefreshEffect::kRebuild;
    case kRefreshCompanyName:
      // Another company's new name leaves this chart alone, while settings and financial data
      // rebuild it whichever company they concern.
      return facts.instrument == params().instrument ? RefreshEffect::kRebuild
                                                     : RefreshEffect::kNone;
    case kRefreshCompanyDeleted:
      return facts.instrument == params().instrument ? RefreshEffect::kClose : RefreshEffect::kNone;
    default: return RefreshEffect::kNone;
  }
}

void FinancialChartWindow::visibleSessions(int* first, int* count) const {
  // All periods are visible at once; without a pane the count is 0.
  FinancialChart* chart = financialChart();
  *first = 0;
  *count = chart != nullptr ? chart->picture().periodCount : 0;
}

}  // namespace meron
