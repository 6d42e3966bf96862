// The account window drawn off the screen over a small market: its table and totals in both
// currencies (a holding without a quotation shown empty and left out), what it tells the
// openers, which notices it follows, and that its buttons reach the frame's account commands.
#include "analysis/framework/ui/account_window.h"

#include <gtest/gtest.h>

#include "analysis/framework/window_kind.h"
#include "platform/fonts.h"
#include "support/ui/chart_window_fixture.h"
#include "util/format_settings.h"
#include "widgets/account_commands.h"

namespace meron {
namespace {

using testing::quote;
using testing::SmallMarket;

// A frameless host that records the frame commands it is given.
class AccountHost : public testing::MarketWindowHost {
 public:
  using MarketWindowHost::MarketWindowHost;
  void command(int id, std::intptr_t) override { commands.push_back(id); }
  std::vector<int> commands;
};

// Amounts in old złoty for the length of a test.
class OldZloty {
 public:
  OldZloty() : kept_(formatSettings()) { setFormatSettings({false, "PLZ"}); }
  ~OldZloty() { setFormatSettings(kept_); }

 private:
  FormatSettings kept_;
};

// ALFA quoted at 12.5 in session 2, its rights at 1.5; BETA never quoted. The account holds
// 200 ALFA, 50 BETA and 40 rights, with 1000.5 PLN in cash.
class AccountWindowTest : public ::testing::Test {
 protected:
  AccountWindowTest() : host_(market_.db()) {
    InstallApplicationFonts();
    RegisterAccountWindow();
    alfa_ = market_.addCompany("ALFA");
    beta_ = market_.addCompany("BETA");
    market_.addRights(alfa_, SmallMarket::dateOf(1), 2, 1, 5);
    rights_ = static_cast<InstrumentNo>(alfa_ + 1);
    market_.addSession(1, 1000, 500, {{alfa_, quote(10, 1e6)}});
    market_.addSession(2, 1010, 505, {{alfa_, quote(12.5L, 1e6)}, {rights_, quote(1.5L, 1e4)}});
  }

  void fillAccount() {
    HoldingsStore& account = market_.db().holdings();
    ASSERT_TRUE(account.trade(alfa_, 1, 200, true, false));
    ASSERT_TRUE(account.trade(beta_, 1, 50, true, false));
    ASSERT_TRUE(account.trade(rights_, 1, 40, true, false));
    ASSERT_TRUE(account.setCash(1000.5L));
  }

  std::unique_ptr<AccountWindow> open(QSize size = QSize(640, 300)) {
    WindowParams p;
    p.kind = WindowKind::kUserAccount;
    std::unique_ptr<AnalysisWindow> window = makeOffscreenWindow(p, host_, size);
    auto* account = dynamic_cast<AccountWindow*>(window.get());
    if (account != nullptr) window.release();
    return std::unique_ptr<AccountWindow>(account);
  }

  static std::vector<QString> row(const AccountWindow& window, int r) {
    std::vector<QString> cells;
    for (int c = 0; c < 5; ++c) cells.push_back(window.model()->cellText(r, c));
    return cells;
  }

