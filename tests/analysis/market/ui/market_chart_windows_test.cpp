// The market chart windows drawn off the screen over a small market: lines, bars, value axes and
// legends of the relative strength, comparison, A/D line and orders charts, the comparison's
// modes through its legend and floater, the refresh rules through the windows, and charts
// without anything to scale.
#include "analysis/market/ui/market_chart_windows.h"

#include <gtest/gtest.h>

#include "analysis/framework/window_kind.h"
#include "analysis/market/orders_data.h"
#include "analysis/market/session_columns_data.h"
#include "analysis/market/ui/market_chart_pane.h"
#include "analysis/technical/ui/chart_colours.h"
#include "analysis/technical/ui/lines_floater.h"
#include "db/refresh_notice.h"
#include "platform/fonts.h"
#include "support/ui/chart_window_fixture.h"
#include "util/messages.h"
#include "util/number_format.h"

namespace meron {
namespace {

using testing::chartWindow;
using testing::countColour;
using testing::countLight;
using testing::countTinted;
using testing::panePicture;
using namespace WindowKind;

// The tests below sample strips 500 pixels wide from x = 46, which suit a window of this width. A
// smaller size would need other rectangles, as in the tile test, which counts over the whole
// picture.
constexpr QSize kSize(640, 440);

// The market is filled before a window exists. A test takes a record from chart(), changes it if
// needed, and passes it with the host to chartWindow(), then reads the window, its data object or
// a picture of its pane. host_.built, read before and after a step, tells whether that step had a
// new data object built.
class MarketChartWindowTest : public ::testing::Test {
 protected:
  MarketChartWindowTest() : host_(market_.db()) {
    InstallApplicationFonts();
    RegisterMarketChartWindows();
    alfa_ = market_.addCompany("ALFA");
    beta_ = market_.addCompany("BETA");
    gama_ = market_.addCompany("GAMA");
    for (int n = 1; n <= 40; ++n) {
      std::map<InstrumentNo, QuoteRecord> quotes;
      // The rows are for ALFA, BETA and GAMA. At session 30 they give 10 + 0 + 6 = 16, 50 - 2 -
      // 7.5 = 40.5 and 30 + 0 = 30. The comparison test repeats ALFA's formula and expects the
      // stored value exactly, so the two must be changed together.
      const Real prices[] = {10 + n % 6 + n / 5.0L, 50 - n % 4 - n / 4.0L, 30.0L + n % 3};
      const InstrumentNo companies[] = {alfa_, beta_, gama_};
      for (int i = 0; i < 3; ++i) {
        QuoteRecord quote;
        quote.price = prices[i];
        // The multiplier runs from 1 to 4 and is shifted by one per company, so the sum of the
        // three changes from session to session: 600000 when n is a multiple of 4, 900000 in the
        // session after it.
        quote.turnover = 100000.0L * (1 + (n + i) % 4);
        quotes[companies[i]] = quote;
      }
      // The index rises by 5 a session, so it is 1150 at session 30, the number the relative
      // strength's floater is checked against. The last argument is the number of orders, here 20
      // to 28; the flat market further down leaves it out to make the orders unknown.
      market_.addSession(n, 1000 + 5 * n, 500 + n, quotes, 20 + n % 9);
    }
  }

  // The kind and the instrument are set before setKindDefaults(), the test's own parameters after
  // it, so that the defaults cannot replace them. The mode counts for the comparison alone; the
  // other kinds ignore it.
  WindowParams chart(int kind, int mode = 0) {
    WindowParams p;
    p.kind = static_cast<std::int16_t>(kind);
    // The A/D line and the orders chart describe the whole market, so they carry no company, and
    // their legends start with the session instead of a name.
    p.instrument = kind == kAdvanceDecline || kind == kOrders ? kNoInstrument : alfa_;
    setKindDefaults(p);
    if (kind == kComparison) {
      p.instrument2 = beta_;
      p.instrument3 = gama_;
      p.param1 = static_cast<std::int16_t>(mode);
    }
    // The market is shorter than the default 45 sessions of the A/D average.
    if (kind == kAdvanceDecline) p.param1 = 5;
    // This is the last session added by the constructor. The legend text "Sesja nr 40" in the test
    // of the legends depends on it, as the density legend does on the 12 below.
    p.position = 40;
    p.density = 12;
    return p;
  }

