// The change chart (kind 24, "Wykres zmian - Sesja %d"): one horizontal bar per line (WIG,
// WIG20, then every instrument listed on the day of the window's session), 15 pixels high,
// from the 0 of the scale to the line's price change over the last n sessions, with the name
// beside the bar's end. The scale strip on top and the vertical scroll bar are there from a
// width of 350 pixels on; a narrower chart maps the raw range of the changes onto the width.
// The scale is worked out anew at every showing and size change. The legends pick the session
// and n; buttons 33 and 34 open the change table and the change chart on the same n.
#pragma once

#include <functional>
#include <memory>

#include "analysis/framework/ui/draw_area.h"
#include "analysis/framework/ui/legend.h"
#include "analysis/framework/ui/legend_window.h"
#include "analysis/technical/change_chart_scale.h"
#include "analysis/technical/change_data.h"

class QScrollBar;

namespace meron {

class ChangeChartPane : public DrawArea {
 public:
  static constexpr int kStripHeight = 30;

  using DataSource = std::function<const ChangeData*()>;
  ChangeChartPane(QWidget* parent, DataSource source);

  // Works out the scale and the scroll range for the pane's size.
  void layoutPane();
  const ChangeChartScale& scale() const { return scale_; }
  QScrollBar* scrollBar() const { return scrollBar_; }
  // The first line shown.
  int firstRow() const;
  void setCursor(int) override {}

 protected:
  bool isReady() override;
  void drawChart(DrawingSurface& dc) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  // Up and down move by a row, page up and down by a page less one row.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  const ChangeData* chart() const { return source_ ? source_() : nullptr; }
  bool hasStrip() const { return width() > ChangeChartScale::kMinimumWidth; }
  // The width the bars and the strip share, without the scroll bar.
  int barWidth() const;
  int barsTop() const { return hasStrip() ? kStripHeight : 0; }
  void drawStrip(DrawingSurface& dc);
  void drawBars(DrawingSurface& dc, const ChangeData& chart);

  DataSource source_;
  QScrollBar* scrollBar_;
  ChangeChartScale scale_;
};

class ChangeChartWindow : public LegendWindow {
 public:
  ChangeChartWindow();
  ~ChangeChartWindow() override;

  QString getTitle() const override;
  bool isAffected(const RefreshNotice& notice) const override;
  DayNo currentDay() const override;
  void prepareLayout() override;
  void showData() override;
  int legendCount() const override;

  ChangeChartPane* pane() const { return pane_; }
  LegendBar* legendBar() const { return bar_; }
  const ChangeData* changeData() const;

 protected:
  bool handleButton(int id) override;
  void sized() override;

 private:
  class Links;
  std::unique_ptr<Links> links_;
  LegendBar* bar_ = nullptr;
  ChangeChartPane* pane_ = nullptr;
};

void RegisterChangeChartWindow();

}  // namespace meron
