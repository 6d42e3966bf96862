/*
 * Drives the import of daily quotation files from text to database: the fixture parses named texts
 * into one DailyParse, plans it against an open Database and stores the plan. Tests look at the
 * plan first, for matched tickers, new and refused dates and problems, then at the quotations and
 * session records read back. Each test starts from an empty database in its own directory. A
 * session gets a quotation for each instrument listed at that moment, so companies go in before
 * the sessions that are to quote them. The last test repeats the store under cancels and file
 * faults.
 */
#include "exchange/daily_import.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "db/database.h"
#include "support/fault_file_layer.h"
#include "support/temp_dir.h"
#include "util/calendar.h"
#include "util/messages.h"

namespace meron {
namespace {

using testing::TempDir;

// Companies get even numbers from 100 up in the order they are added, so these hold only while
// addCompanies names the three in this order in an empty database.
constexpr InstrumentNo kKghm = 100;
constexpr InstrumentNo kZywiec = 102;
constexpr InstrumentNo kOrlen = 104;

DayNo day(int d, int m = 3, int y = 1996) { return dayNo(d, m, y); }

// Files by name; each "Date,Close,Volume" with rows "D:close:volume" for days of March 1996.
using Files = std::map<std::string, std::string>;

std::string perInstrument(const std::vector<std::tuple<int, Real, Real>>& rows) {
  std::string text = "Date,Open,High,Low,Close,Volume\n";
  for (auto [d, close, volume] : rows) {
    char line[80];
    std::snprintf(line, sizeof line, "1996-03-%02d,1,1,1,%.2Lf,%.0Lf\n", d, close, volume);
    text += line;
  }
  return text;
}

class DailyImportTest : public ::testing::Test {
 protected:
  DailyImportTest() {
    std::string why;
    EXPECT_TRUE(Database::installEmpty(dir_.path(), &why)) << why;
    open();
  }
  void open(FileLayer* files = nullptr) {
    // The old database goes before the new one is made, so two never work on the directory at once
    // and the new one starts from what is on disk.
    db_.reset();
    db_ = std::make_unique<Database>(dir_.path(), DataFolder::Access::ReadWrite, files);
    ASSERT_EQ(db_->open(), Database::kOpened);
  }
  void addCompanies() {
    for (const char* name : {"KGHM", "Żywiec", "Orlen"})
      ASSERT_TRUE(db_->addCompany(name, 1000, kMissingValue, kMissingValue, kMissingValue,
                                  day(1, 1), false, 1));
    ASSERT_TRUE(db_->aliases().addAlias(kOrlen, "PKN"));
    // Number 0 in place of an instrument marks a name to be passed over: its ticker comes out as
    // Skipped, not Unknown.
    ASSERT_TRUE(db_->aliases().addAlias(0, "POMIN"));
  }
  // Sessions n (first..) on the given days with a quotation of every company priced n.
  void addSessions(int first, const std::vector<DayNo>& dates) {
    // Taken once for all the sessions; quotes and flags below run parallel to its items. Without
    // companies both stay empty and the sessions are added with no quotations.
    InstrumentList list = db_->instrumentList(false);
    for (std::size_t k = 0; k < dates.size(); ++k) {
      const int n = first + static_cast<int>(k);
      SessionRecord record;
      record.date = dates[k];
      std::vector<QuoteRecord> quotes(static_cast<std::size_t>(list.count()),
                                      QuoteRecord{static_cast<Real>(n), 7, kNoNote});
      std::vector<std::int16_t> flags(quotes.size(), 0);
      // Companies have even numbers, so their flag is 1; an odd number gets 0.
      for (std::size_t i = 0; i < flags.size(); ++i) flags[i] = (list.items[i].number & 1) == 0;
      ASSERT_TRUE(db_->addSession(n, record, list, quotes, flags));
    }
  }
  // The map sorts the files by name, so they reach the single parse in that order whatever order a
  // test writes them in. The callback gives the same answer for each unknown ticker.
  DailyImportPlan plan(const Files& files, bool create = false) {
    DailyParse parsed;
    for (const auto& [name, text] : files) parseDailyText(text, name, &parsed);
    return planDailyImport(*db_, parsed, [create](const std::string&) { return create; });
  }
  BatchResult import(const Files& files, bool create = false) {
    return storeDailyImport(*db_, plan(files, create), nullptr);
  }
  QuoteRecord quote(InstrumentNo no, int n) {
    QuoteRecord q;
    // EXPECT and not ASSERT, because a function that returns a value can't use ASSERT; after a
    // failed read the caller compares whatever the record holds.
    EXPECT_TRUE(db_->quoteOf(no, n, &q));
    return q;
  }
  SessionRecord record(int n) {
    SessionRecord r;
    EXPECT_TRUE(db_->sessions().readRecord(n, &r));
    return r;
  }
  std::vector<std::string> problemTexts(const DailyImportPlan& p) {
    std::vector<std::string> texts;
    for (const DailyProblem& problem : p.problems) texts.push_back(problemLine(problem));
    return texts;
  }

