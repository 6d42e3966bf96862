/*
 * Checks that sessions added, edited and deleted through Database, singly or in a batch, leave the
 * index, the shares files and the rights files in agreement. Each test starts from a new database
 * with two companies; add() and edit() prepare quotations and flags for an instrument list. A
 * shares file holds one run of sessions padded with blanks, while a rights file holds a block per
 * issue, located by the company's events. Reopening the database shows that results come from the
 * files and not from memory.
 */
#include "db/sessions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/database.h"
#include "db/database_check.h"
#include "db/database_dump.h"
#include "db/journal.h"
#include "support/db_fixture.h"
#include "support/temp_dir.h"
#include "util/messages.h"

namespace meron {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Companies take even numbers in the order they are added; the odd number after a company, such as
// kAlfa + 1, is that of its rights.
constexpr InstrumentNo kAlfa = 100;  // the first company
constexpr InstrumentNo kBeta = 102;  // the second

QuoteRecord quote(Real price, Real turnover = kMissingValue, std::int16_t note = kNoNote) {
  return {price, turnover, note};
}

SessionRecord sessionOn(DayNo date, Real wig = kMissingValue) {
  SessionRecord r;
  r.date = date;
  r.wig = wig;
  r.wig20 = wig;
  r.orders = 100;
  return r;
}

class SessionStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_TRUE(Database::installEmpty(dir_.path(), &why)) << why;
    reopen();
    ASSERT_TRUE(db_->addCompany("Alfa", 1000000, 50, 10, 1, 100, false, 1));
    ASSERT_TRUE(db_->addCompany("Beta", 2000000, 50, 20, 1, 100, true, 1));
  }
  void TearDown() override { db_.reset(); }

  void reopen() {
    // The old object is destroyed first, because make_unique builds the new one before the
    // assignment would release it, and two would then use one folder.
    db_.reset();
    db_ = std::make_unique<Database>(dir_.path());
    db_->folder().setDurable(false);
    ASSERT_EQ(db_->open(), Database::kOpened) << db_->problem();
  }

  // Adds session n on `date` with the given quotations (instrument -> record).
  void add(int n, DayNo date, const std::map<InstrumentNo, QuoteRecord>& quotes,
           Real wig = kMissingValue) {
    InstrumentList list = db_->instrumentList(false);
    // Place i in records and entered belongs to place i of the list; an instrument without a given
    // quotation keeps a blank record and the flag 0. The instruments passed in must be in the
    // list, since the result of indexOf() is used as a subscript.
    std::vector<QuoteRecord> records(static_cast<std::size_t>(list.count()));
    std::vector<std::int16_t> entered(records.size(), 0);
    for (const auto& [no, q] : quotes) {
      int at = list.indexOf(no);
      records[at] = q;
      entered[at] = 1;
    }
    ASSERT_TRUE(db_->addSession(n, sessionOn(date, wig), list, records, entered));
  }

  // Edits session n: the instruments listed on `date` are stored, `changes` mark what changed.
  void edit(int n, DayNo date, const std::map<InstrumentNo, QuoteRecord>& changes) {
    SessionEntry entry;
    entry.number = static_cast<SessionNo>(n);
    entry.instruments = db_->instrumentList(false);
    ASSERT_TRUE(db_->loadSessionEntry(&entry));
    db_->filter(entry.instruments, ListPredicate::ListedAtDay, date);
    for (const auto& [no, q] : changes) {
      int at = entry.instruments.indexOf(no);
      entry.quotes[at] = q;
      entry.flags[at] = 1;
    }
    // The rest of the loaded record, such as its index values and orders, is kept; only the date
    // can move.
    entry.record.date = date;
    ASSERT_TRUE(db_->editSession(n, entry.record, entry.instruments, entry.quotes, entry.flags));
  }

  Real price(InstrumentNo no, int n) {
    QuoteRecord q;
    // A session without a quotation also returns true, with a missing price, so callers test the
    // price itself.
    EXPECT_TRUE(db_->quoteOf(no, n, &q));
    return q.price;
  }

  TempDir dir_;
  std::unique_ptr<Database> db_;
};