  static QString text(int id) { return QString::fromStdString(LoadText(id)); }

  // host_ is constructed from market_.db(), so market_ has to stay declared before it; members are
  // initialised in this order and destroyed in the reverse one.
  testing::SmallMarket market_;
  testing::MarketWindowHost host_;
  InstrumentNo alfa_ = 0, beta_ = 0, gama_ = 0;
};

TEST_F(MarketChartWindowTest, EachKindDrawsItsLinesAxesAndLegends) {
  struct Case {
    int kind;
    std::vector<QString> legends;
    std::vector<QColor> lines;
    bool valueLabels;
    bool floater;
  };
  // The density legend is built from the same message text with the same 12 that chart() sets, so
  // a change of density there has to be made here too.
  const QString density = QString::fromStdString(FormatText(LoadText(650), 12));
  const QString session = "Sesja nr 40";
  const Case cases[] = {
      {kRelativeStrength, {"ALFA", "", session, density, "SK - 5"}, {kPriceColour}, true, true},
      {kComparison,
       {"ALFA", "BETA", "GAMA", session, density, text(665)},
       {kPriceColour, kIndicatorColour},
       true,
       true},
      {kAdvanceDecline, {session, density, "SK - 5"}, {kPriceColour, kAverageColour}, true, true},
      {kOrders, {session, density}, {kVolumeColour, kPriceColour}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto window = chartWindow(host_, chart(c.kind), kSize, 30);
    ASSERT_NE(window, nullptr);
    LegendBar* bar = window->legendBar();
    // This has to stop the test when it fails, because the loop below uses the bar's count as an
    // index into c.legends.
    ASSERT_EQ(bar->count(), static_cast<int>(c.legends.size()));
    // An entry left empty in the table still counts as a legend, but its text is not compared. The
    // relative strength uses this for its second legend.
    for (int i = 0; i < bar->count(); ++i)
      if (!c.legends[i].isEmpty()) {
        EXPECT_EQ(bar->legend(i)->text(), c.legends[i]) << i;
      }
    // QRect::bottom() is the last row inside the rectangle, hence height - 1 for a bar that
    // touches the window's lower edge.
    EXPECT_EQ(bar->geometry().bottom(), window->height() - 1);
    EXPECT_EQ(window->floaterHost()->floater() != nullptr, c.floater);

    // Hide the floater so that only the chart is looked at.
    if (QWidget* floater = window->floaterHost()->floater()) floater->hide();
    const QImage picture = panePicture(*window);
    const int w = picture.width();
    // The horizontal axis lies two text rows above the pane's lower edge, and the session numbers
    // are looked for from 7 pixels below it. The vertical axis is the white column at x = 45,
    // tested next.
    const int axis = picture.height() - 2 * kTextHeight;
    EXPECT_EQ(picture.pixelColor(45, 30), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(300, axis), QColor(Qt::white));
    EXPECT_GT(countLight(picture, QRect(50, axis + 7, w - 120, kTextHeight)), 50);  // numbers
    // The plot without its axes: it starts one pixel right of the vertical axis and ends one row
    // above the horizontal one. Both corners belong to the rectangle. Labels in a series' colour
    // at the sides are left out, so they cannot stand in for a missing line.
    const QRect plot(QPoint(46, 0), QPoint(w - 58, axis - 1));
    for (const QColor& colour : c.lines) EXPECT_GT(countColour(picture, plot, colour), 40);
    // The orders chart has a scale on either side, the left one labelled in the volume colour and
    // the right one in the price colour, so it is checked by tinted labels instead of the white
    // ones and the three ticks of the other kinds.
    if (c.kind == kOrders) {
      EXPECT_GT(countTinted(picture, QRect(0, 0, 40, axis), kVolumeColour), 0);
      EXPECT_GT(countTinted(picture, QRect(w - 50, 0, 50, axis), kPriceColour), 0);
    } else {
      // Three ticks on the value axis, with their values where the kind prints them.
      EXPECT_EQ(countLight(picture, QRect(0, 0, 39, axis)) > 0, c.valueLabels);
      // Counts white pixels down column 41, left of the axis at 45. A tick must be one pixel high
      // to count once. The loop ends above the horizontal axis, whose row would otherwise be able
      // to add a fourth.
      int ticks = 0;
      for (int y = 30; y < axis; ++y) ticks += picture.pixelColor(41, y) == QColor(Qt::white);
      EXPECT_EQ(ticks, 3);
    }
  }
}

// The whole id list is compared, so a button that is added, missing or moved fails the test, and
// so does a lost 0 at the end of a group.
TEST_F(MarketChartWindowTest, ToolbarGroupsInTheirOrder) {
  using Ids = std::vector<std::int16_t>;
  const Ids price = {22, 28, 30, 39, 0};
  const Ids indicators = {23, 27, 29, 24, 26, 43, 44, 45, 25, 46, 47, 0};
  const Ids marketGroup = {40, 41, 42, 33, 0};
  const Ids formations = {4, 5, 6, 0};
  // Puts the common start {1, 0} before the groups given. For the orders chart this yields 1, 0,
  // 22, 28, 30, 39, 0, 40, 41, 42, 33, 0, 2, 3, 0; that chart is the one without the formations
  // group.
  auto join = [](std::initializer_list<Ids> groups) {
    Ids all = {1, 0};
    for (const Ids& g : groups) all.insert(all.end(), g.begin(), g.end());
    return all;
  };
  const struct {
    int kind;
    Ids ids;
  } cases[] = {
      {kRelativeStrength, join({price, indicators, {2, 3, 0}, formations})},
      {kComparison, join({price, indicators, {2, 3, 0}, formations})},
      {kAdvanceDecline, join({price, marketGroup, {2, 3, 0}, formations})},
      {kOrders, join({price, marketGroup, {2, 3, 0}})},
  };
  for (const auto& c : cases) {
    auto window = chartWindow(host_, chart(c.kind), kSize);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->buttonIds(), c.ids) << c.kind;
  }
}

TEST_F(MarketChartWindowTest, TheComparisonsModesAlternateWithoutARebuild) {
  // Mode 1 shows each company relative to its price at the first visible session. The cursor is
  // moved to that session below, where the three companies must therefore read 100.0%, whatever
  // their prices are.
  auto window = chartWindow(host_, chart(kComparison, 1), kSize, 40);
  ASSERT_NE(window, nullptr);
  const auto* data = static_cast<const ComparisonData*>(window->data());
  const int first = data->firstVisible();
  auto* floater = dynamic_cast<LinesFloater*>(window->floaterHost()->floater());
  ASSERT_NE(floater, nullptr);
  window->cursorMoved(first);
  const std::vector<FloaterLine> base = floater->lines();
  ASSERT_EQ(base.size(), 5u);
  for (int i = 2; i < 5; ++i) EXPECT_EQ(base[i].value, "100.0%") << i;
  EXPECT_EQ(base[2].labelName, "ALFA");

  // The three lines start at one point.
  auto* pane = static_cast<ColumnsChartPane*>(window->chartPane());
  // The axes are taken while mode 1 is on. Value 1 stands for 100% there, so the height of 1 is
  // where the lines of all three companies have to begin.
  const ColumnsAxes axes = columnsAxes(*data);
  const int y = pane->valueY(axes, 1);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(pane->valueY(axes, data->valueAt(c, first)), y);

  // The counter and the data pointer are compared after the click: the mode must change inside the
  // existing object. The pointer taken at the start of the test therefore still serves for the
  // checks in nominal prices.
  const int built = host_.built;
  window->legendBar()->legendClicked(5);
  EXPECT_EQ(window->params().param1, 0);
  EXPECT_EQ(window->legendBar()->legend(5)->text(), text(665));
  EXPECT_EQ(host_.built, built);
  EXPECT_EQ(window->data(), data);
  const std::vector<FloaterLine> nominal = floater->lines();
  // ALFA's stored price of that session again.
  EXPECT_EQ(data->valueAt(0, first), 10 + first % 6 + first / 5.0L);
  EXPECT_EQ(nominal[2].value, formatAmount(data->valueAt(0, first), 3, 0, true));
}

// The relative strength can be read: its floater gives the prices of A and B and their
// strength, which the value axis labels too.
TEST_F(MarketChartWindowTest, TheRelativeStrengthIsReadInItsFloaterAndOnItsAxis) {
  auto window = chartWindow(host_, chart(kRelativeStrength), kSize, 30);
  ASSERT_NE(window, nullptr);
  // The values expected in the floater come from the data object the window holds, so the test
  // checks that both agree, while the index value 1150 and the lower bound of the strength come
  // from the market's own numbers.
  const auto* data = static_cast<const RelativeStrengthData*>(window->data());
  auto* floater = dynamic_cast<LinesFloater*>(window->floaterHost()->floater());
  ASSERT_NE(floater, nullptr);
  EXPECT_TRUE(floater->isVisible());
  EXPECT_EQ(floater->session(), 30);
  const std::vector<FloaterLine> lines = floater->lines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].value, "30");
  EXPECT_EQ(lines[2].labelName, "ALFA");
  EXPECT_EQ(lines[2].value,
            formatAmount(data->valueAt(RelativeStrengthData::kPriceA, 30), 3, 0, true));
  EXPECT_NE(lines[3].labelName.find("WIG"), std::string::npos) << lines[3].labelName;
  EXPECT_EQ(lines[3].value, formatNumber(1150, 3, true));
  EXPECT_EQ(floaterLabel(lines[4]), QStringLiteral("Siła względna:"));
  EXPECT_EQ(lines[4].ink, Ink::kPrice);
  const Real strength = data->valueAt(RelativeStrengthData::kStrength, 30);
  // ALFA's 16 over the index's 1150 is about 0.0139. A strength this small would lose its digits
  // with a fixed number of decimals, which is why the floater's text keeps four significant ones.
  EXPECT_GT(strength, 0.01L);
  EXPECT_EQ(lines[4].value, relativeStrengthText(strength, 4));
  window->cursorMoved(31);
  EXPECT_EQ(floater->lines()[4].value,
            relativeStrengthText(data->valueAt(RelativeStrengthData::kStrength, 31), 4));
}

