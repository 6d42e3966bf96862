// The legend bar: the strip along the bottom of a window that holds one small button per
// window parameter. Each legend shows the current value of a field of the window's record (or
// of a record of the window) and lets the user change it when clicked; the bar then has the
// window apply the change: with new data, as a new layout of the same data, and with the loaded
// formations dropped when the formations' key changed.
//
// The bar speaks to its window through LegendOwner; the dialogs of other subsystems (session
// and company choice, the fundamental windows' record dialogs) come in through the owner's
// LegendServices, so that the bar depends on neither.
#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "analysis/framework/ui/legend_services.h"
#include "analysis/framework/ui/legend_window.h"
#include "analysis/framework/window_params.h"
#include "db/instrument_list.h"
#include "util/types.h"

namespace meron {

class MeronDialog;

class LegendOwner {
 public:
  virtual ~LegendOwner() = default;
  // The window's record; the legends point into it.
  virtual WindowParams& params() = 0;
  virtual void storeFormations() {}
  // Closes the info floater and tells where it stood; false when none was open.
  virtual bool saveInfoFloater(int* /*x*/, int* /*y*/) { return false; }
  // Applies changed parameters (the window's applyParams): a twin window found or no data
  // object means stop (false).
  virtual bool applyLegendChange(bool rebuildData) = 0;
  virtual void dropFormations() {}
  virtual void restoreInfoFloater(int /*x*/, int /*y*/) {}
  // Names and choices for the legends, from the window's host.
  virtual LegendServices& legendServices() = 0;
};

class Legend : public QPushButton {
 public:
  Legend();

  // Usually opens a dialog or steps a value, and writes the owner's record.
  virtual void onClick() = 0;
  // The width the bar gives the legend (named so as not to hide the widget's width()).
  virtual int legendWidth() const = 0;
  virtual bool affectsFloater() const { return false; }
  virtual bool dropsFormations() const { return false; }
  virtual bool needsNewData() const = 0;
  // Rewrites the text from the edited value.
  virtual void updateText() = 0;

 protected:
  int run(MeronDialog& dialog);
  // The services of the window whose bar holds the legend.
  LegendServices& services() const;
  void setLegendText(const QString& text) { setText(text); }
};

class LegendBar : public QWidget, public LegendStrip {
 public:
  static constexpr int kRowHeight = 19;
  static constexpr int kOneRow = 20;
  static constexpr int kTwoRows = 39;

  LegendBar(QWidget* parent, LegendOwner& owner);

  // Takes the legend; its control id is its place in the bar, counted from 1.
  void addLegend(Legend* legend);
  int count() const { return static_cast<int>(legends_.size()); }
  Legend* legend(int index) const { return legends_[static_cast<std::size_t>(index)]; }

  // The unit shown at the right end, by the scale word of each currency's power (3, 6, 9, 0).
  void setUnits(int oldScale, int newScale);
  const QString& unitTextOld() const { return unitTextOld_; }
  const QString& unitTextNew() const { return unitTextNew_; }

  // Places the legends for a client area of W x H and moves the bar to its bottom; returns the
  // bar's height, which the window's other children do not use.
  int layoutIn(int clientWidth, int clientHeight);
  int barHeight() const { return barHeight_; }

  // LegendStrip
  QWidget* stripWidget() override { return this; }
  int layoutStrip(int width, int height) override { return layoutIn(width, height); }
  void updateTexts() override;
  // What a click on legend `index` does (public so that tests can drive it without dialogs).
  void legendClicked(int index);
  LegendOwner& owner() const { return owner_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  LegendOwner& owner_;
  std::vector<Legend*> legends_;
  QString unitTextOld_;
  QString unitTextNew_;
  int barHeight_ = kOneRow;
};

}  // namespace meron
