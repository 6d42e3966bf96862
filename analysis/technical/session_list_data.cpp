/*
 * Holds the session list as read by build and answers from it alone, so before build runs the
 * table has no rows and lineOf gives -1.
 */
#include "analysis/technical/session_list_data.h"

#include "db/database.h"
#include "util/calendar.h"

namespace meron {

bool SessionListData::build(Database& database) {
  sessions_ = database.sessions().sessionList();
  return true;
}

int SessionListData::lineOf(SessionNo session) const {
  for (int line = 0; line < count(); ++line)
    if (sessions_[static_cast<std::size_t>(line)].number == session) return line;
  return -1;
}

DataTable SessionListData::table() const {
  DataTable table;
  table.columns = {{"session", ValueKind::kSession},
                   {"date", ValueKind::kSessionDate},
                   {"weekday", ValueKind::kText}};
  for (const SessionDate& s : sessions_) {
    const Real number = s.number;
    // The date cell also holds the session number; only the column's kind, kSessionDate, sets it
    // apart from the first.
    table.rows.push_back({number, number, weekdayName(s.date)});
  }
  return table;
}

}  // namespace meron