// A window as small as a tile of fifteen still draws its chart, and its floater.
TEST_F(MarketChartWindowTest, EachKindDrawsInATile) {
  // At 250 x 170 the vertical axis must still stand at x = 45, as in the large window: the left
  // margin does not shrink with the window. The floater is hidden before the picture is taken, so
  // the coloured pixels counted belong to the chart.
  for (int kind : {kRelativeStrength, kComparison, kAdvanceDecline, kOrders}) {
    SCOPED_TRACE(kind);
    auto window = chartWindow(host_, chart(kind), QSize(250, 170), 35);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->chartPane()->ready());
    window->floaterHost()->floater()->hide();
    const QImage picture = panePicture(*window);
    EXPECT_EQ(picture.pixelColor(45, 30), QColor(Qt::white));
    EXPECT_GT(countColour(picture, picture.rect(), kPriceColour), 20);
  }
}

TEST(RelativeStrengthTextTest, SignificantDigits) {
  const struct {
    Real value;
    int digits;
    const char* text;
  } cases[] = {{0.0108910891L, 4, "0.01089"}, {1.5L, 4, "1.5"},
               {1234.56L, 4, "1235"},         {0.99999L, 4, "1"},
               {2.0L / 3, 4, "0.6667"},       {0, 4, "0"},
               {kMissingValue, 4, "??"},      {0.00049786L, 3, "0.000498"},
               {1234.56L, 3, "1235"}};  // whole units stay
  for (const auto& c : cases) EXPECT_EQ(relativeStrengthText(c.value, c.digits), c.text) << c.text;
}

