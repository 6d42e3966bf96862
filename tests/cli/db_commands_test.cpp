/*
 * Runs the built binary's `db` commands against database folders on disk and judges them by exit
 * status, printed text and the files left behind. A typical test installs an empty database, fills
 * it through Database in its own process or damages a file by hand, then lets the binary read the
 * result. The Database object lives in an inner block, so that it is gone before the binary opens
 * the same files. Where a command must not write, a snapshot of DANE from before it is compared
 * with one from after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <filesystem>

#include "db/database.h"
#include "support/meron_binary.h"
#include "support/temp_dir.h"
#include "util/calendar.h"

namespace meron {
namespace {

using testing::CliRun;
using testing::runMeron;
using testing::TempDir;

// GoogleTest builds a new fixture for each test, so no test meets the folder another has filled.
// In an empty database the first company added gets number 100, hence the PLIK0100 files and the
// rights number 101 below.
class DbCommandsTest : public ::testing::Test {
 protected:
  TempDir data{false};
};

TEST_F(DbCommandsTest, InitInstallsTheFiveFilesOnceAndCheckFindsThemSound) {
  CliRun init = runMeron("db init " + data.path());
  ASSERT_EQ(init.status, 0) << init.err;
  // A file without records is its header alone, 37 bytes; the lengths in the session file test
  // below build on this.
  for (const char* ext : {"SUM", "CAS", "SES", "FOR", "ALS"})
    EXPECT_EQ(testing::readFileBytes(data.path() + "/DANE/PLIK0000." + ext).size(), 37u) << ext;
  // The database is already there, so a second init has to refuse, naming a file that stands in
  // its way, rather than replace it with an empty one.
  CliRun again = runMeron("db init " + data.path());
  EXPECT_NE(again.status, 0);
  EXPECT_NE(again.err.find("PLIK0000.SUM"), std::string::npos);
  CliRun check = runMeron("db check " + data.path());
  EXPECT_EQ(check.status, 0) << check.out << check.err;
}

TEST_F(DbCommandsTest, AnInterruptedInstallStandsInNoRetrysWay) {
  // DANE.NOWE with a half-written file stands for an init that was cut short. The next init must
  // neither take it for an installed database and refuse, nor carry the broken file over, nor
  // leave the folder behind.
  testing::writeFileBytes(data.path() + "/DANE.NOWE/DANE/PLIK0000.SUM", "half");
  ASSERT_EQ(runMeron("db init " + data.path()).status, 0);
  EXPECT_FALSE(std::filesystem::exists(data.path() + "/DANE.NOWE"));
  EXPECT_EQ(runMeron("db check " + data.path()).status, 0);
}

// A count lowered by two bytes of the session file: reported with the file, and neither the
// check nor the dump nor a failed open writes a byte.
TEST_F(DbCommandsTest, ALoweredCountIsDamageAndNothingIsCut) {
  ASSERT_EQ(runMeron("db init " + data.path()).status, 0);
  {
    Database db(data.path());
    ASSERT_EQ(db.open(), 0);
    SessionRecord record;
    // Three records of 36 bytes after the 37-byte header: 37 + 3 * 36 = 145 bytes.
    for (int n = 1; n <= 3; ++n) {
      record.date = static_cast<DayNo>(100 + n);
      ASSERT_TRUE(db.sessions().add(n, record));
    }
  }
  std::string ses = data.path() + "/DANE/PLIK0000.SES";
  std::string bytes = testing::readFileBytes(ses);
  // Byte 8 of the header carries the record count. With 2 there the header accounts for 37 + 2 *
  // 36 = 109 bytes, and the third session lies past the counted end, where cutting the file to its
  // count would lose it.
  bytes[8] = 2;
  testing::writeFileBytes(ses, bytes);
  // Taken after the damage, so that it holds the file as the three commands below find it.
  const std::string before = testing::snapshotDane(data.path());
  CliRun check = runMeron("db check " + data.path());
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(
      check.out.find(
          "PLIK0000.SES: its length (145 bytes) disagrees with its header (2 records, 109 bytes)"),
      std::string::npos)
      << check.out;
  EXPECT_EQ(runMeron("db dump " + data.path()).status, 1);
  EXPECT_EQ(runMeron("import " + data.path() + " /nonexistent").status, 1);  // opens it to write
  EXPECT_EQ(testing::snapshotDane(data.path()), before);
}

TEST_F(DbCommandsTest, CheckTellsOfAPendingJournalAndLeavesIt) {
  ASSERT_EQ(runMeron("db init " + data.path()).status, 0);
  std::string journal;
  {
    Database db(data.path());
    ASSERT_EQ(db.open(), 0);
    ASSERT_TRUE(db.addCompany("Alfa", 1000, kMissingValue, 10, 1, 100, false, 1));
    // Read while the database is still open and put back after the block, so the journal the
    // binary meets is this one, whatever closing does with the file.
    journal = testing::readFileBytes(data.path() + "/DANE/DZIENNIK");
  }
  testing::writeFileBytes(data.path() + "/DANE/DZIENNIK", journal);
  const std::string before = testing::snapshotDane(data.path());
  CliRun check = runMeron("db check " + data.path());
  // A waiting journal is reported but is no damage, so the status stays 0.
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_NE(check.out.find("DZIENNIK: 1 changes not yet carried out"), std::string::npos)
      << check.out;
  CliRun dump = runMeron("db dump " + data.path());
  EXPECT_NE(dump.out.find("\"name\":\"Alfa\""), std::string::npos);
  EXPECT_EQ(testing::snapshotDane(data.path()), before);
}

TEST_F(DbCommandsTest, DumpPrintsCompaniesAndEvents) {
  ASSERT_EQ(runMeron("db init " + data.path()).status, 0);
  {
    Database db(data.path());
    ASSERT_EQ(db.open(), 0);
    // The quotation marks in the name have to come out escaped in the JSON, while the Polish
    // letters stay as they are.
    ASSERT_TRUE(
        db.addCompany("Bank \"Ślą\"", 1000, kMissingValue, 10, 1, dayNo(5, 3, 1996), true, 2));
    ASSERT_TRUE(db.addRights(100, dayNo(6, 3, 1996), 1, 2, 3));
    ASSERT_TRUE(db.holdings().setCash(1000));
    // Seven rights at 2 each are paid from the account: 1000 - 7 * 2 = 986, the cash expected in
    // the dump.
    ASSERT_TRUE(db.holdings().trade(101, 2, 7, true, true));
    ASSERT_TRUE(db.aliases().addAlias(0, "RAZEM") && db.aliases().saveAliases());
    ASSERT_TRUE(db.formations().saveFormations(
        {10, 100, 0}, {Formation{{10, 100, 0}, {3, 1.5L}, {8, kMissingValue}}}));
    // Months are numbered through the years: 60 is January 1995, so 74 is March 1996 and 75 April.
    // Values left blank are omitted from the dump, which is why April appears with empty braces,
    // unlike a formation's missing value, which is printed as null.
    FinancialRecord march = blankFinancialRecord();
    march[0] = 1250.5L;
    march[quarterlyValue(2)] = -7;
    ASSERT_TRUE(db.company(100)->financials().storeMonth(74, march).ok());
    ASSERT_TRUE(db.company(100)->financials().storeMonth(75, blankFinancialRecord()).ok());
  }
  CliRun dump = runMeron("db dump " + data.path());
  ASSERT_EQ(dump.status, 0) << dump.err;
  // Each text is searched for as one unbroken piece, so it pins the order of the keys and the
  // punctuation between them as well as the values.
  for (const char* expected :
       {"\"companies\":[{\"number\":100,\"name\":\"Bank "
        "\\\"Ślą\\\"\",\"floor\":2,\"rightsFloor\":3,\"bank\":true",
        "{\"kind\":0,\"date\":\"1996-03-05\",\"shares\":1000,\"circulationPercent\":null",
        "{\"kind\":6,\"date\":\"1996-03-06\",\"endDate\":null",
        "\"holdings\":[{\"instrument\":101,\"shares\":7}],\"cash\":986,\"aliases\":[{"
        "\"instrument\":0,\"text\":\"RAZEM\"}]",
        "\"formations\":[{\"kind\":10,\"instrument\":100,\"instrument2\":0,\"start\":{\"position\":"
        "3,\"value\":1.5},"
        "\"end\":{\"position\":8,\"value\":null}}]",
        "\"financials\":[{\"company\":100,\"months\":[{\"month\":\"1996-03\",\"values\":{\"M00\":"
        "1250.5,"
        "\"K02\":-7}},{\"month\":\"1996-04\",\"values\":{}}]}]}"})
    EXPECT_NE(dump.out.find(expected), std::string::npos) << expected << "\n" << dump.out;
}

// The account's balance is the one stored value read as it stands, whatever its size.
TEST_F(DbCommandsTest, DumpOfABalanceBeyondADoubleIsStillJson) {
  ASSERT_EQ(runMeron("db init " + data.path()).status, 0);
  {
    Database db(data.path());
    ASSERT_EQ(db.open(), 0);
    // An extended long double holds 1e400, but a double ends near 1.8e308, so a reader that parses
    // JSON numbers as doubles could not take it as a number.
    ASSERT_TRUE(db.holdings().setCash(1e400L));
  }
  CliRun dump = runMeron("db dump " + data.path());
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_NE(dump.out.find("\"cash\":\"1e+400\""), std::string::npos) << dump.out;
  // Quoted, the number is followed by a quotation mark; a comma right after it would mean that it
  // was printed bare.
  EXPECT_EQ(dump.out.find("e+400,"), std::string::npos) << dump.out;
}

TEST_F(DbCommandsTest, DamagedFilesAreListedAndReportedInOneLine) {
  ASSERT_EQ(runMeron("db init " + data.path()).status, 0);
  {
    Database db(data.path());
    ASSERT_EQ(db.open(), 0);
    ASSERT_TRUE(db.addCompany("Alfa", 1000, kMissingValue, 10, 1, 100, false, 1));
  }
  std::string ltd = data.path() + "/DANE/PLIK0100.LTD";
  testing::writeFileBytes(ltd, testing::readFileBytes(ltd) + "zz");
  std::string ses = data.path() + "/DANE/PLIK0000.SES";
  // Five bytes are fewer than the 37 of the header, so this file fails in another way than the one
  // above, whose whole records are followed by two stray bytes.
  testing::writeFileBytes(ses, "short");
  CliRun check = runMeron("db check " + data.path());
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find("PLIK0100.LTD"), std::string::npos) << check.out;
  EXPECT_NE(check.out.find("PLIK0000.SES"), std::string::npos) << check.out;
  // The check goes on past the first damaged file and names both, while the dump gives up with a
  // single line and prints no partial JSON.
  CliRun dump = runMeron("db dump " + data.path());
  EXPECT_EQ(dump.status, 1);
  EXPECT_TRUE(dump.out.empty());
  EXPECT_EQ(std::count(dump.err.begin(), dump.err.end(), '\n'), 1) << dump.err;
  EXPECT_NE(dump.err.find("jest uszkodzona"), std::string::npos);
}

TEST_F(DbCommandsTest, CheckAndDumpTellOfFormationsThatCannotBeRead) {
  ASSERT_EQ(runMeron("db init " + data.path()).status, 0);
  std::string path = data.path() + "/DANE/PLIK0000.FOR";
  std::string header = testing::readFileBytes(path);
  header[8] = 1;  // one record, of window kind 60
  // The count and the 30 bytes added agree, so the file's length gives no cause for complaint and
  // the window kind is what makes it unreadable.
  testing::writeFileBytes(path, header + std::string("\x3C", 1) + std::string(29, '\0'));
  CliRun check = runMeron("db check " + data.path());
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find("PLIK0000.FOR"), std::string::npos) << check.out;
  CliRun dump = runMeron("db dump " + data.path());
  // Unreadable formations do not stop the dump: null sets them apart from an empty list, and the
  // rest is still printed.
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_NE(dump.out.find("\"formations\":null"), std::string::npos) << dump.out;
}

TEST_F(DbCommandsTest, MissingDatabaseAndBadArgumentsFailCleanly) {
  CliRun dump = runMeron("db dump " + data.path() + "/nothing");
  EXPECT_EQ(dump.status, 1);
  EXPECT_NE(dump.err.find("brak katalogu DANE"), std::string::npos);
  EXPECT_NE(runMeron("db check").status, 0);
}

TEST_F(DbCommandsTest, DemoDatabaseIsSoundAndDumpsSessionsAndQuotes) {
  CliRun demo = runMeron("db demo " + data.path());
  ASSERT_EQ(demo.status, 0) << demo.err;
  // The folder now holds a database, which a second demo must not overwrite.
  EXPECT_NE(runMeron("db demo " + data.path()).status, 0);
  CliRun check = runMeron("db check " + data.path());
  EXPECT_EQ(check.status, 0) << check.out;
  CliRun dump = runMeron("db dump " + data.path());
  ASSERT_EQ(dump.status, 0) << dump.err;
  for (const char* expected :
       {"\"sessions\":[{\"number\":1,\"date\":\"1995-01-02\",\"wig\":",
        "\"quotes\":[{\"instrument\":100,\"rows\":[{\"session\":1,\"price\":", "\"note\":\"RK ",
        "\"note\":\"OS\"", "\"price\":null,\"turnover\":null,\"note\":null"})
    EXPECT_NE(dump.out.find(expected), std::string::npos) << expected;
}

// The size asked for, past the old end of 3000 sessions; a size beyond what the numbers and the
// calendar hold is refused before anything is written.
TEST_F(DbCommandsTest, DemoDatabaseOfTheSizeAskedFor) {
  CliRun demo = runMeron("db demo " + data.path() + " --sessions 3100 --companies 3");
  ASSERT_EQ(demo.status, 0) << demo.err;
  EXPECT_NE(demo.out.find("spółek: 3, sesji: 3100"), std::string::npos) << demo.out;
  CliRun check = runMeron("db check " + data.path());
  EXPECT_EQ(check.status, 0) << check.out;
  {
    Database db(data.path());
    ASSERT_EQ(db.open(), Database::kOpened) << db.problem();
    EXPECT_EQ(db.companyCount(), 3);
    EXPECT_EQ(db.sessions().sessionCount(), 3100);
    // The last number equals the count, so the demo's sessions run from 1 to 3100 without a gap.
    EXPECT_EQ(db.sessions().lastSession(), 3100);
  }
  TempDir refused{false};
  for (const char* options : {"--sessions 0", "--sessions 99999", "--companies 4951",
                              "--companies x", "--sessions", "--sizes 3", "a b"}) {
    CliRun bad = runMeron("db demo " + refused.path() + " " + options);
    EXPECT_EQ(bad.status, 1) << options;
    EXPECT_FALSE(bad.err.empty()) << options;
    // Looked at after every attempt, because the attempts share one folder and a DANE left by one
    // would make the next fail for another reason.
    EXPECT_FALSE(std::filesystem::exists(refused.path() + "/DANE")) << options;
  }
}

TEST_F(DbCommandsTest, CheckFindsADamagedNoteCode) {
  ASSERT_EQ(runMeron("db init " + data.path()).status, 0);
  {
    Database db(data.path());
    ASSERT_EQ(db.open(), 0);
    ASSERT_TRUE(db.addCompany("Alfa", 1000, kMissingValue, 10, 1, 100, false, 1));
    RecordFile& file = db.company(100)->sharesFile();
    std::uint8_t record[22] = {};
    // A quote record is the price in bytes 0 to 9, the turnover in 10 to 19 and the note code at
    // 20.
    record[20] = 250;
    ASSERT_TRUE(file.storeAtKey(1, record));
  }
  CliRun check = runMeron("db check " + data.path());
  EXPECT_EQ(check.status, 1);
  // The message counts records from 0 in the file, so the quote stored under session 1 is record
  // 0.
  EXPECT_NE(check.out.find("PLIK0100.NOT: record 0: note code 250"), std::string::npos)
      << check.out;
}

}  // namespace
}  // namespace meron
