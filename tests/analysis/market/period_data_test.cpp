// The period charts' data objects built through the factory from a small database, against
// values computed by hand: the period bars of a company with a missing quotation and a split,
// the close average, the accumulation/distribution line and the Chaikin oscillator with their
// panels, a window session beyond the last quotation, and scales with nothing to divide by.
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <memory>

#include "analysis/framework/window_kind.h"
#include "analysis/kinds/analysis_kinds.h"
#include "analysis/market/period_chart_values.h"
#include "analysis/market/period_data.h"
#include "support/small_market.h"
#include "util/calendar.h"
#include "util/number_format.h"

namespace meron {
namespace {

// For EXPECT_NEAR, which compares doubles.
double d(Real x) { return static_cast<double>(x); }

using namespace WindowKind;
using testing::SmallMarket;

// ALFA in sessions 1-12, session 4 without a quotation. Each turnover is price x 2000 x the
// volume wanted, so the volumes are the whole numbers 1, 2, 3, -, 4 ... 11.
class PeriodDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    alfa_ = market_.addCompany("ALFA");
    const Real prices[] = {10, 12, 11, 0, 13, 14, 12, 15, 16, 14, 17, 18};
    const Real volumes[] = {1, 2, 3, 0, 4, 5, 6, 7, 8, 9, 10, 11};
    for (int n = 1; n <= 12; ++n) {
      std::map<InstrumentNo, QuoteRecord> quotes;
      const std::size_t k = static_cast<std::size_t>(n - 1);
      if (n != 4) quotes[alfa_] = testing::quote(prices[k], prices[k] * 2000 * volumes[k]);
      market_.addSession(n, 1000 + n, 500 + n, quotes);
    }
  }

  WindowParams params(int kind, int position = 12) {
    WindowParams p;
    p.kind = static_cast<std::int16_t>(kind);
    p.instrument = alfa_;
    p.position = static_cast<std::int16_t>(position);
    p.density = 10;
    setKindDefaults(p);
    return p;
  }

  // A record made for one call is kept as long as the test: the data object refers to it.
  std::unique_ptr<PeriodData> build(WindowParams&& p) { return build(kept_.emplace_back(p)); }
  // Built, computed and laid out wide enough for every period.
  std::unique_ptr<PeriodData> build(const WindowParams& p) {
    std::unique_ptr<AnalysisData> data = createAnalysisData(p, market_.db());
    EXPECT_NE(data, nullptr);
    auto* periods = dynamic_cast<PeriodData*>(data.get());
    EXPECT_NE(periods, nullptr);
    data.release();
    std::unique_ptr<PeriodData> typed(periods);
    typed->compute();
    typed->layout({1000, 300});
    return typed;
  }

  SmallMarket market_;
  InstrumentNo alfa_ = 0;
  std::list<WindowParams> kept_;
};

TEST_F(PeriodDataTest, DefaultsOfTheThreeKinds) {
  WindowParams p;
  p.kind = kPeriodChaikin;
  p.density = 3;
  setKindDefaults(p);
  EXPECT_EQ(p.density, 7);
  EXPECT_EQ(p.param1, 5);
  EXPECT_EQ(p.param2, 5);
  EXPECT_EQ(p.param3, 10);  // SW 2, the low word
  EXPECT_EQ(p.param4, 3);   // SW 1, the high word
  p = WindowParams();
  p.kind = kPeriodLines;
  p.density = 12;
  setKindDefaults(p);
  EXPECT_EQ(p.density, 12);
  EXPECT_EQ(p.param1, 5);
  EXPECT_EQ(p.param2, 0);
}

// L = 5 ending at session 12: sessions 8-12, 3-7 and 1-2; the newest price of a period is its
// close and the session without a quotation adds nothing.
TEST_F(PeriodDataTest, PeriodBarsByHand) {
  auto data = build(params(kPeriodLines));
  ASSERT_EQ(data->periodCount(), 3);
  struct Expected {
    int first, last;
    Real low, high, close, volume, turnover;
  };
  const Expected expected[] = {
      {1, 2, 10, 12, 12, 3, 68000},
      {3, 7, 11, 14, 12, 18, 454000},
      {8, 12, 14, 18, 18, 45, 1454000},
  };
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    const Expected& e = expected[p];
    const PeriodData::Period period = data->period(p);
    EXPECT_EQ(data->firstSessionOf(p), e.first);
    EXPECT_EQ(data->lastSessionOf(p), e.last);
    EXPECT_EQ(period.low, e.low);
    EXPECT_EQ(period.high, e.high);
    EXPECT_EQ(period.close, e.close);
    EXPECT_NEAR(d(period.volume), d(e.volume), 1e-9);
    EXPECT_EQ(period.turnover, e.turnover);
    EXPECT_TRUE(isMissing(period.indicator));
  }
  // Every period fits: the scale tops are the rounded highest price and volume sum.
  EXPECT_EQ(data->firstVisible(), 0);
  EXPECT_EQ(data->visibleCount(), 3);
  EXPECT_EQ(data->maxPrice(), 18);
  EXPECT_EQ(data->maxVolume(), 50);

  // Periods of one session: the one of session 4 has no bar at all.
  WindowParams single = params(kPeriodLines);
  single.param1 = 1;
  data = build(single);
  ASSERT_EQ(data->periodCount(), 12);
  const PeriodData::Period empty = data->period(3);
  EXPECT_TRUE(isMissing(empty.close) && isMissing(empty.low) && isMissing(empty.high));
  EXPECT_TRUE(isMissing(empty.volume) && isMissing(empty.turnover));
  EXPECT_EQ(data->period(4).close, 13);
}

