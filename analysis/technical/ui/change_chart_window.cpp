/*
 * Draws price changes as horizontal bars in a scrolling pane, inside a window that adds the
 * legends and buttons. The pane holds no data of its own: it asks its source for the current
 * ChangeData on each layout and each drawing, and copes with getting none. layoutPane() settles
 * the scale and the scroll range, and the drawing code relies on both, so it has to run after
 * every change of data or size. The window does this from showData() and sized(), the pane from
 * its own resize event.
 */
#include "analysis/technical/ui/change_chart_window.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstdint>

#include "analysis/framework/ui/legends.h"
#include "analysis/framework/ui/window_host.h"
#include "analysis/framework/ui/window_registry.h"
#include "analysis/framework/window_kind.h"
#include "db/database.h"
#include "db/refresh_notice.h"
#include "platform/fonts.h"
#include "util/messages.h"

namespace meron {

namespace {

const QColor kScaleColour(0, 0, 255);
const QColor kBarColour(0, 0, 255);
const QColor kGridColour(127, 127, 127);

QString tickLabel(Real t) {
  // Zero is handled apart because the + flag in the format would print it as \"+0%\". Other ticks
  // carry their sign, such as \"+5%\" or \"-2.5%\".
  if (t == 0) return QStringLiteral("0");
  return QString::fromStdString(FormatText("%+.10Lg%%", t));
}

}  // namespace

// ---- ChangeChartPane ----

ChangeChartPane::ChangeChartPane(QWidget* parent, DataSource source)
    : DrawArea(parent), source_(std::move(source)), scrollBar_(new QScrollBar(Qt::Vertical, this)) {
  scrollBar_->setSingleStep(1);
  scrollBar_->hide();
  setFocusPolicy(Qt::StrongFocus);
  // Scrolling changes no state besides the bar's value; the redraw picks it up through firstRow().
  connect(scrollBar_, &QScrollBar::valueChanged, this, [this] { redraw(); });
}

int ChangeChartPane::barWidth() const {
  return scrollBar_->isVisible() ? width() - scrollBar_->width() : width();
}

int ChangeChartPane::firstRow() const { return scrollBar_->isVisible() ? scrollBar_->value() : 0; }

void ChangeChartPane::layoutPane() {
  const ChangeData* changes = chart();
  if (changes == nullptr) {
    scrollBar_->hide();
    return;
  }
  scale_ = ChangeChartScale::of(changes->minChange(), changes->maxChange(), width());
  // The two extra lines are the WIG and WIG20 rows, which visibleCount() leaves out.
  const int lines = changes->visibleCount() + 2;
  const int pageRows = std::max(0, height() - barsTop()) / ChangeChartScale::kRowHeight;
  const int range = changeChartScrollRange(lines, height() - barsTop());
  // A pane too narrow for the strip gets no scroll bar either, so it shows only the rows that fit
  // from the top.
  const bool scrolls = hasStrip() && range > 0;
  // With a range of 0 to 0 Qt also pulls the bar's value back to 0, so an old scroll position does
  // not survive into a list that fits.
  scrollBar_->setRange(0, scrolls ? range : 0);
  // One row is kept in view across a page. A height of 330 less the strip's 30 holds 300 / 15 = 20
  // rows, which gives a page step of 19. The lower limit of 1 keeps paging alive in a very low
  // pane.
  scrollBar_->setPageStep(std::max(1, pageRows - 1));
  const int barWidthPx = scrollBar_->sizeHint().width();
  scrollBar_->setGeometry(width() - barWidthPx, 0, barWidthPx, height());
  scrollBar_->setVisible(scrolls);
}

bool ChangeChartPane::isReady() { return chart() != nullptr && width() > 0 && height() > 0; }

void ChangeChartPane::resizeEvent(QResizeEvent* event) {
  layoutPane();
  DrawArea::resizeEvent(event);
}

void ChangeChartPane::wheelEvent(QWheelEvent* event) {
  if (!scrollBar_->isVisible()) return;
  // Qt reports 120 units for one notch of a common wheel, so a notch moves one row. Turning away
  // from the user is positive, hence the subtraction, which moves towards the first row.
  const int steps = event->angleDelta().y() / 120;
  scrollBar_->setValue(scrollBar_->value() - steps);
}

void ChangeChartPane::keyPressEvent(QKeyEvent* event) {
  // Without a scroll bar the keys are left to the base class, as are the keys not listed below.
  if (!scrollBar_->isVisible()) {
    DrawArea::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Up: scrollBar_->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Down: scrollBar_->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_PageUp: scrollBar_->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case Qt::Key_PageDown: scrollBar_->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    default: DrawArea::keyPressEvent(event); return;
  }
}

void ChangeChartPane::drawChart(DrawingSurface& dc) {
  const ChangeData* changes = chart();
  if (changes == nullptr) return;
  if (hasStrip()) drawStrip(dc);
  drawBars(dc, *changes);
}

void ChangeChartPane::drawStrip(DrawingSurface& dc) {
  const int w = barWidth();
  dc.setPen(PenStyle::Solid, kScaleColour);
  dc.setFont(ApplicationBoldFont());
  dc.setTextColour(kScaleColour);
  dc.setTextAlign(kAlignCenter | kAlignTop);
  dc.line(ChangeChartScale::kMargin, 5, w - ChangeChartScale::kMargin, 5);
  // The bound is inclusive, so ticks intervals give ticks + 1 marks. drawBars() uses the same
  // ticks and the same width, which keeps each grid line under its mark.
  for (int i = 0; i <= scale_.ticks; ++i) {
    const Real t = scale_.tick(i);
    const int x = scale_.xOf(t, w);
    dc.line(x, 0, x, 10);
    dc.text(x, 11, tickLabel(t));
  }
}

void ChangeChartPane::drawBars(DrawingSurface& dc, const ChangeData& changes) {
  const int w = barWidth();
  const int top = barsTop();
  // The grid goes first so that the bars are painted over it.
  dc.setPen(PenStyle::Solid, kGridColour);
  for (int i = 0; i <= scale_.ticks; ++i) {
    const int x = scale_.xOf(scale_.tick(i), w);
    dc.line(x, top, x, height());
  }
  const std::vector<ChangeRow> rows = changes.rows();
  const int zero = scale_.xOf(0, w);
  dc.setFont(ApplicationFont());
  dc.setTextColour(Qt::white);
  for (int line = firstRow(), r = 0; line < static_cast<int>(rows.size()); ++line, ++r) {
    const int y = top + ChangeChartScale::kRowHeight * r;
    // Only a row that starts below the pane ends the loop, so a last row that fits in part is
    // still drawn.
    if (y >= height()) break;
    const ChangeRow& row = rows[static_cast<std::size_t>(line)];
    const Real v = row.change;
    // An unknown change and a change of exactly 0 both get no bar; their name is centred on the
    // zero line instead.
    const bool bar = !isMissing(v) && v != 0;
    const int end = bar ? scale_.xOf(v, w) : zero;
    if (bar) {
      dc.setPen(PenStyle::Solid, Qt::white);
      dc.setBrush(kBarColour);
      // min and max put the corners in order, since a negative change ends to the left of zero.
      // The bottom stops a pixel short of the next row's y.
      dc.rectangle(std::min(zero, end), y, std::max(zero, end) + 1,
                   y + ChangeChartScale::kRowHeight - 1);
    }
    const QString name = QString::fromStdString(row.name).trimmed();
    // The name stands beyond the end of the bar, away from zero: to the left of a negative bar and
    // to the right of a positive one, with a gap of 5 pixels.
    if (bar && v < 0) {
      dc.setTextAlign(kAlignRight | kAlignTop);
      dc.text(end - 5, y + 1, name);
    } else if (bar) {
      dc.setTextAlign(kAlignLeft | kAlignTop);
      dc.text(end + 5, y + 1, name);
    } else {
      dc.setTextAlign(kAlignCenter | kAlignTop);
      dc.text(zero, y + 1, name);
    }
  }
}

// ---- ChangeChartWindow ----

class ChangeChartWindow::Links : public LegendOwner {
 public:
  // Lets the legends reach the window's parameters and rebuild without the window itself being a
  // LegendOwner. It holds a plain reference, and the window owns it through links_.
  explicit Links(ChangeChartWindow& window) : w_(window) {}
  WindowParams& params() override { return w_.params(); }
  bool applyLegendChange(bool rebuildData) override {
    return w_.applyParams(rebuildData) == ApplyResult::kDone;
  }
  LegendServices& legendServices() override { return w_.host()->legendServices(); }

