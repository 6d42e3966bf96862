// AnalysisData: the base of every window's data object. The kind table's data maker builds it
// from the window's parameters; the window calls compute() when it shows its data or changed a
// parameter that only the computation depends on, then layout() with the pane's plot size, and
// layout() again after every size change. A data object reads the database only while it is
// built; it never writes it, draws or shows a dialog.
#pragma once

#include "analysis/framework/data_table.h"

namespace meron {

// What a chart pane tells its data object about the space it draws in, in pixels. Sizes are
// what the pane reports and may be 0 or negative for a pane too small to draw in.
struct PlotSize {
  int width = 0;
  int height = 0;
};

class AnalysisData {
 public:
  AnalysisData() = default;
  virtual ~AnalysisData() = default;
  AnalysisData(const AnalysisData&) = delete;
  AnalysisData& operator=(const AnalysisData&) = delete;

  // Computes what depends on the window's parameters.
  virtual void compute() {}
  // Fits the data to the part of it the window shows.
  virtual void layout(const PlotSize& /*plot*/) {}
  // The values the window shows after compute() and layout(): for the session charts one row
  // per session they hold up to the window's session, whether it fits the plot or not. No
  // columns means the object has nothing to list.
  virtual DataTable table() const { return {}; }
};

}  // namespace meron
