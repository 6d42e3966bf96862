/*
 * Runs `meron import-daily` on text files of daily prices and checks the report on the error
 * stream together with the stored result. The fixture writes three files in different layouts
 * beside a database that knows only one of the companies. The main test goes through preview,
 * storing and repeating in that order, since the repeat must find what the storing left. Refusals
 * and repeats are judged by a snapshot of the data files, so even a rewrite that changed bytes
 * without changing figures would be noticed. The last test does the same round with the
 * demonstration's sample.
 */
#include <gtest/gtest.h>

#include "db/database.h"
#include "db/quote_record.h"
#include "db/session_record.h"
#include "support/meron_binary.h"
#include "support/temp_dir.h"
#include "util/calendar.h"

namespace meron {
namespace {

using testing::CliRun;
using testing::runMeron;
using testing::TempDir;

// The three files cover different layouts: Polish headings with semicolons and decimal commas, an
// index with dates without separators, and a company the database does not know with a day-first
// date. Between them they name two days, 4 and 5 March 1996, hence the two new sessions expected
// later.
class ImportDailyCommandTest : public ::testing::Test {
 protected:
  ImportDailyCommandTest() {
    std::string why;
    EXPECT_TRUE(Database::installEmpty(data.path(), &why)) << why;
    Database db(data.path());
    EXPECT_EQ(db.open(), Database::kOpened);
    EXPECT_TRUE(db.addCompany("KGHM", 1000, kMissingValue, kMissingValue, kMissingValue,
                              dayNo(1, 1, 1996), false, 1));
    files.write("notowania/KGHM.txt",
                "Data;Otwarcie;Najwyzszy;Najnizszy;Zamkniecie;Wolumen\n"
                "1996-03-04;1;1;1;10,5;100\n1996-03-05;1;1;1;11;200\nzły wiersz\n");
    files.write("notowania/WIG.txt", "Date,Close\n19960304,1000\n19960305,1010.5\n");
    files.write("notowania/NOWA.txt", "Date,Close\n05.03.1996,3\n");
  }
  std::string dump() { return runMeron("db dump " + data.path()).out; }
  std::string folder() { return files.file("notowania"); }

  TempDir data;
  TempDir files{false};
};

TEST_F(ImportDailyCommandTest, PreviewsStoresAndThenFindsNothingToChange) {
  const std::string before = dump();
  // A preview makes the full report, including the unknown company and the bad line, but the dump
  // after it must equal the one before.
  CliRun run = runMeron("import-daily " + data.path() + " " + folder() + " --dry-run");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("KGHM: spółka KGHM"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("NOWA: nieznany - pominięty"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("KGHM.txt, wiersz 4:"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("sesje nowe: 2"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("nie są zapisywane"), std::string::npos) << run.err;
  EXPECT_EQ(dump(), before);

  // The same folder now has NOWA created instead of passed over. The bad line in KGHM.txt does not
  // stop the rest from being stored.
  run = runMeron("import-daily " + data.path() + " " + folder() + " --create-companies");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("NOWA: nowa spółka NOWA"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("zapisywanie: 100%"), std::string::npos) << run.err;
  {
    // The database is opened in a block of its own, so that it is closed again before the next
    // command works on the folder.
    Database db(data.path());
    ASSERT_EQ(db.open(), Database::kOpened);
    EXPECT_EQ(db.sessions().sessionCount(), 2);
    ASSERT_NE(db.companyByName("NOWA"), nullptr);
    QuoteRecord quote;
    // Session 2 is 5 March, the later of the two days, and KGHM closed at 11 on it.
    ASSERT_TRUE(db.quoteOf(100, 2, &quote));
    EXPECT_EQ(quote.price, 11);
  }
  const std::string stored = testing::snapshotDane(data.path());
  // The files are named one by one this time instead of by folder. NOWA exists by now, so
  // --create-companies has nothing to create and no byte may change.
  run = runMeron("import-daily " + data.path() + " " + folder() + "/KGHM.txt " + folder() +
                 "/NOWA.txt --create-companies");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("nic nie zmieniono"), std::string::npos) << run.err;
  EXPECT_EQ(testing::snapshotDane(data.path()), stored);
}

TEST_F(ImportDailyCommandTest, RefusesWhatGivesNothingAndBadArguments) {
  const std::string before = testing::snapshotDane(data.path());
  files.write("obce.txt", "Imię,Nazwisko\nJan,Kowalski\n");
  // In order: a file without price columns, a file whose only company is unknown and may not be
  // created, an option without any file, an unknown option, and a file that does not exist.
  for (const std::string& tail :
       {files.file("obce.txt"), folder() + "/NOWA.txt", std::string("--dry-run"),
        folder() + " --bez-sensu", files.file("brak.txt")}) {
    CliRun run = runMeron("import-daily " + data.path() + " " + tail);
    EXPECT_EQ(run.status, 1) << tail << "\n" << run.err;
  }
  EXPECT_EQ(runMeron("import-daily " + files.path() + " " + folder()).status, 1);  // no DANE
  EXPECT_EQ(testing::snapshotDane(data.path()), before);
  EXPECT_NE(runMeron("help").out.find("import-daily"), std::string::npos);
}

}  // namespace
}  // namespace meron

namespace meron {
namespace {

// The sample beside the demonstration database adds its year in one step, and only once.
TEST(ImportDailySampleTest, TheDemoSampleImportsOnceAndThenChangesNothing) {
  TempDir dir(false);
  ASSERT_EQ(runMeron("db demo " + dir.path()).status, 0);
  const std::string sample = dir.path() + "/notowania-dzienne";
  // The count is taken before the import, so the test depends on the 250 sessions added and not on
  // the size of the demonstration database.
  int before = 0;
  {
    Database db(dir.path());
    ASSERT_EQ(db.open(), Database::kOpened);
    before = db.sessions().sessionCount();
  }
  CliRun run = runMeron("import-daily " + dir.path() + " " + sample);
  ASSERT_EQ(run.status, 0) << run.err;
  // The sample must go in whole: no line rejected and no name unknown, without --create-companies.
  EXPECT_EQ(run.err.find("odrzucono"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("nieznany"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("sesje nowe: 250"), std::string::npos) << run.err;
  {
    Database db(dir.path());
    ASSERT_EQ(db.open(), Database::kOpened);
    EXPECT_EQ(db.sessions().sessionCount(), before + 250);
    // The last session must carry both indexes, which shows that the index files of the sample
    // were joined to the same days as the quotations.
    SessionRecord last;
    ASSERT_TRUE(db.sessions().readRecord(db.sessions().lastSession(), &last));
    EXPECT_FALSE(isMissing(last.wig));
    EXPECT_FALSE(isMissing(last.wig20));
  }
  // The second run finds the same figures in place and must say that nothing was changed.
  run = runMeron("import-daily " + dir.path() + " " + sample);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("nic nie zmieniono"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace meron
