/*
 * Runs BuildImportedSession on a parsed teletext page and an open database, and checks the session
 * it prepares. The fixture installs an empty database in a temporary directory, lists one company,
 * marks one page name to be skipped and fills a page of four quotations. Each test then adds
 * aliases, companies or sessions, or changes the page, before it builds the session.
 */
#include "exchange/teletext_import.h"

#include <gtest/gtest.h>

#include "db/database.h"
#include "support/temp_dir.h"
#include "util/calendar.h"

namespace meron {
namespace {

const DayNo kDay = dayNo(5, 3, 1996);

class TeletextImportBuildTest : public ::testing::Test {
 protected:
  TeletextImportBuildTest() {
    std::string why;
    // The database files must be installed before open() can succeed. EXPECT is used because
    // ASSERT macros return from the function, which a constructor does not allow.
    EXPECT_TRUE(Database::installEmpty(dir_.path(), &why)) << why;
    EXPECT_EQ(db_.open(), Database::kOpened);
    EXPECT_TRUE(db_.addCompany("ALFA", 1000, kMissingValue, kMissingValue, kMissingValue,
                               dayNo(1, 1, 1996), false, 1));
    parsed_.date = kDay;
    parsed_.quotes = {quote("ALFA", 10), quote("SKIPPED", 11), quote("UNKNOWN", 12),
                      quote("alfa-bis", 13)};
    // Instrument 0 marks a name to be skipped, so "SKIPPED" counts neither as read nor as ignored.
    EXPECT_TRUE(db_.aliases().addAlias(0, "skipped"));
  }
  static TeletextQuote quote(const char* name, Real price) {
    TeletextQuote q;
    q.name = name;
    q.price = price;
    return q;
  }
  void addSession(int n, DayNo date) {
    InstrumentList list = db_.instrumentList(true);
    std::vector<QuoteRecord> quotes(static_cast<size_t>(list.count()));
    std::vector<std::int16_t> flags(static_cast<size_t>(list.count()), 0);
    SessionRecord record;
    record.date = date;
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(db_.addSession(n, record, list, quotes, flags));
  }

  // Must stay declared before db_, whose initializer takes its path; it is also destroyed after
  // db_.
  testing::TempDir dir_;
  Database db_{dir_.path()};
  TeletextFile parsed_;
};

TEST_F(TeletextImportBuildTest, NamesGoThroughTheAliasesAndOnlyUnknownNamesCountAsIgnored) {
  // Two lines now lead to instrument 100, "ALFA" at 10 and "alfa-bis" at 13, so read is 2 while
  // listed stays 1.
  ASSERT_TRUE(db_.aliases().addAlias(100, "ALFA-BIS"));
  ImportedSession session;
  ASSERT_EQ(BuildImportedSession(db_, parsed_, &session), TeletextResult::Read);
  EXPECT_EQ(session.counters.listed, 1);
  EXPECT_EQ(session.counters.read, 2);
  EXPECT_EQ(session.counters.ignored, 1);
  // The later line of the same instrument wins.
  EXPECT_EQ(session.entry.quotes[static_cast<size_t>(session.entry.instruments.indexOf(100))].price,
            13);
  EXPECT_FALSE(session.sessionExists);
}

TEST_F(TeletextImportBuildTest, UpperCasePolishNamesOfThePageMatchTheirCompanies) {
  ASSERT_TRUE(db_.addCompany("Łódka", 1000, kMissingValue, kMissingValue, kMissingValue,
                             dayNo(1, 1, 1996), false, 1));  // 102
  ASSERT_TRUE(db_.addCompany("Żółć", 1000, kMissingValue, kMissingValue, kMissingValue,
                             dayNo(1, 1, 1996), false, 1));  // 104
  ASSERT_TRUE(db_.addCompany("ŻÓŁĆ", 1000, kMissingValue, kMissingValue, kMissingValue,
                             dayNo(1, 1, 1996), false, 1));  // 106
  parsed_.quotes = {quote("ŁÓDKA", 12.5L), quote("ŻÓŁĆ", 3)};
  ImportedSession session;
  ASSERT_EQ(BuildImportedSession(db_, parsed_, &session), TeletextResult::Read);
  EXPECT_EQ(session.counters.read, 2);
  EXPECT_EQ(session.counters.ignored, 0);
  // Of two companies that only case tells apart, the one spelled as the page spells it.
  EXPECT_EQ(session.matches, (std::vector<std::optional<InstrumentNo>>{102, 106}));
  const InstrumentList& list = session.entry.instruments;
  EXPECT_EQ(session.entry.quotes[static_cast<size_t>(list.indexOf(102))].price, 12.5L);
  EXPECT_TRUE(isMissing(session.entry.quotes[static_cast<size_t>(list.indexOf(104))].price));
}

TEST_F(TeletextImportBuildTest, TheNextNumberFollowsTheLastSessionBeforeTheDateOverGaps) {
  addSession(1, dayNo(1, 3, 1996));
  addSession(10, dayNo(8, 3, 1996));
  ImportedSession session;
  ASSERT_EQ(BuildImportedSession(db_, parsed_, &session), TeletextResult::Read);
  // Sessions 1 and 10 enclose 5 March, which leaves numbers 2 to 9 for it.
  EXPECT_EQ(session.entry.lowest, 2);
  EXPECT_EQ(session.entry.highest, 9);
  EXPECT_EQ(session.entry.number, 5);
  EXPECT_EQ(session.following, 2);
}

TEST_F(TeletextImportBuildTest, RefusesADateWithoutNumbersOrWithoutListedCompanies) {
  ImportedSession session;
  // This date lies before ALFA's first day, 1 January 1996.
  parsed_.date = dayNo(9, 3, 1995);
  EXPECT_EQ(BuildImportedSession(db_, parsed_, &session), TeletextResult::NoListedInstrument);
  addSession(1, dayNo(8, 3, 1996));
  parsed_.date = kDay;
  // Session 1 is already on 8 March, so an earlier date would need a number below 1.
  EXPECT_EQ(BuildImportedSession(db_, parsed_, &session), TeletextResult::NoSessionNumber);
}

}  // namespace
}  // namespace meron
