/*
 * Checks SessionIndex, which keeps a record for each session number from 1 up and answers
 * questions about numbers and dates. build() fills it from a list of dates, and the tests compare
 * bounds, free numbers and proposals against that. Dates rise with numbers, and a free number
 * needs a day of its own that also leaves one for every unused number up to its neighbours. Some
 * tests load a second index from the same folder to check the stored file.
 */
#include "db/session_index.h"

#include <gtest/gtest.h>

#include <vector>

#include "db/data_folder.h"
#include "support/temp_dir.h"

namespace meron {
namespace {

using testing::TempDir;

constexpr int kNone = -1;

class SessionIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.setDurable(false);
    ASSERT_TRUE(index_.file().create());
  }

  // Sessions 1..dates.size() with the given dates (kNone: no session).
  void build(const std::vector<int>& dates) {
    for (std::size_t i = 0; i < dates.size(); ++i) {
      // A skipped number gets its blank record when a later session is added; one at the end of
      // the list gets none.
      if (dates[i] == kNone) continue;
      SessionRecord r;
      r.date = static_cast<DayNo>(dates[i]);
      ASSERT_TRUE(index_.add(static_cast<int>(i + 1), r));
    }
  }

  TempDir dir_;
  DataFolder folder_{dir_.path()};
  SessionIndex index_{folder_};
};

TEST_F(SessionIndexTest, AddingBeyondTheEndPadsWithBlanksAndReloads) {
  SessionRecord r;
  r.date = 400;
  r.wig = 1234.5L;
  // Sessions 1 to 4 are stored as blanks: they count in the file and in length(), but not in
  // sessionCount().
  ASSERT_TRUE(index_.add(5, r));
  EXPECT_EQ(index_.file().count(), 5);
  EXPECT_EQ(index_.file().firstKey(), 1);
  EXPECT_EQ(index_.sessionCount(), 1);
  EXPECT_EQ(index_.firstSession(), 5);

  SessionIndex again(folder_);
  ASSERT_TRUE(again.load());
  EXPECT_EQ(again.length(), 5);
  EXPECT_EQ(again.sessionList(), (std::vector<SessionDate>{{5, 400}}));
  SessionRecord read;
  ASSERT_TRUE(again.readRecord(5, &read));
  EXPECT_EQ(read, r);
  ASSERT_TRUE(again.readRecord(2, &read));
  EXPECT_TRUE(read.isBlank());
}

TEST_F(SessionIndexTest, DateQueries) {
  build({100, 101, kNone, 105, 106});
  struct Case {
    DayNo d;
    int onOrAfter, before, upTo, lastOnOrBefore, sessionsBefore, withDate, snapped;
  };
  // Day 102 falls between sessions 2 and 4: numberBefore() gives 4 - 1 = 3 although 3 is a hole,
  // while lastSessionOnOrBefore() gives 2. snapToSession() goes back to 101, or forward to the
  // first date, 100, when nothing is earlier.
  const Case cases[] = {
      {50, 1, 0, 0, 0, 0, 0, 100},  {100, 1, 0, 1, 1, 0, 1, 100}, {101, 2, 1, 3, 2, 1, 2, 101},
      {102, 4, 3, 3, 2, 2, 0, 101}, {106, 5, 4, 5, 5, 3, 5, 106}, {200, 6, 5, 5, 5, 3, 0, 106},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    EXPECT_EQ(index_.firstSessionOnOrAfter(c.d), c.onOrAfter);
    EXPECT_EQ(index_.numberBefore(c.d), c.before);
    EXPECT_EQ(index_.numberUpTo(c.d), c.upTo);
    EXPECT_EQ(index_.lastSessionOnOrBefore(c.d), c.lastOnOrBefore);
    EXPECT_EQ(index_.sessionsBefore(c.d), c.sessionsBefore);
    EXPECT_EQ(index_.sessionWithDate(c.d), c.withDate);
    EXPECT_EQ(index_.snapToSession(c.d), c.snapped);
  }
  EXPECT_EQ(index_.sessionCount(), 4);
  // Positions count from 0 and pass over holes: 0, 1 and 2 are sessions 1, 2 and 4.
  EXPECT_EQ(index_.nthSession(2), 4);
  EXPECT_EQ(index_.lastSession(), 5);
  EXPECT_EQ(index_.dateOrNone(3), kNoDate);
  EXPECT_EQ(index_.dateOrNone(9), kNoDate);
  EXPECT_EQ(index_.dateOf(4), 105);
}

