/*
 * Turns a DataTable into CSV text: a header row of column names, then one line per row, each cell
 * written according to its column's kind. Session numbers become dates through the function the
 * caller passes in.
 */
#include "cli/table_csv.h"

#include <cstdio>

#include "cli/value_text.h"
#include "util/calendar.h"

namespace meron::cli {

namespace {

std::string dateText(DayNo day) {
  if (day == kNoDate) return "";
  const CalendarDate d = splitDay(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

std::string wholeText(Real x) {
  // The cast drops any fraction, so 12.9 gives 12; a missing value gives an empty field.
  return isMissing(x) ? std::string() : std::to_string(static_cast<long long>(x));
}

std::string quotedText(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  // Quotes inside the text are doubled: A "B" becomes "A ""B""".
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string cellText(const DataCell& cell, ValueKind kind, const SessionDates& dateOfSession) {
  switch (kind) {
    case ValueKind::kSession:
    case ValueKind::kCount: return wholeText(cell.number);
    case ValueKind::kSessionDate:
      return isMissing(cell.number) ? std::string()
                                    : dateText(dateOfSession(static_cast<int>(cell.number)));
    case ValueKind::kReal: return realText(cell.number, 12, "");
    case ValueKind::kText: return quotedText(cell.text);
  }
  return "";
}

}  // namespace

std::string csvOf(const DataTable& table, const SessionDates& dateOfSession) {
  std::string csv;
  for (std::size_t c = 0; c < table.columns.size(); ++c)
    csv += (c == 0 ? "" : ",") + quotedText(table.columns[c].name);
  csv += '\n';
  for (const std::vector<DataCell>& row : table.rows) {
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
      if (c != 0) csv += ',';
      // A row shorter than the header still gets its commas, so every line has the same number of
      // fields.
      if (c < row.size()) csv += cellText(row[c], table.columns[c].kind, dateOfSession);
    }
    csv += '\n';
  }
  return csv;
}

}  // namespace meron::cli
