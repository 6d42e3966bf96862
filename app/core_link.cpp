#include "app/core_link.h"

#include <filesystem>
#include <fstream>

#include "db/record_file.h"
#include "util/calendar.h"
#include "util/messages.h"

namespace meron::link {

DayNo Today() { return today(); }
std::string LongDate(DayNo day) { return longDate(day); }
std::string MonthName(int month) { return monthName(month); }
int DaysInMonth(int month, int yearIndex) { return daysInMonth(month, yearIndex); }
DayNo MakeDay(int day, int month, int year) { return dayNo(day, month, year); }

void SplitDay(DayNo dayNumber, int* day, int* month, int* year) {
  CalendarDate date = splitDay(dayNumber);
  *day = date.day;
  *month = date.month;
  *year = date.year;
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
  RecordFile::setDataDirectory(dataDir);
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
