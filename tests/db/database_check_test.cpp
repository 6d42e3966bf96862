// The database check on a small database damaged from outside, one fault at a time: each is
// named with its file and record, and the check writes nothing.
#include "db/database_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "db/database.h"
#include "db/journal.h"
#include "db/sessions.h"
#include "support/db_fixture.h"
#include "support/temp_dir.h"
#include "util/calendar.h"
#include "util/le_codec.h"

namespace meron {
namespace {

using testing::TempDir;

// Each company here takes two numbers, its shares and then its rights, so A's rights are 101 and
// their quotations lie in PLIK0101.NOT.
constexpr InstrumentNo kA = 100;
constexpr InstrumentNo kB = 102;

// A: entry on day 150, a dividend, an issue, rights dated 201 quoted in sessions 2 and 3 (ended
// on 202), holdings; B: entry on day 150. Sessions 1..4 on days 200..203 quoting A and B.
void build(const std::string& dir) {
  std::string why;
  ASSERT_TRUE(Database::installEmpty(dir, &why)) << why;
  Database db(dir);
  ASSERT_EQ(db.open(), 0);
  ASSERT_TRUE(db.addCompany("Alfa", 1000, 50, 10, 1, 150, false, 1));
  ASSERT_TRUE(db.addCompany("Beta", 1000, 50, 10, 1, 150, false, 1));
  // Added before the dividend and the issue although dated later: events are kept by date, so the
  // LTD records end up as entry 0, dividend 1, issue 2, rights 3, the numbers the cases below rely
  // on.
  ASSERT_TRUE(db.addRights(kA, 201, 1, 1, 5));
  CompanyEvent dividend;
  dividend.kind = EventKind::Dividend;
  dividend.date = 160;
  dividend.dividend = 1;
  ASSERT_TRUE(db.addEvent(kA, dividend));
  CompanyEvent issue;
  issue.kind = EventKind::Issue;
  issue.date = 170;
  issue.shares = 100;
  ASSERT_TRUE(db.addEvent(kA, issue));
  for (int n = 1; n <= 4; ++n) {
    InstrumentList list = db.instrumentList(false);
    std::vector<QuoteRecord> quotes(static_cast<std::size_t>(list.count()),
                                    QuoteRecord{Real(n), 100, kNoNote});
    // Every instrument gets a quotation in the array, but only those flagged 1 are entered. A's
    // rights are flagged in sessions 2 and 3, so session 2 is record 0 of their file.
    std::vector<std::int16_t> entered(quotes.size(), 0);
    entered[list.indexOf(kA)] = entered[list.indexOf(kB)] = 1;
    if (n == 2 || n == 3) entered[list.indexOf(kA + 1)] = 1;
    SessionRecord record;
    record.date = static_cast<DayNo>(199 + n);
    record.wig = 1000;
    ASSERT_TRUE(db.addSession(n, record, list, quotes, entered));
  }
  ASSERT_TRUE(db.rightsLeave(kA, 202));
  ASSERT_TRUE(db.holdings().trade(kB, 1, 10, true, false));
}

// Bytes written over a file of DANE.
void patch(const std::string& dir, const std::string& name, std::size_t offset,
           const std::string& bytes) {
  std::string path = dir + "/DANE/" + name;
  std::string content = testing::readFileBytes(path);
  // Overwrites in place and keeps the length, as long as the bytes fit before the end of the file;
  // an offset past the end makes replace throw.
  content.replace(offset, bytes.size(), bytes);
  testing::writeFileBytes(path, content);
}
std::string u16(int v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
// Encodes the 10-byte number of the files, through which infinity and NaN can be planted too.
std::string real(Real v) {
  std::uint8_t bytes[10];
  putReal(bytes, v);
  return std::string(reinterpret_cast<const char*>(bytes), 10);
}
// Offsets: record i of a file of record size s starts at 37 + i * s.
std::size_t at(int record, int size, int field = 0) {
  // With 36-byte session records, record 2 starts at 37 + 2 * 36 = 109; field counts bytes within
  // the record.
  return 37 + static_cast<std::size_t>(record) * size + field;
}

// damage is a plain function pointer, so the lambdas below cannot capture and take the directory
// as their argument. expected is the whole list in order, so one extra or repeated problem fails
// the case.
struct CheckCase {
  const char* what;
  void (*damage)(const std::string& dir);
  std::vector<std::string> expected;
};

class DatabaseCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(DatabaseCheckTest, NamesTheFileAndTheRecord) {
  TempDir dir;
  build(dir.path());
  // Proves the undamaged base sound, so that what is reported afterwards comes from the damage.
  ASSERT_TRUE(checkDatabase(dir.path()).problems.empty());
  GetParam().damage(dir.path());
  // Taken after the damage, to show that the check repairs nothing.
  std::string before = testing::snapshotDane(dir.path());
  CheckReport report = checkDatabase(dir.path());
  EXPECT_EQ(report.problems, GetParam().expected);
  EXPECT_EQ(testing::snapshotDane(dir.path()), before);
}

const std::string kSes = "PLIK0000.SES";
const std::string kNot = "PLIK0100.NOT";

// Offsets 8 and 10 of a file are its record count and first key. Session records (36 bytes) begin
// with the date, then WIG at 2; quotations (22) hold the price at 0, turnover at 10, note at 20;
// events (38) hold the date at 2 and, in an issue, the shares at 4. One wrong value can give
// several problems: moving the first key from 1 to 32766 shifts all four quotations to
// 32766..32769, and a session without a date orphans its quotations in three files.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseCheckTest,
    ::testing::Values(
        CheckCase{"SessionDatesOutOfOrder",
                  [](const std::string& d) { patch(d, kSes, at(2, 36), u16(200)); },
                  {"PLIK0000.SES: record 2 (session 3): dated " + shortDate(200) +
                   ", not after session 2 (" + shortDate(201) + ")"}},
        CheckCase{"SessionBeyondTheCalendar",
                  [](const std::string& d) { patch(d, kSes, at(3, 36), u16(0x9000)); },
                  {"PLIK0000.SES: record 3 (session 4): date 36864 lies beyond the calendar"}},
        CheckCase{"LoweredSessionCount",
                  [](const std::string& d) { patch(d, kSes, 8, u16(3)); },
                  {"PLIK0000.SES: its length (181 bytes) disagrees with its header (3 records, 145 "
                   "bytes)"}},
        CheckCase{"QuotationKeysPastTheLastSessionNumber",
                  [](const std::string& d) { patch(d, kNot, 10, u16(32766)); },
                  {"PLIK0100.NOT: keys 32766 to 32769 lie outside the sessions 1 to 32767",
                   "PLIK0100.NOT: record 0: a quotation of session 32766, which does not exist",
                   "PLIK0100.NOT: record 1: a quotation of session 32767, which does not exist",
                   "PLIK0100.NOT: record 2: a quotation of session 32768, which does not exist",
                   "PLIK0100.NOT: record 3: a quotation of session 32769, which does not exist"}},
        CheckCase{"InfinitePrice",
                  [](const std::string& d) { patch(d, kNot, at(0, 22), real(HUGE_VALL)); },
                  {"PLIK0100.NOT: record 0: the price is infinite"}},
        CheckCase{"AbsurdWig",
                  [](const std::string& d) { patch(d, kSes, at(1, 36, 2), real(1e300L)); },
                  {"PLIK0000.SES: record 1: WIG is absurdly large or small"}},
        CheckCase{"TurnoverNoNumber",
                  [](const std::string& d) { patch(d, "PLIK0102.NOT", at(3, 22, 10), real(NAN)); },
                  {"PLIK0102.NOT: record 3: the turnover is not a number"}},
        CheckCase{"ChangedFirstKeyOfTheHoldings",
                  [](const std::string& d) { patch(d, "PLIK0000.CAS", 10, u16(5)); },
                  {"PLIK0000.CAS: first key 5, should be 0"}},
        CheckCase{"EventsOutOfOrder",
                  [](const std::string& d) { patch(d, "PLIK0100.LTD", at(2, 38, 2), u16(155)); },
                  {"PLIK0100.LTD: record 2: dated " + shortDate(155) +
                   ", before the event before it (" + shortDate(160) + ")"}},
        CheckCase{
            "IssueOfNoShares",
            [](const std::string& d) { patch(d, "PLIK0100.LTD", at(2, 38, 4), u16(0) + u16(0)); },
            {"PLIK0100.LTD: record 2: a share count of 0"}},
        CheckCase{"NameWithoutItsEnd",
                  [](const std::string& d) { patch(d, "PLIK0102.LTD", 12, std::string(21, 'X')); },
                  {"PLIK0102.LTD: the name has no end (no NUL in its 21 bytes)"}},
        CheckCase{"QuotedBeforeTheEntry",
                  [](const std::string& d) { patch(d, "PLIK0102.LTD", at(0, 38, 2), u16(201)); },
                  {"PLIK0102.NOT: record 0: a quotation of session 1, " + shortDate(200) +
                   ", when the company was not listed"}},
        CheckCase{"QuotedInNoSession",
                  [](const std::string& d) { patch(d, kSes, at(1, 36), u16(kNoDate)); },
                  {"PLIK0100.NOT: record 1: a quotation of session 2, which does not exist",
                   "PLIK0101.NOT: record 0: a quotation of session 2, which does not exist",
                   "PLIK0102.NOT: record 1: a quotation of session 2, which does not exist"}},
        CheckCase{"RightsRecordOutsideEveryBlock",
                  [](const std::string& d) {
                    std::string path = d + "/DANE/PLIK0101.NOT";
                    std::string bytes = testing::readFileBytes(path);
                    // Raises the count from 2 to 3, and the next line appends a copy of the first
                    // 22-byte record, so count and length still agree and only the lack of a
                    // rights issue for record 2 is left to find.
                    bytes[8] = 3;
                    testing::writeFileBytes(path, bytes + bytes.substr(37, 22));
                  },
                  {"PLIK0101.NOT: records 2 to 2 belong to no rights issue"}},
        CheckCase{"RightsQuotedOutsideTheirIssue",
                  [](const std::string& d) { patch(d, "PLIK0100.LTD", at(3, 38, 2), u16(202)); },
                  {"PLIK0101.NOT: record 0: a quotation of session 2, " + shortDate(201) +
                   ", outside the rights issue of " + shortDate(202)}},
        CheckCase{"NoteBeyondTheTable",
                  [](const std::string& d) { patch(d, kNot, at(2, 22, 20), u16(250)); },
                  {"PLIK0100.NOT: record 2: note code 250"}},
        CheckCase{"StrayChangeList",
                  [](const std::string& d) {
                    // This is no record file, so it is written whole rather than patched; the
                    // snapshot comparison in the test shows that its D line is not acted upon.
                    testing::writeFileBytes(d + "/DANE/commit", "D PLIK0100.LTD\n");
                  },
                  {"commit: a list of changes left by an earlier version of the program, never "
                   "carried out"}}),
    [](const ::testing::TestParamInfo<CheckCase>& param) { return std::string(param.param.what); });

// A journal still holding changes is told, not carried out, and the files are checked as the
// next open will leave them.
TEST(DatabaseCheckJournalTest, APendingJournalIsReportedAndLeftAsItIs) {
  TempDir dir;
  build(dir.path());
  // The record files without the rename, kept to be put back under the journal later.
  testing::DaneFiles checkpointed = testing::saveDane(dir.path());
  std::string pending;
  {
    Database db(dir.path());
    ASSERT_EQ(db.open(), 0);
    ASSERT_TRUE(db.renameCompany(kB, "Gamma"));
    // Read inside the scope, while the journal still holds the rename and before the database is
    // closed.
    pending = testing::readFileBytes(dir.path() + "/DANE/" + kJournalName);
  }
  checkpointed[kJournalName] = pending;
  // Joins the old record files with the later journal: the state a program leaves when it stops
  // after recording the rename and before carrying it into the files.
  testing::restoreDane(dir.path(), checkpointed);
  std::string before = testing::snapshotDane(dir.path());
  CheckReport report = checkDatabase(dir.path());
  EXPECT_TRUE(report.problems.empty());
  ASSERT_EQ(report.notes.size(), 1u);
  // rfind with position 0 can match only at the start, so this is a prefix test; the rest of the
  // note is free to vary.
  EXPECT_EQ(report.notes[0].rfind(std::string(kJournalName) + ": 1 changes not yet carried out", 0),
            0u)
      << report.notes[0];
  EXPECT_EQ(testing::snapshotDane(dir.path()), before);
}

}  // namespace
}  // namespace meron