TEST_F(SessionStoreTest, SharesFilePadsBothWays) {
  add(5, 205, {{kAlfa, quote(5)}});
  add(7, 207, {{kAlfa, quote(7)}});
  // Session 3 comes before the run 5 to 7, so a blank for 4 is added between them; with the blank
  // for 6 the file holds five records, 3 to 7.
  add(3, 203, {{kAlfa, quote(3)}, {kBeta, quote(30)}});
  RecordFile& file = db_->company(kAlfa)->sharesFile();
  EXPECT_EQ(file.firstKey(), 3);
  EXPECT_EQ(file.count(), 5);
  EXPECT_EQ(db_->quotedRange(kAlfa), (QuotedRange{3, 7}));
  EXPECT_EQ(db_->quotedRange(kBeta), (QuotedRange{3, 3}));
  EXPECT_EQ(db_->quotedRange(kWig), (QuotedRange{3, 7}));
  reopen();
  EXPECT_EQ(price(kAlfa, 3), 3);
  EXPECT_TRUE(isMissing(price(kAlfa, 4)));
  EXPECT_EQ(price(kAlfa, 7), 7);
  EXPECT_TRUE(isMissing(price(kAlfa, 8)));
  EXPECT_EQ(db_->sessions().file().count(), 7);
}

// A batch is one change that stores what the same sessions added one by one store, to the
// byte: shares padded both ways, rights blocks grown, a session before the files' ranges.
TEST_F(SessionStoreTest, ABatchStoresWhatSessionBySessionWould) {
  ASSERT_TRUE(db_->addRights(kAlfa, 206, 2, 1, 5));
  add(4, 204, {{kBeta, quote(40)}});
  TempDir other;
  {
    std::string why;
    ASSERT_TRUE(Database::installEmpty(other.path(), &why)) << why;
  }
  // Both databases start from the same bytes, taken after the rights and session 4 were stored.
  testing::restoreDane(other.path(), testing::saveDane(dir_.path()));
  const std::vector<std::pair<int, std::map<InstrumentNo, QuoteRecord>>> sessions = {
      {5, {{kAlfa, quote(5)}}},
      {7, {{kAlfa, quote(7)}, {kAlfa + 1, quote(0.7L)}, {kBeta, quote(70)}}},
      {9, {{kAlfa + 1, quote(0.9L)}, {kBeta, quote(90)}}},
      {2, {{kAlfa, quote(2)}, {kBeta, quote(20)}}},
      {10, {{kAlfa, quote(10)}}}};
  InstrumentList list = db_->instrumentList(false);
  std::vector<NewSession> batch;
  for (const auto& [n, quotes] : sessions) {
    NewSession s{n, sessionOn(static_cast<DayNo>(200 + n)),
                 std::vector<QuoteRecord>(static_cast<std::size_t>(list.count())),
                 std::vector<std::int16_t>(static_cast<std::size_t>(list.count()), 0)};
    for (const auto& [no, q] : quotes) {
      s.quotes[list.indexOf(no)] = q;
      s.entered[list.indexOf(no)] = 1;
    }
    batch.push_back(s);
    add(n, static_cast<DayNo>(200 + n), quotes);
  }
  {
    Database batched(other.path());
    ASSERT_EQ(batched.open(), Database::kOpened);
    std::size_t entries = batched.folder().journal().size();
    ASSERT_TRUE(batched.addSessions(batch, list));
    // The journal grew by just its last entry, so the five sessions went in as one change.
    EXPECT_EQ(batched.folder().journal().size(),
              entries + batched.folder().journal().lastEntrySize());
    EXPECT_EQ(dumpDatabase(batched), dumpDatabase(*db_));
  }
  db_.reset();
  EXPECT_EQ(testing::snapshotRecordFiles(other.path()), testing::snapshotRecordFiles(dir_.path()));
}

TEST_F(SessionStoreTest, DeletingFirstMiddleAndLastSessions) {
  for (int n = 1; n <= 5; ++n) add(n, static_cast<DayNo>(200 + n), {{kAlfa, quote(n)}});
  ASSERT_TRUE(db_->deleteSession(1));
  ASSERT_TRUE(db_->deleteSession(3));
  ASSERT_TRUE(db_->deleteSession(5));
  // Deleting at the ends shortens the run to 2 to 4, and deleting 3 leaves a blank inside it.
  EXPECT_EQ(db_->quotedRange(kAlfa), (QuotedRange{2, 4}));
  EXPECT_TRUE(isMissing(price(kAlfa, 3)));
  EXPECT_EQ(db_->sessions().length(), 4);
  EXPECT_EQ(db_->sessions().nextFreeNumber(2, true), 3);
  reopen();
  EXPECT_EQ(db_->sessions().sessionList(), (std::vector<SessionDate>{{2, 202}, {4, 204}}));
}

