// TableWindow: the analysis window of the table family (the session table, the change and
// turnover tables, the statement and ratio tables). It puts together what every such window
// has: the legend bar with the window's legends along the bottom, an optional caption line at
// the top and, between them, a TableView over the concrete window's TableModel. The model reads
// the window's data object, which the window hands it whenever it changes; the selection stays
// on its row (by the model's row key) when the data are rebuilt.
//
// A concrete window gives its model, its legends, its caption, its title and its refresh rule.
// The view (with its model) is taken down before the data object, so a model may read the
// data object it was handed until the end.
#pragma once

#include <QString>
#include <memory>

#include "analysis/framework/ui/legend.h"
#include "analysis/framework/ui/legend_window.h"
#include "widgets/strips.h"
#include "widgets/table_view.h"

namespace meron {

class TableWindow : public LegendWindow {
 public:
  static constexpr int kCaptionHeight = 20;
  static constexpr int kHeaderHeight = 30;

  TableWindow();
  ~TableWindow() override;

  // Makes the legend bar with the legends, the caption line and the table.
  void prepareLayout() override;
  void showData() override;
  bool rebuildData() override;
  int legendCount() const override;

  // Null before prepareLayout().
  TableView* view() const { return view_; }
  LegendBar* legendBar() const { return bar_; }
  CaptionStrip* caption() const { return caption_; }
  // The selected row of the model, or -1.
  int selectedRow() const { return view_ != nullptr ? view_->selectedRow() : -1; }

 protected:
  // The table's model, made once; the view owns it.
  virtual TableModel* createModel() = 0;
  virtual void addLegends(LegendBar& bar) = 0;
  // Gives the model the window's data object, or none while it is rebuilt; the model reloads.
  virtual void attachData(const AnalysisData* data) = 0;
  // The caption line above the table; a window without one answers false.
  virtual bool hasCaption() const { return false; }
  virtual QString captionText() const { return {}; }
  virtual int headerHeight() const { return kHeaderHeight; }
  // The height kept free below the table, for a line the concrete window places there itself.
  virtual int footerHeight() const { return 0; }

 private:
  class Links;

  std::unique_ptr<Links> links_;
  LegendBar* bar_ = nullptr;
  CaptionStrip* caption_ = nullptr;
  TableView* view_ = nullptr;
  std::optional<std::int64_t> keptRow_;  // the selection over a rebuild
};

}  // namespace meron
