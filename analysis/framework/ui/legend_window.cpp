/*
 * Ties the bar into the window's layout and data display; while strip_ is null, both run just as
 * in AnalysisWindow, with the full height for the children.
 */
#include "analysis/framework/ui/legend_window.h"

namespace meron {

void LegendWindow::setLegendStrip(LegendStrip* strip) {
  strip_ = strip;
  if (strip_ != nullptr && strip_->stripWidget() != nullptr) strip_->stripWidget()->setParent(this);
}

void LegendWindow::layoutChildren(int width, int height) {
  int barHeight = strip_ != nullptr ? strip_->layoutStrip(width, height) : 0;
  AnalysisWindow::layoutChildren(width, height - barHeight);
}

void LegendWindow::showData() {
  AnalysisWindow::showData();
  if (strip_ != nullptr) strip_->updateTexts();
}

}  // namespace meron
