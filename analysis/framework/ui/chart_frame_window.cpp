/*
 * Builds a chart window from a pane, legends, a floater host and formations, and registers the
 * last three with the base classes, which then reach them through control pointers. createPane()
 * does the building; before it has run, the pane, bar and helpers are null, and the methods here
 * check for that. The data object can be replaced on a rebuild, so it is fetched anew through
 * chartData() and handed to the pane at each showData(). Calls from the pane arrive through the
 * owner interfaces and are passed on to the base or to the formations.
 */
#include "analysis/framework/ui/chart_frame_window.h"

#include <QFontMetrics>
#include <algorithm>

#include "analysis/framework/ui/legends.h"
#include "analysis/framework/window_kind.h"
#include "analysis/technical/chart_data.h"
#include "app/platform/fonts.h"
#include "db/database.h"
#include "db/session_index.h"
#include "util/calendar.h"
#include "util/messages.h"

namespace meron {

void addTechnicalChartLegends(LegendBar& bar, WindowParams& p) {
  using namespace WindowKind;
  bar.addLegend(new InstrumentLegend(p.instrument, ListPredicate::ListedAtDay, p.kind, p.position));
  bar.addLegend(new SessionLegend(p.position));
  bar.addLegend(new DensityLegend(p.density, 1));
  // One slot serves different settings: param3 is a price average for the volume index, but goes
  // with param4 into one legend for MACD. Whoever adds a kind must choose slots that agree with
  // how its data object reads them.
  switch (p.kind) {
    case kChangeIndex:
      bar.addLegend(new NumberLegend(p.param1, 879, 651, 412, 0));
      break;
    case kBollingerBand:
      bar.addLegend(new NumberLegend(p.param1, 881, 652, 414, 0));
      // The Bollinger band keeps its scale factor in instrument2, although the name suggests an
      // instrument.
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
    case kBkIndex:
      bar.addLegend(new NumberLegend(p.param1, 880, 652, 413, 0));
      break;
    case kOverboughtOversold:
      bar.addLegend(new NumberLegend(p.param1, 885, 663, 418, 15));
      break;
    case kRsi:
      bar.addLegend(new NumberLegend(p.param1, 887, 664, 423, 0));
      break;
    default:
      break;
  }
}

// ---- SessionFloater ----

SessionFloater::SessionFloater(const ChartData& chartData, const SessionIndex* sessions)
    : InfoFloater(2, 0), data_(chartData), sessions_(sessions) {
  // Wide enough for its labels and a date.
  QFontMetrics bold(ApplicationBoldFont()), normal(ApplicationFont());
  int labels = std::max(bold.horizontalAdvance(QString::fromStdString(LoadText(300))),
                        bold.horizontalAdvance(QString::fromStdString(LoadText(301))));
  // The constants must match those in paintLines(), where values start 4 past the widest label and
  // labels start at 10. If they drift apart, the date can be cut off at the right edge.
  resize(std::max(width(), 10 + labels + 4 + normal.horizontalAdvance("00-00-0000") + 10), height());
}

void SessionFloater::showIndex(int index) {
  session_ = index;
  InfoFloater::showIndex(index);
}

int SessionFloater::setRange(int first, int last) {
  // The initial -1 lies outside a range of real sessions, so the first call selects the last one:
  // for 20 to 59 it gives 59, whereas 35 would stay.
  if (session_ < first || session_ > last) session_ = last;
  return session_;
}

void SessionFloater::paintLines(DrawingSurface& dc) {
  const QString labels[] = {QString::fromStdString(LoadText(300)),
                            QString::fromStdString(LoadText(301))};
  dc.setFont(ApplicationBoldFont());
  int valueX = 0;
  for (const QString& label : labels) valueX = std::max(valueX, dc.textExtent(label).width());
  valueX += 10 + 4;
  QString values[2];
  if (data_.seriesAt(session_) != nullptr) {
    values[0] = QString::number(session_);
    // Without a session index the date counts as unknown, so the floater shows the number with an
    // empty second value.
    DayNo day = sessions_ != nullptr ? sessions_->dateOrNone(session_) : kNoDate;
    if (day != kNoDate) {
      CalendarDate d = splitDay(day);
      values[1] = QString::asprintf("%02d-%02d-%04d", d.day, d.month, d.year);
    }
  }
  dc.setTextAlign(kAlignLeft | kAlignTop);
  for (int line = 0; line < 2; ++line) {
    dc.setFont(ApplicationBoldFont());
    dc.text(10, 5 + line * kTextHeight, labels[line]);
    dc.setFont(ApplicationFont());
    dc.text(valueX, 5 + line * kTextHeight, values[line]);
  }
}

// ---- ChartFrameWindow ----

ChartFrameWindow::ChartFrameWindow() = default;

ChartFrameWindow::~ChartFrameWindow() {
  // The controls are members and go before the bases that reach them: the formations are
  // stored now, and neither base may call a control afterwards.
  if (formations_ != nullptr) formations_->store();
  // Once these pointers are null, the base's own null checks turn late calls, such as saving the
  // floater, into no-ops instead of reaching members already destroyed.
  setFormationControl(nullptr);
  setFloaterControl(nullptr);
  setLegendStrip(nullptr);
}

// ChartWindow::prepareLayout() calls this once it needs the pane and lays out the returned widget.
// The pane must exist before the host and the formations, which take a reference to it. It gets no
// data here; showData() supplies that.
QWidget* ChartFrameWindow::createPane() {
  pane_ = new ChartFramePane(this, this);
  bar_ = new LegendBar(this, *this);
  addTechnicalChartLegends(*bar_, AnalysisWindow::params());
  setLegendStrip(bar_);
  host_ = std::make_unique<InfoFloaterHost>(*this, *pane_);
  setFloaterControl(host_.get());
  formations_ = std::make_unique<FormationSet>(
      DatabaseFormationArchive(), [this] { return formationKeyOf(params()); }, *pane_);
  setFormationControl(formations_.get());
  return pane_;
}

const ChartData* ChartFrameWindow::chartData() const {
  // The cast gives null both when there is no data object and when it is of another type, so
  // callers have one case to test.
  return dynamic_cast<const ChartData*>(data());
}

PlotSize ChartFrameWindow::plotSize() const {
  return pane_ != nullptr ? pane_->plotSize() : PlotSize{};
}

int ChartFrameWindow::legendCount() const { return bar_ != nullptr ? bar_->count() : 0; }

void ChartFrameWindow::showData() {
  // A rebuild brings a new data object.
  if (pane_ != nullptr) pane_->setData(chartData());
  PlainChartWindow::showData();
  if (pane_ != nullptr) {
    pane_->readyChanged();
    pane_->redraw();
  }
}

void ChartFrameWindow::gridSettingChanged() {
  // Asks the pane for redraw() where ChartWindow asks for a plain update(), as the grid is part of
  // the chart drawn by the pane.
  if (pane_ != nullptr) pane_->redraw();
}

int ChartFrameWindow::initialCursor() const {
  const ChartData* chart = chartData();
  // With 30 sessions visible from 200 on, the cursor starts at 229, the right-hand end; no chart
  // or an empty one gives 0.
  return chart != nullptr && chart->visibleCount() > 0
             ? chart->firstVisible() + chart->visibleCount() - 1
             : 0;
}

void ChartFrameWindow::cursorRange(int* first, int* last) const {
  const ChartData* chart = chartData();
  // Both outputs are left untouched when there is no chart, so the caller must have set them
  // beforehand.
  if (chart == nullptr) return;
  *first = chart->firstVisible();
  *last = chart->firstVisible() + chart->visibleCount() - 1;
}

InfoFloater* ChartFrameWindow::createFloater() {
  const ChartData* chart = chartData();
  // No floater is made without a chart, because it holds a reference to one. A missing database is
  // no obstacle: the floater then does without dates.
  if (chart == nullptr) return nullptr;
  const Database* database = Database::instance();
  return new SessionFloater(*chart, database != nullptr ? &database->sessions() : nullptr);
}

bool ChartFrameWindow::addFormation(const FormationPoint& start, const FormationPoint& end) {
  // False covers both a window without formations and a line the set refuses; the caller cannot
  // tell them apart.
  return formations_ != nullptr && formations_->add(start, end);
}

void ChartFrameWindow::drawFormations(DrawingSurface& dc) {
  if (formations_ != nullptr) formations_->draw(dc);
}

void ChartFrameWindow::dropFormations() {
  // The base drops the formations first; the redraw afterwards removes their lines from the pane.
  FormationChartWindow::dropFormations();
  if (pane_ != nullptr) pane_->redraw();
}

}  // namespace meron
