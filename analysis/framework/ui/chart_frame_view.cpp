/*
 * Connects a pane, a legend bar, an info floater and a set of formations around one parameter
 * record and one data object, both owned elsewhere. showData() computes the data and then lays it
 * out for the pane, while a resize repeats just the layout. Both tell the pane that its readiness
 * may have changed, redraw it and then let the floater follow. The floater keeps a session number,
 * clamps it to the visible range and looks up its date while painting.
 */
#include "analysis/framework/ui/chart_frame_view.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <algorithm>

#include "analysis/framework/ui/legends.h"
#include "analysis/framework/window_kind.h"
#include "analysis/technical/chart_data.h"
#include "app/platform/fonts.h"
#include "db/session_index.h"
#include "util/calendar.h"
#include "util/messages.h"

namespace meron {

void addTechnicalChartLegends(LegendBar& bar, WindowParams& p) {
  using namespace WindowKind;
  bar.addLegend(new InstrumentLegend(p.instrument, ListPredicate::ListedAtDay, p.kind, p.position));
  bar.addLegend(new SessionLegend(p.position));
  bar.addLegend(new DensityLegend(p.density, 1));
  // The parameter slots change meaning with the kind: param1 goes to the band legend for a moving
  // average but to the signal legend for MACD. A kind without a case keeps just the three common
  // legends added above.
  switch (p.kind) {
    case kChangeIndex:
      bar.addLegend(new NumberLegend(p.param1, 879, 651, 412, 0));
      break;
    case kBollingerBand:
      bar.addLegend(new NumberLegend(p.param1, 881, 652, 414, 0));
      // For this kind the scale factor is kept in instrument2, so that field must not be read as a
      // second instrument here.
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

SessionFloater::SessionFloater(const ChartData& chartData, const SessionIndex& sessions)
    : InfoFloater(2, 0), data_(chartData), sessions_(sessions) {
  // Wide enough for its labels and a date.
  QFontMetrics bold(ApplicationBoldFont()), normal(ApplicationFont());
  int labels = std::max(bold.horizontalAdvance(QString::fromStdString(LoadText(300))),
                        bold.horizontalAdvance(QString::fromStdString(LoadText(301))));
  // The sum repeats the layout of paintLines(): a margin of 10, the labels, a gap of 4, the date
  // and a margin of 10. Labels 60 wide and a date 70 wide need 154; a wider floater keeps its
  // width.
  resize(std::max(width(), 10 + labels + 4 + normal.horizontalAdvance("00-00-0000") + 10), height());
}

// The number is stored before the base call, so a paint started from there already finds the new
// session.
void SessionFloater::showIndex(int index) {
  session_ = index;
  InfoFloater::showIndex(index);
}

// A session outside the range moves to its last one, from either side: with 100 to 149, both 90
// and the initial -1 become 149. The result is the session now held.
int SessionFloater::setRange(int first, int last) {
  if (session_ < first || session_ > last) session_ = last;
  return session_;
}

void SessionFloater::paintLines(DrawingSurface& dc) {
  const QString labels[] = {QString::fromStdString(LoadText(300)),
                            QString::fromStdString(LoadText(301))};
  dc.setFont(ApplicationBoldFont());
  int valueX = 0;
  // The labels are measured in the bold font set above, the one they are drawn in; measuring in
  // the normal font could let a label run into its value.
  for (const QString& label : labels) valueX = std::max(valueX, dc.textExtent(label).width());
  valueX += 10 + 4;
  QString values[2];
  // Without a series at the session both values stay empty and the labels stand alone. With a
  // series but no known date, the number still appears.
  if (data_.seriesAt(session_) != nullptr) {
    values[0] = QString::number(session_);
    DayNo day = sessions_.dateOrNone(session_);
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

// ---- ChartFrameView ----

ChartFrameView::ChartFrameView(WindowParams& record, ChartData& chartData,
                               const SessionIndex& sessions)
    : QWidget(nullptr), params_(record), data_(chartData), sessions_(sessions) {
  // The pane comes first because the floater host and the formations both take a reference to it.
  // Pane and bar are children of the view, so Qt deletes them; the other two belong to the unique
  // pointers.
  pane_ = new ChartFramePane(this, this);
  pane_->setData(&data_);
  bar_ = new LegendBar(this, *this);
  addTechnicalChartLegends(*bar_, params_);
  host_ = std::make_unique<InfoFloaterHost>(*this, *pane_);
  // The key is worked out from params_ when asked for, not fixed here, so a later change of the
  // parameters is reflected in it.
  formations_ = std::make_unique<FormationSet>(
      DatabaseFormationArchive(), [this] { return formationKeyOf(params_); }, *pane_);
}

ChartFrameView::~ChartFrameView() {
  // Storing happens while the pane still exists: the formations hold a reference to it, and child
  // widgets go later, in the QWidget destructor.
  formations_->store();
  // The floater is a child of the pane; the host must not outlive it holding a dangling one.
  host_.reset();
}

bool ChartFrameView::applyParams(bool) {
  // The view has no twins and keeps its data object; the window it stands for rebuilds it.
  showData();
  return true;
}

void ChartFrameView::dropFormations() {
  formations_->drop();
  pane_->redraw();
}

int ChartFrameView::initialCursor() const {
  // The cursor starts on the newest visible session: first 100 with 50 visible gives 149. With
  // none visible it is 0.
  return data_.visibleCount() > 0 ? data_.firstVisible() + data_.visibleCount() - 1 : 0;
}

// The floater keeps references to the data and the session index, so both must outlive it.
InfoFloater* ChartFrameView::createFloater() { return new SessionFloater(data_, sessions_); }

void ChartFrameView::cursorRange(int* first, int* last) const {
  *first = data_.firstVisible();
  *last = data_.firstVisible() + data_.visibleCount() - 1;
}

void ChartFrameView::showData() {
  setWindowTitle(QString());
  bar_->updateTexts();
  data_.compute();
  data_.layout(pane_->plotSize());
  pane_->readyChanged();
  pane_->redraw();
  host_->refresh();
}

void ChartFrameView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int w = event->size().width(), h = event->size().height();
  // The bar is laid out first because its height decides what is left for the pane. In a view
  // lower than the bar the pane's height becomes 0, not negative. The data is fitted after
  // setGeometry(), since plotSize() depends on the pane's new size.
  const int barHeight = bar_->layoutIn(w, h);
  pane_->setGeometry(0, 0, w, std::max(0, h - barHeight));
  data_.layout(pane_->plotSize());
  pane_->readyChanged();
  pane_->redraw();
  host_->sized(false);
}

}  // namespace meron
