// The change chart's scale and scroll range against values worked out by hand.
#include <gtest/gtest.h>

#include "analysis/technical/change_chart_scale.h"

namespace meron {
namespace {

TEST(ChangeChartScaleTest, WholeRoundStepsAroundBothEnds) {
  // k = 10 steps of roundUpStep(0.94) = 1: 8 above 0 and 3 below.
  const ChangeChartScale s = ChangeChartScale::of(-2.1L, 7.3L, 600);
  EXPECT_EQ(s.low, -3);
  EXPECT_EQ(s.high, 8);
  EXPECT_EQ(s.ticks, 11);
  EXPECT_EQ(s.tick(0), 8);
  EXPECT_EQ(s.tick(11), -3);
  EXPECT_EQ(s.xOf(-3, 600), 100);
  EXPECT_EQ(s.xOf(8, 600), 500);
  EXPECT_EQ(s.xOf(0, 600), 100 + 400 * 3 / 11);
}

TEST(ChangeChartScaleTest, ANarrowChartMapsTheRawRangeWithOneTick) {
  const ChangeChartScale s = ChangeChartScale::of(-2.1L, 7.3L, 349);
  EXPECT_EQ(s.low, -2.1L);
  EXPECT_EQ(s.high, 7.3L);
  EXPECT_EQ(s.ticks, 1);
}

TEST(ChangeChartScaleTest, TheScrollRangeNeverGoesNegative) {
  EXPECT_EQ(changeChartScrollRange(40, 300), 20);  // 20 rows a page
  EXPECT_EQ(changeChartScrollRange(5, 300), 0);    // every line fits
  EXPECT_EQ(changeChartScrollRange(5, -10), 5);
}

}  // namespace
}  // namespace meron