TEST_F(SessionIndexTest, EraseShortensAtTheEndAndFreesInTheMiddle) {
  build({100, 101, 102, 103});
  ASSERT_TRUE(index_.erase(4));
  EXPECT_EQ(index_.length(), 3);
  EXPECT_EQ(index_.file().count(), 3);
  ASSERT_TRUE(index_.erase(2));
  EXPECT_EQ(index_.length(), 3);
  EXPECT_FALSE(index_.exists(2));
  EXPECT_EQ(index_.nextFreeNumber(1, true), 2);
  EXPECT_EQ(index_.nextFreeNumber(3, false), 2);
  SessionIndex again(folder_);
  ASSERT_TRUE(again.load());
  EXPECT_EQ(again.sessionList(), (std::vector<SessionDate>{{1, 100}, {3, 102}}));
}

TEST_F(SessionIndexTest, BoundsForDate) {
  EXPECT_EQ(index_.boundsForDate(100), (SessionBounds{1, kMaxSession, false}));
  build({kNone, kNone, kNone, 100, 101, 102});
  // Past the last session the upper bound allows two numbers to a day: 104 is two days after 102,
  // so 6 + 2 * 2 = 10.
  EXPECT_EQ(index_.boundsForDate(104), (SessionBounds{7, 10, false}));
  EXPECT_EQ(index_.boundsForDate(101), (SessionBounds{5, 5, true}));
  EXPECT_EQ(index_.boundsForDate(50), (SessionBounds{1, 3, false}));
  EXPECT_TRUE(index_.boundsForDate(kNoDate).empty());
}

TEST_F(SessionIndexTest, FitDateKeepsADayForEveryNumberBetween) {
  build({100, kNone, kNone, 110});
  // Number 2 needs day 101, so 3 can start at 102; session 4 on 110 leaves 109 as its last.
  EXPECT_EQ(index_.earliestDateFor(3), 102);
  EXPECT_EQ(index_.latestDateFor(3), 109);
  EXPECT_EQ(index_.fitDate(3, 90), 102);
  EXPECT_EQ(index_.fitDate(3, 105), 105);
  EXPECT_EQ(index_.fitDate(3, 200), 109);
  EXPECT_EQ(index_.fitDate(9, 50), 115);
  EXPECT_EQ(index_.latestDateFor(9), std::nullopt);
}

// Two numbers on one day are allowed by boundsForDate; the number between them then has no
// date of its own and must be skipped, never end the program.
TEST_F(SessionIndexTest, NumberWithoutAFittingDateIsNotFree) {
  build({kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, 100});
  EXPECT_EQ(index_.boundsForDate(101), (SessionBounds{11, 12, false}));
  SessionRecord r;
  r.date = 101;
  ASSERT_TRUE(index_.add(12, r));
  // Session 10 has day 100 and 12 has 101, so 11 would need a day of at least 101 and at most 100.
  EXPECT_EQ(index_.fitDate(11, 100), std::nullopt);
  EXPECT_FALSE(index_.isFree(11));
  EXPECT_EQ(index_.nextFreeNumber(10, true), 13);
  EXPECT_EQ(index_.nextFreeNumber(12, false), 9);
  EXPECT_EQ(index_.proposeAfter(100), (SessionProposal{true, 13, 102}));
}

TEST_F(SessionIndexTest, ProposalsOnAnEmptyIndexOrBeforeEverySession) {
  EXPECT_EQ(index_.proposeAfter(2000), (SessionProposal{true, 1, 2000}));
  build({kNone, kNone, kNone, 100, 101});
  EXPECT_EQ(index_.proposeAfter(50), (SessionProposal{true, 1, 50}));
  // Only two days before session 4: session 1 cannot take day 99.
  EXPECT_EQ(index_.proposeAfter(99), (SessionProposal{true, 3, 99}));
  EXPECT_EQ(index_.proposeAfter(100), (SessionProposal{true, 6, 102}));
}

