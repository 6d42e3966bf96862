/*
 * Describes six window kinds to the kind table and computes nothing itself. An entry joins a
 * window family with the data class that makeAndBuild is instantiated for, so the table and the
 * chart of one unit share a class and differ in family, help page and sometimes defaults and
 * ranges. Entries with period counts also name a function that writes their default values, which
 * have to lie inside the ranges given beside them.
 */
#include "analysis/fundamental/statement_kinds.h"

#include "analysis/framework/kind_table.h"
#include "analysis/fundamental/half_year_statement.h"
#include "analysis/fundamental/monthly_series.h"
#include "analysis/fundamental/quarterly_series.h"

namespace meron {

namespace {

// The help pages of the windows and of the legends' dialogs are numbered from 1500 by kind
// and from 1600 by dialog.
constexpr int kHelpOfKind = 1500;

// n and y as the period-mode dialogs give them, at their widest (the monthly windows).
constexpr FieldRange kSeriesRanges[] = {{&WindowParams::param2, 1, 48},
                                        {&WindowParams::param3, 1, 12}};
// Adds a bound on instrument3 that kSeriesRanges lacks; the first two bounds repeat it and should
// change together.
constexpr FieldRange kQuarterlyChartRanges[] = {{&WindowParams::param2, 1, 48},
                                                {&WindowParams::param3, 1, 12},
                                                {&WindowParams::instrument3, 0, 21}};
// The comparison type, the display mode and the statement shown.
constexpr FieldRange kHalfYearRanges[] = {
    {&WindowParams::param1, 0, 3}, {&WindowParams::param2, 0, 2}, {&WindowParams::param3, 0, 2}};

// Fills the two fields that kSeriesRanges bounds: n must be 1 to 48, and the fixed 4 lies within 1
// to 12.
void setCounts(WindowParams& p, int n) {
  p.param2 = static_cast<std::int16_t>(n);
  p.param3 = 4;
}

}  // namespace

void RegisterStatementKinds(KindTable& table) {
  using enum WindowFamily;
  table.add({.kind = 31,
             .family = kTable,
             .makeData = makeAndBuild<MonthlySeries>,
             .setDefaults = [](WindowParams& p) { setCounts(p, 36); },
             .helpContext = kHelpOfKind + 31,
             .instrumentFields = 1,
             .indexAllowed = false,
             .periodUnit = fixedPeriodUnit<1>,
             .ranges = kSeriesRanges});
  table.add({.kind = 32,
             .family = kChart,
             .makeData = makeAndBuild<MonthlySeries>,
             .setDefaults = [](WindowParams& p) { setCounts(p, 36); },
             .helpContext = kHelpOfKind + 32,
             .instrumentFields = 1,
             .indexAllowed = false,
             .periodUnit = fixedPeriodUnit<1>,
             .ranges = kSeriesRanges});
  // Four quarters, one year, by default; the chart of the same data starts with sixteen, four
  // years.
  table.add({.kind = 33,
             .family = kTable,
             .makeData = makeAndBuild<QuarterlySeries>,
             .setDefaults = [](WindowParams& p) { setCounts(p, 4); },
             .helpContext = kHelpOfKind + 33,
             .instrumentFields = 1,
             .indexAllowed = false,
             .periodUnit = fixedPeriodUnit<3>,
             .ranges = kSeriesRanges});
  table.add({.kind = 34,
             .family = kChart,
             .makeData = makeAndBuild<QuarterlySeries>,
             .setDefaults = [](WindowParams& p) { setCounts(p, 16); },
             .helpContext = kHelpOfKind + 34,
             .instrumentFields = 1,
             .indexAllowed = false,
             .periodUnit = fixedPeriodUnit<3>,
             .ranges = kQuarterlyChartRanges});
  // There is no setDefaults here; a record with zeros in its first three parameters already
  // satisfies kHalfYearRanges.
  table.add({.kind = 35,
             .family = kTable,
             .makeData = makeAndBuild<HalfYearStatement>,
             .helpContext = kHelpOfKind + 35,
             .instrumentFields = 1,
             .indexAllowed = false,
             .periodUnit = fixedPeriodUnit<6>,
             .ranges = kHalfYearRanges});
  // Names neither defaults nor ranges. The help page, 1500 + 37, is spelled apart from the kind
  // constant, so the two must be kept in step.
  table.add({.kind = kNetProfitChartKind,
             .family = kChart,
             .makeData = makeAndBuild<MonthlySeries>,
             .helpContext = kHelpOfKind + 37,
             .instrumentFields = 1,
             .indexAllowed = false,
             .periodUnit = fixedPeriodUnit<1>});
}

}  // namespace meron
