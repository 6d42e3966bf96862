// What the technical chart painters and floaters take from the data: the rights' theoretical
// value and discount, scales that never divide by zero, the spacing of session labels, the
// floater lines, and the refresh rule.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "analysis/framework/window_kind.h"
#include "analysis/kinds/analysis_kinds.h"
#include "analysis/technical/chart_data.h"
#include "analysis/technical/chart_floater.h"
#include "analysis/technical/chart_refresh.h"
#include "analysis/technical/chart_scales.h"
#include "analysis/technical/rights_values.h"
#include "support/real_columns.h"
#include "support/small_market.h"

namespace meron {
namespace {

using testing::M;
using testing::quote;
using testing::SmallMarket;

// The rights are worth (price - 50) x r and never less than 0, while the discount sets the share
// price against e, what a share costs when it is bought through the rights. Both clamp at 0
// instead of going negative.
TEST(RightsValuesTest, TheoreticalValueAndDiscount) {
  const RightsTerms terms{1, 2, 50};  // r = 0.5
  // (80 - 50) x 0.5 = 15.
  EXPECT_EQ(theoreticalValue(terms, 80), 15);
  // Below the issue price of 50 the formula would give (40 - 50) x 0.5 = -5, so the result stops
  // at 0.
  EXPECT_EQ(theoreticalValue(terms, 40), 0);
  // e = 10 / 0.5 + 50 = 70: (80 - 70) x 100 / 70.
  EXPECT_EQ(rightsDiscount(terms, 80, 10), 1000.0L / 70);
  // At 60 the share is cheaper than the 70 it costs through the rights. The raw result of about
  // -14.3 is reported as 0, which is a known value and not a missing one.
  EXPECT_EQ(rightsDiscount(terms, 60, 10), 0);
  // Either quote being unknown makes the discount unknown, which must stay distinct from the 0
  // above.
  EXPECT_TRUE(isMissing(rightsDiscount(terms, M, 10)));
  EXPECT_TRUE(isMissing(rightsDiscount(terms, 80, M)));
  const auto unknown = static_cast<std::int16_t>(kUnknown16);
  // An unknown ratio or an unknown issue price also carries through, even though the share price
  // is known.
  EXPECT_TRUE(isMissing(theoreticalValue({unknown, 2, 50}, 80)));
  EXPECT_TRUE(isMissing(theoreticalValue({1, 2, M}, 80)));
}

// The two halves of the ratio fail differently: a first term of 0 still gives a ratio, namely 0,
// while a second term of 0 gives no ratio at all.
TEST(RightsValuesTest, ZeroRatioOrZeroCostGivesAnUnknownDiscount) {
  // A ratio of 0 has a theoretical value of 0 and would divide the price by 0.
  EXPECT_EQ(theoreticalValue({0, 2, 50}, 80), 0);
  EXPECT_TRUE(isMissing(rightsDiscount({0, 2, 50}, 80, 10)));
  // With 0 as the divisor r does not exist, so here the theoretical value is unknown too.
  EXPECT_TRUE(isMissing(theoreticalValue({1, 0, 50}, 80)));
  // Free shares bought through rights quoted at 0 cost nothing: no discount to give.
  EXPECT_TRUE(isMissing(rightsDiscount({1, 1, 0}, 80, 0)));
}

// Whatever range goes in, the scale that comes out must be finite with high above low, because
// fractionOf divides by their difference.
TEST(ChartScalesTest, SafeScaleWidensAFlatOrUnknownTop) {
  // A range of 0 to 0 becomes 0 to 1, so 0 lands at fraction 0 instead of at 0 / 0.
  const ValueScale zero = safeScale(0, 0);
  EXPECT_EQ(zero.high, 1);
  EXPECT_EQ(zero.fractionOf(0), 0);
  EXPECT_EQ(safeScale(M, M).low, 0);
  // A usable range is kept as it is: (10 + 10) / 40 = 0.5, and back again -10 + 0.25 x 40 = 0.
  const ValueScale s = safeScale(-10, 30);
  EXPECT_EQ(s.fractionOf(10), 0.5L);
  EXPECT_EQ(s.valueAt(0.25L), 0);
  const Real inf = std::numeric_limits<Real>::infinity();
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  // The first element spells out the pair type so that the others can be plain braces. Each has
  // one bound that is NaN or infinite; the checks leave open which finite bounds replace them.
  for (const auto& [low, high] :
       {std::pair{nan, Real{5}}, {-inf, Real{5}}, {Real{0}, inf}, {Real{0}, nan}}) {
    const ValueScale unusable = safeScale(low, high);
    EXPECT_TRUE(std::isfinite(unusable.low) && std::isfinite(unusable.high));
    EXPECT_GT(unusable.high, unusable.low);
  }
}

TEST(ChartScalesTest, SessionLabelsSkipWhatTheirWidthCovers) {
  // Labels 25 pixels wide at density 2 skip 17 sessions each; at density 50 none are skipped.
  const auto width25 = [](int) { return 25; };
  // Sessions are taken from the last one backwards, so the newest always has its label. Skipping
  // 17 means a step of 18: 40, 22, 4, and the next would be -14, before session 1.
  EXPECT_EQ(sessionLabelSessions(1, 40, 2, width25), (std::vector<int>{40, 22, 4}));
  EXPECT_EQ(sessionLabelSessions(1, 3, 50, width25), (std::vector<int>{3, 2, 1}));
  // A last session of 0 lies before the first, so there is nothing to label; a density of 0 must
  // likewise give an empty list.
  EXPECT_TRUE(sessionLabelSessions(1, 0, 2, width25).empty());
  EXPECT_TRUE(sessionLabelSessions(1, 10, 0, width25).empty());
}

// Builds a chart ready for reading: compute() runs before layout(). The final cast is unchecked,
// so p must name a kind whose data object is a ChartData. release() hands the object over, leaving
// exactly one owner.
std::unique_ptr<ChartData> laidOut(Database& db, WindowParams& p, PlotSize plot) {
  std::unique_ptr<AnalysisData> data = createAnalysisData(p, db);
  EXPECT_NE(data, nullptr);
  data->compute();
  data->layout(plot);
  return std::unique_ptr<ChartData>(static_cast<ChartData*>(data.release()));
}

// setKindDefaults works from the kind, so the kind is set first, and the remaining fields come
// after it so that no default replaces them. Density is the width of one session: a plot 40 wide
// shows 40 / 10 = 4 sessions.
WindowParams params(int kind, InstrumentNo instrument, int position) {
  WindowParams p;
  p.kind = static_cast<std::int16_t>(kind);
  setKindDefaults(p);
  p.instrument = instrument;
  p.position = static_cast<std::int16_t>(position);
  p.density = 10;
  return p;
}

TEST(TechnicalAxesTest, ZeroPricesAndVolumesGiveSafeScalesWithoutLabels) {
  SmallMarket market;
  const InstrumentNo a = market.addCompany("ZERO");
  for (int n = 1; n <= 3; ++n) market.addSession(n, 100, M, {{a, quote(0, 0)}});
  WindowParams p = params(WindowKind::kPriceAndTurnover, a, 3);
  auto chart = laidOut(market.db(), p, {100, 200});
  EXPECT_EQ(chart->maxPrice(), 0);
  // With a top of 0 for prices and volumes alike, the axes must still divide by something, and
  // there is no level worth a label.
  const TechnicalAxes axes = technicalAxes(*chart);
  EXPECT_EQ(axes.price.fractionOf(0), 0);
  EXPECT_EQ(axes.volume.high, 1);
  EXPECT_TRUE(axes.priceLabels.empty());
  EXPECT_TRUE(axes.volumeLabels.empty());

  WindowParams log = params(WindowKind::kLogarithmicPrice, a, 3);
  auto logChart = laidOut(market.db(), log, {100, 200});
  const TechnicalAxes logAxes = technicalAxes(*logChart);
  EXPECT_TRUE(logAxes.logarithmic);
  // Zero has no logarithm, so the logarithmic scale has to put it at the bottom instead of
  // returning an infinity.
  EXPECT_EQ(logAxes.logFraction(0), 0);
  EXPECT_TRUE(logAxes.priceLabels.empty());
}

TEST(TechnicalAxesTest, LabelsAndIndicatorBands) {
  SmallMarket market;
  const InstrumentNo a = market.addCompany("ALFA");
  const Real prices[] = {10, 11, 12, 10, 14, 15};
  // Sessions count from 1 and the array from 0. Volumes rise from 2000 to 12000, so the last
  // session sets the volume top.
  for (int n = 1; n <= 6; ++n) market.addSession(n, 100, M, {{a, quote(prices[n - 1], 2000 * n)}});

  WindowParams p = params(WindowKind::kPriceAndTurnover, a, 6);
  auto price = laidOut(market.db(), p, {100, 200});
  const TechnicalAxes axes = technicalAxes(*price);
  ASSERT_EQ(axes.priceLabels.size(), 3u);
  EXPECT_EQ(axes.priceLabels[0].value, 7.5L);  // half of maxPrice 15
  EXPECT_EQ(axes.priceLabels[2].fraction, 1);
  ASSERT_EQ(axes.volumeLabels.size(), 2u);
  EXPECT_EQ(axes.volumeLabels[0].fraction, 0.5L);
  EXPECT_FALSE(axes.indicatorBand);

  WindowParams rsi = params(WindowKind::kRsi, a, 6);
  rsi.param1 = 2;
  // The chart is a temporary that is gone after this statement, so the axes must not point into
  // it.
  const TechnicalAxes rsiAxes = technicalAxes(*laidOut(market.db(), rsi, {100, 200}));
  EXPECT_TRUE(rsiAxes.indicatorBand);
  EXPECT_EQ(rsiAxes.indicator.fractionOf(0), 0);
  EXPECT_EQ(rsiAxes.indicator.fractionOf(100), 1);  // the scale spans the whole band
  EXPECT_EQ(rsiAxes.indicatorLabels[0].fraction, 1);
  EXPECT_EQ(rsiAxes.indicatorLabels[1].fraction, 0.5L);
  EXPECT_EQ(rsiAxes.indicatorLabels[1].text, "50.0%");

  WindowParams change = params(WindowKind::kChangeIndex, a, 6);
  change.param1 = 1;
  const TechnicalAxes changeAxes = technicalAxes(*laidOut(market.db(), change, {100, 200}));
  // The change index runs equally far above and below zero, which puts 0 in the middle; the first
  // label is the top one.
  EXPECT_EQ(changeAxes.indicator.fractionOf(0), 0.5L);
  EXPECT_EQ(changeAxes.indicatorLabels[0].fraction, 1);

  WindowParams ob = params(WindowKind::kOverboughtOversold, a, 6);
  const TechnicalAxes obAxes = technicalAxes(*laidOut(market.db(), ob, {100, 200}));
  EXPECT_FALSE(obAxes.volumeBars);
  // Ten labels run upwards from 10 % to the top of the scale, the reverse of the indicator bands,
  // whose first label is the highest.
  ASSERT_EQ(obAxes.priceLabels.size(), 10u);
  EXPECT_EQ(obAxes.priceLabels[0].text, "10 %");
  EXPECT_EQ(obAxes.priceLabels[9].fraction, 1);
}

// A price that has not moved over the visible sessions gives a B-K index of exactly 0 there, so
// the oscillator takes its scale for all-zero values (100 %), not one rounded from a leftover.
TEST(TechnicalAxesTest, AnUnchangedPriceGivesTheAllZeroOscillatorScale) {
  SmallMarket market;
  const InstrumentNo a = market.addCompany("ALFA");
  // The price is flat from session 5 on. With a period of 3, the window of session 7 covers
  // sessions 5 to 7, so every visible index is (1 - 12.3 / 12.3) x 100 = 0, although earlier
  // windows held moving prices.
  const Real prices[] = {10.1L, 12.7L, 11.3L, 13.9L, 12.3L, 12.3L, 12.3L, 12.3L, 12.3L, 12.3L};
  for (int n = 1; n <= 10; ++n) market.addSession(n, 100, M, {{a, quote(prices[n - 1], 2000)}});
  WindowParams p = params(WindowKind::kBkIndex, a, 10);
  p.param1 = 3;
  auto chart = laidOut(market.db(), p, {40, 200});  // sessions 7 to 10 visible
  EXPECT_EQ(chart->firstVisible(), 7);
  EXPECT_EQ(chart->bounds().bound1, 100);
  const TechnicalAxes axes = technicalAxes(*chart);
  ASSERT_EQ(axes.indicatorLabels.size(), 2u);
  EXPECT_EQ(axes.indicatorLabels[0].text, "100.0%");
  EXPECT_EQ(axes.indicatorLabels[1].text, "-100.0%");
}

TEST(TechnicalFloaterTest, RightsLinesAndKindLines) {
  SmallMarket market;
  const InstrumentNo company = market.addCompany("BETA");
  // The rights take the number right after their company's, and the quotes below rely on it.
  const InstrumentNo rights = static_cast<InstrumentNo>(company + 1);
  market.addRights(company, SmallMarket::dateOf(1), 1, 2, 50);
  for (int n = 1; n <= 3; ++n)
    market.addSession(n, 100, M, {{company, quote(80, 1000)}, {rights, quote(10, 100)}});

  WindowParams p = params(WindowKind::kPriceAndTurnover, rights, 3);
  auto chart = laidOut(market.db(), p, {100, 200});
  const std::vector<FloaterLine> lines =
      technicalFloaterLines(*chart, 2, market.db().sessions().dateOrNone(2));
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0].value, "2");
  EXPECT_EQ(lines[1].value, "03-01-1995");
  EXPECT_EQ(lines[2].labelText, 302);
  EXPECT_EQ(lines[5].labelText, 326);
  // (80 - 50) x 0.5 = 15, worked out from the company's price of 80 and not from the rights' own
  // quote of 10.
  EXPECT_EQ(lines[5].value, "15");
  EXPECT_EQ(lines[6].labelText, 327);
  EXPECT_EQ(lines[6].value, "14.3%");  // (80 - 70) x 100 / 70

