// `meron fin export` and `meron fin import`: a year of statements carried from one database to
// another, and every refusal, with the program's messages, leaving both databases as they were.
#include <gtest/gtest.h>

#include <string>

#include "db/database.h"
#include "db/financial_store.h"
#include "support/meron_binary.h"
#include "support/temp_dir.h"

namespace meron {
namespace {

using testing::CliRun;
using testing::runMeron;
using testing::TempDir;

// The source database holds one company, Alfa, with twelve months of figures. The target holds
// Beta and an ALFA without figures. The companies take the numbers 100 and 102 in the order they
// are added, so the same company is 100 in the source and 102 in the target. An import that
// followed the number instead of the name would land on Beta.
class FinCommandsTest : public ::testing::Test {
 protected:
  FinCommandsTest() {
    for (const TempDir* dir : {&source, &target})
      EXPECT_EQ(runMeron("db init " + dir->path()).status, 0);
    Database from(source.path());
    EXPECT_EQ(from.open(), 0);
    EXPECT_TRUE(from.addCompany("Alfa", 1000, kMissingValue, 10, 1, 100, false, 1));
    // Months are plain numbers here: 72 is January 1996 and 83 is December 1996. The factor m - 71
    // runs from 1 to 12, so the first field goes from 100 to 1200 and the third from 7 to 84,
    // which tells the months apart later.
    for (int m = 72; m < 84; ++m) {
      FinancialRecord record = blankFinancialRecord();
      record[0] = 100 * (m - 71);
      record[2] = 7 * (m - 71);
      EXPECT_TRUE(from.company(100)->financials().storeMonth(m, record).ok());
    }
    Database to(target.path());
    EXPECT_EQ(to.open(), 0);
    // Beta has to be added before ALFA, because the tests below expect Beta at 100 and ALFA at
    // 102.
    EXPECT_TRUE(to.addCompany("Beta", 1000, kMissingValue, 10, 1, 100, false, 1));
    EXPECT_TRUE(to.addCompany("ALFA", 1000, kMissingValue, 10, 1, 100, false, 1));
  }
  std::string file(const std::string& name) const { return source.file(name); }

  TempDir source{false};
  TempDir target{false};
};

TEST_F(FinCommandsTest, AYearCarriedToAnotherDatabase) {
  // Fourteen months from November 1995 reach to December 1996. The first two have no figures, so
  // the export is expected to shrink to the twelve stored ones and to name that shorter range.
  CliRun exported =
      runMeron("fin export " + source.path() + " alfa 1995-11 14 " + file("alfa.frb"));
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_NE(exported.out.find("12 mies. (Styczeń 1996 - Grudzień 1996)"), std::string::npos)
      << exported.out;
  // The expected size is a 35-byte head and 750 bytes a month, 9035 bytes for twelve months.
  EXPECT_EQ(testing::readFileBytes(file("alfa.frb")).size(), 35u + 12u * 750u);
  std::string sourceBefore = testing::snapshotDane(source.path());
  EXPECT_EQ(runMeron("db check " + source.path()).status, 0);

  CliRun imported = runMeron("fin import " + target.path() + " " + file("alfa.frb"));
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_NE(imported.out.find("Dane finansowe zostały zapisane"), std::string::npos)
      << imported.out;
  Database to(target.path(), DataFolder::Access::ReadOnly);
  ASSERT_EQ(to.open(), 0);
  EXPECT_EQ(to.company(102)->financials().finRange(), (MonthRange{72, 12}));
  EXPECT_EQ(to.company(102)->financials().netProfitOf(83), 84);
  // Beta has the number that Alfa had in the source, so an empty range here shows that the figures
  // went by name.
  EXPECT_EQ(to.company(100)->financials().finRange().count, 0);
  CliRun dump = runMeron("db dump " + target.path());
  EXPECT_NE(dump.out.find("{\"month\":\"1996-12\",\"values\":{\"M00\":1200,\"M02\":84}}"),
            std::string::npos)
      << dump.out;
  EXPECT_EQ(runMeron("db check " + target.path()).status, 0);
  EXPECT_EQ(testing::snapshotDane(source.path()), sourceBefore) << "export only reads";
}

TEST_F(FinCommandsTest, RefusalsSayWhyAndStoreNothing) {
  // The company is given by number here and by name in the cases below; both ways are accepted.
  // The good file made here is the raw material of the two spoiled ones.
  ASSERT_EQ(runMeron("fin export " + source.path() + " 100 1996-01 3 " + file("ok.frb")).status, 0);
  std::string bad = testing::readFileBytes(file("ok.frb"));
  testing::writeFileBytes(file("short.frb"), bad.substr(0, bad.size() - 1));
  // Bytes 4 to 8 are overwritten with five letters, so the length stays right and the refusal
  // comes from the unknown name, not from the format.
  testing::writeFileBytes(file("gamma.frb"), bad.substr(0, 4) + "Gamma" + bad.substr(9));
  struct Case {
    std::string arguments;
    const char* message;
  };
  const Case cases[] = {
      {"fin export " + source.path() + " Alfa 1996-01 49 " + file("x.frb"),
       "Wartość spoza dozwolonego zakresu od 1 do 48"},
      {"fin export " + source.path() + " Alfa 1996-13 4 " + file("x.frb"), "zły miesiąc 1996-13"},
      {"fin export " + source.path() + " Alfa 2080-01 4 " + file("x.frb"), "zły miesiąc 2080-01"},
      {"fin export " + source.path() + " Omega 1996-01 4 " + file("x.frb"),
       "w bazie nie ma spółki Omega"},
      {"fin export " + source.path() + " Alfa 1997-01 4 " + file("x.frb"),
       "W podanym przedziale nie ma żadnych danych finansowych"},
      {"fin import " + target.path() + " " + file("short.frb"),
       "Plik importu jest w złym formacie"},
      {"fin import " + target.path() + " " + file("gamma.frb"),
       "Alias do nazwy 'Gamma' nie znaleziony"},
      {"fin import " + target.path() + " " + file("nie-ma.frb"),
       "Nie mogę otworzyć wskazanego pliku"},
  };
  // Both databases are captured together once, and the same picture is compared after each case,
  // so a change is reported with the arguments that caused it.
  std::string before = testing::snapshotDane(source.path()) + testing::snapshotDane(target.path());
  for (const Case& test : cases) {
    CliRun run = runMeron(test.arguments);
    EXPECT_EQ(run.status, 1) << test.arguments;
    EXPECT_NE(run.err.find(test.message), std::string::npos) << test.arguments << "\n" << run.err;
    EXPECT_EQ(testing::snapshotDane(source.path()) + testing::snapshotDane(target.path()), before)
        << test.arguments;
  }
  // The export cases share the name x.frb, so one look after the loop covers them together.
  EXPECT_FALSE(testing::readFileBytes(file("x.frb")).size() > 0)
      << "no file is written on a refusal";
}

}  // namespace
}  // namespace meron
