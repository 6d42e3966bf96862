// The financial data exchange file against bytes written out by hand, both ways: what export
// writes, what import stores, and every file import refuses, each leaving the database as it
// was.
#include <gtest/gtest.h>

#include "db/financial_store.h"
#include "exchange/financial_exchange.h"
#include "support/store_fixture.h"
#include "support/temp_dir.h"

namespace meron {
namespace {

// Builds strings that may hold zero bytes, at which a plain literal would end.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

// 1.0 and -2.5 as 80-bit extended reals, little-endian.
const std::string kOne = bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xff, 0x3f});
// 2.5 is 1.25 * 2, so the mantissa's top byte is 0xa0 with its explicit leading bit, and the
// exponent 0x3fff + 1 = 0x4000 becomes 0xc000 with the sign.
const std::string kMinusTwoAndHalf = bytes({0, 0, 0, 0, 0, 0, 0, 0xa0, 0x00, 0xc0});

// A month record whose first value is `first` and every other value 1.0.
std::string monthBytes(const std::string& first) {
  std::string record = first;
  // Starts at 1 because the first value is already in place. At ten bytes a value the record comes
  // to the 750 bytes the tests count with.
  for (int i = 1; i < kFinancialValues; ++i) record += kOne;
  return record;
}

// A header written field by field.
std::string header(const std::string& name21, int number, int first, int count) {
  // Four fixed bytes, 21 of name, three 16-bit numbers with the low byte first and four zeros: 35
  // bytes, after which the records begin. A count of -1 comes out as 0xff 0xff.
  std::string h = bytes({0x62, 0x74, 0x38, 0x29}) + name21;
  for (int v : {number, first, count}) h += bytes({v & 0xff, (v >> 8) & 0xff});
  return h + bytes({0, 0, 0, 0});
}

// The name may have at most 21 bytes, or the subtraction wraps round.
std::string name21(const std::string& name) { return name + std::string(21 - name.size(), '\0'); }

class FinancialExchangeTest : public testing::StoreTest {
 protected:
  FinancialStore& storeOf(InstrumentNo no) { return db->company(no)->financials(); }
  // The file's bytes once every change is carried out on it.
  std::string finBytes(InstrumentNo no) const {
    // Without the checkpoint the file could lack changes just stored.
    EXPECT_TRUE(db->checkpoint());
    return testing::readFileBytes(DataFolder(dir.path()).pathOf(FileKind::Fin, no));
  }
  // Runs an import in its three steps, read, find the company, store, and returns the status of
  // the first that fails. The target is set only once a company has been found.
  Status importBytes(const std::string& content, InstrumentNo* target = nullptr) {
    std::string path = dir.file("plik.frb");
    testing::writeFileBytes(path, content);
    ExchangeFile file;
    Status read = readExchangeFile(path, &file);
    if (!read.ok()) return read;
    InstrumentNo company = 0;
    Status found = importTarget(*db, file, &company);
    if (!found.ok()) return found;
    if (target) *target = company;
    return storeImport(*db, company, file);
  }
};

TEST_F(FinancialExchangeTest, ExportWritesTheStoredMonthsOfTheRangeThatExist) {
  FinancialRecord record = blankFinancialRecord();
  for (int m = 36; m <= 45; ++m) {
    record.fill(1);
    // Only month 36 begins with -2.5, so the byte comparison also shows that the records are
    // written in month order.
    record[0] = m == 36 ? -2.5L : 1;
    ASSERT_TRUE(storeOf(kA).storeMonth(m, record).ok());
  }
  ExchangeFile file;
  // Two months before the first stored one: 10 months from the first stored one.
  ASSERT_TRUE(collectExport(*db, kA, 34, 12, &file).ok());
  EXPECT_EQ(file.firstMonth, 36);
  EXPECT_EQ(file.count, 10);
  std::string path = dir.file("alfa.frb");
  ASSERT_TRUE(writeExchangeFile(path, file).ok());
  std::string expected = header(name21("Alfa"), 100, 36, 10) + monthBytes(kMinusTwoAndHalf);
  for (int m = 37; m <= 45; ++m) expected += monthBytes(kOne);
  EXPECT_EQ(testing::readFileBytes(path), expected);

  // Months 44 to 55 are asked for, but 45 is the last one stored.
  ASSERT_TRUE(collectExport(*db, kA, 44, 12, &file).ok());
  EXPECT_EQ(file.firstMonth, 44);
  EXPECT_EQ(file.count, 2) << "shortened at the last stored month";
  // The range begins just after the last stored month; the next one, 20 to 29, ends before the
  // first. Neither has anything to export.
  EXPECT_EQ(collectExport(*db, kA, 46, 12, &file).textId(), 197);
  EXPECT_EQ(collectExport(*db, kA, 20, 10, &file).textId(), 197);
  EXPECT_EQ(collectExport(*db, kB, 0, 48, &file).textId(), 197) << "a company without data";
  EXPECT_EQ(writeExchangeFile(dir.file("nie/ma/takiego/katalogu.frb"), file).textId(), 193);
}