TEST_F(SessionStoreTest, EditOverwritesOnlyChangedQuotesAndDropsUnlisted) {
  add(1, 201, {{kAlfa, quote(1)}, {kBeta, quote(10)}});
  add(2, 202, {{kAlfa, quote(2)}});
  // Beta is stored anew for session 2 (not yet there); Alfa unchanged stays.
  edit(2, 202, {{kBeta, quote(20)}});
  EXPECT_EQ(price(kAlfa, 2), 2);
  EXPECT_EQ(price(kBeta, 2), 20);
  // Beta leaves the floor on day 201: editing session 2 removes its quotation there.
  ASSERT_TRUE(db_->leaveFloor(kBeta, 201));
  // Session 2 moves to day 203 in the same edit. Beta is no longer listed then, so its record for
  // session 2 goes, while session 1 on day 201 stays.
  edit(2, 203, {{kAlfa, quote(22)}});
  EXPECT_EQ(price(kAlfa, 2), 22);
  EXPECT_EQ(db_->quotedRange(kBeta), (QuotedRange{1, 1}));
  EXPECT_EQ(db_->sessions().dateOf(2), 203);
}

TEST_F(SessionStoreTest, LoadSessionEntryPlacesEveryInstrument) {
  ASSERT_TRUE(db_->addRights(kAlfa, 201, 2, 1, 5));
  add(1, 201, {{kAlfa, quote(1)}, {kAlfa + 1, quote(0.5L)}, {kBeta, quote(10, 99, kNoteOS)}});
  SessionEntry entry;
  entry.number = 1;
  // The unfiltered list also has a place for kBeta + 1, though Beta has no rights; that place must
  // come back blank.
  entry.instruments = db_->instrumentList(false);
  ASSERT_TRUE(db_->loadSessionEntry(&entry));
  EXPECT_EQ(entry.record.date, 201);
  EXPECT_EQ(entry.originalDate, 201);
  EXPECT_EQ(entry.quotes[entry.instruments.indexOf(kAlfa + 1)].price, 0.5L);
  EXPECT_EQ(entry.quotes[entry.instruments.indexOf(kBeta)], quote(10, 99, kNoteOS));
  EXPECT_TRUE(entry.quotes[entry.instruments.indexOf(kBeta + 1)].isBlank());
  EXPECT_EQ(entry.lowest, 1);
  EXPECT_EQ(entry.highest, 1);

  InstrumentList listed = db_->instrumentList(false);
  db_->filter(listed, ListPredicate::ListedAtDay, 201);
  std::vector<QuoteRecord> shown;
  ASSERT_TRUE(db_->quotesOfSession(1, listed, &shown));
  EXPECT_EQ(shown, (std::vector<QuoteRecord>{quote(1), quote(0.5L), quote(10, 99, kNoteOS)}));
}

