/*
 * Runs `meron import` on teletext captures and checks what it prints and what it leaves in the
 * database. The fixture builds a small market with aliases, the binary then works on that folder
 * as a separate process, and the tests read the result back through `meron db dump`. Refusals are
 * checked by comparing the whole dump from before and after the command. The tests cover matching
 * names to instruments, choosing a session number that fits the date, replacing a session, and
 * turning away unsuitable files. The last test uses the demonstration database instead of the
 * fixture.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "db/database.h"
#include "db/sessions.h"
#include "exchange/teletext_parser.h"
#include "support/meron_binary.h"
#include "support/temp_dir.h"
#include "util/calendar.h"

namespace meron {
namespace {

using testing::CliRun;
using testing::runMeron;
using testing::TempDir;

const std::string kCapture =
    std::string(MERON_SOURCE_DIR) + "/tests/exchange/data/session_1996_03_05.txt";

// The quotation rows of one instrument as `meron db dump` prints them.
std::string dumpedRows(const std::string& dump, int instrument) {
  // The rows key follows the number directly in the searched text, so instrument 10 cannot match
  // the entry of instrument 100.
  std::string key = "\"instrument\":" + std::to_string(instrument) + ",\"rows\":";
  std::size_t at = dump.find(key);
  // An instrument absent from the dump gives a text of its own, which differs from the "[]" of one
  // that is present without rows.
  if (at == std::string::npos) return "<none>";
  at += key.size();
  // The cut ends at the first closing bracket, which is right only while no note in the rows
  // contains one.
  return dump.substr(at, dump.find(']', at) + 1 - at);
}

// Companies get even numbers from 100 in the order they are added: AMERBANK 100, BIG 102, ELEKTRIM
// 104, ŻYWIEC 106, BSK 108, KROSNO 110 and OKOCIM 112. The tests use these numbers directly, so a
// company put in the middle of the list would shift the ones after it.
class ImportCommandTest : public ::testing::Test {
 protected:
  ImportCommandTest() {
    std::string why;
    EXPECT_TRUE(Database::installEmpty(data.path(), &why)) << why;
    Database db(data.path());
    EXPECT_EQ(db.open(), Database::kOpened);
    // The arguments are day, month, year: this is 1 February 1996, before the capture of 5 March,
    // so these six count as listed on that day.
    DayNo entry = dayNo(1, 2, 1996);
    for (const char* name : {"AMERBANK", "BIG", "ELEKTRIM", "ŻYWIEC", "BSK", "KROSNO"})
      EXPECT_TRUE(
          db.addCompany(name, 1000, kMissingValue, kMissingValue, kMissingValue, entry, false, 1));
    // Listed only from the day after the capture.
    EXPECT_TRUE(db.addCompany("OKOCIM", 1000, kMissingValue, kMissingValue, kMissingValue,
                              dayNo(6, 3, 1996), false, 1));
    EXPECT_TRUE(db.aliases().addAlias(108, "BANK ŚLĄSKI"));
    // An alias to instrument 0 means that the name is to be skipped. It wins although a company
    // called KROSNO exists, and it is found although the case differs.
    EXPECT_TRUE(db.aliases().addAlias(0, "krosno"));
    // The command runs in another process and sees only what is on disk, so the aliases must be
    // saved before a test starts.
    EXPECT_TRUE(db.aliases().saveAliases());
  }
  std::string dump() { return runMeron("db dump " + data.path()).out; }

  TempDir data;
};

TEST_F(ImportCommandTest, StoresTheMatchedQuotationsAndNamesEveryRefusedLine) {
  // With neither --date nor --session given, the date comes from the page and the empty database
  // gives the number 1.
  CliRun run = runMeron("import " + data.path() + " " + kCapture);
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  EXPECT_NE(run.out.find("stored session 1 of 05-03-1996: WIG 11234.5, WIG20 1045.2"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("line 17 refused: no price followed by a blank"), std::string::npos);
  EXPECT_NE(run.out.find("MOSTALEXP matches no instrument"), std::string::npos);
  EXPECT_NE(run.out.find("KROSNO is an alias to be skipped"), std::string::npos);
  EXPECT_NE(run.out.find("OKOCIM is not listed on 05-03-1996"), std::string::npos);
  // Listed: six companies (OKOCIM not yet); read: five names and OKOCIM; ignored: EXBUD and
  // MOSTALEXP (KROSNO is skipped silently).
  EXPECT_NE(run.out.find("listed 6, read 6, ignored 2"), std::string::npos) << run.out;

  std::string dumped = dump();
  EXPECT_EQ(dumpedRows(dumped, 100),
            "[{\"session\":1,\"price\":35,\"turnover\":1234000,\"note\":null}]");
  EXPECT_EQ(dumpedRows(dumped, 102),
            "[{\"session\":1,\"price\":12.3,\"turnover\":12345000,\"note\":\"RS 15\"}]");
  EXPECT_EQ(dumpedRows(dumped, 104),
            "[{\"session\":1,\"price\":45,\"turnover\":null,\"note\":\"OK\"}]");
  EXPECT_EQ(dumpedRows(dumped, 106),
            "[{\"session\":1,\"price\":112,\"turnover\":1234567000,\"note\":null}]");
  EXPECT_EQ(dumpedRows(dumped, 108),
            "[{\"session\":1,\"price\":15.6,\"turnover\":9876000,\"note\":null}]");
  // Listed but not on the page: a blank quotation.
  EXPECT_EQ(dumpedRows(dumped, 110),
            "[{\"session\":1,\"price\":null,\"turnover\":null,\"note\":null}]");
  // OKOCIM is listed from 6 March, so it gets no row at all, unlike KROSNO above, which is listed
  // and gets a blank one.
  EXPECT_EQ(dumpedRows(dumped, 112), "[]");
}

TEST_F(ImportCommandTest, RefusesWithoutAValidSectionOrOutsideTheAllowedNumbersAndStoresNothing) {
  // One dump serves the whole first group of refusals. It is taken again further down, once an
  // import has really changed the database.
  std::string before = dump();
  std::string noSection = std::string(MERON_SOURCE_DIR) + "/tests/exchange/data/no_section.txt";
  CliRun run = runMeron("import " + data.path() + " " + noSection);
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("conversion error 8"), std::string::npos) << run.err;

  // 32768 is one more than a signed 16-bit number can hold.
  run = runMeron("import " + data.path() + " " + kCapture + " --session 32768");
  EXPECT_NE(run.status, 0);
  // February 1996 had 29 days, so this date is well formed but does not exist.
  run = runMeron("import " + data.path() + " " + kCapture + " --date 1996-02-30");
  EXPECT_NE(run.status, 0);
  // The date is real but comes before 1 February, when the first companies of the fixture are
  // listed.
  run = runMeron("import " + data.path() + " " + kCapture + " --date 1996-01-15");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("conversion error 3"), std::string::npos) << run.err;
  EXPECT_EQ(dump(), before);

  // Session 5 on 5 March; a capture dated before it may take only the numbers below 5.
  run = runMeron("import " + data.path() + " " + kCapture + " --session 5");
  ASSERT_EQ(run.status, 0) << run.err;
  before = dump();
  // Session numbers must rise with the dates. Session 5 belongs to 5 March, so a page of 4 March
  // can only go before it, which leaves 1 to 4 and rules out 5 itself.
  run = runMeron("import " + data.path() + " " + kCapture + " --date 1996-03-04 --session 5");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("not allowed on 04-03-1996 (1 to 4)"), std::string::npos) << run.err;
  EXPECT_EQ(dump(), before);
}

TEST_F(ImportCommandTest, ACaptureOfAnExistingSessionsDateReplacesItOnlyWhenToldTo) {
  // A first session may start at 7; the numbers below it stay free.
  ASSERT_EQ(runMeron("import " + data.path() + " " + kCapture + " --session 7").status, 0);
  const std::string before = dump();
  CliRun run = runMeron("import " + data.path() + " " + kCapture + " --date 1996-03-05");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("session 7 of 05-03-1996 exists; --replace"), std::string::npos)
      << run.err;
  EXPECT_EQ(dump(), before);

  // No --session is given: the session to replace is found by its date and keeps its number 7.
  run = runMeron("import " + data.path() + " " + kCapture + " --replace --date 1996-03-05");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("replaced session 7 of 05-03-1996"), std::string::npos) << run.out;
  EXPECT_EQ(dumpedRows(dump(), 100),
            "[{\"session\":7,\"price\":35,\"turnover\":1234000,\"note\":null}]");
  // An option that needs a value is refused when it stands last on the line.
  EXPECT_NE(runMeron("import " + data.path() + " " + kCapture + " --replace --date").status, 0);
}

TEST_F(ImportCommandTest, ACaptureOfWhichNothingMatchesKeepsTheSessionItWouldReplace) {
  ASSERT_EQ(runMeron("import " + data.path() + " " + kCapture + " --session 7").status, 0);
  const std::string before = dump();
  TempDir files;
  const std::string foreign = files.file("obca.txt");
  {
    std::ofstream out(foreign, std::ios::binary);
    // The heading, date and index are readable and the date is that of session 7, so the page gets
    // as far as matching. Its only company is unknown, and the refusal has to come before the old
    // session is given up.
    out << " AKCJE - NOTOWANIA     05-03-96\r\n WIG    11234,5\r\n"
        << " NIEZNANA     35,00        +0,50 1.234\r\n";
  }
  CliRun run = runMeron("import " + data.path() + " " + foreign + " --replace");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("no quotation of the capture belongs"), std::string::npos) << run.err;
  EXPECT_EQ(dump(), before);
}

TEST_F(ImportCommandTest, InputsThatAreNoRegularFileOrFarTooLargeAreRefusedAtOnce) {
  const std::string before = dump();
  CliRun run = runMeron("import " + data.path() + " /dev/zero");  // it used to read for ever
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("/dev/zero is not a regular file"), std::string::npos) << run.err;
  TempDir files(false);
  // Opening a FIFO for reading waits until someone writes to it, and nobody does here. The kind of
  // file must therefore be checked before it is opened, or the test would hang.
  ASSERT_EQ(::mkfifo(files.file("fifo").c_str(), 0600), 0);
  run = runMeron("import " + data.path() + " " + files.file("fifo"));
  EXPECT_NE(run.err.find("is not a regular file"), std::string::npos) << run.err;
  {
    std::ofstream out(files.file("big.txt"), std::ios::binary);
    out << " AKCJE - NOTOWANIA     05-03-96\r\n AMERBANK     35,00        +0,50 1.234\r\n";
  }
  // The file begins as a readable page and is then stretched to one byte over the limit, so its
  // size is the only ground for refusing it.
  std::filesystem::resize_file(files.file("big.txt"), kTeletextMaxCaptureBytes + 1);
  run = runMeron("import " + data.path() + " " + files.file("big.txt"));
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("is larger than 16 MB"), std::string::npos) << run.err;
  EXPECT_EQ(dump(), before);
}

// Only the complaint about the date is looked for, not the exit status. 14 June 2024 must be taken
// as a date, while 19 September 2079 is already out of range.
TEST_F(ImportCommandTest, DatesPastTheNinetiesAreAccepted) {
  CliRun run = runMeron("import " + data.path() + " " + kCapture + " --date 2024-06-14");
  EXPECT_EQ(run.err.find("bad date"), std::string::npos) << run.err;
  run = runMeron("import " + data.path() + " " + kCapture + " --date 2079-09-19");
  EXPECT_NE(run.err.find("bad date"), std::string::npos) << run.err;
}

// The demonstration's own page must fit its own companies: the import succeeds and the page
// becomes session 1501.
TEST(DemoCapture, TheDemonstrationsTeletextPageImportsEveryListedCompany) {
  testing::TempDir dir(false);
  ASSERT_EQ(runMeron("db demo " + dir.path()).status, 0);
  CliRun run = runMeron("import " + dir.path() + " " + dir.path() + "/teletekst-przyklad.txt");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("matches no instrument"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("stored session 1501"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace meron
