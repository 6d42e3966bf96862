/*
 * Keeps the date of every session number in memory, in step with the session file, and answers
 * questions about order, gaps and free numbers from that array. Session n is record n - 1, and a
 * number without a session holds kNoDate. load() fills the array after checking that dates rise
 * with the numbers; add(), replace() and erase() write the file first and change the array only on
 * success. The date rules have two levels: keepsOrder() guards what is stored, while the stricter
 * fitDate() serves proposals and free numbers.
 */
#include "db/session_index.h"

#include <algorithm>

#include "util/messages.h"

namespace meron {

namespace {

std::vector<std::uint8_t> encodeRecords(const std::vector<SessionRecord>& records) {
  std::vector<std::uint8_t> bytes(records.size() * SessionRecord::kSize);
  for (std::size_t i = 0; i < records.size(); ++i)
    records[i].encode(bytes.data() + i * SessionRecord::kSize);
  return bytes;
}

}  // namespace

SessionIndex::SessionIndex(DataFolder& folder) : file_(folder, FileKind::Ses, 0) {}

bool SessionIndex::load(std::string* why) {
  auto refuse = [&](const std::string& what) {
    if (why != nullptr) *why = what;
    return false;
  };
  // Cleared first and filled only after the last check, so a refused file leaves an empty index.
  dates_.clear();
  std::string problem;
  if (!file_.loadHeader(&problem)) return refuse(problem);
  int n = file_.count();
  if (n == 0) return true;
  // Keys must start at 1 so that a record's key is its session number, which readRecord() relies
  // on.
  if (file_.firstKey() != 1)
    return refuse("first key " + std::to_string(file_.firstKey()) + ", not 1");
  if (n > kMaxSession)
    return refuse(std::to_string(n) + " records, more than sessions can be numbered");
  std::vector<SessionRecord> records;
  if (!readAll(&records)) return refuse("cannot be read");
  std::vector<DayNo> dates;
  dates.reserve(records.size());
  // Starts at -1 so that a first date of 0 still passes the test for rising dates. Blank records
  // are skipped and leave it unchanged.
  int previous = -1;
  int previousSession = 0;
  for (int i = 0; i < n; ++i) {
    DayNo date = records[i].date;
    if (date != kNoDate) {
      std::string where =
          "record " + std::to_string(i) + " (session " + std::to_string(i + 1) + "): ";
      if (date > kLastDay)
        return refuse(where + "date " + std::to_string(date) + " lies beyond the calendar");
      if (static_cast<int>(date) <= previous)
        return refuse(where + "dated " + shortDate(date) + ", not after session " +
                      std::to_string(previousSession) + " (" +
                      shortDate(static_cast<DayNo>(previous)) + ")");
      previous = date;
      previousSession = i + 1;
    }
    dates.push_back(date);
  }
  dates_ = std::move(dates);
  return true;
}

// Counts dated numbers only, so it can be smaller than length(), which includes the blanks.
int SessionIndex::sessionCount() const {
  return static_cast<int>(
      std::count_if(dates_.begin(), dates_.end(), [](DayNo d) { return d != kNoDate; }));
}

// A number out of range and a number without a session are different fatal errors; dateOrNone()
// returns kNoDate for both.
DayNo SessionIndex::dateOf(int n) const {
  if (n < 1 || n > length()) FatalError(74);
  if (dates_[n - 1] == kNoDate) FatalError(75);
  return dates_[n - 1];
}

DayNo SessionIndex::dateOrNone(int n) const {
  return n >= 1 && n <= length() ? dates_[n - 1] : kNoDate;
}

SessionNo SessionIndex::firstSession() const {
  for (int n = 1; n <= length(); ++n)
    if (exists(n)) return static_cast<SessionNo>(n);
  return 0;
}

SessionNo SessionIndex::lastSession() const {
  for (int n = length(); n >= 1; --n)
    if (exists(n)) return static_cast<SessionNo>(n);
  return 0;
}

SessionNo SessionIndex::nthSession(int k) const {
  if (k >= 0) {
    for (int n = 1; n <= length(); ++n)
      if (exists(n) && k-- == 0) return static_cast<SessionNo>(n);
  }
  FatalError(116);
}

int SessionIndex::firstSessionOnOrAfter(DayNo d) const {
  for (int n = 1; n <= length(); ++n)
    if (exists(n) && dates_[n - 1] >= d) return n;
  // One past the end means no such session, which makes numberBefore() return length().
  return length() + 1;
}

// The result may be a blank number. With session 1 on day 100, 2 blank and 3 on day 105, the
// number before day 103 is 2.
int SessionIndex::numberBefore(DayNo d) const { return firstSessionOnOrAfter(d) - 1; }

int SessionIndex::numberUpTo(DayNo d) const {
  for (int n = 1; n <= length(); ++n)
    if (exists(n) && dates_[n - 1] > d) return n - 1;
  return length();
}

SessionNo SessionIndex::lastSessionOnOrBefore(DayNo d) const {
  for (int n = length(); n >= 1; --n)
    if (exists(n) && dates_[n - 1] <= d) return static_cast<SessionNo>(n);
  return 0;
}

int SessionIndex::sessionsBefore(DayNo d) const {
  int before = 0;
  int total = 0;
  for (DayNo date : dates_) {
    if (date == kNoDate) continue;
    ++total;
    if (date < d) ++before;
  }
  // When all sessions lie before d, the result is held at the last position: 3 sessions give 2,
  // not 3, so it stays valid as an index from 0.
  return before == total && total > 0 ? total - 1 : before;
}

SessionNo SessionIndex::sessionWithDate(DayNo d) const {
  // Without this test, a search for kNoDate would find a blank number.
  if (d == kNoDate) return 0;
  auto at = std::find(dates_.begin(), dates_.end(), d);
  return at == dates_.end() ? 0 : static_cast<SessionNo>(at - dates_.begin() + 1);
}

// A date before the first session moves forward to that session; any other moves back to the
// nearest one. An index without sessions is fatal.
DayNo SessionIndex::snapToSession(DayNo date) const {
  SessionNo n = lastSessionOnOrBefore(date);
  if (n == 0) n = firstSession();
  if (n == 0) FatalError(89);
  return dates_[n - 1];
}

std::vector<SessionDate> SessionIndex::sessionList() const {
  std::vector<SessionDate> list;
  for (int n = 1; n <= length(); ++n)
    if (exists(n)) list.push_back({static_cast<SessionNo>(n), dates_[n - 1]});
  return list;
}

// Allows at least one day per number, leaving room for the blanks between. If session 3 is on day
// 100, number 6 can be no earlier than day 103. The result is an int because it may run past the
// calendar.
std::optional<int> SessionIndex::earliestDateFor(int n) const {
  for (int m = std::min(n - 1, length()); m >= 1; --m)
    if (exists(m)) return static_cast<int>(dates_[m - 1]) + (n - m);
  return std::nullopt;
}

std::optional<int> SessionIndex::latestDateFor(int n) const {
  for (int p = std::max(n + 1, 1); p <= length(); ++p)
    if (exists(p)) return static_cast<int>(dates_[p - 1]) - (p - n);
  return std::nullopt;
}

// Moves d into the range both neighbours allow. With session 3 on day 100 and session 6 on day
// 104, number 4 can take days 101 to 102, so day 110 becomes 102. No value means the neighbours
// leave no day.
std::optional<DayNo> SessionIndex::fitDate(int n, DayNo d) const {
  int lowest = earliestDateFor(n).value_or(0);
  int highest = std::min(latestDateFor(n).value_or(kLastDay), static_cast<int>(kLastDay));
  lowest = std::max(lowest, 0);
  if (lowest > highest) return std::nullopt;
  return static_cast<DayNo>(std::clamp(static_cast<int>(d), lowest, highest));
}

bool SessionIndex::dateFits(int n, DayNo d) const {
  std::optional<DayNo> fitted = fitDate(n, d);
  return fitted && *fitted == d;
}

// Compares only with the nearest session on each side and ignores the room for blanks: after
// session 3 on day 100, number 6 on day 101 passes here but fails dateFits(). Number n itself is
// skipped, so replace() can keep its date.
bool SessionIndex::keepsOrder(int n, DayNo d) const {
  if (d > kLastDay) return false;
  for (int m = std::min(n - 1, length()); m >= 1; --m) {
    if (!exists(m)) continue;
    if (dates_[m - 1] >= d) return false;
    break;
  }
  for (int p = std::max(n + 1, 1); p <= length(); ++p) {
    if (!exists(p)) continue;
    if (dates_[p - 1] <= d) return false;
    break;
  }
  return true;
}

bool SessionIndex::isFree(int n) const {
  // The date 0 is only a probe: fitDate() returns a value exactly when some day is left for n.
  return n >= 1 && n <= kMaxSession && !exists(n) && fitDate(n, 0).has_value();
}

// The search starts beside n, not at n; if nothing is free, n itself comes back and only found
// tells the difference.
SessionNo SessionIndex::nextFreeNumber(int n, bool upwards, bool* found) const {
  int step = upwards ? 1 : -1;
  for (int k = n + step; k >= 1 && k <= kMaxSession; k += step) {
    if (isFree(k)) {
      if (found) *found = true;
      return static_cast<SessionNo>(k);
    }
  }
  if (found) *found = false;
  return static_cast<SessionNo>(n);
}

SessionProposal SessionIndex::proposeAfter(DayNo date) const {
  int number = 0;
  int wanted = date;
  int m = lastSessionOnOrBefore(date);
  if (m != 0) {
    while (exists(m + 1)) ++m;
    number = m + 1;
    wanted = dates_[m - 1] + 1;
  } else {
    // Nothing to follow: the first number the date itself can take, else the first free one.
    SessionBounds bounds = boundsForDate(date);
    for (int k = bounds.lowest; k <= bounds.highest && !bounds.exists; ++k) {
      if (isFree(k) && dateFits(k, date)) return {true, static_cast<SessionNo>(k), date};
    }
    number = bounds.empty() || bounds.exists ? 1 : bounds.lowest;
  }
  if (!isFree(number)) {
    bool found = false;
    number = nextFreeNumber(number, true, &found);
    if (!found) return {false, 0, kNoDate};
  }
  wanted = std::min(wanted, static_cast<int>(kLastDay));
  // The number is free at this point, so fitDate() has a value to dereference; it may still shift
  // the wanted day to suit the neighbours.
  return {true, static_cast<SessionNo>(number), *fitDate(number, static_cast<DayNo>(wanted))};
}

SessionBounds SessionIndex::boundsForDate(DayNo d) const {
  // A lowest above the highest marks an empty range.
  if (d > kLastDay) return {1, 0, false};
  if (int s = sessionWithDate(d)) return {s, s, true};
  int lowest = 1;
  int highest = kMaxSession;
  for (int m = length(); m >= 1; --m) {
    if (exists(m) && dates_[m - 1] < d) {
      lowest = m + 1;
      // Allows up to two numbers per day since the previous session: session 10 on day 100 gives
      // 11 to 16 for day 103. A later session then lowers the top to the number before it. The
      // range alone does not prove a fit, so proposeAfter() also tests dateFits().
      highest = m + 2 * (d - dates_[m - 1]);
      break;
    }
  }
  for (int p = 1; p <= length(); ++p) {
    if (exists(p) && dates_[p - 1] > d) {
      highest = std::min(highest, p - 1);
      break;
    }
  }
  highest = std::min(highest, static_cast<int>(kMaxSession));
  return {lowest, highest, false};
}

bool SessionIndex::readRecord(int n, SessionRecord* out) {
  std::uint8_t bytes[SessionRecord::kSize];
  // The key must be within the file, since readKey() is fatal outside it; a blank number is read
  // like any other.
  if (!file_.readKey(n, 1, bytes)) return false;
  *out = SessionRecord::decode(bytes);
  return true;
}

bool SessionIndex::readAll(std::vector<SessionRecord>* records) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file_.count()) * SessionRecord::kSize);
  if (!file_.read(0, file_.count(), bytes.data())) return false;
  records->clear();
  records->reserve(static_cast<std::size_t>(file_.count()));
  for (int i = 0; i < file_.count(); ++i)
    records->push_back(SessionRecord::decode(bytes.data() + i * SessionRecord::kSize));
  return true;
}

