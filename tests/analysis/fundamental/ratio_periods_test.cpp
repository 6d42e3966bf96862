// The periods of the ratio kinds: the lists end at the period that holds today (well past
// 1999), periods keep their place in time across units, and their labels.
#include <gtest/gtest.h>

#include "analysis/fundamental/ratio_periods.h"
#include "util/calendar.h"

namespace meron {
namespace {

// Fixes the clock at 22 December 2026 for each test, so the expected last period does not depend
// on the day of the run.
class RatioPeriodsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setClockSource([] { return CalendarDate{22, 12, 2026}; });
  }
  void TearDown() override { setClockSource(nullptr); }
};

TEST_F(RatioPeriodsTest, TheListsRunToTodaysPeriod) {
  // Months count from January 1990 as 0, so this is 12 * 36 + 11 = 443; whole division then gives
  // quarter 147, half-year 73 and year 36.
  const int december2026 = 12 * (2026 - 1990) + 11;
  EXPECT_EQ(currentPeriod(1), december2026);
  EXPECT_EQ(currentPeriod(3), december2026 / 3);
  EXPECT_EQ(currentPeriod(6), december2026 / 6);
  EXPECT_EQ(currentPeriod(12), 36);
  EXPECT_EQ(periodLabel(currentPeriod(6), 6, false), "II półrocze 2026");
}

TEST_F(RatioPeriodsTest, UnitsLabelsAndTheKindsUnits) {
  EXPECT_EQ(periodInUnit(65, 1, 3), 21) << "June 1995 is in the second quarter";
  EXPECT_EQ(periodInUnit(21, 3, 12), 5);
  // A longer unit keeps only its start: year 5 turns back into month 5 * 12 = 60, January 1995,
  // whichever month it came from.
  EXPECT_EQ(periodInUnit(5, 12, 1), 60);
  EXPECT_EQ(periodLabel(65, 1, true), "VI 1995");
  EXPECT_EQ(periodLabel(21, 3, true), "II kw 95");
  EXPECT_EQ(periodLabel(5, 12, false), "Rok 1995");
  EXPECT_EQ(periodLabel(-1, 6, false), "");
  struct Case {
    int kind;
    int param3;
    int unit;
  } cases[] = {{36, 0, 0}, {39, 0, 12}, {59, 0, 1},  {40, 0, 6},  {41, 6, 6},
               {42, 5, 1}, {53, 1, 3},  {54, 12, 12}, {58, 3, 6}, {31, 0, 0}};
  // Kind 42 takes one month for the unknown length 5, kind 53 takes quarters for the length 1, and
  // kind 58 stays on half-years whatever the field holds.
  for (const Case& c : cases) {
    WindowParams p;
    p.kind = static_cast<std::int16_t>(c.kind);
    p.param3 = static_cast<std::int16_t>(c.param3);
    EXPECT_EQ(unitMonthsOf(p), c.unit) << "kind " << c.kind << " unit field " << c.param3;
  }
}

}  // namespace
}  // namespace meron
