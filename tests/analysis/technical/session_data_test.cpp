// The data objects of the session list and the session table over a small market, against
// values worked out by hand: a session with a missing quotation, a company listed from the
// middle of the range, a split between two sessions, a previous price of 0, and a session too
// early to look ten sessions back.
#include <gtest/gtest.h>

#include "analysis/framework/window_kind.h"
#include "analysis/kinds/analysis_kinds.h"
#include "analysis/technical/session_list_data.h"
#include "analysis/technical/session_table_data.h"
#include "support/small_market.h"

namespace meron {
namespace {

using testing::quote;
using testing::SmallMarket;

void expectNear(Real actual, double expected, const char* what) {
  ASSERT_FALSE(isMissing(actual)) << what;
  EXPECT_NEAR(static_cast<double>(actual), expected, 1e-9) << what;
}

WindowParams params(int kind, int position = 0) {
  WindowParams p;
  p.kind = static_cast<std::int16_t>(kind);
  p.position = static_cast<std::int16_t>(position);
  return p;
}

TEST(SessionListDataTest, ListsEverySessionInNumberOrderSkippedNumbersLeftOut) {
  SmallMarket market;
  const WindowParams p = params(WindowKind::kSessionList);
  {
    auto empty = createAnalysisData(p, market.db());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(static_cast<SessionListData&>(*empty).count(), 0);
    EXPECT_TRUE(empty->table().rows.empty());
  }
  market.addCompany("ALFA");
  for (int n : {1, 2, 4}) market.addSession(n, 1000, 500, {});
  auto data = createAnalysisData(p, market.db());
  const auto& list = static_cast<SessionListData&>(*data);
  EXPECT_EQ(list.sessions(), (std::vector<SessionDate>{{1, SmallMarket::dateOf(1)},
                                                       {2, SmallMarket::dateOf(2)},
                                                       {4, SmallMarket::dateOf(4)}}));
  EXPECT_EQ(list.lineOf(4), 2);
  EXPECT_EQ(list.lineOf(3), -1);
  const DataTable table = list.table();
  ASSERT_EQ(table.rows.size(), 3u);
  EXPECT_EQ(table.columns[1].kind, ValueKind::kSessionDate);
  EXPECT_EQ(table.rows[2][0].number, 4);
  EXPECT_EQ(table.rows[2][2].text, weekdayName(SmallMarket::dateOf(4)));
}

// ALFA is quoted at 10 + n except in session 11; GAMMA at 100 until a 1:4 split on the day of
// session 12, then 26; BETA enters on the day of session 6 and is quoted at 0 in session 11 and
// 8 in 12. WIG is 1000 + 10n, WIG20 500 + n.
class SessionTableDataTest : public ::testing::Test {
 protected:
  SessionTableDataTest() {
    alfa_ = market_.addCompany("ALFA");
    gamma_ = market_.addCompany("GAMMA");
    beta_ = static_cast<InstrumentNo>(market_.db().nextCompanyNumber());
    EXPECT_TRUE(
        market_.db().addCompany("BETA", 1000000, 50, 10, 1, SmallMarket::dateOf(6), false, 1));
    for (int n = 1; n <= 12; ++n) {
      std::map<InstrumentNo, QuoteRecord> quotes;
      if (n != 11) quotes[alfa_] = quote(10 + n, 1000, n == 12 ? kNoteOS : kNoNote);
      quotes[gamma_] = quote(n == 12 ? 26 : 100, 2000);
      if (n == 11) quotes[beta_] = quote(0, 500);
      if (n == 12) quotes[beta_] = quote(8, 3000);
      market_.addSession(n, 1000 + 10 * n, 500 + n, quotes);
    }
    market_.addSplit(gamma_, SmallMarket::dateOf(12), 4);
  }

  std::unique_ptr<SessionTableData> table(int session) {
    p_ = params(WindowKind::kSessionTable, session);
    std::unique_ptr<AnalysisData> data = createAnalysisData(p_, market_.db());
    EXPECT_NE(data, nullptr);
    return std::unique_ptr<SessionTableData>(static_cast<SessionTableData*>(data.release()));
  }

