// The period chart windows drawn off the screen over a small market: bars, averages, indicator
// bands, legends and toolbar groups of the three kinds, the floater of a period, a new period
// length from its legend without a rebuild, formations kept in periods, and the refresh rule.
#include "analysis/market/ui/period_chart_window.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>

#include <iterator>

#include "analysis/framework/window_kind.h"
#include "analysis/market/period_data.h"
#include "analysis/technical/ui/chart_colours.h"
#include "analysis/technical/ui/lines_floater.h"
#include "db/refresh_notice.h"
#include "platform/fonts.h"
#include "support/mouse_events.h"
#include "support/ui/chart_window_fixture.h"
#include "util/calendar.h"
#include "util/messages.h"
#include "widgets/dialog_runner.h"
#include "widgets/meron_dialog.h"

namespace meron {
namespace {

using testing::chartWindow;
using testing::countColour;
using testing::countLight;
using testing::panePicture;
using namespace WindowKind;

// With a density of 12 the twelve periods of the default length take 12 x 12 = 144 pixels, so they
// all fit into a window of this width, and the tests can count on period 0 being the first column.
constexpr QSize kSize(640, 440);

// The 60 sessions make 12 periods of five, numbered from 0, the last one sessions 56 to 60. Cursor
// positions, columns and formation ends are such period numbers and not sessions.
class PeriodChartWindowTest : public ::testing::Test {
 protected:
  PeriodChartWindowTest() : host_(market_.db()) {
    InstallApplicationFonts();
    RegisterPeriodChartWindows();
    alfa_ = market_.addCompany("ALFA");
    for (int n = 1; n <= 60; ++n) {
      // The price climbs slowly with a jump down every seventh session, so a period has a range to
      // draw. The last one runs from 29.33 at session 56 to 34 at session 60; the highest price of
      // the market, about 35.17, is at session 55.
      const Real price = 20 + n % 7 + n / 6.0L;
      market_.addSession(n, 1000 + n, 500 + n,
                         {{alfa_, testing::quote(price, 40000.0L * (1 + n % 5))}});
    }
  }
  // The responder set by a test is not a member of the fixture and would outlive it, so it is
  // cleared here, also when the test stops early on a failed assertion.
  ~PeriodChartWindowTest() override { SetDialogResponder({}); }

  WindowParams chart(int kind) {
    WindowParams p;
    p.kind = static_cast<std::int16_t>(kind);
    p.instrument = alfa_;
    p.position = 60;
    p.density = 12;
    // The density of 12 survives this call, which raises densities that are too small but keeps
    // this one. The period length of 5 comes from here.
    setKindDefaults(p);
    return p;
  }

