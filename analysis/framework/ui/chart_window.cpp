#include "analysis/framework/ui/chart_window.h"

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

void ChartWindow::cursorMoved(int index) {
  if (floater_ != nullptr) floater_->cursorMoved(index);
}

}  // namespace meron