// concerns() answers whether a notice calls for new data, but it also acts: a notice that the
// chart's own company was deleted starts closing the window and returns false. isClosing() is
// therefore checked next to the answers.
TEST_F(MarketChartWindowTest, RefreshRulesThroughTheWindows) {
  const RefreshNotice settings{kRefreshSettings, 1, {}};
  const RefreshNotice sessions{kRefreshSessions, 1, {}};
  const RefreshNotice account{kRefreshAccount, 1, {}};
  // The renamed company is BETA. The comparison shows it; the relative strength of ALFA against
  // the index answers true as well, while the two charts of the whole market do not react to a
  // name.
  const RefreshNotice renamed{kRefreshCompanyName, 1, {beta_, 0, 0}};
  struct Case {
    int kind;
    bool settings, sessions, account, renamed;
  };
  const Case cases[] = {
      {kRelativeStrength, false, true, false, true},
      {kComparison, true, true, false, true},
      {kAdvanceDecline, false, true, false, false},
      {kOrders, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto window = chartWindow(host_, chart(c.kind), kSize);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->concerns(settings), c.settings);
    EXPECT_EQ(window->concerns(sessions), c.sessions);
    EXPECT_EQ(window->concerns(account), c.account);
    EXPECT_EQ(window->concerns(renamed), c.renamed);
    EXPECT_FALSE(window->isClosing());
  }
  // Deleting a company the chart compares closes it; another company's deletion does not.
  auto strength = chartWindow(host_, chart(kRelativeStrength), kSize);
  // GAMA's deletion has to come first, because the same window is used for both notices and ALFA's
  // deletion leaves it closing.
  const RefreshNotice otherGone{kRefreshCompanyDeleted, 1, {gama_, 0, 0}};
  EXPECT_FALSE(strength->concerns(otherGone));
  EXPECT_FALSE(strength->isClosing());
  const RefreshNotice ownGone{kRefreshCompanyDeleted, 1, {alfa_, 0, 0}};
  EXPECT_FALSE(strength->concerns(ownGone));
  EXPECT_TRUE(strength->isClosing());

  // A rebuilt A/D line gets a new data object from the factory.
  auto line = chartWindow(host_, chart(kAdvanceDecline), kSize);
  // rebuildData() fetches the new object and showData() puts it on the pane, in this order. The
  // counter must rise by exactly one, and the line must be drawn again from the new object.
  const int built = host_.built;
  ASSERT_TRUE(line->rebuildData());
  line->showData();
  EXPECT_EQ(host_.built, built + 1);
  EXPECT_GT(countColour(panePicture(*line), QRect(46, 0, 500, 400), kPriceColour), 40);
}