// Kind 20 with an average of 2 periods: A/D 0 (the first period), 18 x -1/3 = -6, then
// -6 + 45 x 1 = 39; the panel -6 .. 39 rounds to -6 .. 40. Kind 21 with SW 1 = 1 and SW 2 = 2:
// the fast average is the line itself, the slow one (w = 2/3) 0, -4, 74/3, so the oscillator
// is 0, -2 and 43/3 in a panel of +-15.
TEST_F(PeriodDataTest, AccumulationAndChaikinByHand) {
  WindowParams p = params(kPeriodAccumulation);
  p.param2 = 2;
  auto data = build(p);
  ASSERT_EQ(data->periodCount(), 3);
  EXPECT_TRUE(isMissing(data->period(0).average));
  EXPECT_EQ(data->period(1).average, 12);
  EXPECT_EQ(data->period(2).average, 15);
  EXPECT_EQ(data->period(0).indicator, 0);
  EXPECT_NEAR(d(data->period(1).indicator), -6, 1e-9);
  EXPECT_NEAR(d(data->period(2).indicator), 39, 1e-9);
  EXPECT_NEAR(d(data->indicatorLower()), -6, 1e-9);
  EXPECT_NEAR(d(data->indicatorUpper()), 40, 1e-9);

  p.kind = kPeriodChaikin;
  p.param4 = 1;  // SW 1
  p.param3 = 2;  // SW 2
  data = build(p);
  EXPECT_EQ(data->period(2).average, 15);
  EXPECT_NEAR(d(data->period(0).indicator), 0, 1e-9);
  EXPECT_NEAR(d(data->period(1).indicator), -2, 1e-9);
  EXPECT_NEAR(d(data->period(2).indicator), d(43.0L / 3), 1e-9);
  EXPECT_NEAR(d(data->indicatorUpper()), 15, 1e-9);
  EXPECT_NEAR(d(data->indicatorLower()), -15, 1e-9);

  // Both averages alike: the oscillator is 0 wherever it is known, the panel -1 .. 1.
  p.param3 = p.param4 = 3;
  data = build(p);
  for (int k = 0; k < data->periodCount(); ++k) EXPECT_EQ(data->period(k).indicator, 0) << k;
  EXPECT_EQ(data->indicatorLower(), -1);
  EXPECT_EQ(data->indicatorUpper(), 1);
}

TEST_F(PeriodDataTest, AccumulationPanels) {
  struct Case {
    Real low, high, lower, upper;
  };
  const Case cases[] = {
      {0, 0, -1, 1},            // flat: widened by 1 either side
      {0, 1234, 0, 1300},       // above 0: 0 stays the lower bound
      {-6, 39, -6, 40},         // the lower end rounded at the upper one's power
      {-1234, 17, -1300, 100},  // and the other way round
      {-5, 5, -5, 5},
  };
  for (const Case& c : cases) {
    Real lower = 0, upper = 0;
    accumulationPanel(c.low, c.high, &lower, &upper);
    EXPECT_NEAR(d(lower), d(c.lower), 1e-9) << c.low << " " << c.high;
    EXPECT_NEAR(d(upper), d(c.upper), 1e-9) << c.low << " " << c.high;
  }
}

// A window session after the last quotation: the sessions beyond read as empty, so the last
// periods have no bar, and none is read outside the quotations.
TEST_F(PeriodDataTest, ASessionBeyondTheQuotationsReadsNothingThere) {
  auto data = build(params(kPeriodAccumulation, 20));
  ASSERT_EQ(data->periodCount(), 4);  // sessions 16-20, 11-15, 6-10, 1-5
  EXPECT_EQ(data->lastSessionOf(3), 20);
  const PeriodData::Period beyond = data->period(3);
  EXPECT_TRUE(isMissing(beyond.close) && isMissing(beyond.volume));
  EXPECT_TRUE(isMissing(beyond.indicator));  // no volume: no value
  EXPECT_EQ(data->period(2).close, 18);      // sessions 11 and 12 only
  EXPECT_EQ(data->period(2).low, 17);
  EXPECT_TRUE(isMissing(data->priceAt(13)));
  EXPECT_EQ(data->maxPrice(), 18);

  // A session before the first quotation has no period; a length of 0 none either.
  EXPECT_EQ(build(params(kPeriodLines, 0))->periodCount(), 0);
  WindowParams none = params(kPeriodLines);
  none.param1 = 0;
  EXPECT_EQ(build(none)->periodCount(), 0);
}

