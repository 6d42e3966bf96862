/*
 * Pins the calendar's arithmetic and its Polish texts to known dates. Days are numbered from 0 on
 * 1 January 1990 to kLastDay on 18 September 2079, and months, quarters, half-years and years are
 * likewise counted from 0 at the start of 1990. Unknown values have to pass through the
 * conversions as unknown and come out of the label functions as a placeholder or an empty text.
 * Tests that replace the clock go through a fixture, because the clock source outlives a single
 * test.
 */
#include "util/calendar.h"

#include <gtest/gtest.h>

namespace meron {
namespace {

// Walks the whole range, turning each number into a date and back, and compares each date with the
// one before it, so a skipped or repeated day shows up at the first wrong number.
TEST(Calendar, EveryDayRoundTripsAndDaysFollowEachOther) {
  CalendarDate previous = splitDay(0);
  EXPECT_EQ(previous, (CalendarDate{1, 1, 1990}));
  for (int d = 0; d <= kLastDay; ++d) {
    CalendarDate date = splitDay(static_cast<DayNo>(d));
    ASSERT_TRUE(isValidDate(date.day, date.month, date.year)) << d;
    ASSERT_EQ(dayNo(date.day, date.month, date.year), d);
    if (d > 0 && date.day != 1) {
      ASSERT_EQ(date.day, previous.day + 1) << d;
    } else if (d > 0) {
      // On the first of a month the previous date must have been the last day of its month.
      // daysInMonth takes the year as an offset from kFirstYear, hence the subtraction.
      ASSERT_EQ(previous.day, daysInMonth(previous.month, previous.year - kFirstYear)) << d;
    }
    previous = date;
  }
  EXPECT_EQ(previous, (CalendarDate{18, 9, 2079}));
}

// The numbers can be checked by hand: 1 January 1997 is 7 * 365 + 2 = 2557, the 2 being the leap
// days of 1992 and 1996. Dates outside the range are clamped to the nearer end, not rejected.
TEST(Calendar, FixedPoints) {
  EXPECT_EQ(dayNo(1, 1, 1990), 0);
  EXPECT_EQ(dayNo(1, 1, 1991), 365);
  EXPECT_EQ(dayNo(1, 1, 1993), 1096);
  EXPECT_EQ(dayNo(1, 1, 1997), 2557);
  EXPECT_EQ(dayNo(31, 12, 1999), 3651);
  EXPECT_EQ(dayNo(1, 1, 2000), 3652);
  EXPECT_EQ(dayNo(29, 2, 2000), 3652 + 59);
  EXPECT_EQ(dayNo(18, 9, 2079), kLastDay);
  EXPECT_EQ(dayNo(19, 9, 2079), kLastDay);
  EXPECT_EQ(dayNo(1, 1, 2100), kLastDay);
  EXPECT_EQ(dayNo(31, 12, 1989), 0);
  EXPECT_EQ(dayNo(15, 6, 1900), 0);
}

// 2000 and 2100 separate the century rule from plain division by four: 2000 is divisible by 400
// and 2100 is not. The rule holds for 2100 although the calendar ends in 2079.
TEST(Calendar, LeapYearsAreGregorian) {
  EXPECT_TRUE(isLeapYear(1992));
  EXPECT_TRUE(isLeapYear(1996));
  EXPECT_TRUE(isLeapYear(2000));
  EXPECT_FALSE(isLeapYear(1990));
  EXPECT_FALSE(isLeapYear(2100));
  EXPECT_EQ(daysInMonth(2, 1992 - kFirstYear), 29);
  EXPECT_EQ(daysInMonth(2, 1993 - kFirstYear), 28);
  EXPECT_EQ(daysInMonth(2, 2000 - kFirstYear), 29);
  EXPECT_EQ(daysInMonth(2, 2100 - kFirstYear), 28);
  EXPECT_EQ(daysInMonth(4, 0), 30);
}

// Unlike dayNo, which clamps, isValidDate refuses dates outside the calendar, so 19 September 2079
// fails here although dayNo gives it a number.
TEST(Calendar, ValidDates) {
  EXPECT_TRUE(isValidDate(29, 2, 1996));
  EXPECT_FALSE(isValidDate(29, 2, 1995));
  EXPECT_TRUE(isValidDate(29, 2, 2024));
  EXPECT_FALSE(isValidDate(31, 4, 2003));
  EXPECT_FALSE(isValidDate(0, 1, 1995));
  EXPECT_FALSE(isValidDate(1, 13, 1995));
  EXPECT_FALSE(isValidDate(31, 12, 1989));
  EXPECT_TRUE(isValidDate(18, 9, 2079));
  EXPECT_FALSE(isValidDate(19, 9, 2079));
  EXPECT_FALSE(isValidDate(1, 1, 2080));
}

// Numbers above kLastDay split into the last date instead of running past it.
TEST(Calendar, DaysBeyondTheCalendarSplitSafely) {
  for (int d : {0x8000, 0x8001, 0xFFFF}) {
    EXPECT_EQ(splitDay(static_cast<DayNo>(d)), (CalendarDate{18, 9, 2079})) << d;
  }
}

TEST(Calendar, PeriodNumbers) {
  // March 1996 is month 6 * 12 + 2 = 74, which gives quarter 74 / 3 = 24 and half-year 74 / 6 =
  // 12, both rounded down.
  DayNo march5 = dayNo(5, 3, 1996);
  EXPECT_EQ(monthNo(march5), 74);
  EXPECT_EQ(quarterNo(march5), 24);
  EXPECT_EQ(halfYearNo(march5), 12);
  EXPECT_EQ(yearIndex(march5), 6);
  EXPECT_EQ(monthNo(dayNo(1, 1, 2003)), 156);
  EXPECT_EQ(firstDayOfMonth(74), dayNo(1, 3, 1996));
  EXPECT_EQ(firstDayOfMonth(156), dayNo(1, 1, 2003));
  EXPECT_EQ(quarterOfMonth(74), 24);
  EXPECT_EQ(halfYearOfMonth(74), 12);
  EXPECT_EQ(monthNo(kNoDate), kUnknown16);
  EXPECT_EQ(quarterNo(kNoDate), kUnknown16);
  EXPECT_EQ(halfYearNo(kNoDate), kUnknown16);
  EXPECT_EQ(yearIndex(kNoDate), kUnknown16);
  EXPECT_EQ(firstDayOfMonth(kUnknown16), kNoDate);
  EXPECT_EQ(quarterOfMonth(kUnknown16), kUnknown16);
}

TEST(Calendar, Names) {
  EXPECT_EQ(weekdayName(0), "Poniedziałek");
  EXPECT_EQ(weekdayName(6), "Niedziela");
  // Day 0 was a Monday, so the weekday follows from the remainder by 7: this date is day 13503 = 7
  // * 1929, a Monday again.
  EXPECT_EQ(weekdayName(dayNo(21, 12, 2026)), "Poniedziałek");
  EXPECT_EQ(monthName(10), "Pażdziernik");
  EXPECT_EQ(monthName(13), "");
  EXPECT_EQ(romanNumeral(9), "IX");
  ASSERT_EQ(dayTexts().size(), 31u);
  EXPECT_EQ(dayTexts().back(), "31");
}

class CalendarClockTest : public ::testing::Test {
 protected:
  // Runs even when an ASSERT leaves the test early, so a fixed clock can't leak into later tests.
  void TearDown() override { setClockSource(nullptr); }
};

TEST_F(CalendarClockTest, TodayAndYearTextsFollowTheClock) {
  setClockSource([] { return CalendarDate{7, 4, 2004}; });
  EXPECT_EQ(today(), dayNo(7, 4, 2004));
  std::vector<std::string> years = yearTexts();
  // The list runs from 1990 through the clock's year, both included: 2004 - 1990 + 1 = 15.
  ASSERT_EQ(years.size(), 15u);
  EXPECT_EQ(years.front(), "1990");
  EXPECT_EQ(years.back(), "2004");
  setClockSource(nullptr);
  EXPECT_GT(today(), dayNo(31, 12, 2020));
}

TEST(Calendar, DateTextsAndLabels) {
  DayNo march5 = dayNo(5, 3, 1996);
  // Period numbers count from 0: quarter 22 is 5 * 4 + 2, the third quarter of 1995, and half-year
  // 9 is 4 * 2 + 1, the second half of 1994. In dateWithYear the flag changes the result here only
  // for kNoDate. The backslashes in the unknown short date keep its question marks from forming a
  // trigraph.
  struct Case {
    std::string got, want;
  } cases[] = {
      {shortDate(march5), "05-03-1996"},
      {shortDate(kNoDate), "?\?-?\?-????"},
      {dateWithYear(march5, true), "05-03-1996"},
      {dateWithYear(dayNo(9, 11, 2003), false), "09-11-2003"},
      {dateWithYear(kNoDate, true), "??"},
      {dateWithYear(kNoDate, false), ""},
      {longDate(march5), "5 Marzec 1996"},
      {longDate(kNoDate), "??"},
      {monthLabel(74, false), "Marzec 1996"},
      {monthLabel(74, true), "III 1996"},
      {monthLabel(kUnknown16, false), ""},
      {quarterLabel(22, false), "III kwartał 1995"},
      {quarterLabel(22, true), "III kw 95"},
      {quarterLabel(quarterNo(march5), false), "I kwartał 1996"},
      {quarterLabel(quarterNo(dayNo(1, 12, 2003)), true), "IV kw 03"},
      {quarterLabel(quarterNo(dayNo(1, 1, 2000)), true), "I kw 00"},
      {quarterLabel(kUnknown16, true), ""},
      {halfYearLabel(9, false), "II półrocze 1994"},
      {halfYearLabel(9, true), "II półr. 94"},
      {halfYearLabel(halfYearNo(march5), false), "I półrocze 1996"},
      {halfYearLabel(halfYearNo(dayNo(1, 7, 2005)), true), "II półr. 05"},
      {halfYearLabel(kUnknown16, false), ""},
      {yearLabelOfHalfYear(9), "Rok 1994"},
      {yearLabelOfHalfYear(kUnknown16), ""},
      {yearLabel(4), "Rok 1994"},
      {yearLabel(kUnknown16), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

}  // namespace
}  // namespace meron
