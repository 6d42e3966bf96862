// The technical kinds, one row each. The chart kinds 5-14 and 16 are the windows over a
// ChartData: a row says what the kind table needs of the kind (opener defaults, help page,
// index rule, indicator band), what ChartData does for it (series variant, computation, layout
// addition, and the indicator columns its table lists after price, turnover and volume) and
// the title text of its window. RegisterTechnicalKinds adds them to the kind table together
// with the session list and table (2, 4) and the technical kinds still to be built: the change
// and turnover windows (23-29) and the point and figure chart (30).
#pragma once

#include <span>

#include "analysis/framework/kind_table.h"
#include "analysis/technical/quote_series.h"

namespace meron {

// What the layout of a chart kind adds to the common one.
enum class LayoutAddition {
  kNone,
  kOscillatorBound,           // bound1 from the visible values, a quarter of the plot for bars
  kOscillatorAndLowestValue,  // the same, and bound3 the lowest visible value
  kObvMapping,                // the OBV placed on the price scale into work1
  kLowestPrice,               // bound1 the lowest visible price above 0
};

// A line of the chart in its table: the column's name and its value in row k of a series.
struct IndicatorColumn {
  const char* name;
  Real (*value)(const QuoteSeries& series, int k, const WindowParams& params);
};

struct ChartKind {
  int kind = 0;
  SeriesVariant variant = SeriesVariant::kPlain;
  // How many work columns (work1, work2) the computation, the layout and the window use.
  int workColumns = 0;
  // Null for a kind without indicators, whose series then need no doubles (QuoteSeries).
  void (*compute)(QuoteSeries& series, const WindowParams& params) = nullptr;
  LayoutAddition layout = LayoutAddition::kNone;
  std::span<const IndicatorColumn> columns = {};
  DefaultsSetter setDefaults = nullptr;
  int titleText = 0;  // the window title: the instrument's name and the session in the text
  int helpContext = 0;
  bool indexAllowed = true;
  IndicatorBand band = IndicatorBand::kNone;
  // What the legends set (the density among them), as in the kind table.
  std::span<const FieldRange> ranges = {};
};

std::span<const ChartKind> technicalChartKinds();
// The row of a chart kind, or null for any other kind.
const ChartKind* findChartKind(int kind);
// The same for a kind known to be a chart kind; any other is FATAL 10.
const ChartKind& chartKindOf(int kind);
// The kinds 5-14 and 16, whose data object is a ChartData.
bool isTechnicalChartKind(int kind);

void RegisterTechnicalKinds(KindTable& table);

}  // namespace meron
