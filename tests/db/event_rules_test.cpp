/*
 * Checks the rules for the dates of a company's events against small hand-made lists with plain
 * numbers as days. A checker returns 0 when the date is allowed and otherwise the number of the
 * message for the first rule broken. The table goes through checkEventDate for new events; the
 * later tests call the checkers of single kinds, some with the position of an event being edited.
 */
#include "db/event_rules.h"

#include <gtest/gtest.h>

namespace meron {
namespace {

// A rights event left with kNoDate as its end counts as still quoted.
CompanyEvent at(EventKind kind, DayNo date, DayNo rightsEnd = kNoDate) {
  CompanyEvent event;
  event.kind = kind;
  event.date = date;
  event.rightsEnd = rightsEnd;
  return event;
}

// Entry 100, Issue 200, Split 300, Dividend 400, Circulation 500, Rights 600..650, Leave 900.
EventList history() {
  // The list is in date order, and tests below rely on the positions: the issue is 1 and the leave
  // is 6.
  return {at(EventKind::Entry, 100),       at(EventKind::Issue, 200),
          at(EventKind::Split, 300),       at(EventKind::Dividend, 400),
          at(EventKind::Circulation, 500), at(EventKind::Rights, 600, 650),
          at(EventKind::Leave, 900)};
}

struct DateCase {
  EventKind kind;
  DayNo date;
  int expected;
};

class EventDateRules : public ::testing::TestWithParam<DateCase> {};

TEST_P(EventDateRules, FirstBrokenRuleGivesItsMessage) {
  EXPECT_EQ(checkEventDate(history(), GetParam().kind, GetParam().date), GetParam().expected);
}

// Most limits are tried on both sides. Rights 600..650 include their last day, so 650 gives 151
// and 651 passes. Rights on day 100 get past the entry rule that stops 99, then fail with 151
// because they do not start after the existing rights end.
INSTANTIATE_TEST_SUITE_P(
    Table, EventDateRules,
    ::testing::Values(
        DateCase{EventKind::Issue, 100, 117}, DateCase{EventKind::Issue, 50, 117},
        DateCase{EventKind::Issue, 200, 118}, DateCase{EventKind::Issue, 300, 119},
        DateCase{EventKind::Issue, 400, 120},
        DateCase{EventKind::Issue, 500, 0},  // an issue may share its day with circulation
        DateCase{EventKind::Issue, 900, 121}, DateCase{EventKind::Issue, 899, 0},
        DateCase{EventKind::Split, 100, 127}, DateCase{EventKind::Split, 200, 128},
        DateCase{EventKind::Split, 300, 129}, DateCase{EventKind::Split, 400, 130},
        DateCase{EventKind::Split, 950, 131}, DateCase{EventKind::Split, 301, 0},
        DateCase{EventKind::Dividend, 99, 133}, DateCase{EventKind::Dividend, 200, 134},
        DateCase{EventKind::Dividend, 300, 135}, DateCase{EventKind::Dividend, 400, 136},
        DateCase{EventKind::Dividend, 900, 137}, DateCase{EventKind::Dividend, 401, 0},
        DateCase{EventKind::Circulation, 100, 139}, DateCase{EventKind::Circulation, 500, 140},
        DateCase{EventKind::Circulation, 200, 0}, DateCase{EventKind::Circulation, 901, 141},
        DateCase{EventKind::Leave, 100, 145}, DateCase{EventKind::Leave, 101, 0},
        DateCase{EventKind::Rights, 99, 149}, DateCase{EventKind::Rights, 900, 150},
        DateCase{EventKind::Rights, 650, 151}, DateCase{EventKind::Rights, 651, 0},
        DateCase{EventKind::Rights, 100, 151}));

TEST(EventDateRules, TheEditedEventIsSkipped) {
  EXPECT_EQ(checkIssueDate(history(), 200), 118);
  // Position 1 is the issue of day 200 itself; left in the comparison, it would clash with its own
  // date.
  EXPECT_EQ(checkIssueDate(history(), 200, 1), 0);
  EXPECT_EQ(checkLeaveDate(history(), 800, 6), 0);
}

TEST(EventDateRules, RightsLeavingAndStillQuotedRights) {
  EventList events = {at(EventKind::Entry, 100), at(EventKind::Rights, 200)};
  EXPECT_EQ(checkNewRightsDate(events, 5000), 151);  // still quoted: always in the way
  // Rights that start on day 200 cannot end that same day; 201 is the first day allowed.
  EXPECT_EQ(checkRightsLeaveDate(events, 200), 155);
  EXPECT_EQ(checkRightsLeaveDate(events, 201), 0);
  events.push_back(at(EventKind::Leave, 300));
  EXPECT_EQ(checkRightsLeaveDate(events, 300), 154);
}

TEST(EventDateRules, EditedRightsRanges) {
  EventList events = {at(EventKind::Entry, 100), at(EventKind::Rights, 200, 250),
                      at(EventKind::Rights, 300, 350), at(EventKind::Rights, 400),
                      at(EventKind::Leave, 500)};
  struct Case {
    int index;
    DayNo start;
    int expected;
  };
  // Start 250 meets the last day of the rights before it, so 251 is the earliest. Start 399 is
  // still before the next rights at 400 but after its own end, 350, hence 164.
  for (Case c : {Case{1, 99, 161}, Case{2, 250, 162}, Case{2, 251, 0}, Case{2, 399, 164},
                 Case{3, 499, 163}, Case{3, 351, 0}}) {
    EXPECT_EQ(checkEditedRightsStart(events, c.index, c.start), c.expected)
        << c.index << " " << c.start;
  }
  struct EndCase {
    int index;
    DayNo end;
    int expected;
  };
  // Rights followed by others need an end, and one before day 400. The last rights may stay open
  // or end on the leave day, 500, but not after it.
  for (EndCase c : {EndCase{2, kNoDate, 165}, EndCase{2, 400, 166}, EndCase{2, 399, 0},
                    EndCase{3, 501, 167}, EndCase{3, 500, 0}, EndCase{3, kNoDate, 0}}) {
    EXPECT_EQ(checkEditedRightsEnd(events, c.index, c.end), c.expected) << c.index << " " << c.end;
  }
}

}  // namespace
}  // namespace meron
