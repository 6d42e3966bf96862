#include "analysis/market/market_kinds.h"

#include <algorithm>

#include "analysis/framework/kind_table.h"
#include "analysis/framework/window_kind.h"
#include "analysis/market/orders_data.h"
#include "analysis/market/period_data.h"
#include "analysis/market/session_columns_data.h"
#include "analysis/market/turnover_chart_data.h"

namespace meron {

namespace {

using namespace WindowKind;

constexpr int kPeriodChartsHelp = 1352;

// The length of a period (param1), of the close average (param2) and the two Chaikin averages
// (SW 2 in param3, SW 1 in param4); the density is raised to 7.
void setPeriodDefaults(WindowParams& p) {
  p.density = std::max<std::int16_t>(p.density, 7);
  p.param1 = 5;
  if (p.kind == kPeriodLines) return;
  p.param2 = 5;
  if (p.kind == kPeriodAccumulation) return;
  p.param3 = 10;
  p.param4 = 3;
}

// What the legends set: the density and, by kind, the averages' length or the comparison's mode
// (0 nominal, 1 percentage).
constexpr FieldRange kDensityRanges[] = {kChartDensityRange};
constexpr FieldRange kLengthRanges[] = {kChartDensityRange,
                                        {&WindowParams::param1, 1, kLongestPeriod}};
constexpr FieldRange kComparisonRanges[] = {kChartDensityRange, {&WindowParams::param1, 0, 1}};
// The period charts: the density from 7, the period's length, the close average's length and
// the two Chaikin averages' lengths, as far as the kind has their legends.
constexpr FieldRange kPeriodDensity{&WindowParams::density, 7, 40};
constexpr FieldRange kPeriodLength{&WindowParams::param1, 1, kLongestPeriod};
constexpr FieldRange kCloseAverage{&WindowParams::param2, 1, kLongestPeriod};
constexpr FieldRange kPeriodLinesRanges[] = {kPeriodDensity, kPeriodLength};
constexpr FieldRange kPeriodAccumulationRanges[] = {kPeriodDensity, kPeriodLength, kCloseAverage};
constexpr FieldRange kPeriodChaikinRanges[] = {kPeriodDensity,
                                               kPeriodLength,
                                               kCloseAverage,
                                               {&WindowParams::param3, 1, kLongestPeriod},
                                               {&WindowParams::param4, 1, kLongestPeriod}};

constexpr KindRow kMarketKinds[] = {
    {.kind = kRelativeStrength,
     .family = WindowFamily::kChart,
     .makeData = makeAndBuild<RelativeStrengthData>,
     .setDefaults =
         [](WindowParams& p) {
           p.instrument2 = kWig;
           p.param1 = 5;
         },
     .helpContext = 1354,
     .instrumentFields = 2,
     .positionIsSession = true,
     .ranges = kLengthRanges},
    {.kind = kComparison,
     .family = WindowFamily::kChart,
     .makeData = makeAndBuild<ComparisonData>,
     .setDefaults =
         [](WindowParams& p) {
           // The opener asks for one company; the other two start as the same one.
           p.instrument2 = p.instrument;
           p.instrument3 = p.instrument;
           p.param1 = 0;  // nominal
         },
     .helpContext = 1355,
     .instrumentFields = 3,
     .indexAllowed = false,
     .positionIsSession = true,
     .ranges = kComparisonRanges},
    {.kind = kAdvanceDecline,
     .family = WindowFamily::kChart,
     .makeData = makeAndBuild<AdvanceDeclineData>,
     .setDefaults = [](WindowParams& p) { p.param1 = 45; },
     .helpContext = 1356,
     .instrumentFields = 0,
     .positionIsSession = true,
     .ranges = kLengthRanges},
    {.kind = kOrders,
     .family = WindowFamily::kChart,
     .makeData = makeAndBuild<OrdersData>,
     .helpContext = 1357,
     .instrumentFields = 0,
     .positionIsSession = true,
     .ranges = kDensityRanges},
    // One company's turnover drawn like the average order chart.
    {.kind = kTurnoverChart,
     .family = WindowFamily::kChart,
     .makeData = makeAndBuild<TurnoverChartData>,
     .helpContext = 1303,
     .indexAllowed = false,
     .positionIsSession = true,
     .ranges = kDensityRanges},
    // The period charts: periods of five sessions, at least 7 pixels each.
    {.kind = kPeriodLines,
     .family = WindowFamily::kChart,
     .makeData = makeAndBuild<PeriodData>,
     .setDefaults = setPeriodDefaults,
     .helpContext = kPeriodChartsHelp,
     .indexAllowed = false,
     .positionIsSession = true,
     .ranges = kPeriodLinesRanges},
    {.kind = kPeriodAccumulation,
     .family = WindowFamily::kChart,
     .makeData = makeAndBuild<PeriodData>,
     .setDefaults = setPeriodDefaults,
     .helpContext = kPeriodChartsHelp,
     .indexAllowed = false,
     .band = IndicatorBand::kFromTop,
     .positionIsSession = true,
     .ranges = kPeriodAccumulationRanges},
    {.kind = kPeriodChaikin,
     .family = WindowFamily::kChart,
     .makeData = makeAndBuild<PeriodData>,
     .setDefaults = setPeriodDefaults,
     .helpContext = kPeriodChartsHelp,
     .indexAllowed = false,
     .band = IndicatorBand::kAroundZero,
     .positionIsSession = true,
     .ranges = kPeriodChaikinRanges},
};

}  // namespace

void RegisterMarketKinds(KindTable& table) {
  for (const KindRow& row : kMarketKinds) table.add(row);
}

}  // namespace meron
