#include "util/calendar.h"

#include <array>
#include <ctime>
#include <utility>

#include "util/messages.h"

namespace meron {

namespace {

constexpr std::array<int, 12> kMonthLength = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr std::array<const char*, 12> kMonthNames = {
    "Styczeń", "Luty",     "Marzec",   "Kwiecień",    "Maj",      "Czerwiec",
    "Lipiec",  "Sierpień", "Wrzesień", "Pażdziernik", "Listopad", "Grudzień"};

constexpr std::array<const char*, 12> kRoman = {"I",   "II",   "III", "IV", "V",  "VI",
                                                "VII", "VIII", "IX",  "X",  "XI", "XII"};

constexpr std::array<const char*, 7> kWeekdays = {"Poniedziałek", "Wtorek", "Środa",    "Czwartek",
                                                  "Piątek",       "Sobota", "Niedziela"};

int daysInYear(int year) { return isLeapYear(year) ? 366 : 365; }

// Days from 1 January 1990 to 1 January of `year` (year >= 1990).
long daysBeforeYear(int year) {
  auto leapsUpTo = [](int y) { return y / 4 - y / 100 + y / 400; };
  return 365L * (year - kFirstYear) + (leapsUpTo(year - 1) - leapsUpTo(kFirstYear - 1));
}

CalendarDate systemDate() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

ClockSource& clockSource() {
  static ClockSource source = systemDate;
  return source;
}

bool isKnown(std::uint16_t n) { return n != kUnknown16 && n <= kLastDay; }

}  // namespace

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int month, int yearIndex) {
  if (month < 1 || month > 12) return 0;
  if (month == 2 && isLeapYear(kFirstYear + yearIndex)) return 29;
  return kMonthLength[month - 1];
}

bool isValidDate(int day, int month, int year) {
  if (year < kFirstYear || year > kLastYear || month < 1 || month > 12) return false;
  if (day < 1 || day > daysInMonth(month, year - kFirstYear)) return false;
  return year < kLastYear || month < 9 || (month == 9 && day <= 18);
}

DayNo dayNo(int day, int month, int year) {
  if (year < kFirstYear) return 0;
  if (year > kLastYear) return kLastDay;
  if (month < 1) month = 1;
  if (month > 12) month = 12;
  long days = daysBeforeYear(year);
  for (int m = 1; m < month; ++m) days += daysInMonth(m, year - kFirstYear);
  days += day - 1;
  if (days < 0) return 0;
  if (days > kLastDay) return kLastDay;
  return static_cast<DayNo>(days);
}

CalendarDate splitDay(DayNo day) {
  if (day > kLastDay) day = kLastDay;
  int rest = day;
  int year = kFirstYear;
  while (rest >= daysInYear(year)) rest -= daysInYear(year++);
  int month = 1;
  while (rest >= daysInMonth(month, year - kFirstYear))
    rest -= daysInMonth(month++, year - kFirstYear);
  return {rest + 1, month, year};
}

ClockSource setClockSource(ClockSource source) {
  return std::exchange(clockSource(), source ? std::move(source) : ClockSource(systemDate));
}

DayNo today() {
  CalendarDate date = clockSource()();
  return dayNo(date.day, date.month, date.year);
}

MonthNo monthNo(DayNo day) {
  if (!isKnown(day)) return kUnknown16;
  CalendarDate date = splitDay(day);
  return static_cast<MonthNo>(12 * (date.year - kFirstYear) + date.month - 1);
}

QuarterNo quarterNo(DayNo day) { return quarterOfMonth(monthNo(day)); }
HalfYearNo halfYearNo(DayNo day) { return halfYearOfMonth(monthNo(day)); }

std::uint16_t yearIndex(DayNo day) {
  MonthNo month = monthNo(day);
  return month == kUnknown16 ? kUnknown16 : static_cast<std::uint16_t>(month / 12);
}

QuarterNo quarterOfMonth(MonthNo month) {
  return month == kUnknown16 ? kUnknown16 : static_cast<QuarterNo>(month / 3);
}

HalfYearNo halfYearOfMonth(MonthNo month) {
  return month == kUnknown16 ? kUnknown16 : static_cast<HalfYearNo>(month / 6);
}

DayNo firstDayOfMonth(MonthNo month) {
  if (month == kUnknown16) return kNoDate;
  return dayNo(1, month % 12 + 1, kFirstYear + month / 12);
}

std::string monthName(int month) { return month >= 1 && month <= 12 ? kMonthNames[month - 1] : ""; }

std::string romanNumeral(int n) { return n >= 1 && n <= 12 ? kRoman[n - 1] : ""; }

std::string weekdayName(DayNo day) { return kWeekdays[day % 7]; }

std::vector<std::string> dayTexts() {
  std::vector<std::string> texts;
  for (int d = 1; d <= 31; ++d) texts.push_back(std::to_string(d));
  return texts;
}

std::vector<std::string> yearTexts() {
  int last = splitDay(today()).year;
  std::vector<std::string> texts;
  for (int y = kFirstYear; y <= last; ++y) texts.push_back(std::to_string(y));
  return texts;
}

std::string shortDate(DayNo day) {
  if (!isKnown(day)) return "?\?-?\?-????";  // escaped: "??-" would read as a trigraph
  CalendarDate d = splitDay(day);
  return FormatText(std::string("%02d-%02d-%d"), d.day, d.month, d.year);
}

std::string dateWithYear(DayNo day, bool showUnknown) {
  if (!isKnown(day)) return showUnknown ? "??" : "";
  CalendarDate d = splitDay(day);
  return FormatText(std::string("%02d-%02d-%04d"), d.day, d.month, d.year);
}

std::string longDate(DayNo day) {
  if (!isKnown(day)) return "??";
  CalendarDate d = splitDay(day);
  return FormatText(std::string("%d %s %d"), d.day, monthName(d.month), d.year);
}

std::string monthLabel(MonthNo month, bool roman) {
  if (month == kUnknown16) return "";
  int m = month % 12 + 1;
  return FormatText(std::string("%s %d"), roman ? romanNumeral(m) : monthName(m),
                    kFirstYear + month / 12);
}

std::string quarterLabel(QuarterNo quarter, bool shortForm) {
  if (quarter == kUnknown16) return "";
  int year = kFirstYear + quarter / 4;
  std::string roman = romanNumeral(quarter % 4 + 1);
  return shortForm ? roman + FormatText(std::string(" kw %02d"), year % 100)
                   : roman + FormatText(std::string(" kwartał %d"), year);
}

std::string halfYearLabel(HalfYearNo half, bool shortForm) {
  if (half == kUnknown16) return "";
  int year = kFirstYear + half / 2;
  std::string roman = romanNumeral(half % 2 + 1);
  return shortForm ? roman + FormatText(std::string(" półr. %02d"), year % 100)
                   : roman + FormatText(std::string(" półrocze %d"), year);
}

std::string yearLabelOfHalfYear(HalfYearNo half) {
  if (half == kUnknown16) return "";
  return FormatText(std::string("Rok %d"), kFirstYear + half / 2);
}

std::string yearLabel(std::uint16_t yearIndex) {
  if (yearIndex == kUnknown16) return "";
  return FormatText(std::string("Rok %d"), kFirstYear + yearIndex);
}

}  // namespace meron