TEST_F(PeriodDataTest, SharesAreSplitAdjustedToTheWindowsSession) {
  // A 1:2 split on the day of session 8: the prices up to session 7 halve, their volumes double.
  market_.addSplit(alfa_, SmallMarket::dateOf(8), 2);
  auto data = build(params(kPeriodLines));
  EXPECT_EQ(data->period(1).low, 5.5L);
  EXPECT_EQ(data->period(1).close, 6);
  EXPECT_NEAR(d(data->period(1).volume), 36, 1e-9);
  EXPECT_EQ(data->period(1).turnover, 454000);
  EXPECT_EQ(data->period(2).close, 18);
  // A window before the split shows the prices of that time (session 7 is the last before the
  // split's day, so a window there already reads in the new shares).
  EXPECT_EQ(build(params(kPeriodLines, 6))->period(1).close, 14);
}

TEST_F(PeriodDataTest, VisiblePeriodsEndWithTheWindowsSession) {
  WindowParams p = params(kPeriodLines);
  p.param1 = 1;
  auto data = build(p);
  data->layout({45, 300});  // 4 periods of 10 pixels
  EXPECT_EQ(data->firstVisible(), 8);
  EXPECT_EQ(data->visibleCount(), 4);
  EXPECT_EQ(data->lastSessionOf(data->firstVisible() + 3), 12);
  EXPECT_EQ(data->maxPrice(), 18);
  data->layout({5, 300});
  EXPECT_EQ(data->visibleCount(), 0);
}

// Without turnover the volume top is 0 and the bars have no height; without quotations there
// is no period and no price to scale by; neither divides by zero.
TEST(PeriodScalesTest, TopsOfZeroFallBack) {
  SmallMarket market;
  const InstrumentNo still = market.addCompany("STALA");
  const InstrumentNo none = market.addCompany("PUSTA");
  for (int n = 1; n <= 10; ++n) market.addSession(n, 1000, 500, {{still, testing::quote(7, 0)}});
  for (InstrumentNo no : {still, none}) {
    SCOPED_TRACE(no);
    WindowParams p;
    p.kind = kPeriodAccumulation;
    p.instrument = no;
    p.position = 10;
    p.density = 10;
    setKindDefaults(p);
    std::unique_ptr<AnalysisData> built = createAnalysisData(p, market.db());
    ASSERT_NE(built, nullptr);
    auto& data = dynamic_cast<PeriodData&>(*built);
    data.compute();
    data.layout({500, 300});
    EXPECT_EQ(data.maxVolume(), 0);
    const PeriodAxes axes = periodAxes(data);
    EXPECT_TRUE(axes.volumeLabels.empty());
    EXPECT_EQ(axes.volume.fractionOf(0), 0);
    EXPECT_TRUE(std::isfinite(static_cast<double>(axes.price.fractionOf(7))));
    EXPECT_TRUE(std::isfinite(static_cast<double>(axes.indicator.fractionOf(0))));
    EXPECT_EQ(data.periodCount(), no == still ? 2 : 0);
    EXPECT_EQ(data.table().rows.size(), no == still ? 2u : 0u);
  }
}

TEST_F(PeriodDataTest, FloaterOfAPeriod) {
  WindowParams p = params(kPeriodChaikin);
  auto data = build(p);
  const std::vector<FloaterLine> lines =
      periodFloaterLines(*data, 1, SmallMarket::dateOf(3), SmallMarket::dateOf(7));
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0].labelText, 316);
  EXPECT_EQ(lines[0].value, "3 do 7");
  EXPECT_EQ(lines[1].labelText, 317);
  EXPECT_EQ(lines[1].value,
            shortDate(SmallMarket::dateOf(3)) + " do " + shortDate(SmallMarket::dateOf(7)));
  EXPECT_EQ(lines[2].value, formatAmount(11, 3, 0, true));
  EXPECT_EQ(lines[3].value, formatAmount(14, 3, 0, true));
  EXPECT_EQ(lines[4].value, formatAmount(12, 3, 0, true));
  EXPECT_EQ(lines[4].ink, Ink::kPrice);
  EXPECT_EQ(lines[5].labelText, 303);
  EXPECT_EQ(lines[5].value, formatAmount(454000, 9, 6, true));
  EXPECT_EQ(lines[6].labelText, 0);  // a line left free
  EXPECT_EQ(lines[7].labelText, 307);
  EXPECT_EQ(lines[8].labelText, 322);
  EXPECT_EQ(lines[8].ink, Ink::kIndicator);
  EXPECT_EQ(lines[8].value, formatNumber(data->period(1).indicator, 3, true));
  // The first period starts at the market's first session.
  EXPECT_EQ(periodFloaterLines(*data, 0, kNoDate, kNoDate)[0].value, "1 do 2");
  EXPECT_EQ(periodFloaterLines(*build(params(kPeriodLines)), 0, kNoDate, kNoDate).size(), 6u);
}

}  // namespace
}  // namespace meron
