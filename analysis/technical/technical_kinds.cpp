/*
 * Describes the technical windows as constant rows and answers lookups in them. A chart row ties a
 * kind to a computation, which unpacks the window's generic parameters and writes into the columns
 * of a QuoteSeries, and to the table columns that read the results back. The meaning of param1,
 * param3, param4 and instrument2 changes from kind to kind, so a kind's computation, ranges,
 * defaults and columns must agree. RegisterTechnicalKinds copies the general part of the chart
 * rows into the kind table; the rest stays reachable through findChartKind and chartKindOf.
 */
#include "analysis/technical/technical_kinds.h"

#include "analysis/framework/window_kind.h"
#include "analysis/technical/change_data.h"
#include "analysis/technical/chart_data.h"
#include "analysis/technical/double_columns.h"
#include "analysis/technical/indicators.h"
#include "analysis/technical/point_figure_data.h"
#include "analysis/technical/session_list_data.h"
#include "analysis/technical/session_table_data.h"
#include "analysis/technical/turnover_share_data.h"
#include "analysis/technical/turnover_table_data.h"
#include "util/messages.h"

namespace meron {

namespace {

using namespace WindowKind;
using enum SeriesVariant;
using enum LayoutAddition;

// ---- Computations ----

void computeChangeIndex(QuoteSeries& s, const WindowParams& p) {
  changeIndex(s.narrowPrices(), p.param1, s.values());
}

// instrument2 holds no instrument here but the width factor in tenths. Dividing by 10.0 rather
// than 10 keeps the fraction: 25 gives 2.5, where integer division would give 2. The average goes
// to work1 and the width in percent to values, which is where the band columns look for them.
void computeBollingerBand(QuoteSeries& s, const WindowParams& p) {
  bollingerBand(s.narrowPrices(), p.param1, p.instrument2 / 10.0, s.work1(), s.values());
}

// Any nonzero param1 selects the PVI. This computation fills three columns: the index in values,
// its average in values2 and the price's average in work1.
void computeVolumeIndex(QuoteSeries& s, const WindowParams& p) {
  volumeIndex(s.narrowPrices(), s.narrowVolumes(), p.param1 != 0, p.param3, p.param4, s.values(),
              s.values2(), s.work1());
}

// Only the length (param3) and the type (param4) matter to the average. The band width in param1
// is not used here; averageUpper and averageLower apply it when a table row is read, so the series
// holds the average alone.
void computeMovingAverage(QuoteSeries& s, const WindowParams& p) {
  movingAverage(s.narrowPrices(), s.work1(), p.param3, p.param4);
}

// The parameters go in the reverse of their numbering: the two averages' lengths from param4 and
// param3, then the signal's length from param1. With the defaults that is 8, 17 and 9. Swapping
// them would still compile, as they are plain numbers.
void computeMacd(QuoteSeries& s, const WindowParams& p) {
  macd(s.narrowPrices(), p.param4, p.param3, p.param1, s.values(), s.values2());
}

void computeBkIndex(QuoteSeries& s, const WindowParams& p) {
  bkIndex(s.narrowPrices(), p.param1, s.work1(), s.values());
}

// The result goes to work1, not to values as with the other oscillators, so its table column has
// to read work1 as well.
void computeOverboughtOversold(QuoteSeries& s, const WindowParams& p) {
  overboughtOversold(s.narrowPrices(), p.param1, s.work1());
}

// Writes the raw running volume to work2 and leaves work1 alone. The kObvMapping layout fills
// work1 later with the same line placed on the price scale, which is why the kind asks for two
// work columns.
void computeOnBalanceVolume(QuoteSeries& s, const WindowParams&) {
  onBalanceVolume(s.narrowPrices(), s.narrowVolumes(), s.work2());
}

// Besides the narrow prices this computation takes the series' price residuals. It is also handed
// values2, which has no column in kRsiColumns; the table lists only work1 and values.
void computeRsi(QuoteSeries& s, const WindowParams& p) {
  relativeStrengthIndex(s.narrowPrices(), s.priceResiduals(), p.param1, s.work1(), s.values(),
                        s.values2());
}

// ---- Columns of the tables ----

Real entry(ConstDoubles column, int k) {
  // A series need not have every column, and an empty one reads as missing in every row. For a
  // column that is present, k must be a valid row of the series.
  return column.empty() ? kMissingValue : widenValue(column[static_cast<std::size_t>(k)]);
}

// These four adapters give the series' columns the signature that IndicatorColumn::value asks for,
// so the tables below can name them as plain function pointers. The parameters go unused because
// the stored value is already final.
Real values(const QuoteSeries& s, int k, const WindowParams&) { return entry(s.values(), k); }
Real values2(const QuoteSeries& s, int k, const WindowParams&) { return entry(s.values2(), k); }
Real work1(const QuoteSeries& s, int k, const WindowParams&) { return entry(s.work1(), k); }
Real work2(const QuoteSeries& s, int k, const WindowParams&) { return entry(s.work2(), k); }

// The band around work1, w percent wide on the given side.
Real band(const QuoteSeries& s, int k, Real w, int side) {
  // A missing average or width must be caught before the arithmetic, which would otherwise turn
  // the missing marker into an ordinary-looking number.
  const Real average = entry(s.work1(), k);
  if (isMissing(average) || isMissing(w)) return kMissingValue;
  // side is 1 for the upper edge and -1 for the lower. An average of 50 with w = 20 gives 50 * 1.2
  // = 60 above and 50 * 0.8 = 40 below.
  return average * (1 + side * w / 100);
}

// The Bollinger band is as wide as the row's values say; the moving average's band param1.
Real bollingerUpper(const QuoteSeries& s, int k, const WindowParams&) {
  return band(s, k, entry(s.values(), k), 1);
}
// Takes the width from the same row as the average, so the band widens and narrows along the chart
// and stays symmetric with bollingerUpper. A row without a width has no band.
Real bollingerLower(const QuoteSeries& s, int k, const WindowParams&) {
  return band(s, k, entry(s.values(), k), -1);
}
Real averageUpper(const QuoteSeries& s, int k, const WindowParams& p) {
  return band(s, k, p.param1, 1);
}
// The width is the same param1 percent in every row. At the upper limit of its range, 100, this
// edge falls to 0; a larger value would make it negative.
Real averageLower(const QuoteSeries& s, int k, const WindowParams& p) {
  return band(s, k, p.param1, -1);
}

// A column's place here sets its place in the table, and its function must read the column that
// the kind's computation or layout fills. Here the first two entries are stored results and the
// last two are worked out from them on each call.
constexpr IndicatorColumn kBollingerColumns[] = {{"average", work1},
                                                 {"band_percent", values},
                                                 {"band_upper", bollingerUpper},
                                                 {"band_lower", bollingerLower}};
constexpr IndicatorColumn kMovingAverageColumns[] = {
    {"average", work1}, {"band_upper", averageUpper}, {"band_lower", averageLower}};
// The function named `values` is the adapter above, not the series' own method; it fetches row k
// of that column.
constexpr IndicatorColumn kChangeIndexColumns[] = {{"change_index", values}};
constexpr IndicatorColumn kVolumeIndexColumns[] = {
    {"index", values}, {"index_average", values2}, {"price_average", work1}};
constexpr IndicatorColumn kMacdColumns[] = {{"macd", values}, {"signal", values2}};
constexpr IndicatorColumn kBkIndexColumns[] = {{"average", work1}, {"bk_index", values}};
constexpr IndicatorColumn kOverboughtOversoldColumns[] = {{"overbought_oversold", work1}};
// Both columns show one line on two scales: work2 as computed and work1 as mapped for drawing.
// work1 therefore has meaning only once the layout has run.
constexpr IndicatorColumn kObvColumns[] = {{"obv", work2}, {"obv_on_price_scale", work1}};
constexpr IndicatorColumn kRsiColumns[] = {{"price_average", work1}, {"rsi", values}};

// ---- What the legends set ----

constexpr FieldRange kLength{&WindowParams::param1, 1, kLongestPeriod};
// For kinds without parameters of their own: the density is the only field that can be set.
constexpr FieldRange kDensityRanges[] = {kChartDensityRange};
constexpr FieldRange kLengthRanges[] = {kChartDensityRange, kLength};
// The Bollinger width factor 0.1 to 5.0, kept in tenths.
constexpr FieldRange kBollingerRanges[] = {
    kChartDensityRange, kLength, {&WindowParams::instrument2, 1, 50}};
// 1 PVI, 0 NVI; the lengths of the price's and of the index's average.
constexpr FieldRange kVolumeIndexRanges[] = {kChartDensityRange,
                                             {&WindowParams::param1, 0, 1},
                                             {&WindowParams::param3, 1, kLongestPeriod},
                                             {&WindowParams::param4, 1, kLongestPeriod}};
// The band in percent of the average, the average's length and its type (0-2).
constexpr FieldRange kMovingAverageRanges[] = {kChartDensityRange,
                                               {&WindowParams::param1, 1, 100},
                                               {&WindowParams::param3, 1, kLongestPeriod},
                                               {&WindowParams::param4, 0, 2}};
// The signal's length and the two averages' lengths.
constexpr FieldRange kMacdRanges[] = {kChartDensityRange,
                                      kLength,
                                      {&WindowParams::param3, 1, kLongestPeriod},
                                      {&WindowParams::param4, 1, kLongestPeriod}};
// param1 is a length here too, but this kind has its own upper limit of 1000 in place of
// kLongestPeriod, so kLength cannot be reused.
constexpr FieldRange kOverboughtOversoldRanges[] = {kChartDensityRange,
                                                    {&WindowParams::param1, 1, 1000}};

// The change windows' session count: their number dialogs accept up to 1000 sessions.
constexpr FieldRange kChangeRanges[] = {{&WindowParams::param1, 1, 1000}};
// The point and figure box: the mode (1 percentage, 0 nominal) and the size over param3 (low
// word) and param4 (high word), a whole percentage from 1 to 50, or from a hundredth of the unit
// to 10 000 000 units in hundredths (the box dialog's limits; with the old złoty the same
// amounts in thousands).
constexpr FieldRange kPointFigureRanges[] = {{&WindowParams::param1, 0, 1},
                                             {.field = &WindowParams::param3,
                                              .low = 1,
                                              .high = 50,
                                              .highWord = &WindowParams::param4,
                                              .modeField = &WindowParams::param1,
                                              .mode = 1},
                                             {.field = &WindowParams::param3,
                                              .low = 1,
                                              .high = 1000000000,
                                              .highWord = &WindowParams::param4,
                                              .modeField = &WindowParams::param1,
                                              .mode = 0}};

// ---- The chart kinds ----

constexpr ChartKind kChartKinds[] = {
    {.kind = kPriceAndTurnover,
     .variant = kPlain,
     .titleText = 404,
     .helpContext = 1340,
     .ranges = kDensityRanges},
    {.kind = kChangeIndex,
     .variant = kAbsoluteBound,
     .compute = computeChangeIndex,
     .layout = kOscillatorBound,
     .columns = kChangeIndexColumns,
     .setDefaults = [](WindowParams& p) { p.param1 = 15; },
     .titleText = 405,
     .helpContext = 1341,
     .band = IndicatorBand::kAroundZero,
     .ranges = kLengthRanges},
    {.kind = kBollingerBand,
     .variant = kWithValues,
     .workColumns = 1,
     .compute = computeBollingerBand,
     .columns = kBollingerColumns,
     .setDefaults =
         [](WindowParams& p) {
           // The length of the average, within the 1 to kLongestPeriod that kLength allows.
           p.param1 = 20;
           p.instrument2 = 20;  // band width factor 2.0
         },
     .titleText = 406,
     .helpContext = 1345,
     .ranges = kBollingerRanges},
    {.kind = kVolumeIndex,
     .variant = kAbsoluteBoundTwoOutputs,
     .workColumns = 1,
     .compute = computeVolumeIndex,
     .layout = kOscillatorAndLowestValue,
     .columns = kVolumeIndexColumns,
     .setDefaults =
         [](WindowParams& p) {
           p.param1 = 1;  // PVI
           // The length of the price's average; param4 below is the length of the index's own
           // average.
           p.param3 = 5;
           p.param4 = 5;
         },
     .titleText = 407,
     .helpContext = 1347,
     .indexAllowed = false,
     .band = IndicatorBand::kFromTop,
     .ranges = kVolumeIndexRanges},
    {.kind = kMovingAverage,
     .variant = kPlain,
     .workColumns = 1,
     .compute = computeMovingAverage,
     .columns = kMovingAverageColumns,
     .setDefaults =
         [](WindowParams& p) {
           // The band's width in percent, not a length: the edges lie at 1.2 and 0.8 times the
           // average.
           p.param1 = 20;
           // The average's length in sessions.
           p.param3 = 45;
           p.param4 = 0;  // simple
         },
     .titleText = 408,
     .helpContext = 1344,
     .ranges = kMovingAverageRanges},
    {.kind = kMacd,
     .variant = kAbsoluteBoundTwoOutputs,
     .compute = computeMacd,
     .layout = kOscillatorBound,
     .columns = kMacdColumns,
     .setDefaults =
         [](WindowParams& p) {
           // The signal's length; the two averages' lengths follow in param3 and param4.
           p.param1 = 9;
           p.param3 = 17;
           p.param4 = 8;
         },
     .titleText = 409,
     .helpContext = 1346,
     .band = IndicatorBand::kAroundZero,
     .ranges = kMacdRanges},
    {.kind = kLogarithmicPrice,
     .variant = kPositiveMinimum,
     .layout = kLowestPrice,
     .titleText = 410,
     .helpContext = 1342,
     .ranges = kDensityRanges},
    {.kind = kBkIndex,
     .variant = kAbsoluteBound,
     .workColumns = 1,
     .compute = computeBkIndex,
     .layout = kOscillatorBound,
     .columns = kBkIndexColumns,
     .setDefaults = [](WindowParams& p) { p.param1 = 15; },
     .titleText = 411,
     .helpContext = 1343,
     .band = IndicatorBand::kAroundZero,
     .ranges = kLengthRanges},
    {.kind = kOverboughtOversold,
     .variant = kPlain,
     .workColumns = 1,
     .compute = computeOverboughtOversold,
     .columns = kOverboughtOversoldColumns,
     .setDefaults = [](WindowParams& p) { p.param1 = 75; },
     .titleText = 417,
     .helpContext = 1348,
     .ranges = kOverboughtOversoldRanges},
    {.kind = kOnBalanceVolume,
     .variant = kAccumulationRange,
     .workColumns = 2,
     .compute = computeOnBalanceVolume,
     .layout = kObvMapping,
     .columns = kObvColumns,
     .titleText = 419,
     .helpContext = 1349,
     .indexAllowed = false,
     .ranges = kDensityRanges},
    {.kind = kRsi,
     .variant = kFixedHundred,
     .workColumns = 1,
     .compute = computeRsi,
     .layout = kOscillatorAndLowestValue,
     .columns = kRsiColumns,
     .setDefaults = [](WindowParams& p) { p.param1 = 15; },
     .titleText = 422,
     .helpContext = 1350,
     .band = IndicatorBand::kFromTop,
     .ranges = kLengthRanges},
};

// The windows over the sessions themselves.
constexpr KindRow kSessionKinds[] = {
    {.kind = kSessionList,
     .family = WindowFamily::kList,
     .makeData = makeAndBuild<SessionListData>,
     .helpContext = 1300,
     .instrumentFields = 0},
    {.kind = kSessionTable,
     .family = WindowFamily::kTable,
     .makeData = makeAndBuild<SessionTableData>,
     .helpContext = 1337,
     .instrumentFields = 0,
     .positionIsSession = true},
};

// The change and turnover kinds over the instruments of a session or one instrument's turnover,
// and the point and figure chart. The turnover chart (kind 29) is drawn like the average order
// chart and registers with the market kinds.
constexpr KindRow kSessionInstrumentKinds[] = {
    {.kind = kChangeTable,
     .family = WindowFamily::kTable,
     .makeData = makeAndBuild<ChangeData>,
     .setDefaults = [](WindowParams& p) { p.param1 = ChangeData::kDefaultSpan; },
     .helpContext = 1339,
     .instrumentFields = 0,
     .positionIsSession = true,
     .ranges = kChangeRanges},
    {.kind = kChangeChart,
     .family = WindowFamily::kChart,
     .makeData = makeAndBuild<ChangeData>,
     .setDefaults = [](WindowParams& p) { p.param1 = ChangeData::kDefaultSpan; },
     .helpContext = 1338,
     .instrumentFields = 0,
     .positionIsSession = true,
     .ranges = kChangeRanges},
    {.kind = kTurnoverTable,
     .family = WindowFamily::kTable,
     .makeData = makeAndBuild<TurnoverTableData>,
     .helpContext = 1351,
     .instrumentFields = 0,
     .positionIsSession = true},
    {.kind = kTurnoverShareOfMarket,
     .family = WindowFamily::kChart,
     .makeData = makeAndBuild<TurnoverShareData>,
     .helpContext = 1303,
     .indexAllowed = false,
     .positionIsSession = true,
     .ranges = kDensityRanges},
    {.kind = kTurnoverShareOfShares,
     .family = WindowFamily::kChart,
     .makeData = makeAndBuild<TurnoverShareData>,
     .helpContext = 1303,
     .indexAllowed = false,
     .positionIsSession = true,
     .ranges = kDensityRanges},
    {.kind = kTurnoverShareOfCirculation,
     .family = WindowFamily::kChart,
     .makeData = makeAndBuild<TurnoverShareData>,
     .helpContext = 1303,
     .indexAllowed = false,
     .positionIsSession = true,
     .ranges = kDensityRanges},
    {.kind = kPointAndFigure,
     .family = WindowFamily::kChart,
     .makeData = makePointFigureData,
     .setDefaults =
         [](WindowParams& p) {
           // Percentage mode. It decides which of the two size ranges applies: 1 to 50 here, and
           // the far larger one in hundredths of the unit when param1 is 0.
           p.param1 = 1;
           // The low word of the box size; with the high word 0 the box is 10 percent. Both words
           // must be set together, since a leftover high word would make the size far larger than
           // 50.
           p.param3 = 10;
           p.param4 = 0;
         },
     .helpContext = 1353,
     .ranges = kPointFigureRanges},
};

}  // namespace

// The span looks into a constant table with static storage, so it and the rows in it stay valid
// for the whole run and need no freeing.
std::span<const ChartKind> technicalChartKinds() { return kChartKinds; }

// Searches the rows one by one and returns a pointer into the constant table, which the caller
// does not own. Null is an ordinary answer here, meaning that the kind is not a chart kind, and
// isTechnicalChartKind rests on it.
const ChartKind* findChartKind(int kind) {
  for (const ChartKind& k : kChartKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

const ChartKind& chartKindOf(int kind) {
  const ChartKind* k = findChartKind(kind);
  // The line below dereferences k, so this call must not return. Code that cannot be sure of the
  // kind should use findChartKind and test for null.
  if (k == nullptr) FatalError(10);
  return *k;
}

bool isTechnicalChartKind(int kind) { return findChartKind(kind) != nullptr; }

// Adds the rows to the caller's table, charts first, then the session windows, then the change,
// turnover and point and figure windows. A new chart kind needs only a row in kChartKinds to be
// both registered and found by findChartKind.
void RegisterTechnicalKinds(KindTable& table) {
  for (const ChartKind& k : kChartKinds) {
    // Only the fields the kind table knows are copied. The variant, computation, layout, columns,
    // work column count and title stay behind in the ChartKind row. Every chart kind gets the same
    // data object, ChartData, and has its position read as a session number, so neither is a field
    // of ChartKind.
    table.add({.kind = k.kind,
               .family = WindowFamily::kChart,
               .makeData = makeAndBuild<ChartData>,
               .setDefaults = k.setDefaults,
               .helpContext = k.helpContext,
               .indexAllowed = k.indexAllowed,
               .band = k.band,
               .positionIsSession = true,
               .ranges = k.ranges});
  }
  // These rows are already in the kind table's form, each with its own data object, and go in
  // unchanged.
  for (const KindRow& row : kSessionKinds) table.add(row);
  for (const KindRow& row : kSessionInstrumentKinds) table.add(row);
}

}  // namespace meron
