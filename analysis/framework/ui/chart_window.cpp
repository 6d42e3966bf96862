/*
 * Runs the cycle between a data object and its pane: showing computes the data and fits it to the
 * pane, and a size change just fits it again. Floater events and cursor keys are passed to a
 * control that the window does not own. Data, pane and control may each be missing, and the calls
 * then skip that part.
 */
#include "analysis/framework/ui/chart_window.h"

#include <QKeyEvent>

namespace meron {

void ChartWindow::prepareLayout() {
  pane_ = createPane();
  LayoutRule fill;
  fill.window = pane_;
  addLayoutRule(fill);
}

PlotSize ChartWindow::plotSize() const {
  return pane_ != nullptr ? PlotSize{pane_->width(), pane_->height()} : PlotSize{};
}

void ChartWindow::showData() {
  LegendWindow::showData();
  if (data() != nullptr) {
    // Computing precedes the layout, which places the computed results in the plot.
    data()->compute();
    data()->layout(plotSize());
  }
  if (pane_ != nullptr) pane_->update();
  if (floater_ != nullptr) floater_->refresh();
}

void ChartWindow::setUpMore() {
  if (floater_ != nullptr) floater_->setup();
}

void ChartWindow::sized() {
  if (data() != nullptr && pane_ != nullptr) data()->layout(plotSize());
  if (floater_ != nullptr) floater_->sized();
}

void ChartWindow::infoWindowSettingChanged() {
  if (floater_ != nullptr) floater_->settingChanged();
}

void ChartWindow::gridSettingChanged() {
  if (pane_ != nullptr) pane_->update();
}

bool ChartWindow::saveInfoFloater(int* x, int* y) {
  return floater_ != nullptr && floater_->save(x, y);
}

void ChartWindow::restoreInfoFloater(int x, int y) {
  if (floater_ != nullptr) floater_->restore(x, y);
}

// The keys reach the window from the pane, which takes none itself; on a legend the arrows go
// on moving between the controls.
void ChartWindow::keyPressEvent(QKeyEvent* event) {
  // A key held with Shift or Ctrl skips the cursor and goes to the base, as does one the control
  // declines.
  if (event->modifiers() == Qt::NoModifier && floater_ != nullptr &&
      floater_->cursorKey(event->key())) {
    event->accept();
    return;
  }
  LegendWindow::keyPressEvent(event);
}

void ChartWindow::cursorMoved(int index) {
  if (floater_ != nullptr) floater_->cursorMoved(index);
}

}  // namespace meron
