// The sample of end-of-day quote files that ships with the demonstration database: a folder
// "notowania-dzienne" beside DANE with one file per instrument (a few companies, named by
// their names, and WIG and WIG20) for the year of weekdays after the database's last session,
// moving on from its last prices, in the Polish header form with a decimal comma. Importing the
// folder (`meron import-daily DIR DIR/notowania-dzienne`) adds that year.
#pragma once

#include <string>

namespace meron {

class Database;

inline constexpr const char* kDailySampleFolder = "notowania-dzienne";

// Writes the folder into `dataDirectory` (the folder that holds DANE) from the open database;
// the same database always gives the same bytes. False with `why` when a file cannot be
// written or the database has no session.
bool writeDailySample(Database& db, const std::string& dataDirectory, std::string* why);

}  // namespace meron
