/*
 * Connects the point and figure data object, the legend bar and the pane. A legend change reaches
 * applyParams() through Links, and showData() then computes the columns before the pane measures
 * and draws them. The pane keeps no data pointer of its own but asks the window through a callback
 * at each use. Refresh notices are reduced to a code and sometimes an instrument, from which a
 * shared rule chooses between ignoring, rebuilding and closing.
 */
#include "analysis/technical/ui/point_figure_window.h"

#include "analysis/framework/ui/legends.h"
#include "analysis/framework/ui/window_host.h"
#include "analysis/framework/ui/window_registry.h"
#include "analysis/framework/window_kind.h"
#include "analysis/technical/chart_refresh.h"
#include "analysis/technical/point_figure_data.h"
#include "analysis/technical/ui/point_figure_pane.h"
#include "db/database.h"
#include "db/refresh_notice.h"
#include "util/messages.h"

namespace meron {

// The window's answers to its legend bar.
class PointFigureWindow::Links : public LegendOwner {
 public:
  explicit Links(PointFigureWindow& window) : w_(window) {}
  WindowParams& params() override { return w_.params(); }
  // Only kDone counts as success; every other result of applyParams() is reported to the legend as
  // false.
  bool applyLegendChange(bool rebuildData) override {
    return w_.applyParams(rebuildData) == ApplyResult::kDone;
  }
  LegendServices& legendServices() override { return w_.host()->legendServices(); }

 private:
  PointFigureWindow& w_;
};

PointFigureWindow::PointFigureWindow() : links_(std::make_unique<Links>(*this)) {
  addButtonGroup(ButtonGroup::kPriceCharts);
  addButtonGroup(ButtonGroup::kIndicators);
  addButton(kDropTrendLines);
}

// Defined here because destroying links_ needs the complete Links class, which the header only
// declares.
PointFigureWindow::~PointFigureWindow() = default;

// Gives null both when there is no data object and when it is of another type, so callers have to
// test the result.
const PointFigureData* PointFigureWindow::pointFigureData() const {
  return dynamic_cast<const PointFigureData*>(data());
}

QString PointFigureWindow::getTitle() const {
  return QString::fromStdString(
      FormatText(LoadText(441), instrumentName(params().instrument), int{params().position}));
}

void PointFigureWindow::prepareLayout() {
  WindowParams& p = params();
  bar_ = new LegendBar(this, *links_);
  bar_->addLegend(
      new InstrumentLegend(p.instrument, ListPredicate::ListedAtDay, p.kind, p.position));
  bar_->addLegend(new BoxLegend(p.param1, p.param3, p.param4, p.instrument));
  setLegendStrip(bar_);
  // The pane reads the window's data object as it is now, also after a rebuild.
  pane_ = new PointFigurePane(this, [this] { return pointFigureData(); });
  LayoutRule fill;
  fill.window = pane_;
  addLayoutRule(fill);
}

void PointFigureWindow::showData() {
  // Computing comes first because layoutPane() derives the box size and scroll from the new row
  // and column counts. The old trend lines hold column numbers and relative heights of the
  // previous chart, so they are dropped before the redraw.
  if (data() != nullptr) data()->compute();
  if (pane_ != nullptr) {
    pane_->layoutPane();
    pane_->clearTrendLines();
    pane_->redraw();
  }
  LegendWindow::showData();
}

int PointFigureWindow::legendCount() const { return bar_ != nullptr ? bar_->count() : 0; }

bool PointFigureWindow::handleButton(int id) {
  if (id != kDropTrendLines) return false;
  if (pane_ != nullptr) {
    pane_->clearTrendLines();
    pane_->redraw();
  }
  return true;
}

bool PointFigureWindow::isAffected(const RefreshNotice& notice) const {
  // The instrument is filled in only for the two company notices; for other codes it keeps its
  // default and the rule decides by the code.
  RefreshFacts facts;
  facts.code = notice.code;
  if (notice.code == kRefreshCompanyName || notice.code == kRefreshCompanyDeleted)
    facts.instrument = notice.changed.company;
  switch (technicalChartRefresh(params(), facts)) {
    case RefreshEffect::kNone: return false;
    case RefreshEffect::kRebuild: return true;
    case RefreshEffect::kClose:
      // The chart's instrument is gone: closing is the answer, not a failed rebuild.
      const_cast<PointFigureWindow*>(this)->closeWindow();
      return false;
  }
  return false;
}

DayNo PointFigureWindow::currentDay() const {
  return host() != nullptr ? host()->database().sessions().dateOrNone(params().position) : kNoDate;
}

void RegisterPointFigureWindow() {
  RegisterDefaultWindowKind(WindowKind::kPointAndFigure, [] { return new PointFigureWindow; });
}

}  // namespace meron