TEST_F(FinancialExchangeTest, ImportStoresIntoTheCompanyOfTheNameOrItsAlias) {
  ASSERT_TRUE(storeOf(kA).storeMonth(30, blankFinancialRecord()).ok());
  ASSERT_TRUE(storeOf(kA).storeMonth(37, blankFinancialRecord()).ok());
  // ALFA is Alfa, letter case ignored; two months overlapping the stored ones and one beyond a gap.
  std::string file = header(name21("ALFA"), 500, 36, 3) + monthBytes(kMinusTwoAndHalf) +
                     monthBytes(kOne) + monthBytes(kOne);
  InstrumentNo target = 0;
  ASSERT_TRUE(importBytes(file, &target).ok());
  // The header says 500 while Alfa is 100: the name decides, not the number.
  EXPECT_EQ(target, kA);
  // Month 30 was there before and the file brings 36 to 38, so the range runs from 30 to 38, nine
  // months.
  EXPECT_EQ(storeOf(kA).finRange(), (MonthRange{30, 9}));
  std::string fin = finBytes(kA);
  // Records begin at byte 37 of this file, in month order from 30, so month 36 is the seventh. The
  // exchange file's own records begin at byte 35.
  EXPECT_EQ(fin.substr(37 + 6 * 750), file.substr(35)) << "the records are stored byte for byte";
  FinancialRecord blank = blankFinancialRecord();
  std::uint8_t encoded[750];
  encodeFinancialRecord(blank, encoded);
  // Month 31, never stored by itself, was filled in when 37 was stored after 30.
  EXPECT_EQ(fin.substr(37 + 1 * 750, 750), std::string(reinterpret_cast<char*>(encoded), 750))
      << "months between stay blank";

  // Through an alias of another spelling.
  ASSERT_TRUE(db->aliases().addAlias(kB, "BETA S.A.") && db->aliases().saveAliases());
  ASSERT_TRUE(importBytes(header(name21("beta s.a."), 0, 0, 1) + monthBytes(kOne), &target).ok());
  EXPECT_EQ(target, kB);
  EXPECT_EQ(storeOf(kB).finRange(), (MonthRange{0, 1}));
}

TEST_F(FinancialExchangeTest, ANameFillingItsFieldIsReadToTwentyBytes) {
  ASSERT_TRUE(db->renameCompany(kB, "Dwadziescia znakow x"));
  std::string full = "Dwadziescia znakow xY";  // 21 bytes, no NUL
  InstrumentNo target = 0;
  ASSERT_TRUE(importBytes(header(full, 0, 5, 1) + monthBytes(kOne), &target).ok());
  // Only the first 20 bytes count, so the Y is dropped and the rest is the company's name.
  EXPECT_EQ(target, kB);
  // The name ends at its first NUL whatever follows.
  ASSERT_TRUE(
      importBytes(header(std::string("Alfa\0zzzzzzzzzzzzzzzz", 21), 0, 5, 1) + monthBytes(kOne),
                  &target)
          .ok());
  // The string is built with its length of 21, so the bytes after the NUL really reach the file.
  EXPECT_EQ(target, kA);
}

