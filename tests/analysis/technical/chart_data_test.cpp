// ChartData over series filled by hand: volume derivation, the common layout and the per-kind
// layout additions, the indicator wiring and the lookups. The build from a database is tested in
// chart_data_build_test.cpp.
#include "analysis/technical/chart_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/framework/window_kind.h"
#include "analysis/technical/indicators.h"
#include "analysis/technical/technical_kinds.h"
#include "support/extended_indicators.h"
#include "support/real_columns.h"

namespace meron {
namespace {

using testing::columnsAgree;
using testing::M;

// Two overloads, one for each element type, let the tests compare stored columns and computed
// indicator columns with the same lists of expected values.
std::vector<Real> toVector(ConstReals column) { return {column.begin(), column.end()}; }
// The indicators' columns, widened as the lookups widen them.
std::vector<Real> toVector(ConstDoubles column) { return testing::widened(column); }

// Takes plain ints and narrows them in one place. The density is the width of one session on the
// plot, so a layout fits the plot width divided by it, rounded down.
WindowParams chartParams(int kind, int instrument, int position, int density) {
  WindowParams p;
  p.kind = static_cast<std::int16_t>(kind);
  p.instrument = static_cast<std::int16_t>(instrument);
  p.position = static_cast<std::int16_t>(position);
  p.density = static_cast<std::int16_t>(density);
  return p;
}

// Gives series i the range first .. first + prices.size() - 1 with these prices and turnovers.
void fill(ChartData& data, int i, int first, const std::vector<Real>& prices,
          const std::vector<Real>& turnovers) {
  // The copies write through begin() and cannot grow a column, so init has to give the series its
  // rows first, and turnovers must not be longer than prices. A failed ASSERT_TRUE leaves this
  // helper before anything is copied, but the calling test goes on.
  QuoteSeries& s = data.series()[static_cast<std::size_t>(i)];
  ASSERT_TRUE(s.init(static_cast<SessionNo>(first), static_cast<int>(prices.size()), false));
  std::copy(prices.begin(), prices.end(), s.prices().begin());
  std::copy(turnovers.begin(), turnovers.end(), s.turnovers().begin());
}

// n sessions from `first` with prices 10, 11, 12, ... and turnovers 2000 x price x k.
void fillRising(ChartData& data, int first, int n) {
  // The turnover is chosen so that the derived volume is simply the row number plus one. Row 2 has
  // price 12 and turnover 2000 x 12 x 3 = 72000, and 72000 / (2000 x 12) = 3.
  std::vector<Real> prices, turnovers;
  for (int k = 0; k < n; ++k) {
    prices.push_back(10 + k);
    turnovers.push_back(2000.0L * (10 + k) * (k + 1));
  }
  fill(data, 0, first, prices, turnovers);
}

TEST(ChartDataTest, VolumeIsTurnoverPerTwoThousandPriceUnitsUnlessUnknownOrPriceZero) {
  WindowParams p = chartParams(WindowKind::kPriceAndTurnover, 100, 5, 12);
  ChartData data(p);
  ASSERT_TRUE(data.makeSeries(1));
  // The five rows take one case each: 40000 / (2000 x 10) = 2, a price of zero, an unknown price,
  // an unknown turnover, and a turnover of 0, which is a known volume of 0 and not an unknown one.
  fill(data, 0, 1, {10, 0, M, 20, 5}, {40000, 1000, 500, M, 0});
  data.deriveVolumes();
  EXPECT_TRUE(columnsAgree(toVector(data.series()[0].volumes()), {2, M, M, M, 0}));
}

TEST(ChartDataTest, IndexVolumeIsTheTurnoverSoWig20HasNoVolumePanel) {
  for (InstrumentNo index : {kWig, kWig20}) {
    WindowParams p = chartParams(WindowKind::kPriceAndTurnover, index, 3, 10);
    ChartData data(p);
    ASSERT_TRUE(data.makeSeries(1));
    // WIG gets a turnover and WIG20 none. The third price is 0, which for a share would make the
    // volume unknown; an index does not divide by its price and keeps the 5e6.
    const Real turnover = index == kWig ? 5e6L : M;
    fill(data, 0, 1, {1000, 1100, 0}, {turnover, turnover, turnover});
    data.deriveVolumes();
    EXPECT_TRUE(columnsAgree(toVector(data.series()[0].volumes()), {turnover, turnover, turnover}));
    data.layout({300, 200});
    // Unknown volumes leave the top at 0, which stands for a chart without a volume panel. The
    // price top of 1100 is already round and is not raised.
    EXPECT_EQ(data.maxVolume(), index == kWig ? 5e6L : 0);
    EXPECT_EQ(data.maxPrice(), 1100);
  }
}

// On a width of 300 at density 5, 60 sessions fit, and the last of them is the window's session
// 150, so the first is 150 - 60 + 1 = 91. Sessions 151 to 200 must not count towards the scale, or
// the top price would come from 209 instead of 159.
TEST(ChartDataTest, LayoutShowsTheSessionsThatFitEndingWithTheWindowsSession) {
  WindowParams p = chartParams(WindowKind::kPriceAndTurnover, 100, 150, 5);
  ChartData data(p);
  ASSERT_TRUE(data.makeSeries(1));
  fillRising(data, 1, 200);
  data.deriveVolumes();
  data.layout({300, 200});
  EXPECT_EQ(data.visibleCount(), 60);
  EXPECT_EQ(data.firstVisible(), 91);
  // Prices 100 .. 159 over sessions 91 .. 150; volumes are the row number k + 1.
  EXPECT_EQ(data.maxPrice(), 160);   // niceUpper(159)
  EXPECT_EQ(data.maxVolume(), 150);  // session 150 is row 149
  // This kind gives its bars 66 of the 200 units of height, more than the quarter that the
  // oscillator kinds use.
  EXPECT_EQ(data.barPanelHeight(), 66);
  EXPECT_EQ(data.halfHeight(), 100);
}

// Sixty sessions would fit, which counted back from session 24 would begin below zero. The start
// is held at the first quotation instead, so the five sessions 20 to 24 are shown, and the top is
// the price in row 4, 10 + 4 = 14.
TEST(ChartDataTest, LayoutWithFewerSessionsThanFitStartsAtTheFirstQuotation) {
  WindowParams p = chartParams(WindowKind::kPriceAndTurnover, 100, 24, 5);
  ChartData data(p);
  ASSERT_TRUE(data.makeSeries(1));
  fillRising(data, 20, 10);  // sessions 20 .. 29
  data.deriveVolumes();
  data.layout({300, 200});
  EXPECT_EQ(data.firstVisible(), 20);
  EXPECT_EQ(data.visibleCount(), 5);  // 20 .. 24, the window's session last
  EXPECT_EQ(data.maxPrice(), 14);

  // A window on a session before the first quotation shows nothing.
  p.position = 12;
  // The layout reads the changed position through the reference held by the chart. It must also
  // clear the earlier results, or the top of 14 would survive on an empty plot.
  data.layout({300, 200});
  EXPECT_EQ(data.visibleCount(), 0);
  EXPECT_EQ(data.maxPrice(), 0);
}

TEST(ChartDataTest, LayoutWithNoRoomOrNoDataShowsNothing) {
  struct Case {
    int density;
    PlotSize plot;
  };
  // The cases are a zero density, which cannot be divided by, a negative one, a plot one unit
  // narrower than a single session, and a plot of negative size.
  for (const Case& c :
       {Case{0, {300, 200}}, Case{-3, {300, 200}}, Case{12, {11, 200}}, Case{12, {-40, -20}}}) {
    WindowParams p = chartParams(WindowKind::kChangeIndex, 100, 30, c.density);
    ChartData data(p);
    ASSERT_TRUE(data.makeSeries(1));
    fillRising(data, 1, 30);
    data.deriveVolumes();
    data.compute();
    data.layout(c.plot);
    EXPECT_EQ(data.visibleCount(), 0) << c.density << " " << c.plot.width;
    EXPECT_EQ(data.maxPrice(), 0);
    // With no visible value to measure, the bound of the change index falls back to 100, so a
    // painter dividing by it never meets a zero.
    EXPECT_EQ(data.bounds().bound1, 100);
    // The last case has a height of -20, and the panel heights must not follow it below zero.
    EXPECT_GE(data.barPanelHeight(), 0);
    EXPECT_GE(data.halfHeight(), 0);
  }
  // Rights of a company without rights issues: no series at all.
  WindowParams p = chartParams(WindowKind::kRsi, 101, 30, 12);
  ChartData none(p);
  // Zero series is a valid request and reports success. The calls that follow must then work
  // without a first series to look at.
  ASSERT_TRUE(none.makeSeries(0));
  none.compute();
  none.layout({300, 200});
  EXPECT_EQ(none.visibleCount(), 0);
  EXPECT_EQ(none.seriesAt(30), nullptr);
  EXPECT_TRUE(isMissing(none.rowAt(30).price));
  EXPECT_TRUE(isMissing(none.underlyingAt(30)));
  EXPECT_TRUE(isMissing(none.value1At(30)));
  // The lowest visible RSI has no number to fall back on, so it stays unknown.
  EXPECT_TRUE(isMissing(none.bounds().bound3));
}

TEST(ChartDataTest, EveryVisiblePriceZeroLeavesScaleTopsZeroAndFiniteIndicators) {
  // Each kind has its own way to derive a scale from the prices, and a zero price can reach a
  // division or a logarithm in several of them. The loop runs the same four zeros through all
  // five.
  for (int kind : {WindowKind::kPriceAndTurnover, WindowKind::kChangeIndex,
                   WindowKind::kOnBalanceVolume, WindowKind::kLogarithmicPrice, WindowKind::kRsi}) {
    WindowParams p = chartParams(kind, 100, 4, 10);
    p.param1 = 2;
    ChartData data(p);
    ASSERT_TRUE(data.makeSeries(1));
    fill(data, 0, 1, {0, 0, 0, 0}, {100, 200, 300, 400});
    data.deriveVolumes();
    data.compute();
    data.layout({300, 200});
    EXPECT_EQ(data.visibleCount(), 4);
    EXPECT_EQ(data.maxPrice(), 0) << kind;
    // A price of zero makes the volume unknown, so the known turnovers of 100 to 400 leave no
    // trace in the volume top.
    EXPECT_EQ(data.maxVolume(), 0) << kind;
    if (kind == WindowKind::kChangeIndex || kind == WindowKind::kRsi) {
      EXPECT_EQ(data.bounds().bound1, 100);
    }
    if (kind == WindowKind::kLogarithmicPrice) {
      // No price here has a logarithm, so the bound stays at the huge value that any real price
      // would have replaced. A reader of the bound must expect it.
      EXPECT_EQ(data.bounds().bound1, 1e300L);
    }
    if (kind == WindowKind::kOnBalanceVolume) {
      // The line is scaled by the top price, which is 0 here, so each row must come out as 0 and
      // not as NaN.
      EXPECT_TRUE(columnsAgree(toVector(data.series()[0].work1()), {0, 0, 0, 0}));
    }
  }
}

TEST(ChartDataTest, OscillatorKindsUseAQuarterOfThePlotForBarsAndRoundTheirBound) {
  WindowParams p = chartParams(WindowKind::kChangeIndex, 100, 4, 10);
  p.param1 = 1;
  ChartData data(p);
  ASSERT_TRUE(data.makeSeries(1));
  // The turnovers are unknown on purpose, since the change index needs only the prices. Against
  // one session back they give 11 / 10 = +10 %, 9 / 11 = -18.18 % and 9.9 / 9 = +10 %, and nothing
  // for the first row.
  fill(data, 0, 1, {10, 11, 9, 9.9L}, {M, M, M, M});
  data.deriveVolumes();
  data.compute();
  // Changes: M, +10 %, -18.18 %, +10 %.
  EXPECT_NEAR(static_cast<double>(data.value1At(3)), -200.0 / 11, 1e-12);
  data.layout({300, 201});
  // The bound is taken from the size of the change regardless of its sign: the fall of 18.18
  // outweighs the rises of 10 and is rounded up to 19.
  EXPECT_EQ(data.bounds().bound1, 19);  // niceUpper(18.18)
  // The odd height of 201 shows that both heights are cut to whole units: 201 / 4 gives 50 and 201
  // / 2 gives 100.
  EXPECT_EQ(data.barPanelHeight(), 50);
  EXPECT_EQ(data.halfHeight(), 100);
  // Only the visible sessions count: session 3 drops out with density 150.
  p.density = 150;
  // Two sessions fit now, 300 / 150, so sessions 3 and 4 are visible and the fall in session 3
  // still sets the bound at 19.
  data.layout({300, 201});
  EXPECT_EQ(data.firstVisible(), 3);
  EXPECT_EQ(data.bounds().bound1, 19);
  p.position = 2;
  // With the window on session 2 the visible sessions are 1 and 2. The first has no change and the
  // second has +10 %, so the bound drops to 10 without computing the indicator again.
  data.layout({300, 201});
  EXPECT_EQ(data.bounds().bound1, 10);
}

TEST(ChartDataTest, RsiAndVolumeIndexFindTheLowestVisibleValue) {
  WindowParams p = chartParams(WindowKind::kRsi, 100, 4, 10);
  p.param1 = 2;
  ChartData data(p);
  ASSERT_TRUE(data.makeSeries(1));
  fill(data, 0, 1, {10, 11, 10, 12}, {M, M, M, M});
  data.deriveVolumes();
  data.compute();
  // With a period of 2 the first averages are a gain of 0.5 and a loss of 0.5, which gives 50. The
  // next rise of 2 makes them (0.5 + 2) / 2 = 1.25 and 0.5 / 2 = 0.25, hence 1.25 x 100 / 1.5,
  // about 83.3.
  EXPECT_TRUE(columnsAgree(toVector(data.series()[0].values()), {M, M, 50, 1.25L * 100 / 1.5L}));
  data.layout({300, 200});
  EXPECT_EQ(data.bounds().bound1, 100);
  // The upper bound of the RSI is a fixed 100, while the lower one follows the visible data: 50 is
  // the smaller of the two known values.
  EXPECT_EQ(data.bounds().bound3, 50);

  WindowParams q = chartParams(WindowKind::kVolumeIndex, 100, 3, 10);
  q.param1 = 1;
  q.param3 = 1;
  q.param4 = 1;
  ChartData pvi(q);
  ASSERT_TRUE(pvi.makeSeries(1));
  fill(pvi, 0, 1, {10, 8, 12}, {20000, 32000, 48000});  // volumes 1, 2, 2
  pvi.deriveVolumes();
  pvi.compute();
  // The index starts at 1. In session 2 the volume rises from 1 to 2, so the price ratio 8 / 10 is
  // applied; in session 3 the volume stays at 2, so the jump of the price to 12 is ignored and 0.8
  // is carried on.
  EXPECT_TRUE(columnsAgree(toVector(pvi.series()[0].values()), {1, 0.8L, 0.8L}));
  pvi.layout({300, 200});
  EXPECT_EQ(pvi.bounds().bound1, 1);
  EXPECT_EQ(pvi.bounds().bound3, 0.8L);
}

// Computing again after a parameter changes must replace the earlier columns with new results,
// without building or filling the series a second time.
TEST(ChartDataTest, ComputeFollowsTheParametersItReferences) {
  WindowParams p = chartParams(WindowKind::kBollingerBand, 100, 5, 10);
  p.param1 = 3;
  p.instrument2 = 20;
  ChartData data(p);
  ASSERT_TRUE(data.makeSeries(1));
  fill(data, 0, 1, {10, 12, 14, 13, 15}, {M, M, M, M, M});
  data.deriveVolumes();
  data.compute();
  // The value has to be saved before the second compute overwrites the column. The width is
  // proportional to the factor in instrument2, so going from 20 to 10 must halve it.
  const Real width20 = data.value1At(3);
  p.instrument2 = 10;  // a legend halves the factor in place
  data.compute();
  EXPECT_NEAR(static_cast<double>(data.value1At(3)), static_cast<double>(width20 / 2), 1e-12);
  EXPECT_EQ(data.rowAt(3).work1, 12);  // the average of 10, 12, 14

  WindowParams m = chartParams(WindowKind::kMacd, 100, 5, 10);
  m.param1 = 2;
  m.param3 = 4;
  m.param4 = 2;
  ChartData macdData(m);
  ASSERT_TRUE(macdData.makeSeries(1));
  const std::vector<Real> prices = {10, 12, 14, 13, 15};
  fill(macdData, 0, 1, prices, {M, M, M, M, M});
  macdData.deriveVolumes();
  macdData.compute();
  std::vector<Real> expected(5), signal(5);
  // The expected columns come from a separate implementation in the test support, given the same
  // 2, 4 and 2 that the parameters hold. The main line is compared with values() and the signal
  // with values2().
  testing::macd(prices, 2, 4, 2, expected, signal);
  EXPECT_TRUE(columnsAgree(toVector(macdData.series()[0].values()), expected));
  EXPECT_TRUE(columnsAgree(toVector(macdData.series()[0].values2()), signal));
  EXPECT_TRUE(columnsAgree({macdData.value2At(5)}, {signal[4]}));
}

TEST(ChartDataTest, ObvIsMappedOntoThePriceScale) {
  WindowParams p = chartParams(WindowKind::kOnBalanceVolume, 100, 3, 10);
  ChartData data(p);
  ASSERT_TRUE(data.makeSeries(1));
  fill(data, 0, 1, {10, 20, 10}, {20000, 40000, 60000});  // volumes 1, 1, 3
  data.deriveVolumes();
  data.compute();
  // The volume is added when the price rises and subtracted when it falls: 0, then 0 + 1 = 1, then
  // 1 - 3 = -2. The unscaled running sum is kept in work2.
  EXPECT_TRUE(columnsAgree(toVector(data.series()[0].work2()), {0, 1, -2}));
  data.layout({300, 200});
  EXPECT_EQ(data.bounds().bound1, -2);
  EXPECT_EQ(data.bounds().bound2, 1);
  // maxPrice 20: scale 20 x 0.5 / 3, offset 20 x 0.35 + 2 x scale.
  const Real scale = 20 * 0.5L / 3;
  // The scale is 3.33 and the offset 7 + 6.67 = 13.67, so the sums 0, 1 and -2 land on 13.67, 17
  // and 7. The line thus fills the band from 35 % to 85 % of the top price. The layout writes it
  // to work1, since the top price is not known before.
  const Real offset = 20 * 0.35L + 2 * scale;
  EXPECT_TRUE(columnsAgree(toVector(data.series()[0].work1()),
                           {offset, scale + offset, -2 * scale + offset}, 1e-12L));
}

TEST(ChartDataTest, LookupsTakeTheFirstSeriesHoldingTheSession) {
  WindowParams p = chartParams(WindowKind::kChangeIndex, 101, 30, 10);
  p.param1 = 1;
  ChartData data(p);
  // The two series leave a gap from session 13 to 19, as two rights issues would, and neither
  // reaches the window's session 30.
  ASSERT_TRUE(data.makeSeries(2));
  fill(data, 0, 10, {1, 2, 4}, {M, M, M});  // sessions 10 .. 12
  fill(data, 1, 20, {5, 6}, {M, M});        // sessions 20 .. 21
  data.deriveVolumes();
  data.compute();
  EXPECT_EQ(data.seriesAt(11), &data.series()[0]);
  EXPECT_EQ(data.seriesAt(21), &data.series()[1]);
  EXPECT_EQ(data.rowAt(20).price, 5);
  EXPECT_TRUE(isMissing(data.value1At(20)));  // each series computes from its own row 0
  // The change in session 21 is 6 / 5, or +20 %, and in session 12 it is 4 / 2, or +100 %, each
  // taken within its own series.
  EXPECT_EQ(data.value1At(21), 20);
  EXPECT_EQ(data.value1At(12), 100);
  // The numbers lie directly beside both ends of each series, plus one below zero and one past the
  // largest session number, which must be answered as unknown and not wrapped into the range.
  for (int outside : {9, 13, 19, 22, -1, kMaxSession + 1}) {
    EXPECT_EQ(data.seriesAt(outside), nullptr);
    EXPECT_TRUE(isMissing(data.rowAt(outside).price));
    EXPECT_EQ(data.rowAt(outside).note, 0);
    EXPECT_TRUE(isMissing(data.value1At(outside)));
    EXPECT_TRUE(isMissing(data.value2At(outside)));
    EXPECT_TRUE(isMissing(data.underlyingAt(outside)));
  }
  // A series without the column answers unknown rather than reading past it.
  EXPECT_TRUE(isMissing(data.value2At(11)));
  EXPECT_TRUE(isMissing(data.underlyingAt(11)));

  // The layout's maxima run over both series.
  data.deriveVolumes();
  data.layout({300, 200});
  // Thirty sessions fit, 1 to 30, but the view starts at the first quotation of the first series.
  // The top price of 6 is found in the second series; the first one alone would give 4.
  EXPECT_EQ(data.firstVisible(), 10);
  EXPECT_EQ(data.maxPrice(), 6);
}

// Every chart kind has as many work columns as its computation and layout use: over the same
// prices, a series with just those computes what one with both work columns computes, and the
// work columns the kind does not claim stay untouched there.
TEST(ChartDataTest, EveryKindHasTheWorkColumnsItUses) {
  // The gaps in prices and turnovers come at different intervals, 17 and 13, so the indicators
  // meet each kind of gap alone. The prices stay well above zero, which keeps volumes and
  // logarithms defined elsewhere.
  std::vector<Real> prices, turnovers;
  for (int k = 0; k < 120; ++k) {
    prices.push_back(k % 17 == 5 ? M : 50 + 10 * std::sin(k / 7.0L) + k % 3);
    turnovers.push_back(k % 13 == 4 ? M : 2000.0L * 50 * (1 + k % 5));
  }
  for (const ChartKind& kind : technicalChartKinds()) {
    SCOPED_TRACE(kind.kind);
    // Density 3 on the width of 360 used below shows all 120 sessions, so the layout also works
    // over the complete columns.
    WindowParams p = chartParams(kind.kind, 100, 120, 3);
    if (kind.setDefaults != nullptr) kind.setDefaults(p);
    ChartData claimed(p);
    ASSERT_TRUE(claimed.makeSeries(1));
    fill(claimed, 0, 1, prices, turnovers);
    ChartData both(p);
    ASSERT_TRUE(both.makeSeries(1));
    // The series is replaced before it is filled, because the new one starts without rows. It has
    // the same variant as the first chart's series but always gets two work columns.
    both.series()[0] = QuoteSeries(kind.variant, 2);
    fill(both, 0, 1, prices, turnovers);
    // The layout belongs in the comparison because some kinds, such as the on-balance volume,
    // write a work column there and not while computing.
    for (ChartData* data : {&claimed, &both}) {
      data->deriveVolumes();
      data->compute();
      data->layout({360, 200});
    }
    const QuoteSeries& a = claimed.series()[0];
    const QuoteSeries& b = both.series()[0];
    // A column that is not claimed must be empty, so an indicator that relied on it would have no
    // rows to work in.
    EXPECT_EQ(a.work1().empty(), kind.workColumns < 1);
    EXPECT_EQ(a.work2().empty(), kind.workColumns < 2);
    // The comparison is exact, without a tolerance, because both charts run the same arithmetic on
    // the same input.
    EXPECT_EQ(toVector(a.values()), toVector(b.values()));
    EXPECT_EQ(toVector(a.values2()), toVector(b.values2()));
    const std::vector<Real> untouched(120, M);
    for (int w = 1; w <= 2; ++w) {
      const ConstDoubles claimedWork = w == 1 ? a.work1() : a.work2();
      const ConstDoubles bothWork = w == 1 ? b.work1() : b.work2();
      if (kind.workColumns >= w) {
        EXPECT_EQ(toVector(claimedWork), toVector(bothWork)) << "work" << w;
      } else {
        // A failure here means that the kind writes to a work column that its workColumns entry
        // leaves out, so the entry has to be raised together with such a change.
        EXPECT_TRUE(columnsAgree(toVector(bothWork), untouched)) << "work" << w << " is used";
      }
    }
  }
}

}  // namespace
}  // namespace meron
