/*
 * Ties a chart window to a formation control that may be absent: until one is set, the calls meant
 * for it do nothing or answer false. The toolbar group is added either in the constructor or just
 * before the base class prepares its layout, which decides where it stands.
 */
#include "analysis/framework/ui/formation_chart_window.h"

namespace meron {

FormationChartWindow::FormationChartWindow(QWidget* parent, FormationButtons buttons)
    : ChartWindow(parent), buttons_(buttons) {
  if (buttons_ == FormationButtons::kFirst) addButtonGroup(ButtonGroup::kFormations);
}

void FormationChartWindow::prepareLayout() {
  if (buttons_ == FormationButtons::kLast) {
    addButtonGroup(ButtonGroup::kFormations);
    buttons_ = FormationButtons::kFirst;  // in place now, also if the layout is prepared again
  }
  ChartWindow::prepareLayout();
}

FormationChartWindow::~FormationChartWindow() {
  // This class never deletes the control, so it must still exist here or have been set to null
  // before.
  if (formations_ != nullptr) formations_->store();
}

void FormationChartWindow::dropFormations() {
  if (formations_ != nullptr) formations_->drop();
}

void FormationChartWindow::storeFormations() {
  if (formations_ != nullptr) formations_->store();
}

bool FormationChartWindow::handleButton(int id) {
  if (id >= 4 && id <= 6) return formations_ != nullptr && formations_->handleButton(id);
  return false;
}

void FormationChartWindow::addFormation(int start, int end) {
  if (formations_ != nullptr) formations_->add(start, end);
}

void FormationChartWindow::drawFormations() {
  if (formations_ != nullptr) formations_->draw();
}

}  // namespace meron