  testing::SmallMarket market_;
  testing::MarketWindowHost host_;
  InstrumentNo alfa_ = 0;
};

TEST_F(PeriodChartWindowTest, EachKindDrawsItsBarsLegendsAndButtons) {
  struct Case {
    int kind;
    QString title;
    std::vector<QString> legends;
    bool indicator;
  };
  const QString common[] = {"ALFA", "Sesja nr 60", "Gęstość 12", "Okres 5 sesji(e)"};
  const Case cases[] = {
      {kPeriodLines, "ALFA - Linie - Sesja 60", {}, false},
      {kPeriodAccumulation, "ALFA - Acc/Dst - Sesja 60", {"SK - 5"}, true},
      {kPeriodChaikin, "ALFA - Oscylator Chaikina - Sesja 60", {"SK - 5", "Chaikin 3/10"}, true},
  };
  // One list for the three kinds: unlike the legends, the toolbar does not depend on the kind.
  const std::vector<std::int16_t> buttons = {1, 0, 22, 28, 30, 39, 0, 31, 32,
                                             0, 2, 3,  0,  4,  5,  6, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto window = chartWindow(host_, chart(c.kind), kSize);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getTitle(), c.title);
    EXPECT_EQ(window->buttonIds(), buttons);
    EXPECT_EQ(window->helpContext(), 1352);
    LegendBar* bar = window->legendBar();
    ASSERT_EQ(bar->count(), 4 + static_cast<int>(c.legends.size()));
    // The first four legends are shared, the kind's own follow from index 4. "Chaikin 3/10" names
    // the short average, param4, before the long one, param3.
    for (int i = 0; i < bar->count(); ++i)
      EXPECT_EQ(bar->legend(i)->text(),
                i < 4 ? common[i] : c.legends[static_cast<std::size_t>(i - 4)]);

    // Twelve periods of five sessions, all visible, the last ending at session 60.
    const auto* data = static_cast<const PeriodData*>(window->data());
    EXPECT_EQ(data->periodCount(), 12);
    EXPECT_EQ(data->visibleCount(), 12);
    int first = 0, last = 0;
    // Both ends belong to the range, so twelve periods give 0 to 11.
    window->cursorRange(&first, &last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 11);

    const QImage picture = panePicture(*window);
    const int axis = picture.height() - 2 * kTextHeight;
    const QRect plot(QPoint(46, 0), QPoint(picture.width() - 58, axis - 1));
    // The limits are per bar, on average more than 6 pixels of price and more than 30 of volume
    // for each of the 12 periods. The next two checks work both ways: the plain kind must show
    // almost nothing in the average and indicator colours.
    EXPECT_GT(countColour(picture, plot, kPriceColour), 12 * 6);
    EXPECT_GT(countColour(picture, plot, kVolumeColour), 12 * 30);
    EXPECT_EQ(countColour(picture, plot, kAverageColour) > 20, c.indicator);
    EXPECT_EQ(countColour(picture, plot, kIndicatorColour) > 20, c.indicator);
    // The session numbers under the axis: the newest column's reads 60.
    EXPECT_GT(countLight(picture, QRect(46, axis + 7, picture.width() - 100, kTextHeight)), 50);
  }
}

// Each period's bar: the price line from its lowest to its highest price at the column's
// centre, the close to the right of it.
TEST_F(PeriodChartWindowTest, ThePriceBarSpansTheRangeOfItsPeriod) {
  auto window = chartWindow(host_, chart(kPeriodLines), kSize);
  ASSERT_NE(window, nullptr);
  const auto* data = static_cast<const PeriodData*>(window->data());
  const QImage picture = panePicture(*window);
  const int b = picture.height() - 2 * kTextHeight;
  const int h = window->chartPane()->plotHeight();
  const int p = 11;
  const PeriodData::Period period = data->period(p);
  // The centre of the last column: the axis at 45, eleven columns of 12 pixels and half a column,
  // 45 + 132 + 6 = 183.
  const int x = 45 + p * 12 + 6;
  // The price scale starts at 0 on the horizontal axis and reaches maxPrice at the plot's full
  // height. The height is cut to whole pixels before it is subtracted; cutting the difference
  // instead could move the row by one.
  auto y = [&](Real v) { return b - static_cast<int>(h * v / data->maxPrice()); };
  EXPECT_EQ(picture.pixelColor(x, (y(period.low) + y(period.high)) / 2), kPriceColour);
  EXPECT_EQ(picture.pixelColor(x + 3, y(period.close)), kPriceColour);
  // The period's highest price, 34, is below the market's 35.17, so there is room above the bar,
  // and four pixels over its end must be free of the price colour.
  EXPECT_NE(picture.pixelColor(x, y(period.high) - 4), kPriceColour);
}

TEST_F(PeriodChartWindowTest, TheFloaterShowsThePeriodUnderTheCursor) {
  auto window = chartWindow(host_, chart(kPeriodAccumulation), kSize, 11);
  ASSERT_NE(window, nullptr);
  auto* floater = dynamic_cast<LinesFloater*>(window->floaterHost()->floater());
  ASSERT_NE(floater, nullptr);
  // This is a copy, so after the cursor moves the floater has to be asked again.
  std::vector<FloaterLine> lines = floater->lines();
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0].value, "56 do 60");
  EXPECT_EQ(lines[1].value, shortDate(market_.db().sessions().dateOrNone(56)) + " do " +
                                shortDate(market_.db().sessions().dateOrNone(60)));
  window->cursorMoved(0);
  EXPECT_EQ(floater->lines()[0].value, "1 do 5");
}