// Two Rights issues of one company: quotations added out of order in the first block move the
// second block, and every quotation still reads back under its own session.
TEST_F(SessionStoreTest, RightsBlocksGrowShrinkAndShift) {
  const InstrumentNo rights = kAlfa + 1;
  ASSERT_TRUE(db_->addRights(kAlfa, 210, 2, 1, 5));
  add(11, 211, {{rights, quote(11)}});
  // Session 12 gets a blank, so the first block holds 11 to 13, three records, and the second
  // block will start at record 3.
  add(13, 213, {{rights, quote(13)}});
  ASSERT_TRUE(db_->rightsLeave(kAlfa, 215));
  ASSERT_TRUE(db_->addRights(kAlfa, 220, 1, 1, 6));
  add(20, 220, {{rights, quote(20)}});
  add(21, 221, {{rights, quote(21)}});
  // The first block grows to 10 to 13, and the second moves from record 3 to 4.
  add(10, 210, {{rights, quote(10)}});  // before the first block
  // With a blank for 14 the first block is 10 to 15, six records, so the second now starts at 6;
  // with sessions 20 and 21 the file has 8.
  add(15, 215, {{rights, quote(15)}});  // after the first block, before the second
  Company& alfa = *db_->company(kAlfa);
  const CompanyEvent& first = alfa.events()[1];
  const CompanyEvent& second = alfa.events()[2];
  EXPECT_EQ(first.rightsFirstSession, 10);
  EXPECT_EQ(first.rightsSessionCount, 6);
  EXPECT_EQ(second.rightsBase, 6);
  EXPECT_EQ(alfa.rightsFile().count(), 8);
  EXPECT_EQ(db_->quotedRange(rights), (QuotedRange{10, 21}));

  std::vector<Real> prices, turnovers;
  // Fourteen sessions, 9 to 22: what lies before, between and after the blocks reads as missing,
  // like the blanks 12 and 14.
  ASSERT_TRUE(db_->series(rights, 9, 14, &prices, &turnovers));
  const Real M = kMissingValue;
  EXPECT_EQ(prices, (std::vector<Real>{M, 10, 11, M, 13, M, 15, M, M, M, M, 20, 21, M}));

  ASSERT_TRUE(db_->deleteSession(10));  // the first block's first record
  ASSERT_TRUE(db_->deleteSession(15));  // its last
  ASSERT_TRUE(db_->deleteSession(20));  // the second block's first
  reopen();
  // The references alfa, first and second pointed into the closed database, so the company is
  // looked up again.
  Company& again = *db_->company(kAlfa);
  EXPECT_EQ(again.events()[1].rightsFirstSession, 11);
  // Each deletion takes one record off an end: 6 - 2 = 4, sessions 11 to 14, with the blank for 14
  // still in place. The second block keeps only session 21, so the file holds 4 + 1 = 5.
  EXPECT_EQ(again.events()[1].rightsSessionCount, 4);
  EXPECT_EQ(again.events()[2].rightsBase, 4);
  EXPECT_EQ(again.events()[2].rightsFirstSession, 21);
  EXPECT_EQ(again.rightsFile().count(), 5);
  EXPECT_EQ(price(rights, 13), 13);
  EXPECT_EQ(price(rights, 21), 21);
  QuoteRecord last;
  DayNo date = 0;
  ASSERT_TRUE(db_->lastQuote(rights, &last, &date));
  EXPECT_EQ(last.price, 21);
  EXPECT_EQ(date, 221);
}

TEST_F(SessionStoreTest, MarketTotalsRecomputedFromSharesAndRights) {
  ASSERT_TRUE(db_->addRights(kBeta, 201, 2, 1, 5));
  add(1, 201, {{kAlfa, quote(1, 100)}, {kBeta, quote(2, 50)}, {kBeta + 1, quote(1, 7)}}, 1000);
  add(2, 202, {{kAlfa, quote(1, kMissingValue)}, {kBeta, quote(2, 25)}}, 1010);
  add(3, 203, {{kAlfa, quote(1)}}, 1020);
  // Adding sessions leaves the totals out of date; the read of the kWig series below computes
  // them.
  EXPECT_FALSE(db_->marketTotalsValid());
  std::vector<Real> prices, turnovers;
  ASSERT_TRUE(db_->series(kWig, 1, 4, &prices, &turnovers));
  EXPECT_TRUE(db_->marketTotalsValid());
  EXPECT_EQ(prices, (std::vector<Real>{1000, 1010, 1020, kMissingValue}));
  // Session 1 is 100 + 50 + 7 = 157, rights included. Session 2 leaves out the missing turnover
  // and gives 25; session 3 has none at all and stays missing, not zero; session 4 does not exist.
  EXPECT_EQ(turnovers, (std::vector<Real>{157, 25, kMissingValue, kMissingValue}));
  ASSERT_TRUE(db_->series(kWig20, 1, 1, &prices, &turnovers));
  EXPECT_TRUE(isMissing(turnovers[0]));

  // Any change of quotations makes the next read recompute.
  edit(3, 203, {{kAlfa, quote(1, 40)}});
  EXPECT_FALSE(db_->marketTotalsValid());
  std::vector<std::int32_t> orders;
  ASSERT_TRUE(db_->sessionTotals(2, 2, &turnovers, &orders));
  EXPECT_EQ(turnovers, (std::vector<Real>{25, 40}));
  EXPECT_EQ(orders, (std::vector<std::int32_t>{100, 100}));
  reopen();
  // The recomputed totals were stored, so they are still valid after opening.
  EXPECT_TRUE(db_->marketTotalsValid());
}