 private:
  ChangeChartWindow& w_;
};

ChangeChartWindow::ChangeChartWindow() : links_(std::make_unique<Links>(*this)) {
  addButtonGroup(ButtonGroup::kPriceCharts);
  addButtonGroup(ButtonGroup::kMarket);
}

// Defaulted here and not in the header, because destroying the unique_ptr needs the complete Links
// type, which only this file defines.
ChangeChartWindow::~ChangeChartWindow() = default;

// Gives null while there is no data object or when it is of another type; the pane treats both as
// nothing to draw.
const ChangeData* ChangeChartWindow::changeData() const {
  return dynamic_cast<const ChangeData*>(data());
}

QString ChangeChartWindow::getTitle() const {
  return QString::fromStdString(LoadText(433)) + QString::number(params().position);
}

bool ChangeChartWindow::isAffected(const RefreshNotice& notice) const {
  return notice.code != kRefreshAccount && notice.code != kRefreshFinancialData;
}

DayNo ChangeChartWindow::currentDay() const { return sessionDate(params().position); }

void ChangeChartWindow::prepareLayout() {
  WindowParams& p = params();
  bar_ = new LegendBar(this, *links_);
  bar_->addLegend(new SessionLegend(p.position));
  bar_->addLegend(new NumberLegend(p.param1, 892, 669, 435, 0));
  setLegendStrip(bar_);
  // The pane reads the window's data object as it is now, also after a rebuild.
  pane_ = new ChangeChartPane(this, [this] { return changeData(); });
  LayoutRule fill;
  fill.window = pane_;
  addLayoutRule(fill);
}

void ChangeChartWindow::showData() {
  // There is no pane until prepareLayout() has run. Once there is one, the layout comes before the
  // redraw so that the new data is not drawn on the old scale.
  if (pane_ != nullptr) {
    pane_->readyChanged();
    pane_->layoutPane();
    pane_->redraw();
  }
  LegendWindow::showData();
}

void ChangeChartWindow::sized() {
  if (pane_ != nullptr) pane_->layoutPane();
}

int ChangeChartWindow::legendCount() const { return bar_ != nullptr ? bar_->count() : 0; }

bool ChangeChartWindow::handleButton(int id) {
  if ((id != 33 && id != 34) || host() == nullptr) return false;
  // The opened window takes this one's n, handed over in the parameter's high word.
  const auto n = static_cast<std::uint32_t>(static_cast<std::uint16_t>(params().param1));
  // Going through 16 unsigned bits keeps a negative param1 from spreading its sign beyond the high
  // word. An n of 5 is sent as 5 << 16 = 327680, with the low word 0.
  host()->command(id == 33 ? 138 : 139, static_cast<std::intptr_t>(n << 16));
  return true;
}

void RegisterChangeChartWindow() {
  RegisterDefaultWindowKind(WindowKind::kChangeChart, [] { return new ChangeChartWindow; });
}

}  // namespace meron
