// The demonstration statements: every company has a record for every month of its listing,
// each carrying exactly the groups of its month, and every half-year statement passes every
// check of its layout exactly.
#include <gtest/gtest.h>

#include "db/database.h"
#include "db/demo_database.h"
#include "db/financial_store.h"
#include "db/statement_checks.h"
#include "support/temp_dir.h"
#include "util/calendar.h"

namespace meron {
namespace {

// Opens the built data read-only and walks the months of each company, comparing which values are
// present with what the month and the layout call for.
TEST(DemoFinancialsTest, EveryCompanyHasStatementsThatPassTheChecks) {
  testing::TempDir dir(false);
  std::string why;
  DemoOptions options;
  options.companies = 12;
  options.sessions = 700;
  ASSERT_TRUE(buildDemoDatabase(dir.path(), options, &why)) << why;
  Database db(dir.path(), DataFolder::Access::ReadOnly);
  ASSERT_EQ(db.open(), Database::kOpened) << db.problem();
  const int lastMonth = monthNo(db.sessions().dateOf(db.sessions().lastSession()));
  int banks = 0, halfYears = 0;
  for (int position = 0; position < db.companyCount(); ++position) {
    Company& company = db.companyAt(position);
    const bool bank = company.isBank();
    banks += bank;
    MonthRange range = company.financials().finRange();
    EXPECT_EQ(range.first, monthNo(company.entryDate())) << company.name();
    // The range ends with the month of leaving, or with the month of the last session for a
    // company still listed.
    EXPECT_EQ(range.last(), company.hasLeft() ? monthNo(company.leaveDate()) : lastMonth)
        << company.name();
    for (int month = range.first; month <= range.last(); ++month) {
      FinancialRecord record = blankFinancialRecord();
      ASSERT_TRUE(company.financials().readMonth(month, &record));
      for (int i = 0; i < kFinancialValues; ++i) {
        // A month carries a leading run of the values, and within that run a bank and an
        // enterprise each leave out the values their layout does not use.
        bool carried = i < valuesCarriedBy(month) && usesValue(i, bank);
        ASSERT_EQ(!isMissing(record[static_cast<std::size_t>(i)]), carried)
            << company.name() << " month " << month << " " << valueCode(i);
      }
      // Months count from 0 in a January, so remainder 5 picks June and December: month 65 is 6 *
      // 10 + 5.
      if (month % 6 != 5) continue;
      ++halfYears;
      // The last argument 0 allows no rounding difference.
      EXPECT_EQ(firstFailedCheck(record, bank, 0), 0) << company.name() << " month " << month;
      EXPECT_GT(record[static_cast<std::size_t>(halfYearValue(0))], 0);
    }
  }
  EXPECT_GT(banks, 0);
  EXPECT_GT(halfYears, 20);
}

}  // namespace
}  // namespace meron