  // The company is no rights issue, so the places after the common lines go to the indicator, with
  // its signal last.
  WindowParams macd = params(WindowKind::kMacd, company, 3);
  const auto macdLines = technicalFloaterLines(*laidOut(market.db(), macd, {100, 200}), 3, kNoDate);
  EXPECT_EQ(macdLines.size(), 7u);
  EXPECT_EQ(macdLines[5].labelText, 308);
  EXPECT_EQ(macdLines[6].ink, Ink::kSignal);

  // This kind leaves out the rights lines even when the instrument is a rights issue.
  WindowParams ob = params(WindowKind::kOverboughtOversold, rights, 3);
  const auto obLines = technicalFloaterLines(*laidOut(market.db(), ob, {100, 200}), 3, kNoDate);
  ASSERT_EQ(obLines.size(), 3u);
  EXPECT_EQ(obLines[2].labelText, 312);
}

TEST(TechnicalRefreshTest, SessionsAndEventsRebuildUnrelatedChangesDoNot) {
  WindowParams shares = params(WindowKind::kMacd, 102, 10);
  WindowParams rights = params(WindowKind::kMacd, 103, 10);
  struct Case {
    int code;
    InstrumentNo named;
    RefreshEffect forShares;
  };
  // Codes 6, 5 and 2 rebuild without naming an instrument. Codes 4 and 7 act only when the named
  // instrument concerns the chart, as 102 does and 104 does not. Code 11 does nothing even when it
  // names 102.
  for (const Case& c :
       {Case{6, kNoInstrument, RefreshEffect::kRebuild},
        Case{5, kNoInstrument, RefreshEffect::kRebuild},
        Case{2, kNoInstrument, RefreshEffect::kRebuild},
        Case{1, kNoInstrument, RefreshEffect::kNone}, Case{3, kNoInstrument, RefreshEffect::kNone},
        Case{10, kNoInstrument, RefreshEffect::kNone}, Case{11, 102, RefreshEffect::kNone},
        Case{4, 102, RefreshEffect::kRebuild}, Case{4, 104, RefreshEffect::kNone},
        Case{7, 102, RefreshEffect::kClose}, Case{7, 104, RefreshEffect::kNone}}) {
    const RefreshFacts facts{c.code, c.named, 3};
    // The code and instrument are printed because one assertion serves the whole table.
    EXPECT_EQ(technicalChartRefresh(shares, facts), c.forShares) << c.code << " " << c.named;
    // The rights go with their company's name and with the company itself.
    EXPECT_EQ(technicalChartRefresh(rights, facts), c.forShares) << c.code << " " << c.named;
  }
  // Code 7 closes a chart only for its own instrument or that one's company, so naming 100 leaves
  // this chart alone.
  WindowParams wig = params(WindowKind::kPriceAndTurnover, kWig, 10);
  EXPECT_EQ(technicalChartRefresh(wig, {7, 100, 3}), RefreshEffect::kNone);
}

}  // namespace
}  // namespace meron
