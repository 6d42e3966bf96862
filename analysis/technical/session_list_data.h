// The data object of the session list (window kind 2): every stored session, as (number, date)
// pairs in number order. It reads the session index once, when it is built.
#pragma once

#include <vector>

#include "analysis/framework/analysis_data.h"
#include "analysis/framework/window_params.h"
#include "db/session_index.h"

namespace meron {

class Database;

class SessionListData : public AnalysisData {
 public:
  explicit SessionListData(const WindowParams& params) { (void)params; }
  // Never fails: an empty database lists nothing.
  bool build(Database& database);

  const std::vector<SessionDate>& sessions() const { return sessions_; }
  int count() const { return static_cast<int>(sessions_.size()); }
  // The line of `session`, or -1 when it is not listed.
  int lineOf(SessionNo session) const;

  // One row per session: its number, its date and the weekday's name.
  DataTable table() const override;

 private:
  std::vector<SessionDate> sessions_;
};

}  // namespace meron