  SmallMarket market_;
  WindowParams p_;
  InstrumentNo alfa_ = 0, gamma_ = 0, beta_ = 0;
};

TEST_F(SessionTableDataTest, RowsCompareTheSessionWithTheOneBeforeAndTenBack) {
  auto data = table(12);
  EXPECT_EQ(data->sessionRecord().date, SmallMarket::dateOf(12));
  EXPECT_EQ(data->previousRecord().date, SmallMarket::dateOf(11));
  EXPECT_EQ(data->tenBackRecord().date, SmallMarket::dateOf(2));
  const std::vector<SessionTableRow> rows = data->rows();
  ASSERT_EQ(rows.size(), 5u);

  const SessionTableRow& wig = rows[0];
  EXPECT_EQ(wig.instrument, kWig);
  EXPECT_EQ(wig.name, "WIG");
  EXPECT_EQ(wig.price, 1120);
  EXPECT_EQ(wig.previousPrice, 1110);
  expectNear(wig.change, 10.0 / 1110 * 100, "WIG change");
  expectNear(wig.tenSessionChange, 100.0 / 1020 * 100, "WIG ten sessions");
  EXPECT_EQ(wig.turnover, 6000);  // the quotations' turnovers of session 12

  const SessionTableRow& wig20 = rows[1];
  EXPECT_EQ(wig20.name, "WIG20");
  expectNear(wig20.change, 1.0 / 511 * 100, "WIG20 change");
  expectNear(wig20.tenSessionChange, 10.0 / 502 * 100, "WIG20 ten sessions");
  EXPECT_TRUE(isMissing(wig20.turnover));

  // Not quoted in session 11: no previous price and no change; the ten-session change stands.
  const SessionTableRow& alfa = rows[2];
  EXPECT_EQ(alfa.name, "ALFA");
  EXPECT_EQ(alfa.price, 22);
  EXPECT_EQ(alfa.note, kNoteOS);
  EXPECT_EQ(alfa.turnover, 1000);
  EXPECT_TRUE(isMissing(alfa.previousPrice));
  EXPECT_TRUE(isMissing(alfa.change));
  expectNear(alfa.tenSessionChange, 10.0 / 12 * 100, "ALFA ten sessions");

  // The split between sessions 11 and 12 puts both older prices on the new basis: 100 / 4.
  const SessionTableRow& gamma = rows[3];
  EXPECT_EQ(gamma.name, "GAMMA");
  EXPECT_EQ(gamma.previousPrice, 25);
  expectNear(gamma.change, 4, "GAMMA change");
  expectNear(gamma.tenSessionChange, 4, "GAMMA ten sessions");

  // A previous price of 0 is no base for a change; ten sessions back BETA was not listed.
  const SessionTableRow& beta = rows[4];
  EXPECT_EQ(beta.name, "BETA");
  EXPECT_EQ(beta.previousPrice, 0);
  EXPECT_TRUE(isMissing(beta.change));
  EXPECT_TRUE(isMissing(beta.tenSessionChange));
}

TEST_F(SessionTableDataTest, AnEarlySessionListsOnlyWhatWasListedAndHasNoTenSessionChange) {
  auto data = table(5);
  EXPECT_TRUE(data->tenBackRecord().isBlank());
  // BETA enters only on the day of session 6.
  ASSERT_EQ(data->visibleCount(), 2);
  for (const SessionTableRow& row : data->rows()) {
    EXPECT_NE(row.instrument, beta_);
    EXPECT_TRUE(isMissing(row.tenSessionChange)) << row.name;
  }
  // Before the split day nothing is adjusted: the session shows the prices of its time.
  EXPECT_EQ(data->instrumentRow(1).previousPrice, 100);
}

TEST_F(SessionTableDataTest, ANumberWithoutASessionListsOnlyTheEmptyIndexRows) {
  auto data = table(40);
  EXPECT_TRUE(data->sessionRecord().isBlank());
  EXPECT_EQ(data->visibleCount(), 0);
  ASSERT_EQ(data->rows().size(), 2u);
  EXPECT_TRUE(isMissing(data->wigRow().price));
}

TEST_F(SessionTableDataTest, TableListsTheRowsWithTheirNotes) {
  const DataTable t = table(12)->table();
  ASSERT_EQ(t.columns.size(), 9u);
  EXPECT_EQ(t.columns[1].name, "name");
  ASSERT_EQ(t.rows.size(), 5u);
  EXPECT_EQ(t.rows[2][0].number, alfa_);
  EXPECT_EQ(t.rows[2][3].text, "OS");
  EXPECT_EQ(t.rows[3][5].number, 25);
  EXPECT_TRUE(isMissing(t.rows[1][7].number));
}

}  // namespace
}  // namespace meron