// A new period length is computed from the loaded sessions; the floater and the columns follow.
TEST_F(PeriodChartWindowTest, ANewLengthNeedsNoRebuild) {
  auto window = chartWindow(host_, chart(kPeriodChaikin), kSize, 11);
  ASSERT_NE(window, nullptr);
  const AnalysisData* before = window->data();
  const int built = host_.built;
  // Answers the length dialog that the legend click opens, so it must be set before the click. It
  // types 10, presses OK and reports 1 if the dialog was accepted, 0 if the entry was refused.
  SetDialogResponder([](MeronDialog& dialog) {
    dialog.control<QLineEdit>(200)->setText("10");
    dialog.control<QPushButton>(kIdOk)->click();
    return dialog.result() == QDialog::Accepted ? 1 : 0;
  });
  window->legendBar()->legendClicked(3);
  EXPECT_EQ(window->params().param1, 10);
  EXPECT_EQ(window->legendBar()->legend(3)->text(), "Okres 10 sesji(e)");
  EXPECT_EQ(host_.built, built);
  EXPECT_EQ(window->data(), before);
  const auto* data = static_cast<const PeriodData*>(window->data());
  // 60 sessions in tens make 6 periods. The cursor stood on period 11, which no longer exists, so
  // it has to move to the last one, number 5, sessions 51 to 60.
  EXPECT_EQ(data->periodCount(), 6);
  auto* floater = dynamic_cast<LinesFloater*>(window->floaterHost()->floater());
  ASSERT_NE(floater, nullptr);
  EXPECT_EQ(floater->lines()[0].value, "51 do 60");
}

// A formation drawn with the right button keeps the period under each end.
TEST_F(PeriodChartWindowTest, FormationsCountInPeriods) {
  auto window = chartWindow(host_, chart(kPeriodLines), kSize);
  ASSERT_NE(window, nullptr);
  FormationDrawArea* pane = window->chartPane();
  const int y = pane->height() / 3;
  // The x positions are 3 pixels inside a column: 45 + 24 + 3 = 72 lies in period 2 and 45 + 108 +
  // 3 = 156 in period 9. The end is 40 pixels higher than the start, so its value must be the
  // greater one.
  test::mousePress(pane, QPoint(45 + 2 * 12 + 3, y), Qt::RightButton);
  test::mouseMove(pane, QPoint(45 + 9 * 12 + 3, y - 40), Qt::RightButton);
  test::mouseRelease(pane, QPoint(45 + 9 * 12 + 3, y - 40), Qt::RightButton);
  const FormationList& list = window->formations()->formations();
  ASSERT_EQ(std::distance(list.begin(), list.end()), 1);
  EXPECT_EQ(list.front().start.position, 2);
  EXPECT_EQ(list.front().end.position, 9);
  EXPECT_GT(list.front().end.value, list.front().start.value);
  EXPECT_GT(countColour(panePicture(*window), pane->rect(), QColor(80, 220, 70)), 50);
}

TEST_F(PeriodChartWindowTest, RefreshRuleAndAnEmptyChart) {
  // The deletion comes last because it leaves the window closing; the check just before it shows
  // that none of the other notices has done so.
  auto window = chartWindow(host_, chart(kPeriodAccumulation), kSize);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->concerns(RefreshNotice{kRefreshSessions, 1, {}}));
  EXPECT_TRUE(window->concerns(RefreshNotice{kRefreshSettings, 1, {}}));
  EXPECT_FALSE(window->concerns(RefreshNotice{kRefreshAccount, 1, {}}));
  EXPECT_FALSE(window->concerns(RefreshNotice{kRefreshFinancialData, 1, {}}));
  EXPECT_FALSE(window->isClosing());
  EXPECT_FALSE(window->concerns(RefreshNotice{kRefreshCompanyDeleted, 1, {alfa_, 0, 0}}));
  EXPECT_TRUE(window->isClosing());

  // A company without quotations: no period, the "?" and no bar.
  WindowParams empty = chart(kPeriodChaikin);
  // BETA is added after the sessions were filled, so none of them holds a quotation for it,
  // although the window's session 60 exists.
  empty.instrument = market_.addCompany("BETA");
  auto blank = chartWindow(host_, empty, kSize, 0);
  ASSERT_NE(blank, nullptr);
  const QImage picture = panePicture(*blank);
  EXPECT_EQ(countColour(picture, picture.rect(), kPriceColour), 0);
  EXPECT_EQ(countColour(picture, picture.rect(), kVolumeColour), 0);
  EXPECT_GT(countLight(picture, picture.rect()), 1000);
}

}  // namespace
}  // namespace meron