  SmallMarket market_;
  AccountHost host_;
  InstrumentNo alfa_ = 0, beta_ = 0, rights_ = 0;
};

TEST_F(AccountWindowTest, ShowsEveryHoldingAndTheTotalsInTheCurrencyOfTheSettings) {
  fillAccount();
  auto window = open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Stan konta użytkownika");
  EXPECT_EQ(window->helpContext(), 1307);
  EXPECT_EQ(window->buttonIds(), (std::vector<std::int16_t>{1, 0, 19, 20, 21}));
  const TableModel& model = *window->model();
  ASSERT_EQ(model.rows(), 3);
  auto header = [&model](int c) {
    return model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  };
  EXPECT_EQ(header(0), "Nazwa spółki");
  EXPECT_EQ(header(1), "Ilość akcji");
  EXPECT_EQ(header(2), "Notowanie PLN");
  EXPECT_EQ(header(3), "Z dnia");
  EXPECT_EQ(header(4), "Wartość akcji tys. PLN");

  const QString day = QString::fromStdString(dateWithYear(SmallMarket::dateOf(2), false));
  EXPECT_EQ(row(*window, 0), (std::vector<QString>{"ALFA", "200", "12.5", day, "2.5"}));
  // Never quoted: no price, day or value.
  EXPECT_EQ(row(*window, 1), (std::vector<QString>{"BETA", "50", "", "", ""}));
  EXPECT_EQ(row(*window, 2), (std::vector<QString>{"PP ALFA", "40", "1.5", day, "0.06"}));
  EXPECT_EQ(window->summary()->amountTexts(), (QStringList{"2.56", "1.001", "3.561"}));
  EXPECT_EQ(window->summary()->unit(), " tys. PLN");

  // The first holding is selected; the rights stand for their company.
  EXPECT_EQ(window->view()->selectedRow(), 0);
  EXPECT_EQ(window->currentInstrument(), alfa_);
  window->view()->selectTableRow(2);
  EXPECT_EQ(window->currentInstrument(), alfa_);
  window->view()->selectTableRow(1);
  EXPECT_EQ(window->currentInstrument(), beta_);

  OldZloty old;
  ASSERT_TRUE(window->rebuildData());
  window->showData();
  EXPECT_EQ(header(2), "Notowanie tys. PLZ");
  EXPECT_EQ(header(4), "Wartość akcji mln PLZ");
  EXPECT_EQ(row(*window, 0), (std::vector<QString>{"ALFA", "200", "125", day, "25"}));
  EXPECT_EQ(window->summary()->amountTexts(), (QStringList{"25.6", "10.005", "35.605"}));
  EXPECT_EQ(window->summary()->unit(), " mln PLZ");
}

TEST_F(AccountWindowTest, AnEmptyAccountShowsItsCashAsTheTotal) {
  ASSERT_TRUE(market_.db().holdings().setCash(2500));
  auto window = open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->model()->rows(), 0);
  EXPECT_EQ(window->currentInstrument(), kNoInstrument);
  EXPECT_EQ(window->summary()->amountTexts(), (QStringList{"0", "2.5", "2.5"}));
}

TEST_F(AccountWindowTest, FollowsTheAccountSessionsSettingsAndCompanies) {
  auto window = open();
  for (int code : {2, 4, 6, 7, 10})
    EXPECT_TRUE(window->isAffected({static_cast<std::int16_t>(code), 1, {}})) << code;
  for (int code : {1, 3, 5, 8, 9, 11})
    EXPECT_FALSE(window->isAffected({static_cast<std::int16_t>(code), 1, {}})) << code;

  // A trade and a new session, each followed by its notice.
  ASSERT_TRUE(market_.db().holdings().trade(alfa_, 1, 10, true, false));
  ASSERT_TRUE(window->rebuildData());
  window->showData();
  ASSERT_EQ(window->model()->rows(), 1);
  EXPECT_EQ(window->model()->cellText(0, 2), "12.5");
  market_.addSession(3, 1020, 510, {{alfa_, quote(14, 1e6)}});
  ASSERT_TRUE(window->rebuildData());
  window->showData();
  EXPECT_EQ(window->model()->cellText(0, 2), "14");
  EXPECT_EQ(window->summary()->amountTexts()[0], "0.14");
}

TEST_F(AccountWindowTest, ItsButtonsReachTheFramesAccountCommands) {
  auto window = open();
  for (int id : {19, 20, 21}) window->pressButton(id);
  EXPECT_EQ(host_.commands,
            (std::vector<int>{kCommandBuyShares, kCommandSellShares, kCommandSetCash}));
}

TEST_F(AccountWindowTest, DrawsTheTableAboveTheGreyStripOfTotals) {
  fillAccount();
  auto window = open(QSize(640, 300));
  const QImage picture = windowPicture(*window);
  ASSERT_EQ(picture.height(), 300);
  auto count = [&picture](const QRect& area, auto test) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (test(picture.pixelColor(x, y))) ++n;
    return n;
  };
  auto grey = [](const QColor& c) { return c == QColor(192, 192, 192); };
  auto white = [](const QColor& c) { return c == QColor(Qt::white); };
  auto dark = [](const QColor& c) { return c.lightness() < 100; };
  // The strip: the bottom 63 pixels, grey, its amounts in white ending at 441, its labels dark
  // ending at 381, and the rule under the cash at y 36.
  const int top = 300 - AccountWindow::kSummaryHeight;
  EXPECT_GT(count(QRect(0, top + 2, 640, 61), grey), 20000);
  EXPECT_GT(count(QRect(381, top + 5, 60, 12), white), 0);
  EXPECT_EQ(count(QRect(442, top + 5, 38, 12), white), 0);
  EXPECT_GT(count(QRect(300, top + 5, 81, 12), dark), 0);
  EXPECT_GT(count(QRect(290, top + 36, 250, 1), dark), 200);
  // BETA's row, the second below the header: its name from 5 pixels in, its count ending 65
  // pixels into its column (which starts after the first column's 150 pixels and a separator).
  const int second = AccountWindow::kHeaderHeight + kTextHeight;
  EXPECT_GT(count(QRect(5, second, 40, kTextHeight), dark), 0);
  EXPECT_GT(count(QRect(151 + 50, second, 15, kTextHeight), dark), 0);
  EXPECT_EQ(count(QRect(151 + 67, second, 3, kTextHeight), dark), 0);
}

}  // namespace
}  // namespace meron
