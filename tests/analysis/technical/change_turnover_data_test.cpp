// The data objects of the change table and the turnover table over a small market, against
// values worked out by hand: a session with a missing quotation, a company listed from the
// middle of the range, a split on the day of the window's session, a circulation of 0 % and a
// look-back reaching before the first session.
#include <gtest/gtest.h>

#include "analysis/framework/window_kind.h"
#include "analysis/kinds/analysis_kinds.h"
#include "analysis/market/turnover_chart_data.h"
#include "analysis/technical/change_data.h"
#include "analysis/technical/turnover_share_data.h"
#include "analysis/technical/turnover_table_data.h"
#include "support/small_market.h"
#include "util/scale.h"

namespace meron {
namespace {

using testing::quote;
using testing::SmallMarket;

void expectNear(Real actual, double expected, const char* what) {
  ASSERT_FALSE(isMissing(actual)) << what;
  EXPECT_NEAR(static_cast<double>(actual), expected, 1e-9 * (1 + std::abs(expected))) << what;
}

// Sessions 1 to 6. ALFA (1 000 000 shares, 50 % in circulation) is quoted at 10 + n with a
// turnover of 1000 n, except in session 3; GAMMA at 100 with 2000 until a 1:4 split on the day
// of session 6, then 24; BETA (100 000 shares, 0 % in circulation) enters on the day of session
// 4 and is quoted at 8 with 400. WIG is 1000 + 10 n, WIG20 500 + n.
class ChangeTurnoverDataTest : public ::testing::Test {
 protected:
  ChangeTurnoverDataTest() {
    alfa_ = market_.addCompany("ALFA");
    gamma_ = market_.addCompany("GAMMA");
    beta_ = static_cast<InstrumentNo>(market_.db().nextCompanyNumber());
    EXPECT_TRUE(
        market_.db().addCompany("BETA", 100000, 0, 10, 1, SmallMarket::dateOf(4), false, 1));
    for (int n = 1; n <= 6; ++n) {
      std::map<InstrumentNo, QuoteRecord> quotes;
      if (n != 3) quotes[alfa_] = quote(10 + n, 1000 * n);
      quotes[gamma_] = quote(n == 6 ? 24 : 100, 2000);
      if (n >= 4) quotes[beta_] = quote(8, 400);
      market_.addSession(n, 1000 + 10 * n, 500 + n, quotes);
    }
    market_.addSplit(gamma_, SmallMarket::dateOf(6), 4);
  }

  template <typename Data>
  std::unique_ptr<Data> make(int kind, int session, int span = 0) {
    p_ = WindowParams();
    p_.kind = static_cast<std::int16_t>(kind);
    p_.position = static_cast<std::int16_t>(session);
    p_.param1 = static_cast<std::int16_t>(span);
    std::unique_ptr<AnalysisData> data = createAnalysisData(p_, market_.db());
    EXPECT_NE(data, nullptr);
    return std::unique_ptr<Data>(static_cast<Data*>(data.release()));
  }

