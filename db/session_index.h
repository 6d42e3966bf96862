// SessionIndex: the SES file and, in memory, the date of every session number (entry n - 1 for
// session n, kNoDate for a number without a session). Dates increase with the number over the
// existing sessions; numbers run from 1 to kMaxSession and may be skipped.
//
// Queries never end the program for a number or date the user can reach: a free number is one
// without a session for which some date fits between its neighbours, and nothing beyond session
// kMaxSession or day kLastDay is ever proposed. The fatal ends that remain (dateOf,
// nthSession, snapToSession, adding an existing or deleting a missing session) are callers'
// inconsistencies.
//
// The record operations write the file first and change the memory after, so a failure leaves
// both as they were; each is one change of the file, or part of the change open on its folder
// (see db/record_file.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "db/record_file.h"
#include "db/session_record.h"
#include "util/calendar.h"
#include "util/types.h"

namespace meron {

struct SessionDate {
  SessionNo number;
  DayNo date;
  bool operator==(const SessionDate&) const = default;
};

// The numbers a new session dated d may take (lowest > highest when none; lowest may then be
// kMaxSession + 1), or the number of the session already dated d (both bounds, `exists` set).
struct SessionBounds {
  int lowest;
  int highest;
  bool exists;
  bool empty() const { return lowest > highest; }
  bool operator==(const SessionBounds&) const = default;
};

// A proposed number and date for a new session; `ok` clear when no number is free.
struct SessionProposal {
  bool ok;
  SessionNo number;
  DayNo date;
  bool operator==(const SessionProposal&) const = default;
};

class SessionIndex {
 public:
  explicit SessionIndex(DataFolder& folder);

  // Loads the header and every date. False, saying why, when the file is missing, unreadable
  // (reported by RecordFile) or inconsistent (first key not 1, more than kMaxSession records, a
  // date beyond the calendar, dates not increasing): the caller reports a damaged database.
  bool load(std::string* why = nullptr);
  RecordFile& file() { return file_; }

  int length() const { return static_cast<int>(dates_.size()); }
  const std::vector<DayNo>& dates() const { return dates_; }
  bool exists(int n) const { return n >= 1 && n <= length() && dates_[n - 1] != kNoDate; }

  int sessionCount() const;
  DayNo dateOf(int n) const;          // FATAL 74 outside 1..length, 75 without a session
  DayNo dateOrNone(int n) const;      // kNoDate instead
  SessionNo firstSession() const;     // 0 when there is none
  SessionNo lastSession() const;      // 0 when there is none
  SessionNo nthSession(int k) const;  // k from 0; FATAL 116 when there are fewer
  // The results below are int: length + 1 can be kMaxSession + 1.
  int firstSessionOnOrAfter(DayNo d) const;  // length + 1 when none
  int numberBefore(DayNo d) const;           // firstSessionOnOrAfter(d) - 1
  int numberUpTo(DayNo d) const;  // first session dated after d, - 1; length when none
  SessionNo lastSessionOnOrBefore(DayNo d) const;  // 0 when none
  // Existing sessions dated before d; when every session is, the position of the last one
  // (0 for an empty index).
  int sessionsBefore(DayNo d) const;
  SessionNo sessionWithDate(DayNo d) const;  // 0 when none
  // The date of the last session on or before `date`, else the first session's; FATAL 89 when
  // there is no session.
  DayNo snapToSession(DayNo date) const;
  std::vector<SessionDate> sessionList() const;

  // The lowest date session n can have so that every number between it and the session below
  // gets a day of its own, and the highest for the session above; none without such a session.
  // The values may lie outside the calendar (negative or beyond kLastDay).
  std::optional<int> earliestDateFor(int n) const;
  std::optional<int> latestDateFor(int n) const;
  // d moved into the dates session n can have; none when no date of the calendar fits.
  std::optional<DayNo> fitDate(int n, DayNo d) const;
  // A number a new session can take: in 1..kMaxSession, without a session, and some date fits.
  bool isFree(int n) const;
  // The first free number after n (upwards) or before it (downwards); n itself is not
  // considered. Numbers without a fitting date are stepped over. When there is none, `found` is
  // cleared (the caller beeps) and n is returned.
  SessionNo nextFreeNumber(int n, bool upwards, bool* found = nullptr) const;
  // The proposal for a new session after the one current on `date`: the number after the run of
  // consecutive sessions that starts at the last session on or before the date, dated the day
  // after; in an index with no session on or before the date, the first free number for the date
  // itself. A proposal that does not fit moves to the next free number and its fitting date.
  SessionProposal proposeAfter(DayNo date) const;
  SessionBounds boundsForDate(DayNo d) const;

  // Whether session n may be dated d without breaking the order of the index: d is a day of the
  // calendar later than the session below n and earlier than the session above it. Numbers in
  // between need not keep a day each (fitDate proposes dates that do).
  bool keepsOrder(int n, DayNo d) const;

  // ---- Records ----
  bool readRecord(int n, SessionRecord* out);         // n inside the file
  bool readAll(std::vector<SessionRecord>* records);  // index n - 1 for session n
  // Stores a new session n (FATAL 55 when it exists), growing the file with blanks in the same
  // append when n lies beyond it. A date that breaks the order is refused (false, nothing
  // written).
  bool add(int n, const SessionRecord& record);
  // Overwrites the record of existing session n (FATAL 75 when it does not exist). A date that
  // breaks the order is refused (false, nothing written).
  bool replace(int n, const SessionRecord& record);
  // Removes session n (FATAL 61 when it does not exist): a blank record inside, a cut at the end.
  bool erase(int n);
  // Rewrites every record at once (records.size() must equal length()).
  bool writeAll(const std::vector<SessionRecord>& records);
  // For a change that was dropped: the dates as they were before it.
  void restoreDates(std::vector<DayNo> dates) { dates_ = std::move(dates); }

 private:
  bool dateFits(int n, DayNo d) const;

  RecordFile file_;
  std::vector<DayNo> dates_;
};

}  // namespace meron
