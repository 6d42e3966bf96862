// The program's calendar: every stored date is a DayNo, the days since 1 January 1990 (a Monday).
// A DayNo below 0x8000 covers 1 January 1990 (day 0) to 18 September 2079 (day 32767) under the
// Gregorian leap rule; 0x8000 (kNoDate) means no date. Periods are numbered from January 1990:
// MonthNo = 12 * (year - 1990) + month - 1, QuarterNo = MonthNo / 3, HalfYearNo = MonthNo / 6,
// year index = MonthNo / 12. An unknown number (0x8000) stays unknown in every conversion.
// Texts are UTF-8; an unknown date or period gives the text each routine states.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "util/types.h"

namespace meron {

using QuarterNo = std::uint16_t;
using HalfYearNo = std::uint16_t;

inline constexpr int kFirstYear = 1990;
inline constexpr int kLastYear = 2079;
inline constexpr DayNo kLastDay = 32767;  // 18 September 2079

struct CalendarDate {
  int day = 1;    // 1 .. 31
  int month = 1;  // 1 .. 12
  int year = kFirstYear;
  bool operator==(const CalendarDate&) const = default;
};

bool isLeapYear(int year);
// Days of `month` (1 .. 12) in the year kFirstYear + yearIndex.
int daysInMonth(int month, int yearIndex);
// True when the date exists and lies within the calendar (importers check before dayNo).
bool isValidDate(int day, int month, int year);

// A date before 1990 gives 0, a date after 18 September 2079 gives kLastDay.
DayNo dayNo(int day, int month, int year);
// The inverse of dayNo; a day beyond the calendar (kNoDate among them) gives kLastDay's date,
// so callers never see a month or day out of range.
CalendarDate splitDay(DayNo day);

// The date of today, as told by the clock source (the local system date unless replaced).
using ClockSource = std::function<CalendarDate()>;
ClockSource setClockSource(ClockSource source);  // returns the previous source
DayNo today();

MonthNo monthNo(DayNo day);
QuarterNo quarterNo(DayNo day);
HalfYearNo halfYearNo(DayNo day);
std::uint16_t yearIndex(DayNo day);
QuarterNo quarterOfMonth(MonthNo month);
HalfYearNo halfYearOfMonth(MonthNo month);
DayNo firstDayOfMonth(MonthNo month);

// Name tables. Out-of-range arguments give an empty text.
std::string monthName(int month);      // 1 .. 12
std::string romanNumeral(int n);       // 1 .. 12
std::string weekdayName(DayNo day);    // the weekday of day mod 7, Monday first
std::vector<std::string> dayTexts();   // "1" .. "31"
std::vector<std::string> yearTexts();  // "1990" .. the current year

// Date texts.
std::string shortDate(DayNo day);                       // 05-03-1996, unknown "??-??-????"
std::string dateWithYear(DayNo day, bool showUnknown);  // 05-03-1996, unknown "??" or empty
std::string longDate(DayNo day);                        // 5 Marzec 1996, unknown "??"

// Period labels; an unknown period gives an empty text. The short forms carry the last two
// digits of the year.
std::string monthLabel(MonthNo month, bool roman);            // Marzec 1996 / III 1996
std::string quarterLabel(QuarterNo quarter, bool shortForm);  // III kwartał 1995 / III kw 95
std::string halfYearLabel(HalfYearNo half, bool shortForm);   // II półrocze 1994 / II półr. 94
std::string yearLabelOfHalfYear(HalfYearNo half);             // Rok 1994
std::string yearLabel(std::uint16_t yearIndex);               // Rok 1994

}  // namespace meron