TEST_F(MarketChartWindowTest, ChartsWithNothingToScaleDrawWithoutDividing) {
  // Relative strength against itself: 1 everywhere, the axis 1 to 2.
  WindowParams self = chart(kRelativeStrength);
  // With ALFA on both sides the quotient is 1 in every session, so the range has no height. The
  // axis then has to run from 1 to 2, which leaves something to divide by.
  self.instrument2 = alfa_;
  auto strength = chartWindow(host_, self, kSize);
  ASSERT_NE(strength, nullptr);
  const auto* data = static_cast<const SessionColumnsData*>(strength->data());
  EXPECT_EQ(data->lower(), 1);
  EXPECT_EQ(data->upper(), 2);
  QImage picture = panePicture(*strength);
  auto* pane = static_cast<ColumnsChartPane*>(strength->chartPane());
  // Value 1 is the lower end of the axis. The line is looked for in the three rows around its
  // height, which also catches a line drawn elsewhere in the plot.
  const int y = pane->valueY(columnsAxes(*data), 1);
  EXPECT_GT(countColour(picture, QRect(46, y - 1, 500, 3), kPriceColour), 100);

  // A window before the market's first session shows the "?" and no series.
  for (int kind : {kRelativeStrength, kComparison, kAdvanceDecline, kOrders}) {
    SCOPED_TRACE(kind);
    // The market's sessions are numbered from 1, so position 0 has none at or before it. The
    // window must still open and draw its light parts.
    WindowParams early = chart(kind);
    early.position = 0;
    auto window = chartWindow(host_, early, kSize, 0);
    ASSERT_NE(window, nullptr);
    picture = panePicture(*window);
    EXPECT_EQ(countColour(picture, picture.rect(), kPriceColour), 0);
    EXPECT_GT(countLight(picture, picture.rect()), 100);
  }
}

