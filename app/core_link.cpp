#include "app/core_link.h"

#include <ctime>
#include <filesystem>
#include <fstream>

#include "util/messages.h"

namespace meron::link {

// Interim calendar until the shared one lands; replaced by calls into it.
namespace {
const char* const kMonths[] = {"Styczeń", "Luty",     "Marzec",   "Kwiecień",
                               "Maj",     "Czerwiec", "Lipiec",   "Sierpień",
                               "Wrzesień", "Październik", "Listopad", "Grudzień"};
bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
int monthLength(int month, int year) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap(year) ? 29 : kDays[month - 1];
}
}  // namespace

DayNo MakeDay(int day, int month, int year) {
  long days = 0;
  for (int y = 1990; y < year; ++y) days += leap(y) ? 366 : 365;
  for (int m = 1; m < month; ++m) days += monthLength(m, year);
  return static_cast<DayNo>(days + day - 1);
}

void SplitDay(DayNo dayNo, int* day, int* month, int* year) {
  long rest = dayNo;
  int y = 1990;
  while (rest >= (leap(y) ? 366 : 365)) rest -= leap(y++) ? 366 : 365;
  int m = 1;
  while (rest >= monthLength(m, y)) rest -= monthLength(m++, y);
  *day = static_cast<int>(rest) + 1;
  *month = m;
  *year = y;
}

DayNo Today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return MakeDay(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
}

std::string MonthName(int month) { return kMonths[(month - 1) % 12]; }

int DaysInMonth(int month, int yearIndex) { return monthLength(month, 1990 + yearIndex); }

std::string LongDate(DayNo dayNo) {
  int d, m, y;
  SplitDay(dayNo, &d, &m, &y);
  return std::to_string(d) + " " + MonthName(m) + " " + std::to_string(y);
}

// Interim database services until the shared store lands.
bool DatabaseInstalled(const std::string& dataDir) {
  return std::filesystem::exists(std::filesystem::path(dataDir) / "DANE");
}

bool InstallEmptyDatabase(const std::string& dataDir) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(dataDir) / "DANE", error);
  return !error;
}

int OpenDatabase(const std::string& dataDir) {
  std::filesystem::path dane = std::filesystem::path(dataDir) / "DANE";
  if (!std::filesystem::is_directory(dane)) return 2;
  std::ifstream sum(dane / "PLIK0000.SUM", std::ios::binary);
  if (!sum) return 0;
  char magic[2] = {0, 0};
  sum.read(magic, 2);
  return magic[0] == 0x34 && magic[1] == 0x12 ? 0 : 2;
}

void CloseDatabase() {}

bool InstrumentKnown(InstrumentNo no) { return no < kFirstCompany; }

std::string InstrumentName(InstrumentNo no) {
  if (no == kWig) return "<  WIG  >";
  if (no == kWig20) return "< WIG20 >";
  return "< żadna >";
}

std::vector<std::pair<InstrumentNo, std::string>> ListedInstruments(DayNo) { return {}; }

}  // namespace meron::link
