/*
 * Judges whether a date fits among a company's events and answers with a message number, 0 meaning
 * allowed. The checks for issues, splits, dividends, circulation changes and leaves share one
 * scan, check(), and differ just in the table of numbers they hand it. Rights last over a span of
 * days, so their checks are written out separately, and those for an edited series rely on list
 * position as well as on dates. Nothing here changes the list or keeps state.
 */
#include "db/event_rules.h"

namespace meron {

namespace {

// The messages of one kind of dated event: the entry must come before it, the three
// same-day conflicts (0 where a kind may share the day), and the leave must come after it.
struct DateRules {
  // A 0 in a field switches that rule off: check() then has no message to return and goes on to
  // the next event.
  int entryNotBefore;
  int sameDayIssue;
  int sameDaySplit;
  int sameDayDividend;
  int sameDayCirculation;
  int leaveNotAfter;
};

constexpr DateRules kIssueRules{117, 118, 119, 120, 0, 121};
constexpr DateRules kSplitRules{127, 128, 129, 130, 0, 131};
constexpr DateRules kDividendRules{133, 134, 135, 136, 0, 137};
// A circulation change may share its day with an issue, split or dividend, but not with another
// circulation change.
constexpr DateRules kCirculationRules{139, 0, 0, 0, 140, 141};
constexpr DateRules kLeaveRules{145, 0, 0, 0, 0, 0};

// The first event in list order that breaks a rule decides the number. For a split on day 200, an
// Entry on day 200 gives 127, an Issue that day 128 and a Leave that day 131.
int check(const EventList& events, DayNo date, int skip, const DateRules& rules) {
  for (int i = 0; i < static_cast<int>(events.size()); ++i) {
    if (i == skip) continue;
    const CompanyEvent& event = events[i];
    int message = 0;
    switch (event.kind) {
      case EventKind::Entry:
        if (event.date >= date) message = rules.entryNotBefore;
        break;
      case EventKind::Issue:
        if (event.date == date) message = rules.sameDayIssue;
        break;
      case EventKind::Split:
        if (event.date == date) message = rules.sameDaySplit;
        break;
      case EventKind::Dividend:
        if (event.date == date) message = rules.sameDayDividend;
        break;
      case EventKind::Circulation:
        if (event.date == date) message = rules.sameDayCirculation;
        break;
      case EventKind::Leave:
        if (event.date <= date) message = rules.leaveNotAfter;
        break;
      case EventKind::Rights: break;
    }
    if (message != 0) return message;
  }
  return 0;
}

// Dates one day on, kept unsigned 16-bit like every date comparison here.
DayNo nextDay(DayNo date) { return static_cast<DayNo>(date + 1); }

}  // namespace

int checkIssueDate(const EventList& events, DayNo date, int skip) {
  return check(events, date, skip, kIssueRules);
}
int checkSplitDate(const EventList& events, DayNo date, int skip) {
  return check(events, date, skip, kSplitRules);
}
int checkDividendDate(const EventList& events, DayNo date, int skip) {
  return check(events, date, skip, kDividendRules);
}
int checkCirculationDate(const EventList& events, DayNo date, int skip) {
  return check(events, date, skip, kCirculationRules);
}
int checkLeaveDate(const EventList& events, DayNo date, int skip) {
  return check(events, date, skip, kLeaveRules);
}

// A series may start on the entry day itself, but must start before the leave and after the end of
// earlier series. One that ended on day 300 refuses 300 and allows 301; one still quoted has
// kNoDate as its end, which refuses any real start.
int checkNewRightsDate(const EventList& events, DayNo date) {
  for (const CompanyEvent& event : events) {
    if (event.kind == EventKind::Entry && date < event.date) return 149;
    if (event.kind == EventKind::Leave && event.date <= date) return 150;
    if (event.kind == EventKind::Rights && event.rightsEnd >= date) return 151;
  }
  return 0;
}

// Closed series are ignored here; one still open must have started before the date, so it cannot
// end on its first day.
int checkRightsLeaveDate(const EventList& events, DayNo date) {
  for (const CompanyEvent& event : events) {
    if (event.kind == EventKind::Leave && event.date <= date) return 154;
    if (event.kind == EventKind::Rights && event.rightsEnd == kNoDate && event.date >= date)
      return 155;
  }
  return 0;
}

// Entry and earlier series are looked for before `index`, the leave and later series after it, so
// the list must be in date order.
int checkEditedRightsStart(const EventList& events, int index, DayNo start) {
  for (int i = 0; i < static_cast<int>(events.size()); ++i) {
    if (i == index) continue;
    const CompanyEvent& event = events[i];
    if (i < index) {
      if (event.kind == EventKind::Entry && start < event.date) return 161;
      if (event.kind == EventKind::Rights && event.rightsEnd >= start) return 162;
    } else {
      // With a start on day 100, a leave or next series on day 101 is refused and one on day 102
      // passes, which leaves a day between them.
      if (event.kind == EventKind::Leave && event.date <= nextDay(start)) return 163;
      if (event.kind == EventKind::Rights && event.date <= nextDay(start)) return 164;
    }
  }
  return 0;
}

int checkEditedRightsEnd(const EventList& events, int index, DayNo end) {
  for (int i = index + 1; i < static_cast<int>(events.size()); ++i) {
    const CompanyEvent& event = events[i];
    // The leave may fall on the very day the series ends.
    if (event.kind == EventKind::Leave && end != kNoDate && event.date < end) return 167;
    // This must come before the next test, which an end of kNoDate would also meet, giving 166
    // instead of 165.
    if (event.kind == EventKind::Rights && end == kNoDate) return 165;
    if (event.kind == EventKind::Rights && event.date <= end) return 166;
  }
  return 0;
}

int checkEventDate(const EventList& events, EventKind kind, DayNo date, int skip) {
  switch (kind) {
    case EventKind::Issue: return checkIssueDate(events, date, skip);
    case EventKind::Split: return checkSplitDate(events, date, skip);
    case EventKind::Dividend: return checkDividendDate(events, date, skip);
    case EventKind::Circulation: return checkCirculationDate(events, date, skip);
    case EventKind::Leave: return checkLeaveDate(events, date, skip);
    // A Rights date is judged as that of a new series, and `skip` plays no part.
    case EventKind::Rights: return checkNewRightsDate(events, date);
    case EventKind::Entry: return 0;
  }
  return 0;
}

}  // namespace meron
