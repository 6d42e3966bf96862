// SessionIndex: the session file and the dates of all sessions in memory, entry n - 1 for
// session n (kNoDate for a number without a session). Dates grow with the session number.
// This is the part the company store relies on; the session store completes it.
#pragma once

#include <vector>

#include "db/record_file.h"
#include "util/types.h"

namespace meron {

class SessionIndex {
 public:
  SessionIndex();

  // Reads the dates of every session record; false when the file is missing or damaged.
  bool load();

  RecordFile& file() { return ses_; }
  int length() const { return static_cast<int>(dates_.size()); }
  const std::vector<DayNo>& dates() const { return dates_; }

  // The number of the first existing session dated on or after d (length + 1 when none).
  int firstSessionOnOrAfter(DayNo d) const;
  // The number of the first existing session dated after d, minus 1 (the length when none).
  int numberUpTo(DayNo d) const;

 private:
  RecordFile ses_;
  std::vector<DayNo> dates_;
};

}  // namespace meron
