// A data object's table as CSV, written from the column description alone.
#include "cli/table_csv.h"

#include <gtest/gtest.h>

#include "util/calendar.h"

namespace meron {
namespace {

// Covers the kinds of value side by side. A missing number and an undated session both give an
// empty cell, while a real 0 is written as 0. One third is cut to twelve digits, and large numbers
// appear without an exponent.
TEST(TableCsvTest, EachCellIsWrittenAsItsColumnsKindOfValueSays) {
  DataTable table;
  table.columns = {{"session", ValueKind::kSession},
                   {"date", ValueKind::kSessionDate},
                   {"price", ValueKind::kReal},
                   {"orders", ValueKind::kCount},
                   {"name", ValueKind::kText}};
  table.rows = {
      {1, 1, 10.5L, 3, std::string("ALFA")},
      {2, 2, kMissingValue, kMissingValue, std::string("BETA, \"B\"")},
      {3, 3, 1.0L / 3, 0, std::string("two\nlines")},
      {4, 4, -1234567.25L, 2000000000, std::string()},
  };
  // Sessions 1 and 2 are dated, 3 and 4 are not.
  auto dateOf = [](int session) { return session <= 2 ? dayNo(1 + session, 1, 1995) : kNoDate; };
  // A cell with a comma, a quote or a line break is put in quotes, and quotes inside it are
  // doubled: BETA, "B" becomes "BETA, ""B""".
  EXPECT_EQ(cli::csvOf(table, dateOf),
            "session,date,price,orders,name\n"
            "1,1995-01-02,10.5,3,ALFA\n"
            "2,1995-01-03,,,\"BETA, \"\"B\"\"\"\n"
            "3,,0.333333333333,0,\"two\nlines\"\n"
            "4,,-1234567.25,2000000000,\n");
}

TEST(TableCsvTest, ATableWithoutRowsIsItsHeader) {
  DataTable table;
  table.columns = {{"a", ValueKind::kReal}, {"b,c", ValueKind::kText}};
  // Headings follow the same quoting as cells.
  EXPECT_EQ(cli::csvOf(table, [](int) { return kNoDate; }), "a,\"b,c\"\n");
}

}  // namespace
}  // namespace meron
