/*
 * Wraps the calendar and the database in plain functions for the shell. One Database object is
 * held in a function static, made by OpenDatabase and destroyed by CloseDatabase. The queries go
 * through Database::instance() instead and test it for null, so they can be called while no
 * database is open.
 */
#include "app/core_link.h"

#include <filesystem>
#include <memory>

#include "db/database.h"
#include "util/calendar.h"
#include "util/messages.h"

namespace meron::link {

// The shell reaches the calendar and the database through these few calls only.
DayNo Today() { return today(); }
std::string LongDate(DayNo day) { return longDate(day); }
std::string MonthName(int month) { return monthName(month); }
int DaysInMonth(int month, int yearIndex) { return daysInMonth(month, yearIndex); }
DayNo MakeDay(int day, int month, int year) { return dayNo(day, month, year); }

void SplitDay(DayNo dayNumber, int* day, int* month, int* year) {
  // The three pointers are written without a test, so none may be null.
  CalendarDate date = splitDay(dayNumber);
  *day = date.day;
  *month = date.month;
  *year = date.year;
}

namespace {

std::unique_ptr<Database>& openDatabase() {
  static std::unique_ptr<Database> database;
  return database;
}

}  // namespace

bool DatabaseInstalled(const std::string& dataDir) {
  return std::filesystem::exists(std::filesystem::path(dataDir) / "DANE");
}

// A folder that already exists is no error here. The reason for a failed installation is dropped;
// the caller learns only true or false.
bool InstallEmptyDatabase(const std::string& dataDir) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(dataDir) / "DANE", error);
  if (error) return false;
  std::string why;
  return Database::installEmpty(dataDir, &why);
}

int OpenDatabase(const std::string& dataDir) {
  openDatabase() = std::make_unique<Database>(dataDir);
  int result = openDatabase()->open();
  // A database that did not open is destroyed at once, so that the holder keeps only an opened
  // one; the code still reaches the caller.
  if (result != Database::kOpened) openDatabase().reset();
  return result;
}

void CloseDatabase() { openDatabase().reset(); }

bool InstrumentKnown(InstrumentNo no) {
  return Database::instance() != nullptr && Database::instance()->company(no) != nullptr;
}

std::string InstrumentName(InstrumentNo no) {
  if (Database::instance() != nullptr) return Database::instance()->instrumentName(no);
  // Without a database the two indices still have names, and every other number reads as none.
  if (no == kWig) return "<  WIG  >";
  if (no == kWig20) return "< WIG20 >";
  return "< żadna >";
}

std::vector<std::pair<InstrumentNo, std::string>> ListedInstruments(DayNo day) {
  std::vector<std::pair<InstrumentNo, std::string>> listed;
  Database* database = Database::instance();
  if (database == nullptr) return listed;
  InstrumentList list = database->instrumentList(false);
  database->filter(list, ListPredicate::ListedAtDay, day);
  // The filter's result is read from the visible mark of each item, so items without it must be
  // skipped.
  for (const InstrumentListItem& item : list.items)
    if (item.visible) listed.emplace_back(item.number, item.name);
  return listed;
}

}  // namespace meron::link