bool SessionIndex::add(int n, const SessionRecord& record) {
  if (n < 1 || n > kMaxSession) FatalError(74);
  if (exists(n)) FatalError(55);
  if (!keepsOrder(n, record.date)) return false;
  std::uint8_t bytes[SessionRecord::kSize];
  record.encode(bytes);
  if (n <= length()) {
    if (!file_.write(n - 1, 1, bytes, false)) return false;
  } else {
    // The blanks and the record in one append, so the file is old or new after a crash.
    std::vector<SessionRecord> grown(static_cast<std::size_t>(n - length()));
    grown.back() = record;
    std::vector<std::uint8_t> encoded = encodeRecords(grown);
    if (!file_.insertRecords(length(), n - length(), encoded.data(), 1)) return false;
    dates_.resize(static_cast<std::size_t>(n), kNoDate);
  }
  dates_[n - 1] = record.date;
  return true;
}

bool SessionIndex::replace(int n, const SessionRecord& record) {
  if (!exists(n)) FatalError(75);
  if (!keepsOrder(n, record.date)) return false;
  std::uint8_t bytes[SessionRecord::kSize];
  record.encode(bytes);
  if (!file_.write(n - 1, 1, bytes, false)) return false;
  dates_[n - 1] = record.date;
  return true;
}

bool SessionIndex::erase(int n) {
  if (!exists(n)) FatalError(61);
  // An inner number is overwritten with a blank so that later sessions keep their numbers. Only
  // the last record is cut off, and blanks before it stay, so the file may end in a blank.
  if (n < length()) {
    std::uint8_t bytes[SessionRecord::kSize];
    SessionRecord().encode(bytes);
    if (!file_.write(n - 1, 1, bytes, false)) return false;
    dates_[n - 1] = kNoDate;
  } else {
    if (!file_.truncate(n - 1)) return false;
    dates_.pop_back();
  }
  return true;
}

// Needs one record for each number, blanks included. dates_ is not updated, so the records must
// carry the dates it already holds.
bool SessionIndex::writeAll(const std::vector<SessionRecord>& records) {
  if (static_cast<int>(records.size()) != length()) FatalError(74);
  if (records.empty()) return true;
  std::vector<std::uint8_t> bytes = encodeRecords(records);
  return file_.write(0, length(), bytes.data(), false);
}

}  // namespace meron