TEST_F(SessionIndexTest, NothingBeyondTheCalendarOrTheLastNumber) {
  build({32760, 32767});
  // Day 32767 is taken and is the last of the calendar, so number 3 has no day left.
  EXPECT_FALSE(index_.isFree(3));
  EXPECT_EQ(index_.fitDate(3, 32767), std::nullopt);
  EXPECT_FALSE(index_.proposeAfter(32767).ok);
  // Starts as true so that the false below can only come from the call, which hands back its
  // starting number when it finds none.
  bool found = true;
  EXPECT_EQ(index_.nextFreeNumber(2, true, &found), 2);
  EXPECT_FALSE(found);
  EXPECT_TRUE(index_.boundsForDate(32768).empty());

  SessionIndex last(folder_);
  // create() empties the file that the two sessions above were written to.
  ASSERT_TRUE(last.file().create());
  SessionRecord r;
  r.date = 32000;
  ASSERT_TRUE(last.add(kMaxSession, r));
  EXPECT_FALSE(last.proposeAfter(32100).ok);
  EXPECT_EQ(last.boundsForDate(32100), (SessionBounds{kMaxSession + 1, kMaxSession, false}));
  EXPECT_EQ(last.firstSessionOnOrAfter(32100), kMaxSession + 1);
  EXPECT_EQ(last.numberBefore(32100), kMaxSession);
  // Every number below the last needs a day of its own before day 32000: 767 is the first with
  // day 0, 867 the first that day 100 fits.
  EXPECT_FALSE(last.isFree(766));
  // With kMaxSession at 32767, 32000 - (32767 - 767) = 0, and in the same way 32000 - (32767 -
  // 867) = 100.
  EXPECT_TRUE(last.isFree(767));
  EXPECT_EQ(last.proposeAfter(100), (SessionProposal{true, 867, 100}));
}

TEST_F(SessionIndexTest, OnlyDatesOutOfOrderAreRefused) {
  build({100, 101, 102});
  SessionRecord r;
  r.date = 103;
  EXPECT_FALSE(index_.replace(2, r));
  r.date = 101;
  r.wig = 5;
  EXPECT_TRUE(index_.replace(2, r));
  EXPECT_EQ(index_.dateOf(2), 101);
  r.date = 102;
  EXPECT_FALSE(index_.add(9, r));
  EXPECT_EQ(index_.length(), 3);
  // Numbering by dates may leave numbers without a day of their own; they are simply not free.
  r.date = 104;
  // Only day 103 is left for the numbers 4 to 8, so none of them is free and the search goes on to
  // 10.
  EXPECT_TRUE(index_.add(9, r));
  EXPECT_FALSE(index_.isFree(8));
  EXPECT_EQ(index_.nextFreeNumber(3, true), 10);
}

TEST_F(SessionIndexTest, LoadRejectsDamagedIndexes) {
  build({100, 101});
  SessionRecord r;
  r.date = 99;
  std::uint8_t bytes[SessionRecord::kSize];
  r.encode(bytes);
  // Written through the file, past the order check of add(): position 1 is session 2, now dated 99
  // after session 1 on day 100.
  ASSERT_TRUE(index_.file().write(1, 1, bytes, false));
  SessionIndex again(folder_);
  EXPECT_FALSE(again.load());
}

TEST_F(SessionIndexTest, InconsistentCallsEndTheProgram) {
  build({100});
  SessionRecord r;
  r.date = 200;
  EXPECT_DEATH(index_.add(1, r), "FATAL 55");
  EXPECT_DEATH(index_.erase(2), "FATAL 61");
  // With one session the only position is 0.
  EXPECT_DEATH(index_.nthSession(1), "FATAL 116");
}

}  // namespace
}  // namespace meron
