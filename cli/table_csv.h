// A data object's table as CSV: a header line of the column names, then one line per row. Each
// cell is written as its column's kind of value says (analysis/framework/data_table.h); a
// session's date comes from `dateOfSession`. A text holding a comma, a quotation mark or a line
// break is quoted, its quotation marks doubled.
#pragma once

#include <functional>
#include <string>

#include "analysis/framework/data_table.h"

namespace meron::cli {

using SessionDates = std::function<DayNo(int session)>;

std::string csvOf(const DataTable& table, const SessionDates& dateOfSession);

}  // namespace meron::cli
