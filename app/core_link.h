// The few services of the calendar and the database that the shell needs, in one place, so the
// shell does not depend on how those libraries spell them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "util/types.h"

namespace meron::link {

// Calendar.
DayNo Today();
// "5 Marzec 1996".
std::string LongDate(DayNo day);
std::string MonthName(int month);  // 1 .. 12
int DaysInMonth(int month, int yearIndex);  // yearIndex 0 is 1990
DayNo MakeDay(int day, int month, int year);
void SplitDay(DayNo dayNo, int* day, int* month, int* year);

// Database. OpenDatabase answers 0 (open), 1 (no memory) or 2 (damaged).
bool DatabaseInstalled(const std::string& dataDir);
bool InstallEmptyDatabase(const std::string& dataDir);
int OpenDatabase(const std::string& dataDir);
void CloseDatabase();
bool InstrumentKnown(InstrumentNo no);
// "< żadna >", "<  WIG  >", "< WIG20 >" or the name of the company or its rights.
std::string InstrumentName(InstrumentNo no);
// The companies and subscription rights listed on `day`, in the user's order, with their names.
std::vector<std::pair<InstrumentNo, std::string>> ListedInstruments(DayNo day);

}  // namespace meron::link
