// What the market chart windows (kinds 15, 17, 18 and 22) derive from their laid-out data
// objects for drawing: the value scales and axis labels, the floater lines of the session under
// the cursor, and the answer to a refresh notice.
#pragma once

#include <string>
#include <vector>

#include "analysis/technical/chart_floater.h"
#include "analysis/technical/chart_refresh.h"
#include "analysis/technical/chart_scales.h"
#include "util/types.h"

namespace meron {

class SessionColumnsData;
class ComparisonData;
class AdvanceDeclineData;
class OrdersData;

// Kinds 15, 17, 18: values map onto lower() .. upper(); three ticks at lower, the middle and
// upper, labelled by the kind (kind 15 prints none, so its labels have empty texts).
struct ColumnsAxes {
  ValueScale values;
  std::vector<AxisLabel> ticks;
};
ColumnsAxes columnsAxes(const SessionColumnsData& data);

// Kind 22: fractions of the plot height. A bar of turnover T reaches turnover.fractionOf(T), the
// average line stands at average.fractionOf(A); the tops are scaled down by the balance of the
// two series. Turnover labels at maxTurnover / 2 and maxTurnover; four average ticks, the
// second and fourth labelled.
struct OrdersAxes {
  ValueScale turnover;
  ValueScale average;
  std::vector<AxisLabel> turnoverLabels;
  std::vector<AxisLabel> averageTicks;  // text empty on the unlabelled ones
};
OrdersAxes ordersAxes(const OrdersData& data);

// Floater lines; the comparison needs the names of A, B and C.
std::vector<FloaterLine> comparisonFloaterLines(const ComparisonData& data, int session, DayNo date,
                                                const std::string names[3]);
std::vector<FloaterLine> advanceDeclineFloaterLines(const AdvanceDeclineData& data, int session,
                                                    DayNo date);
std::vector<FloaterLine> ordersFloaterLines(const OrdersData& data, int session, DayNo date);

// The refresh rule of kinds 15, 17, 18 and 22. A deleted company closes the charts that show it
// (kind 18: when no company is left); events deleted or changed in the company window (codes 8
// and 9) count as events stored.
RefreshEffect marketChartRefresh(const WindowParams& params, const RefreshFacts& facts);

}  // namespace meron