// The A/D line of a market where nothing moves is flat at 0 with the axis widened around it; the
// orders of a market without known orders or turnover have no bar and no line to scale.
TEST(FlatMarketChartTest, NothingMovesAndNothingIsKnown) {
  InstallApplicationFonts();
  RegisterMarketChartWindows();
  // As in the fixture's chart(), the defaults come first and the average is then set to 5
  // sessions, because this market has 20 sessions and the default of the A/D average is 45.
  auto chart = [](int kind) {
    WindowParams p;
    p.kind = static_cast<std::int16_t>(kind);
    p.instrument = kNoInstrument;
    setKindDefaults(p);
    p.param1 = 5;
    p.position = 20;
    p.density = 12;
    return p;
  };
  QImage picture;
  testing::SmallMarket flat;
  testing::MarketWindowHost flatHost(flat.db());
  const InstrumentNo still = flat.addCompany("STALA");
  // Price and index are the same in each session, so no company rises or falls, and the turnover
  // of 0 together with the unknown orders leaves the orders chart without a value to scale by.
  for (int n = 1; n <= 20; ++n) {
    QuoteRecord quote;
    quote.price = 7;
    quote.turnover = 0;
    flat.addSession(n, 1000, 500, {{still, quote}});  // the number of orders unknown
  }
  WindowParams line = chart(kAdvanceDecline);
  auto ad = chartWindow(flatHost, line, kSize);
  ASSERT_NE(ad, nullptr);
  const auto* flatData = static_cast<const SessionColumnsData*>(ad->data());
  // A flat line at 0 gives equal ends. The bounds must lie strictly on either side of 0, so that
  // the line has a height inside the plot and the scale a range that is not zero.
  EXPECT_LT(flatData->lower(), 0);
  EXPECT_GT(flatData->upper(), 0);
  EXPECT_GT(countColour(panePicture(*ad), QRect(46, 0, 500, 400), kPriceColour), 100);
  // Orders of a market without known orders or turnover: no bar and no line to scale.
  auto orders = chartWindow(flatHost, chart(kOrders), kSize);
  ASSERT_NE(orders, nullptr);
  picture = panePicture(*orders);
  EXPECT_EQ(countColour(picture, QRect(46, 0, 500, 400), kPriceColour), 0);
  // The strip lies in the bottom text rows of the pane: the session numbers are still printed
  // although no series is drawn.
  EXPECT_GT(countLight(picture, QRect(50, picture.height() - 17, 500, 12)), 50);
}

}  // namespace
}  // namespace meron
