// LegendWindow: an analysis window with a legend bar along the bottom of its client area. The
// bar itself (its legends, their texts and clicks) is a LegendStrip; the window lays the strip
// out first and gives its LayoutRule children what is left above it.
#pragma once

#include <QWidget>

#include "analysis/framework/ui/analysis_window.h"

namespace meron {

// The part of a legend bar the window drives.
class LegendStrip {
 public:
  virtual ~LegendStrip() = default;
  virtual QWidget* stripWidget() = 0;
  // Places the legends for a client of width x height, moves the bar to the bottom and
  // answers its height.
  virtual int layoutStrip(int width, int height) = 0;
  // Every legend rewrites its text from the window's parameters.
  virtual void updateTexts() = 0;
};

class LegendWindow : public AnalysisWindow {
 public:
  explicit LegendWindow(QWidget* parent = nullptr) : AnalysisWindow(parent) {}

  // The bar's widget becomes a child of the window; the window does not own the strip object
  // beyond that widget.
  void setLegendStrip(LegendStrip* strip);
  LegendStrip* legendStrip() const { return strip_; }

  bool isAffected(const RefreshNotice& notice) const override {
    (void)notice;
    return false;
  }
  void layoutChildren(int width, int height) override;
  void showData() override;

  virtual bool saveInfoFloater(int* x, int* y) {
    (void)x;
    (void)y;
    return false;
  }
  virtual int legendCount() const = 0;
  virtual void restoreInfoFloater(int x, int y) {
    (void)x;
    (void)y;
  }
  virtual void dropFormations() {}
  virtual void storeFormations() {}

 private:
  LegendStrip* strip_ = nullptr;
};

}  // namespace meron
