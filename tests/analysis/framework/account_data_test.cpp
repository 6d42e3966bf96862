// The account's data object over a small market: each holding valued at its instrument's last
// known price, whatever session that was; a holding without any quotation valued at nothing and
// left out of the totals; the totals of an empty account; and the table `meron data` prints.
#include "analysis/framework/account_data.h"

#include <gtest/gtest.h>

#include "analysis/framework/window_kind.h"
#include "analysis/kinds/analysis_kinds.h"
#include "support/small_market.h"

namespace meron {
namespace {

using testing::quote;
using testing::SmallMarket;

// ALFA quoted at 10 and 12 in sessions 1 and 2, not in session 3; its rights at 1.5 in session 2
// only; BETA never quoted.
class AccountDataTest : public ::testing::Test {
 protected:
  AccountDataTest() {
    alfa_ = market_.addCompany("ALFA");
    beta_ = market_.addCompany("BETA");
    market_.addRights(alfa_, SmallMarket::dateOf(1), 2, 1, 5);
    rights_ = static_cast<InstrumentNo>(alfa_ + 1);
    market_.addSession(1, 1000, 500, {{alfa_, quote(10, 1e6)}});
    market_.addSession(2, 1010, 505, {{alfa_, quote(12, 1e6)}, {rights_, quote(1.5L, 1e4)}});
    market_.addSession(3, 1020, 510, {});
  }

  std::unique_ptr<AccountData> build() {
    params_.kind = WindowKind::kUserAccount;
    std::unique_ptr<AnalysisData> data = createAnalysisData(params_, market_.db());
    auto* account = dynamic_cast<AccountData*>(data.get());
    if (account != nullptr) data.release();
    return std::unique_ptr<AccountData>(account);
  }

  SmallMarket market_;
  WindowParams params_;
  InstrumentNo alfa_ = 0, beta_ = 0, rights_ = 0;
};

TEST_F(AccountDataTest, ValuesEachHoldingAtItsLastKnownPriceAndLeavesTheUnquotedOut) {
  HoldingsStore& account = market_.db().holdings();
  ASSERT_TRUE(account.trade(beta_, 3, 50, true, false));
  ASSERT_TRUE(account.trade(alfa_, 11, 200, true, false));
  ASSERT_TRUE(account.trade(rights_, 1, 40, true, false));
  ASSERT_TRUE(account.setCash(1000.5L));

  const std::unique_ptr<AccountData> data = build();
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->rowCount(), 3);
  const std::vector<AccountRow>& rows = data->rows();
  // In the order of the holdings.
  EXPECT_EQ(rows[0].instrument, beta_);
  EXPECT_EQ(rows[0].name, "BETA");
  EXPECT_EQ(rows[0].count, 50);
  EXPECT_TRUE(isMissing(rows[0].price));
  EXPECT_EQ(rows[0].priceDay, kNoDate);
  EXPECT_TRUE(isMissing(rows[0].value));
  // Session 3 has no price for ALFA: session 2's stands.
  EXPECT_EQ(rows[1].price, 12);
  EXPECT_EQ(rows[1].priceDay, SmallMarket::dateOf(2));
  EXPECT_EQ(rows[1].value, 2400);
  EXPECT_EQ(rows[2].name, market_.db().instrumentName(rights_));
  EXPECT_EQ(rows[2].value, 60);

  EXPECT_EQ(data->cash(), 1000.5L);
  EXPECT_EQ(data->sharesValue(), 2460);
  EXPECT_EQ(data->total(), 3460.5L);
}

TEST_F(AccountDataTest, AnEmptyAccountIsItsCash) {
  ASSERT_TRUE(market_.db().holdings().setCash(250));
  const std::unique_ptr<AccountData> data = build();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->rowCount(), 0);
  EXPECT_EQ(data->sharesValue(), 0);
  EXPECT_EQ(data->total(), 250);
}

TEST_F(AccountDataTest, TableListsTheHoldingsThenTheTotals) {
  ASSERT_TRUE(market_.db().holdings().trade(alfa_, 1, 10, true, false));
  ASSERT_TRUE(market_.db().holdings().trade(beta_, 1, 5, true, false));
  ASSERT_TRUE(market_.db().holdings().setCash(30));
  const DataTable table = build()->table();
  std::vector<std::string> names;
  for (const DataColumn& column : table.columns) names.push_back(column.name);
  EXPECT_EQ(names, (std::vector<std::string>{"instrument", "name", "count", "price", "price_date",
                                             "value"}));
  ASSERT_EQ(table.rows.size(), 5u);
  EXPECT_EQ(table.rows[0][0].number, alfa_);
  EXPECT_EQ(table.rows[0][4].text, "1995-01-03");
  EXPECT_EQ(table.rows[0][5].number, 120);
  EXPECT_EQ(table.rows[1][4].text, "");
  EXPECT_TRUE(isMissing(table.rows[1][5].number));
  const char* labels[] = {"Wartość akcji", "Stan konta", "Razem"};
  const Real amounts[] = {120, 30, 150};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(table.rows[2 + i][1].text, labels[i]);
    EXPECT_TRUE(isMissing(table.rows[2 + i][0].number));
    EXPECT_EQ(table.rows[2 + i][5].number, amounts[i]);
  }
}

}  // namespace
}  // namespace meron
