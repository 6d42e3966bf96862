// The financial statements of the demonstration database: for every company, from the month
// it entered the floor to the month it left it (or the last session), a record for every month
// with its monthly values, the quarterly values at every quarter end and a whole half-year
// statement at every half-year end, in the enterprise or the bank layout. The figures are whole
// thousands of złoty, grow with a trend and seasons, and are made so that every statement check
// (db/statement_checks.h) passes exactly: the flows of each month obey the flow identities and
// add up into year-to-date values that do too, and each month-end balance sheet balances with
// the year's net profit. The same seed always gives the same figures.
#pragma once

#include <cstdint>

#include "util/status.h"

namespace meron {

class Database;

// Stores the statements of every company of the opened database, one change per company.
Status addDemoFinancials(Database& db, std::uint64_t seed);

}  // namespace meron
