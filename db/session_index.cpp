#include "db/session_index.h"

#include "util/le_codec.h"

namespace meron {

SessionIndex::SessionIndex() : ses_(FileKind::Ses, 0) {}

bool SessionIndex::load() {
  dates_.clear();
  if (!ses_.loadHeader()) return false;
  int n = ses_.count();
  if (n == 0) return true;
  if (!ses_.openAt(0)) return false;
  std::uint8_t record[36];
  dates_.reserve(n);
  for (int i = 0; i < n; ++i) {
    if (!ses_.readNext(record)) return false;
    dates_.push_back(getU16(record));
  }
  ses_.close();
  return true;
}

int SessionIndex::firstSessionOnOrAfter(DayNo d) const {
  for (int i = 0; i < length(); ++i)
    if (dates_[i] != kNoDate && dates_[i] >= d) return i + 1;
  return length() + 1;
}

int SessionIndex::numberUpTo(DayNo d) const {
  for (int i = 0; i < length(); ++i)
    if (dates_[i] != kNoDate && dates_[i] > d) return i;
  return length();
}

}  // namespace meron
