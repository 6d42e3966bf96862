// ChartWindow: a legend window whose client above the legend bar is one chart pane. The
// concrete window makes the pane (createPane); the window shows its data by computing the data
// object and fitting it to the pane, and fits it again after every size change. The info
// floater rides on the pane through an InfoFloaterControl when the window has one; the cursor
// keys move its cursor as the left mouse button does.
#pragma once

#include <QWidget>

#include "analysis/framework/ui/legend_window.h"

namespace meron {

// The window's side of its info floater.
class InfoFloaterControl {
 public:
  virtual ~InfoFloaterControl() = default;
  virtual void setup() = 0;
  virtual void settingChanged() = 0;
  virtual void refresh() = 0;
  virtual void sized() = 0;
  virtual bool save(int* x, int* y) = 0;
  virtual void restore(int x, int y) = 0;
  virtual void cursorMoved(int index) = 0;
  // Moves the cursor as key `key` asks (Left, Right, PageUp, PageDown, Home, End); false for any
  // other key, which the window then handles as it would.
  virtual bool cursorKey(int key) = 0;
};

class ChartWindow : public LegendWindow {
 public:
  explicit ChartWindow(QWidget* parent = nullptr) : LegendWindow(parent) {}

  QWidget* pane() const { return pane_; }
  void setFloaterControl(InfoFloaterControl* control) { floater_ = control; }
  InfoFloaterControl* floaterControl() const { return floater_; }

  void prepareLayout() override;
  void showData() override;
  void infoWindowSettingChanged() override;
  void gridSettingChanged() override;
  bool saveInfoFloater(int* x, int* y) override;
  void restoreInfoFloater(int x, int y) override;
  virtual void cursorMoved(int index);
  virtual QWidget* createFloater() { return nullptr; }

 protected:
  // The concrete window builds its pane as a child of itself.
  virtual QWidget* createPane() = 0;
  // The space the data object may draw in; a pane that keeps margins answers less.
  virtual PlotSize plotSize() const;
  virtual void addFormation(int start, int end) = 0;
  virtual void drawFormations() = 0;

  void setUpMore() override;
  void sized() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* pane_ = nullptr;
  InfoFloaterControl* floater_ = nullptr;
};

}  // namespace meron