  // Declared before db_ and so destroyed after it: the database closes while its directory still
  // exists.
  TempDir dir_;
  std::unique_ptr<Database> db_;
};

TEST_F(DailyImportTest, MatchesThroughAnAliasANameWithPolishLettersAndTheIndices) {
  addCompanies();
  const Files files = {
      {"PKN.txt", perInstrument({{4, 50, 10}})},   {"ŻYWIEC.csv", perInstrument({{4, 20, 3}})},
      {"kghm.txt", perInstrument({{4, 30, 1}})},   {"wig.txt", perInstrument({{4, 1000, 0}})},
      {"WIG20.txt", perInstrument({{4, 900, 0}})}, {"pomin.txt", perInstrument({{4, 1, 1}})},
      {"NIKT.txt", perInstrument({{4, 1, 1}})}};
  DailyImportPlan p = plan(files);
  std::map<std::string, std::pair<TickerMatch, InstrumentNo>> matched;
  for (const DailyTicker& t : p.tickers) matched[t.ticker] = {t.match, t.instrument};
  EXPECT_EQ(matched["PKN"], std::make_pair(TickerMatch::Alias, kOrlen));
  EXPECT_EQ(matched["ŻYWIEC"], std::make_pair(TickerMatch::Company, kZywiec));
  EXPECT_EQ(matched["kghm"], std::make_pair(TickerMatch::Company, kKghm));
  EXPECT_EQ(matched["wig"], std::make_pair(TickerMatch::Index, kWig));
  EXPECT_EQ(matched["WIG20"], std::make_pair(TickerMatch::Index, kWig20));
  EXPECT_EQ(matched["pomin"].first, TickerMatch::Skipped);
  EXPECT_EQ(matched["NIKT"].first, TickerMatch::Unknown);
  // The files all hold the same day, 4 March, so they share one new session.
  EXPECT_EQ(p.newSessions, 1);
  EXPECT_TRUE(p.openHighLowDropped);
  ASSERT_EQ(storeDailyImport(*db_, p, nullptr), BatchResult::Stored);

  EXPECT_EQ(db_->sessions().sessionWithDate(day(4)), 1);
  EXPECT_EQ(quote(kOrlen, 1).price, 50);
  EXPECT_EQ(quote(kZywiec, 1).price, 20);
  EXPECT_EQ(record(1).wig, 1000);
  EXPECT_EQ(record(1).wig20, 900);
  // NIKT stayed unknown and creation was declined, so its row is dropped and no fourth company
  // appears.
  EXPECT_EQ(db_->companyCount(), 3);
  // The turnover gives the file's volume back through the charts' derivation.
  const QuoteRecord kghm = quote(kKghm, 1);
  // With price 30 and volume 1 the stored turnover must be 30 * 2000 * 1 = 60000; dividing by
  // price * 2000 gives 1 again.
  EXPECT_EQ(kghm.turnover / (kghm.price * 2000.0L), 1);
  EXPECT_EQ(quote(kOrlen, 1).turnover / (50 * 2000.0L), 10);
}

TEST_F(DailyImportTest, UpdatesAnExistingSessionForTheFilesInstrumentsOnly) {
  addCompanies();
  addSessions(1, {day(4), day(5), day(6)});
  const SessionRecord before = record(2);
  // 5 March is session 2 already and gets updated; 7 March has no session and follows the last one
  // as number 4.
  ASSERT_EQ(import({{"KGHM.txt", perInstrument({{5, 99, 2}, {7, 98, 1}})}}), BatchResult::Stored);
  EXPECT_EQ(quote(kKghm, 2).price, 99);
  EXPECT_EQ(quote(kZywiec, 2), (QuoteRecord{2, 7, kNoNote}));  // kept
  EXPECT_EQ(quote(kKghm, 1), (QuoteRecord{1, 7, kNoNote}));
  EXPECT_EQ(record(2).wig, before.wig);
  EXPECT_EQ(db_->sessions().sessionWithDate(day(7)), 4);
  EXPECT_EQ(quote(kKghm, 4).price, 98);
  // A new session has a place for each company, and those without a row in the files get a missing
  // price.
  EXPECT_TRUE(isMissing(quote(kZywiec, 4).price));
}

TEST_F(DailyImportTest, NumbersNewDatesInDateOrderAcrossFilesAndBetweenSessions) {
  addCompanies();
  addSessions(1, {day(4)});
  addSessions(10, {day(20)});
  // Dates are out of order within a file and interleaved between the two, so numbering file by
  // file or row by row would fail. 8, 11 and 12 March fall between sessions 1 and 10 and take 2, 3
  // and 4; 21 and 22 March follow session 10 as 11 and 12.
  const Files files = {{"KGHM.txt", perInstrument({{12, 3, 1}, {8, 2, 1}, {22, 5, 1}})},
                       {"PKN.txt", perInstrument({{11, 1, 1}, {21, 4, 1}})}};
  DailyImportPlan p = plan(files);
  EXPECT_EQ(p.newSessions, 5);
  EXPECT_EQ(p.firstDate, day(8));
  EXPECT_EQ(p.lastDate, day(22));
  ASSERT_EQ(storeDailyImport(*db_, p, nullptr), BatchResult::Stored);
  const std::vector<std::pair<int, DayNo>> expected = {{1, day(4)},  {2, day(8)},   {3, day(11)},
                                                       {4, day(12)}, {10, day(20)}, {11, day(21)},
                                                       {12, day(22)}};
  for (auto [n, d] : expected) EXPECT_EQ(db_->sessions().dateOrNone(n), d) << n;
  EXPECT_EQ(db_->sessions().sessionCount(), 7);
  EXPECT_EQ(quote(kKghm, 4).price, 3);
  EXPECT_EQ(quote(kOrlen, 3).price, 1);
}

TEST_F(DailyImportTest, DatesWithoutAFreeNumberBeforeTheNextSessionAreListedAndRefused) {
  addCompanies();
  addSessions(3, {day(10)});
  // Two free numbers before session 3: the latest two of the three dates take them.
  DailyImportPlan p = plan({{"KGHM.txt", perInstrument({{5, 1, 1}, {6, 2, 1}, {7, 3, 1}})}});
  // Numbers are given backwards from session 3: 7 March takes 2, 6 March takes 1, and 5 March is
  // left without one.
  EXPECT_EQ(p.newSessions, 2);
  EXPECT_EQ(p.refusedDates, 1);
  ASSERT_EQ(p.problems.size(), 1u);
  EXPECT_NE(p.problems[0].what.find(shortDate(day(5))), std::string::npos);
  // A refused date doesn't stop the store; the other dates still go in.
  ASSERT_EQ(storeDailyImport(*db_, p, nullptr), BatchResult::Stored);
  EXPECT_EQ(db_->sessions().dateOrNone(1), day(6));
  EXPECT_EQ(db_->sessions().dateOrNone(2), day(7));
  EXPECT_EQ(db_->sessions().sessionWithDate(day(5)), 0);

  // No number left before the first session: nothing to store.
  const std::string files = testing::snapshotDane(dir_.path());
  // Sessions 1 to 3 are now taken and both dates lie before session 1, so each is refused and the
  // plan is empty.
  p = plan({{"KGHM.txt", perInstrument({{2, 1, 1}, {3, 2, 1}})}});
  EXPECT_EQ(p.refusedDates, 2);
  EXPECT_FALSE(p.changesSomething());
  // Storing an empty plan counts as success, and the files must keep their bytes.
  EXPECT_EQ(storeDailyImport(*db_, p, nullptr), BatchResult::Stored);
  EXPECT_EQ(testing::snapshotDane(dir_.path()), files);
}

TEST_F(DailyImportTest, ASecondImportOfTheSameFilesWritesNothing) {
  addCompanies();
  addSessions(1, {day(4)});
  // 12.34 has no exact binary form, so the second run finds the row unchanged only if parsing it
  // again gives the very value that was stored. The zero volume must likewise compare equal to
  // what the first run wrote.
  const Files files = {{"KGHM.txt", perInstrument({{4, 12.34L, 5}, {5, 12.5L, 0}})},
                       {"WIG.txt", perInstrument({{4, 1234.5L, 0}, {5, 1240.25L, 0}})},
                       {"NOWA.txt", perInstrument({{5, 3.33L, 7}})}};
  ASSERT_EQ(import(files, true), BatchResult::Stored);
  // Reopening makes the second plan compare against values read back from disk, not those left in
  // memory.
  open();
  const std::string before = testing::snapshotDane(dir_.path());
  DailyImportPlan p = plan(files, true);
  EXPECT_FALSE(p.changesSomething());
  EXPECT_EQ(p.newSessions, 0);
  EXPECT_EQ(p.updatedSessions, 0);
  // 4 March existed before and 5 March came with the first import; both now match the files. NOWA
  // is found as a company, so the willingness to create adds nothing.
  EXPECT_EQ(p.unchangedSessions, 2);
  EXPECT_EQ(storeDailyImport(*db_, p, nullptr), BatchResult::Stored);
  // Closing the database before the snapshot brings in anything it writes only at its end.
  open();
  EXPECT_EQ(testing::snapshotDane(dir_.path()), before);
}

TEST_F(DailyImportTest, CreatesUnknownTickersAsCompaniesOnlyWhenAsked) {
  addSessions(1, {day(4)});
  const Files files = {{"NOWA.txt", perInstrument({{6, 2, 1}, {5, 1, 1}})},
                       {"MUCHA.txt", perInstrument({{4, 3, 1}})}};
  DailyImportPlan p = plan(files);
  // With creation declined both tickers are unknown, and their dates alone don't make new
  // sessions.
  EXPECT_FALSE(p.changesSomething());
  ASSERT_EQ(import(files, true), BatchResult::Stored);
  ASSERT_EQ(db_->companyCount(), 2);
  Company* nowa = db_->companyByName("NOWA");
  ASSERT_NE(nowa, nullptr);
  // The entry date is the earliest date of the ticker's rows, though the row of 6 March comes
  // first in the file.
  EXPECT_EQ(nowa->entryDate(), day(5));
  EXPECT_EQ(nowa->events()[0].shares, kUnknownCount);
  // 4 March is session 1, so 5 March becomes 2 and 6 March becomes 3.
  EXPECT_EQ(quote(nowa->number(), 3).price, 2);
  EXPECT_EQ(quote(db_->companyByName("MUCHA")->number(), 1).price, 3);
}

TEST_F(DailyImportTest, ListsDuplicateDatesAndDatesTheCompanyWasNotListed) {
  addCompanies();
  // Tickers equal but for case are one instrument.
  DailyImportPlan p =
      plan({{"KGHM.txt", perInstrument({{4, 1, 1}})}, {"kghm.csv", perInstrument({{5, 3, 1}})}});
  EXPECT_EQ(p.problems.size(), 0u);
  ASSERT_EQ(p.tickers.size(), 1u);
  EXPECT_EQ(p.tickers[0].rows, 2);
  // Its entry date is 5 March, so the row of 4 March below is too early for it, while that of 5
  // March is good.
  ASSERT_TRUE(
      db_->addCompany("Późna", 1, kMissingValue, kMissingValue, kMissingValue, day(5), false, 1));
  p = plan({{"KGHM.txt", perInstrument({{4, 1, 1}, {4, 2, 1}})},
            {"PÓŹNA.txt", perInstrument({{4, 1, 1}, {5, 1, 1}})}});
  std::vector<std::string> texts = problemTexts(p);
  ASSERT_EQ(texts.size(), 2u);
  // rfind with position 0 finds the text only at the very start, so this checks a prefix and
  // leaves the rest of the message free.
  EXPECT_EQ(texts[0].rfind("KGHM.txt, wiersz 3: data 04-03-1996 powtórzona", 0), 0u) << texts[0];
  EXPECT_EQ(texts[1].rfind("PÓŹNA.txt, wiersz 2:", 0), 0u) << texts[1];
  ASSERT_EQ(storeDailyImport(*db_, p, nullptr), BatchResult::Stored);
  // Of two rows for one date the first stands: price 1, not 2.
  EXPECT_EQ(quote(kKghm, 1).price, 1);
  EXPECT_EQ(db_->sessions().sessionCount(), 2);
}

// A failure anywhere in the store, or a cancel, leaves the database as it was in memory, and on
// disk as it was or with the whole import, and the database goes on working.
TEST_F(DailyImportTest, AFaultOrACancelMidImportLeavesTheDatabaseAsBefore) {
  addCompanies();
  addSessions(1, {day(4), day(5)});
  // Brings the seeded data into the record files before the snapshot below, which would otherwise
  // differ later for reasons other than the import.
  ASSERT_TRUE(db_->checkpoint());
  // Together these touch each kind of change: a quotation in session 2, new sessions for 6 and 7
  // March, a new company, and an index value in session 1.
  const Files files = {{"KGHM.txt", perInstrument({{5, 9, 1}, {6, 8, 1}, {7, 7, 1}})},
                       {"NOWA.txt", perInstrument({{6, 2, 1}})},
                       {"WIG.txt", perInstrument({{4, 500, 0}})}};
  const std::string before = testing::snapshotRecordFiles(dir_.path());
  // The faults below are expected, so their error reports are swallowed; the previous sink is put
  // back at the end.
  AppErrorSink previousErrors = SetAppErrorSink([](int) {});
  auto expectUnchanged = [&](const char* what) {
    EXPECT_EQ(db_->companyCount(), 3) << what;
    EXPECT_EQ(db_->sessions().sessionCount(), 2) << what;
    EXPECT_EQ(db_->sessions().length(), 2) << what;
    EXPECT_EQ(db_->company(kKghm)->sharesFile().count(), 2) << what;
    EXPECT_EQ(quote(kKghm, 2).price, 2) << what;
    // The three companies hold 100, 102 and 104, so 106 shows that the number meant for NOWA was
    // given back.
    EXPECT_EQ(db_->nextCompanyNumber(), 106) << what;
  };
  // The callback returns false once done reaches stopAt, which cancels the store: once at an early
  // step and once after more work is there to be undone.
  for (int stopAt : {1, 3}) {
    ASSERT_EQ(storeDailyImport(*db_, plan(files, true),
                               [stopAt](int done, int) { return done < stopAt; }),
              BatchResult::Cancelled);
    expectUnchanged("cancel");
  }
  // A failure at each call the store makes, until one run gets through.
  std::unique_ptr<testing::FaultFileLayer> faults;
  for (long call = 1;; ++call) {
    db_.reset();  // before the layer it works through
    faults = std::make_unique<testing::FaultFileLayer>();
    open(faults.get());
    // Opening has already used up some changing calls, so the count starts from there: after 5 of
    // them, call 3 makes the eighth fail.
    faults->failAt(faults->changingCalls() + call);
    const BatchResult result = storeDailyImport(*db_, plan(files, true), nullptr);
    if (result == BatchResult::Stored) {
      // Success on the first round would mean that no fault was ever met and nothing was tested.
      ASSERT_GT(call, 1);
      break;
    }
    EXPECT_EQ(result, BatchResult::Failed) << call;
    expectUnchanged("fault");
    // Reopens without the faults, so the checks that follow see what is on disk and not the state
    // kept in memory.
    open();
    // A flush that failed after the journal took the entry leaves the change standing whole.
    if (testing::snapshotRecordFiles(dir_.path()) != before) break;
    expectUnchanged("reopened");
  }
  // What got through is the whole import.
  open();
  // Only after open() has replaced the database that may still work through this layer.
  faults.reset();
  // The two seeded sessions and those of 6 and 7 March.
  EXPECT_EQ(db_->sessions().sessionCount(), 4);
  EXPECT_EQ(record(1).wig, 500);
  SetAppErrorSink(previousErrors);
}

}  // namespace
}  // namespace meron