TEST_F(FinancialExchangeTest, EveryRefusalStoresNothing) {
  ASSERT_TRUE(storeOf(kA).storeMonth(40, blankFinancialRecord()).ok());
  ASSERT_TRUE(db->aliases().addAlias(0, "POMIN") && db->aliases().saveAliases());
  // Carries the setup out on the files, so that the snapshot below doesn't change later on its
  // account.
  db->checkpoint();
  std::string nan = bytes({0, 0, 0, 0, 0, 0, 0, 0xc0, 0xff, 0x7f});
  std::string good = header(name21("Alfa"), 100, 41, 2) + monthBytes(kOne) + monthBytes(kOne);
  std::string wrongMagic = good;
  wrongMagic[3] = 0x28;
  // Month last alone would still be in the calendar; with a count of 2 the second month falls
  // outside.
  const int last = lastCalendarMonth();
  struct Case {
    const char* what;
    std::string content;
    int status;
  };
  // A header cut short gives 198, a name that leads to no company 199, and anything wrong in the
  // header's values, the length or the records 200. In the NaN case the first record is good, so a
  // store made record by record would show in the snapshot.
  const Case cases[] = {
      {"wrong magic", wrongMagic, 200},
      {"header cut short", good.substr(0, 34), 198},
      {"no months", header(name21("Alfa"), 100, 41, 0), 200},
      {"a negative count", header(name21("Alfa"), 100, 41, -1) + monthBytes(kOne), 200},
      {"a month before 1990", header(name21("Alfa"), 100, -1, 1) + monthBytes(kOne), 200},
      {"months beyond the calendar",
       header(name21("Alfa"), 100, last, 2) + monthBytes(kOne) + monthBytes(kOne), 200},
      {"a record missing", good.substr(0, good.size() - 750), 200},
      {"a record cut short", good.substr(0, good.size() - 1), 200},
      {"a byte too many", good + "x", 200},
      {"a value that is no number",
       header(name21("Alfa"), 100, 41, 2) + monthBytes(kOne) + monthBytes(nan), 200},
      {"no company of the name",
       header(name21("Gamma"), 100, 41, 2) + monthBytes(kOne) + monthBytes(kOne), 199},
      {"a name to be skipped",
       header(name21("pomin"), 100, 41, 2) + monthBytes(kOne) + monthBytes(kOne), 199},
  };
  std::string before = testing::snapshotDane(dir.path());
  for (const Case& test : cases) {
    Status refused = importBytes(test.content);
    EXPECT_EQ(refused.textId(), test.status) << test.what;
    if (test.status == 199) {
      ASSERT_EQ(refused.arguments().size(), 1u);
      // The refusal carries the name as the file spells it: for Gamma, bytes 4 to 8, up to the
      // first NUL at 9.
      EXPECT_EQ(refused.arguments()[0], test.content.substr(4, test.content.find('\0', 4) - 4))
          << test.what;
    }
    // Run before each snapshot so that a change held back in memory would show up too.
    db->checkpoint();
    EXPECT_EQ(testing::snapshotDane(dir.path()), before) << test.what;
  }
  ExchangeFile file;
  EXPECT_EQ(readExchangeFile(dir.file("nie-ma.frb"), &file).textId(), 194);
  EXPECT_TRUE(importBytes(good).ok()) << "the same database takes a sound file";
  // Month 40 from the setup and 41 and 42 from the file.
  EXPECT_EQ(storeOf(kA).finRange(), (MonthRange{40, 3}));
}

TEST(FinancialExchangeCodecTest, EncodedAndDecodedFilesAgree) {
  ExchangeFile file;
  file.name = "Łódź Żegluga";
  // The low byte is 0x80, so a decoder that took bytes as signed would return a negative number.
  file.number = 128;
  file.firstMonth = 100;
  file.count = 1;
  file.records = std::vector<std::uint8_t>(750, 0);
  std::vector<std::uint8_t> encoded = encodeExchangeFile(file);
  // A header of 35 bytes and one record of 750.
  ASSERT_EQ(encoded.size(), 785u);
  EXPECT_EQ(encoded[4], 0xa3) << "the name is Windows-1250";
  ExchangeFile decoded;
  ASSERT_TRUE(decodeExchangeFile(encoded.data(), encoded.size(), &decoded).ok());
  EXPECT_EQ(decoded.name, file.name);
  EXPECT_EQ(decoded.number, 128);
  EXPECT_EQ(decoded.firstMonth, 100);
  EXPECT_EQ(decoded.count, 1);
  EXPECT_EQ(decoded.records, file.records);
  // Months count from January 1990 as 0, so a remainder of 11 is a December: the months offered
  // end with a full year.
  EXPECT_EQ(lastOfferedMonth() % 12, 11);
}

}  // namespace
}  // namespace meron
