// FormationChartWindow: a chart window that carries the user's formations, the straight lines
// drawn over the chart and kept per kind and instruments. It shows the formations group of
// toolbar buttons; the list itself and the buttons' work are the formations module's, reached
// through a FormationControl.
#pragma once

#include "analysis/framework/ui/chart_window.h"

namespace meron {

class FormationControl {
 public:
  virtual ~FormationControl() = default;
  virtual bool handleButton(int id) = 0;  // buttons 4, 5 and 6
  virtual void store() = 0;
  virtual void drop() = 0;
  virtual bool add(int start, int end) = 0;
  virtual void draw() = 0;
};

class FormationChartWindow : public ChartWindow {
 public:
  // Where the formations group stands on the toolbar: first, behind the concrete window's own
  // groups (added when the layout is prepared, once they are all in), or nowhere for a chart
  // that takes no formations.
  enum class FormationButtons { kFirst, kLast, kNone };

  explicit FormationChartWindow(QWidget* parent = nullptr,
                                FormationButtons buttons = FormationButtons::kFirst);
  // Stores the formations before the data object and the children go.
  ~FormationChartWindow() override;

  void setFormationControl(FormationControl* list) { formations_ = list; }
  FormationControl* formationControl() const { return formations_; }

  void prepareLayout() override;
  void dropFormations() override;
  void storeFormations() override;

 protected:
  bool handleButton(int id) override;
  void addFormation(int start, int end) override;
  void drawFormations() override;

 private:
  FormationControl* formations_ = nullptr;
  FormationButtons buttons_;
};

}  // namespace meron