  SmallMarket market_;
  WindowParams p_;
  InstrumentNo alfa_ = 0, gamma_ = 0, beta_ = 0;
};

TEST_F(ChangeTurnoverDataTest, ChangesRunFromNSessionsBackOnTheShareBasisOfTheSession) {
  auto data = make<ChangeData>(WindowKind::kChangeTable, 6, 5);
  EXPECT_EQ(data->backRecord().date, SmallMarket::dateOf(1));
  const std::vector<ChangeRow> rows = data->rows();
  ASSERT_EQ(rows.size(), 5u);

  expectNear(rows[0].change, 50.0 / 1010 * 100, "WIG");
  EXPECT_EQ(rows[0].turnover, 8400);
  expectNear(rows[0].turnoverChange, 180, "exchange turnover 3000 -> 8400");
  EXPECT_EQ(rows[1].name, "WIG20");
  expectNear(rows[1].change, 5.0 / 501 * 100, "WIG20");
  EXPECT_TRUE(isMissing(rows[1].turnover));
  EXPECT_TRUE(isMissing(rows[1].turnoverChange));

  EXPECT_EQ(rows[2].name, "ALFA");
  expectNear(rows[2].change, 5.0 / 11 * 100, "ALFA");
  expectNear(rows[2].turnoverChange, 500, "ALFA turnover");
  // 100 before the split reads 25 on the new basis.
  EXPECT_EQ(rows[3].name, "GAMMA");
  expectNear(rows[3].change, -4, "GAMMA");
  expectNear(rows[3].turnoverChange, 0, "GAMMA turnover");
  // Not listed five sessions back: no change.
  EXPECT_EQ(rows[4].name, "BETA");
  EXPECT_TRUE(isMissing(rows[4].change));

  expectNear(data->maxChange(), 5.0 / 11 * 100, "max");
  expectNear(data->minChange(), -4, "min");
}

TEST_F(ChangeTurnoverDataTest, AMissingQuotationOrALookBackBeforeTheFirstSessionGivesNoChange) {
  auto three = make<ChangeData>(WindowKind::kChangeTable, 6, 3);
  EXPECT_TRUE(isMissing(three->instrumentRow(0).change));  // ALFA has no quotation in session 3
  EXPECT_TRUE(isMissing(three->instrumentRow(2).change));  // nor BETA, not yet listed then
  expectNear(make<ChangeData>(WindowKind::kChangeTable, 6, 2)->instrumentRow(2).change, 0,
             "BETA 8 -> 8");

  auto early = make<ChangeData>(WindowKind::kChangeChart, 2, 5);
  EXPECT_TRUE(early->backRecord().isBlank());
  ASSERT_EQ(early->visibleCount(), 2);  // BETA enters only on the day of session 4
  for (const ChangeRow& row : early->rows()) EXPECT_TRUE(isMissing(row.change)) << row.name;
  // Nothing widens the range: it falls back to -10 ... 10.
  EXPECT_EQ(early->maxChange(), 10);
  EXPECT_EQ(early->minChange(), -10);
}

TEST_F(ChangeTurnoverDataTest, ChangeTableListsItsColumns) {
  const DataTable t = make<ChangeData>(WindowKind::kChangeTable, 6, 5)->table();
  ASSERT_EQ(t.columns.size(), 6u);
  EXPECT_EQ(t.columns[5].name, "turnover_change_percent");
  ASSERT_EQ(t.rows.size(), 5u);
  EXPECT_EQ(t.rows[3][0].number, gamma_);
  EXPECT_EQ(t.rows[0][4].number, 8400);
}

TEST_F(ChangeTurnoverDataTest, TurnoverSharesOfTheExchangeTheSharesAndTheFloat) {
  auto data = make<TurnoverTableData>(WindowKind::kTurnoverTable, 6);
  const std::vector<TurnoverTableRow>& rows = data->rows();
  ASSERT_EQ(rows.size(), 3u);

  // ALFA: 6000 of 8400; 6000 / 32 = 187.5 shares of 1 000 000, half of them in circulation.
  EXPECT_EQ(rows[0].instrument, alfa_);
  EXPECT_EQ(rows[0].price, 16);
  expectNear(rows[0].shareOfMarket, 6000.0 / 8400 * 100, "ALFA market");
  expectNear(rows[0].shareOfShares, 187.5 / 1e6 * 100, "ALFA shares");
  expectNear(rows[0].shareOfFloat, 187.5 / 1e6 * 100 * 2, "ALFA float");
  // GAMMA counts the 4 000 000 shares after the split of the session's day.
  expectNear(rows[1].shareOfShares, 2000.0 / 48 / 4e6 * 100, "GAMMA shares");
  // BETA: nothing is in circulation, so no share of the float.
  expectNear(rows[2].shareOfMarket, 400.0 / 8400 * 100, "BETA market");
  expectNear(rows[2].shareOfShares, 25.0 / 1e5 * 100, "BETA shares");
  EXPECT_TRUE(isMissing(rows[2].shareOfFloat));

  // ALFA has no quotation in session 3: only its row's shares are unknown.
  auto three = make<TurnoverTableData>(WindowKind::kTurnoverTable, 3);
  ASSERT_EQ(three->visibleCount(), 2);
  EXPECT_TRUE(isMissing(three->rows()[0].shareOfMarket));
  EXPECT_TRUE(isMissing(three->rows()[0].shareOfShares));
  expectNear(three->rows()[1].shareOfMarket, 100, "GAMMA alone");

  const DataTable t = data->table();
  ASSERT_EQ(t.columns.size(), 7u);
  EXPECT_EQ(t.columns[6].name, "share_of_float_percent");
  EXPECT_TRUE(isMissing(t.rows[2][6].number));
}

TEST_F(ChangeTurnoverDataTest, ANumberWithoutASessionListsNothing) {
  EXPECT_EQ(make<TurnoverTableData>(WindowKind::kTurnoverTable, 40)->visibleCount(), 0);
  auto change = make<ChangeData>(WindowKind::kChangeTable, 40, 5);
  EXPECT_EQ(change->rows().size(), 2u);
  EXPECT_TRUE(isMissing(change->wigRow().price));
}

TEST_F(ChangeTurnoverDataTest, TurnoverSharesFollowTheExchangeTheSharesAndTheCirculation) {
  CompanyEvent circulation;
  circulation.kind = EventKind::Circulation;
  circulation.date = SmallMarket::dateOf(4);
  circulation.circulationPercent = 25;
  ASSERT_TRUE(market_.db().addEvent(alfa_, circulation));
  auto share = [&](int kind, InstrumentNo no) {
    p_ = WindowParams();
    p_.kind = static_cast<std::int16_t>(kind);
    p_.instrument = no;
    p_.position = 6;
    p_.density = 10;
    auto data = createAnalysisData(p_, market_.db());
    EXPECT_NE(data, nullptr);
    return std::unique_ptr<TurnoverShareData>(static_cast<TurnoverShareData*>(data.release()));
  };

  auto market = share(WindowKind::kTurnoverShareOfMarket, alfa_);
  EXPECT_EQ(market->first(), 1);
  ASSERT_EQ(market->count(), 6);
  expectNear(market->valueAt(1), 1000.0 / 3000 * 100, "ALFA of the exchange, session 1");
  EXPECT_TRUE(isMissing(market->valueAt(3)));  // no quotation
  expectNear(market->valueAt(6), 6000.0 / 8400 * 100, "session 6");
  market->layout({1000, 200});
  EXPECT_EQ(market->visibleCount(), 6);
  EXPECT_EQ(market->maxValue(), niceUpper(6000.0L / 8400 * 100));

  // 1000 / 22 shares of 1 000 000; GAMMA's shares four times as many from the split's session.
  auto shares = share(WindowKind::kTurnoverShareOfShares, alfa_);
  expectNear(shares->valueAt(1), 1000.0 / 22 / 1e6 * 100, "ALFA of its shares");
  auto gamma = share(WindowKind::kTurnoverShareOfShares, gamma_);
  expectNear(gamma->valueAt(5), 2000.0 / 200 / 1e6 * 100, "GAMMA before the split");
  expectNear(gamma->valueAt(6), 2000.0 / 48 / 4e6 * 100, "GAMMA after the split");

  // 50 % in circulation until the event of session 4 makes it 25 %; BETA's 0 % divides nothing.
  auto floatShare = share(WindowKind::kTurnoverShareOfCirculation, alfa_);
  expectNear(floatShare->valueAt(2), 2000.0 / 24 / 1e6 * 100 * 2, "ALFA, 50 %");
  expectNear(floatShare->valueAt(4), 4000.0 / 28 / 1e6 * 100 * 4, "ALFA, 25 %");
  auto beta = share(WindowKind::kTurnoverShareOfCirculation, beta_);
  EXPECT_EQ(beta->first(), 4);
  for (Real v : beta->values()) EXPECT_TRUE(isMissing(v));

  const DataTable t = floatShare->table();
  ASSERT_EQ(t.rows.size(), 6u);
  EXPECT_EQ(t.columns[2].name, "percent");
}

TEST_F(ChangeTurnoverDataTest, AZeroExchangeTurnoverGivesNoShareAndAZeroTopFallsBackTo100) {
  const InstrumentNo zero = market_.addCompany("ZERO");
  market_.addSession(7, 1070, 507, {{zero, quote(5, 0)}, {gamma_, quote(24, 100)}});
  market_.addSession(8, 1080, 508, {{zero, quote(5, 0)}});
  p_ = WindowParams();
  p_.kind = static_cast<std::int16_t>(WindowKind::kTurnoverShareOfMarket);
  p_.instrument = zero;
  p_.position = 8;
  p_.density = 10;
  auto data = createAnalysisData(p_, market_.db());
  ASSERT_NE(data, nullptr);
  auto& share = static_cast<TurnoverShareData&>(*data);
  EXPECT_EQ(share.valueAt(7), 0);
  EXPECT_TRUE(isMissing(share.valueAt(8)));  // the exchange turned over nothing
  share.layout({1000, 200});
  EXPECT_EQ(share.maxValue(), 100);
}

TEST_F(ChangeTurnoverDataTest, TurnoverChartVolumesUseTheSplitAdjustedPriceAndStayReal) {
  const InstrumentNo big = market_.addCompany("BIG");
  // 1e10 / (2 x 0.5) = 1e10 shares: beyond a 32-bit count, still a real volume.
  market_.addSession(7, 1070, 507, {{big, quote(0.5L, 1e10L)}, {gamma_, quote(24, 2400)}});
  auto make29 = [&](InstrumentNo no) {
    p_ = WindowParams();
    p_.kind = static_cast<std::int16_t>(WindowKind::kTurnoverChart);
    p_.instrument = no;
    p_.position = 7;
    auto data = createAnalysisData(p_, market_.db());
    EXPECT_NE(data, nullptr);
    return std::unique_ptr<TurnoverChartData>(static_cast<TurnoverChartData*>(data.release()));
  };
  auto gamma = make29(gamma_);
  ASSERT_EQ(gamma->count(), 7);
  // 100 before the split reads 25: 2000 / 50 = 40 shares.
  EXPECT_EQ(gamma->volumeAt(5), 40);
  EXPECT_EQ(gamma->wholeVolumeAt(5), 40);
  EXPECT_EQ(gamma->wholeVolumeAt(7), 50);
  EXPECT_EQ(gamma->rowAt(7).turnover, 2400);

  auto bigChart = make29(big);
  EXPECT_EQ(bigChart->volumeAt(7), 1e10L);
  EXPECT_EQ(bigChart->wholeVolumeAt(7), kUnknownCount);
  EXPECT_EQ(bigChart->table().rows.back()[3].number, 1e10L);

  auto alfa = make29(alfa_);  // no quotation in session 3
  EXPECT_TRUE(isMissing(alfa->volumeAt(3)));
  EXPECT_EQ(alfa->wholeVolumeAt(3), kUnknownCount);
}

}  // namespace
}  // namespace meron