TEST_F(SessionStoreTest, RefusesASessionWhoseDateDoesNotFit) {
  add(1, 201, {});
  add(3, 203, {});
  InstrumentList list = db_->instrumentList(false);
  // A session needs no quotations: only its date decides here. Between 201 and 203 just day 202
  // fits number 2.
  std::vector<QuoteRecord> none(static_cast<std::size_t>(list.count()));
  std::vector<std::int16_t> flags(none.size(), 0);
  EXPECT_FALSE(db_->addSession(2, sessionOn(204), list, none, flags));
  EXPECT_FALSE(db_->sessions().exists(2));
  EXPECT_TRUE(db_->addSession(2, sessionOn(202), list, none, flags));
}

TEST_F(SessionStoreTest, DamagedNoteReadsAsNoNote) {
  add(1, 201, {{kAlfa, quote(1, 1, noteCodeRS(15))}});
  RecordFile& file = db_->company(kAlfa)->sharesFile();
  std::uint8_t bytes[QuoteRecord::kSize];
  ASSERT_TRUE(file.read(0, 1, bytes));
  // The note is a 16-bit number at byte 20. The stored code 20 has a zero high byte, so changing
  // the low byte gives 250, past the last code 206.
  bytes[20] = 250;  // beyond the last note code
  ASSERT_TRUE(file.write(0, 1, bytes, false));
  QuoteRecord q;
  ASSERT_TRUE(db_->quoteOf(kAlfa, 1, &q));
  EXPECT_EQ(q.note, kNoNote);
  EXPECT_EQ(q.price, 1);
  EXPECT_EQ(checkRecords(*db_),
            (std::vector<std::string>{"PLIK0100.NOT: record 0: note code 250"}));
}

// Numbers far past the old end of 3000 up to the last the 16-bit number holds, the last dated on
// the calendar's last day: stored, read back as a series, deleted, reopened and checked clean.
TEST_F(SessionStoreTest, SessionsUpToTheLastNumberRoundTrip) {
  const std::vector<std::pair<int, DayNo>> sessions = {
      {2999, 3100}, {3000, 3101}, {3001, 3102}, {9000, 9100}, {kMaxSession - 1, kLastDay - 1},
      {kMaxSession, kLastDay}};
  // The price and the index value equal the session number, so a series shows at once which
  // session each value came from.
  for (const auto& [n, date] : sessions) add(n, date, {{kAlfa, quote(n)}}, n);
  EXPECT_EQ(db_->quotedRange(kAlfa), (QuotedRange{2999, kMaxSession}));
  EXPECT_EQ(db_->sessions().boundsForDate(kLastDay), (SessionBounds{kMaxSession, kMaxSession, true}));
  bool found = true;
  db_->sessions().nextFreeNumber(kMaxSession - 2, true, &found);
  EXPECT_FALSE(found);

  std::vector<Real> prices, turnovers;
  ASSERT_TRUE(db_->series(kAlfa, 2999, 4, &prices, &turnovers));
  EXPECT_EQ(prices[0], 2999);
  EXPECT_EQ(prices[2], 3001);
  EXPECT_TRUE(isMissing(prices[3]));
  ASSERT_TRUE(db_->series(kWig, kMaxSession - 1, 2, &prices, &turnovers));
  EXPECT_EQ(prices, (std::vector<Real>{kMaxSession - 1, kMaxSession}));

  ASSERT_TRUE(db_->deleteSession(kMaxSession));
  ASSERT_TRUE(db_->deleteSession(3001));
  reopen();
  // Deleting the last session shortens the index by one; 3001, in the middle, only becomes a
  // blank.
  EXPECT_EQ(db_->sessions().length(), kMaxSession - 1);
  EXPECT_EQ(db_->sessions().sessionCount(), 4);
  EXPECT_EQ(db_->quotedRange(kAlfa), (QuotedRange{2999, kMaxSession - 1}));
  EXPECT_TRUE(isMissing(price(kAlfa, 3001)));
  EXPECT_EQ(price(kAlfa, 9000), 9000);
  EXPECT_EQ(db_->sessions().nextFreeNumber(kMaxSession - 1, true), kMaxSession);
  db_.reset();
  CheckReport report = checkDatabase(dir_.path());
  // The message with front() is evaluated only when the expectation fails, that is when there is a
  // problem to show.
  EXPECT_TRUE(report.problems.empty()) << report.problems.front();
}

}  // namespace
}  // namespace meron
