// The technical chart windows drawn off the screen over a small market: where the axes, the
// series and the legends land for every kind, the floater at the cursor, the refresh rule
// through the window, a legend that only recomputes, and charts whose scales have a top of 0.
#include "analysis/technical/ui/technical_chart_window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include "analysis/framework/window_kind.h"
#include "analysis/technical/chart_data.h"
#include "analysis/technical/ui/chart_colours.h"
#include "analysis/technical/ui/lines_floater.h"
#include "analysis/technical/ui/technical_chart_pane.h"
#include "db/refresh_notice.h"
#include "platform/fonts.h"
#include "support/ui/chart_window_fixture.h"
#include "util/messages.h"
#include "util/number_format.h"

namespace meron {
namespace {

using testing::chartWindow;
using testing::countColour;
using testing::panePicture;
using namespace WindowKind;

// At a density of 8 this width shows session 10 as well as session 60: the 51 columns from 10 to
// 60 take 408 pixels, and the frame of the pane takes 96 across. The cursor tests on session 10
// need that room.
constexpr QSize kSize(640, 440);

// Sixty sessions with two companies: ALFA has moving prices and turnovers, ZERO is quoted at 0
// with no turnover. Tests that need a session 61 add it themselves, so the others can count on 60
// being the last.
class TechnicalChartWindowTest : public ::testing::Test {
 protected:
  // The companies come before the sessions because addSession() keys its quotes by alfa_ and
  // zero_. The window kinds are registered here, before a test asks for a window.
  TechnicalChartWindowTest() : host_(market_.db()) {
    InstallApplicationFonts();
    RegisterTechnicalChartWindows();
    alfa_ = market_.addCompany("ALFA");
    zero_ = market_.addCompany("ZERO");
    // The price climbs by a tenth a session with a saw of seven steps on it, so it both rises and
    // falls. Session 60 gives 10 + 4 + 6 = 20, and the highest is session 55 with 10 + 6 + 5.5 =
    // 21.5.
    for (int n = 1; n <= 60; ++n) addSession(n, 10 + n % 7 + n / 10.0L);
  }

  // Adds session n for both companies. ALFA's turnover runs through 1000 to 5000 in steps of 1000,
  // so its bars differ in height and are never 0; session 61 gets 1000 x (1 + 1) = 2000. ZERO gets
  // an empty quotation whatever price is passed.
  void addSession(int n, Real price, std::int16_t note = kNoNote) {
    QuoteRecord quote;
    quote.price = price;
    quote.note = note;
    quote.turnover = 1000.0L * (1 + n % 5);
    QuoteRecord nothing;
    nothing.price = 0;
    nothing.turnover = 0;
    market_.addSession(n, 1000 + n, 500 + n, {{alfa_, quote}, {zero_, nothing}});
  }

  // Parameters for a chart ending at `position`. The kind is set before setKindDefaults() so that
  // the defaults are those of that kind, and param1, position and density are set after it so that
  // the defaults cannot overwrite them.
  WindowParams chart(int kind, InstrumentNo instrument, int position = 60) {
    WindowParams p;
    p.kind = static_cast<std::int16_t>(kind);
    p.instrument = instrument;
    setKindDefaults(p);
    // The overbought/oversold index looks back over fewer sessions than the market has.
    if (kind == kOverboughtOversold) p.param1 = 10;
    p.position = static_cast<std::int16_t>(position);
    p.density = 8;
    return p;
  }

  testing::SmallMarket market_;
  // Declared after market_, since it is built from market_.db(), and so destroyed before it.
  testing::MarketWindowHost host_;
  InstrumentNo alfa_ = 0;
  InstrumentNo zero_ = 0;
};

TEST_F(TechnicalChartWindowTest, EveryKindDrawsItsAxesSeriesAndLegends) {
  // What one kind has to show. extraLegends counts the legends after the three common ones; the
  // flags say whether the colour of a series must appear or must be wholly absent.
  struct Case {
    int kind;
    int extraLegends;
    bool volume;
    bool average;
    bool indicator;
  };
  const Case cases[] = {
      {kPriceAndTurnover, 0, true, false, false},
      {kChangeIndex, 1, true, false, true},
      {kBollingerBand, 2, true, true, false},
      {kVolumeIndex, 3, true, true, true},
      {kMovingAverage, 2, true, true, false},
      {kMacd, 2, true, false, true},
      {kLogarithmicPrice, 0, true, false, false},
      {kBkIndex, 1, true, true, true},
      {kOverboughtOversold, 1, false, false, false},
      {kOnBalanceVolume, 0, true, true, false},
      {kRsi, 1, true, true, true},
  };
  // The flags are compared with `count > 0`, so a series drawn for a kind that should not have it
  // fails just as a missing one does.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto window = chartWindow(host_, chart(c.kind, alfa_), kSize);
    ASSERT_NE(window, nullptr);
    const QString title = window->windowTitle();
    EXPECT_TRUE(title.startsWith("ALFA - ") && title.endsWith(" - Sesja 60"))
        << title.toStdString();

    // The legends: instrument, session, density and the kind's own, in the bar at the bottom.
    LegendBar* bar = window->legendBar();
    ASSERT_EQ(bar->count(), 3 + c.extraLegends);
    EXPECT_EQ(bar->legend(0)->text(), "ALFA");
    EXPECT_EQ(bar->legend(1)->text(), "Sesja nr 60");
    EXPECT_EQ(bar->legend(2)->text(), QString::fromStdString(FormatText(LoadText(650), 8)));
    // QRect::bottom() is the last row inside the bar, hence height - 1. With the next check this
    // means that pane and bar share the window's height with no gap or overlap.
    EXPECT_EQ(bar->geometry().bottom(), window->height() - 1);
    EXPECT_EQ(window->chartPane()->height(), window->height() - bar->height());

    const QImage picture = panePicture(*window);
    auto* pane = static_cast<TechnicalChartPane*>(window->chartPane());
    const int w = picture.width();
    // The horizontal axis lies two text lines above the bottom of the pane, which leaves room
    // under it for the label looked for at its right end.
    const int axis = picture.height() - 2 * kTextHeight;
    const int b = pane->priceBottom();
    // The axes in white, with the arrow heads at their ends.
    EXPECT_EQ(picture.pixelColor(45, 30), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(200, axis), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(45, 12), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(w - 33, axis), QColor(Qt::white));
    EXPECT_GT(testing::countLight(picture, QRect(w - 60, axis + 5, 58, kTextHeight + 2)), 20);

    // Both corners belong to the rectangle. It starts one pixel right of the value axis at 45 and
    // ends one row above the price base line, so neither axis is counted as part of a series.
    const QRect plot(QPoint(46, 0), QPoint(w - 58, b - 1));
    EXPECT_GT(countColour(picture, plot, kPriceColour), 60);
    EXPECT_EQ(countColour(picture, QRect(46, 0, w, b), kVolumeColour) > 0, c.volume);
    EXPECT_EQ(countColour(picture, plot, kAverageColour) > 0, c.average);
    // The strip between the price base line and the session axis, without either line. When a kind
    // has no band and b equals axis, the corners cross: the height is (axis - 1) - (b + 1) + 1 =
    // -1, an empty rectangle with nothing to count.
    const QRect band(QPoint(46, b + 1), QPoint(w - 58, axis - 1));
    EXPECT_EQ(countColour(picture, band, kIndicatorColour) > 0, c.indicator);
    // Value labels stand left of the vertical axis in their series' colours.
    EXPECT_GT(testing::countTinted(picture, QRect(0, 0, 40, b), kPriceColour), 0);
    EXPECT_EQ(testing::countTinted(picture, QRect(0, 0, 40, axis), kVolumeColour) > 0, c.volume);
    EXPECT_EQ(testing::countTinted(picture, QRect(0, b, 40, axis - b), kIndicatorColour) > 0,
              c.indicator);
  }
}

TEST_F(TechnicalChartWindowTest, NotesStandAboveTheBarsOfWideColumns) {
  addSession(61, 12, 5);  // "RS 5"
  // The same note is tried in a column wide enough for its text and in one that is too narrow,
  // where it has to be left out.
  for (int density : {40, 8}) {
    SCOPED_TRACE(density);
    WindowParams p = chart(kPriceAndTurnover, alfa_, 61);
    p.density = static_cast<std::int16_t>(density);
    auto window = chartWindow(host_, p, kSize);
    ASSERT_NE(window, nullptr);
    auto* pane = static_cast<TechnicalChartPane*>(window->chartPane());
    const auto* data = static_cast<const ChartData*>(window->data());
    const int x = pane->sessionX(61);
    // One column wide and centred on session 61, from 20 pixels above the bar panel down to the
    // price base line. The note is found there whatever the height of the bar, and text of a
    // neighbouring column stays out.
    const QRect above(x - density / 2, pane->priceBottom() - data->barPanelHeight() - 20, density,
                      data->barPanelHeight() + 20);
    const int text = testing::countTinted(panePicture(*window), above, Qt::white);
    // The comparison works both ways: more than 10 tinted pixels are required at density 40 and
    // forbidden at 8.
    EXPECT_EQ(text > 10, density == 40) << text;
  }
}

TEST_F(TechnicalChartWindowTest, ToolbarGroupsInTheirOrder) {
  auto window = chartWindow(host_, chart(kRsi, alfa_), kSize);
  ASSERT_NE(window, nullptr);
  // The whole vector is compared, so a button that moves to another place fails the test as much
  // as one that is added or lost.
  const std::vector<std::int16_t> expected = {1,  0,  22, 28, 30, 39, 0, 23, 27, 29, 24, 26, 43,
                                              44, 45, 25, 46, 47, 0,  2, 3,  0,  4,  5,  6,  0};
  EXPECT_EQ(window->buttonIds(), expected);
  EXPECT_EQ(window->helpContext(), 1350);
}

TEST_F(TechnicalChartWindowTest, TheFloaterShowsTheSessionUnderTheCursor) {
  // The last argument puts the cursor on session 10, which the floater and the cursor line must
  // both show.
  auto window = chartWindow(host_, chart(kMacd, alfa_), kSize, 10);
  ASSERT_NE(window, nullptr);
  auto* floater = dynamic_cast<LinesFloater*>(window->floaterHost()->floater());
  ASSERT_NE(floater, nullptr);
  EXPECT_TRUE(floater->isVisible());
  EXPECT_EQ(floater->session(), 10);
  // The floater's last column is x + width - 1, and it has to equal the pane's width: beside a
  // pane 640 wide it stands at 640, not 639.
  EXPECT_EQ(floater->x() + floater->width() - 1, window->chartPane()->width());
  std::vector<int> labels;
  for (const FloaterLine& line : floater->lines()) labels.push_back(line.labelText);
  // The first five labels are the standard lines; 308 and 309 are what this kind adds after them.
  EXPECT_EQ(labels, (std::vector<int>{300, 301, 302, 303, 304, 308, 309}));
  EXPECT_EQ(floater->lines()[0].value, "10");
  // Tiled, cascaded or sized by hand, the window keeps its floater in the pane's corner.
  for (const QSize& size : {QSize(900, 500), QSize(500, 400)}) {
    window->resize(size);
    EXPECT_EQ(floater->x() + floater->width() - 1, window->chartPane()->width()) << size.width();
  }
  // Back to the first size before the cursor is checked. At 500 pixels only (500 - 96) / 8 = 50
  // columns fit, sessions 11 to 60, and session 10 would have no column on the pane.
  window->resize(kSize);

  // The cursor line stands on the session's column, between the top and the axis.
  auto* pane = static_cast<TechnicalChartPane*>(window->chartPane());
  EXPECT_EQ(pane->cursorIndex(), 10);
  const QImage picture = panePicture(*window);
  // The cursor line starts at y = 5, so row 6 is on it and still above the plot, where no series
  // can be mistaken for it. The black pixel at session 9 shows that the line keeps to one column.
  EXPECT_EQ(picture.pixelColor(pane->sessionX(10), 6), QColor(Qt::white));
  EXPECT_EQ(picture.pixelColor(pane->sessionX(9), 6), QColor(Qt::black));
}

TEST_F(TechnicalChartWindowTest, TheKeyboardMovesTheCursorOverTheShownSessions) {
  auto window = chartWindow(host_, chart(kMacd, alfa_), kSize, 10);
  ASSERT_NE(window, nullptr);
  int first = 0, last = 0;
  window->cursorRange(&first, &last);
  // The cursor starts on 10, so the first shown session must be lower. Otherwise Home would have
  // no distance to cover and its check would prove little.
  ASSERT_LT(first, 10);
  auto press = [&](Qt::Key key) {
    // The pane takes no keys: they go on to the window as they do from the keyboard.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    // sendEvent() delivers the event before it returns, so the event may live on the stack and the
    // cursor index read next is already the new one.
    QCoreApplication::sendEvent(window->chartPane(), &event);
    return window->chartPane()->cursorIndex();
  };
  EXPECT_EQ(press(Qt::Key_Right), 11);
  EXPECT_EQ(press(Qt::Key_Left), 10);
  EXPECT_EQ(press(Qt::Key_End), last);
  EXPECT_EQ(press(Qt::Key_Home), first);
  // The presses alternate between the two ends, so each has to carry the cursor across the whole
  // range; a key that did nothing would leave it at the wrong end.
  EXPECT_EQ(press(Qt::Key_PageDown), last);
  EXPECT_EQ(press(Qt::Key_PageUp), first);
  auto* floater = dynamic_cast<LinesFloater*>(window->floaterHost()->floater());
  ASSERT_NE(floater, nullptr);
  EXPECT_EQ(floater->session(), first);
}

TEST_F(TechnicalChartWindowTest, ANewSessionRebuildsTheChartAndUnrelatedChangesDoNot) {
  // A window on session 61, which does not exist yet: its last column is empty.
  auto window = chartWindow(host_, chart(kPriceAndTurnover, alfa_, 61), kSize);
  ASSERT_NE(window, nullptr);
  auto* pane = static_cast<TechnicalChartPane*>(window->chartPane());
  // The address of the data and the host's build count are kept to tell a rebuild from a mere
  // redraw.
  const AnalysisData* before = window->data();
  const int built = host_.built;

  const InstrumentNo other = zero_;
  // Changes that cannot alter ALFA's chart, among them the renaming and the deletion of another
  // company. The same two codes with ALFA's number are tried at the end and do concern the window.
  const RefreshNotice unrelated[] = {{kRefreshNewCompany, 1, {}},
                                     {kRefreshAccount, 1, {}},
                                     {kRefreshFinancialData, 1, {}},
                                     {kRefreshCompanyName, 1, {other, 0, 0}},
                                     {kRefreshCompanyDeleted, 1, {other, 0, 0}}};
  for (const RefreshNotice& notice : unrelated) {
    EXPECT_FALSE(window->concerns(notice)) << notice.code;
    EXPECT_FALSE(window->isClosing());
  }
  EXPECT_EQ(window->data(), before);
  EXPECT_EQ(host_.built, built);
  // Five pixels about the centre of session 61, inside its 8-pixel column, so the bar of session
  // 60 is not counted. The rectangle is used again after the rebuild, as position and density stay
  // the same.
  const QRect lastColumn(pane->sessionX(61) - 2, 0, 5, pane->priceBottom());
  EXPECT_EQ(countColour(panePicture(*window), lastColumn, kVolumeColour), 0);

  // A price of 30 lies above the earlier highest of 21.5, so a maximum of 30 after the rebuild can
  // only come from the new session.
  addSession(61, 30);
  const RefreshNotice sessions{kRefreshSessions, 1, {}};
  // The steps a refresh takes: ask whether the notice matters, compute the data again, then show
  // them. The build count must rise by exactly one.
  ASSERT_TRUE(window->concerns(sessions));
  ASSERT_TRUE(window->rebuildData());
  window->showData();
  EXPECT_EQ(host_.built, built + 1);
  EXPECT_EQ(static_cast<const ChartData*>(window->data())->maxPrice(), 30);
  EXPECT_GT(countColour(panePicture(*window), lastColumn, kVolumeColour), 0);

  const RefreshNotice renamed{kRefreshCompanyName, 1, {alfa_, 0, 0}};
  EXPECT_TRUE(window->concerns(renamed));
  // Deletion comes last because it sets the window closing. concerns() then answers false, as
  // there is nothing left to rebuild, and isClosing() tells this apart from an unrelated notice.
  const RefreshNotice deleted{kRefreshCompanyDeleted, 1, {alfa_, 0, 0}};
  EXPECT_FALSE(window->concerns(deleted));
  EXPECT_TRUE(window->isClosing());
}

TEST_F(TechnicalChartWindowTest, TheVolumeIndexSwitchRecomputesWithoutRebuilding) {
  auto window = chartWindow(host_, chart(kVolumeIndex, alfa_), kSize, 50);
  ASSERT_NE(window, nullptr);
  const AnalysisData* before = window->data();
  const int built = host_.built;
  // Looks the floater up on every call, so it does not hold a pointer across the click. A missing
  // floater or line gives 0, which equals neither expected label.
  auto labelOf = [&](std::size_t line) {
    auto* floater = dynamic_cast<LinesFloater*>(window->floaterHost()->floater());
    return floater != nullptr && floater->lines().size() > line ? floater->lines()[line].labelText
                                                                : 0;
  };
  // Read before the click, which flips the parameter. The checks follow from this value and hold
  // whichever of the two indices the defaults choose.
  const int pvi = window->params().param1;
  const std::size_t indexLine = 6;  // after the five standard lines and "Kurs średni:"
  EXPECT_EQ(labelOf(indexLine), pvi != 0 ? 310 : 328);
  // Legend 3 is the first after instrument, session and density. The click must swap the label and
  // the legend text while the data object and the build count stay as they were.
  window->legendBar()->legendClicked(3);
  EXPECT_EQ(window->params().param1, pvi != 0 ? 0 : 1);
  EXPECT_EQ(window->data(), before);
  EXPECT_EQ(host_.built, built);
  EXPECT_EQ(labelOf(indexLine), pvi != 0 ? 328 : 310);
  EXPECT_EQ(window->legendBar()->legend(3)->text(),
            QString::fromStdString(LoadText(pvi != 0 ? 660 : 659)));
}

TEST_F(TechnicalChartWindowTest, ScalesWithATopOfZeroDrawWithoutDividing) {
  // Prices and turnovers of 0: no volume or price to scale. WIG20 has no turnover at all.
  for (int kind :
       {kPriceAndTurnover, kChangeIndex, kBollingerBand, kVolumeIndex, kMovingAverage, kMacd,
        kLogarithmicPrice, kBkIndex, kOverboughtOversold, kOnBalanceVolume, kRsi}) {
    SCOPED_TRACE(kind);
    auto window = chartWindow(host_, chart(kind, zero_), kSize, -1, true);
    ASSERT_NE(window, nullptr);
    const auto* data = static_cast<const ChartData*>(window->data());
    EXPECT_EQ(data->maxPrice(), 0);
    EXPECT_EQ(data->maxVolume(), 0);
    const QImage picture = panePicture(*window);
    EXPECT_EQ(countColour(picture, picture.rect(), kVolumeColour), 0);
    // The price line lies on its base line, and no price label stands on the axis.
    auto* pane = static_cast<TechnicalChartPane*>(window->chartPane());
    // With a highest price of 0 the line falls on the base line, so it is looked for in the four
    // rows from priceBottom() - 2 to priceBottom() + 1. The two kinds left out are not held to
    // this.
    if (kind != kOverboughtOversold && kind != kLogarithmicPrice) {
      EXPECT_EQ(countColour(picture, QRect(0, 0, 40, picture.height()), kPriceColour), 0);
      EXPECT_GT(countColour(picture, QRect(46, pane->priceBottom() - 2, 500, 4), kPriceColour), 0);
    }
  }
  // The opposite mix: the index has values, 501 to 560, but no turnover, so the line must be drawn
  // while the volume scale is still 0.
  auto wig20 = chartWindow(host_, chart(kPriceAndTurnover, kWig20), kSize);
  ASSERT_NE(wig20, nullptr);
  const QImage picture = panePicture(*wig20);
  EXPECT_EQ(countColour(picture, picture.rect(), kVolumeColour), 0);
  EXPECT_GT(countColour(picture, picture.rect(), kPriceColour), 60);
}

// A window as small as a tile of fifteen draws its chart; one whose pane has no room even for
// its axes says in words what it lacks, and shows no cursor or floater.
TEST_F(TechnicalChartWindowTest, ASmallPaneDrawsItsChartAndOneTooSmallSaysWhatItLacks) {
  // At this width (250 - 96) / 8 = 19 columns fit, sessions 42 to 60, so the cursor on 50 is in
  // view and the floater has a session to show.
  auto window = chartWindow(host_, chart(kMacd, alfa_), QSize(250, 160), 50);
  ASSERT_NE(window, nullptr);
  QImage picture = panePicture(*window);
  EXPECT_EQ(picture.pixelColor(45, 30), QColor(Qt::white));  // the value axis
  EXPECT_GT(countColour(picture, picture.rect(), kPriceColour), 20);
  EXPECT_GT(countColour(picture, picture.rect(), kIndicatorColour), 20);
  ASSERT_NE(window->floaterHost()->floater(), nullptr);
  EXPECT_TRUE(window->floaterHost()->floater()->isVisible());

  // Each size lacks one thing. 200 pixels across hold 13 columns, so only the height of 90 is
  // short; 100 across leave 4 pixels, less than one column of 8, while 300 is high enough.
  for (const QSize& size : {QSize(200, 90), QSize(100, 300)}) {
    SCOPED_TRACE(size.width());
    window->resize(size);
    auto* pane = static_cast<ChartFramePane*>(window->chartPane());
    EXPECT_EQ(pane->room(), size.width() == 100 ? ChartFramePane::Room::kTooNarrow
                                                : ChartFramePane::Room::kTooLow);
    picture = panePicture(*window);
    EXPECT_EQ(countColour(picture, picture.rect(), kPriceColour), 0);
    // A few lines of small text in the middle, not the "?" from the top down.
    const int h = picture.height();
    EXPECT_GT(testing::countLight(
                  picture, QRect(0, h / 2 - 2 * kTextHeight, picture.width(), 4 * kTextHeight)),
              30);
    EXPECT_EQ(testing::countLight(picture, QRect(0, 0, picture.width(), h / 2 - 3 * kTextHeight)),
              0);
    // Fetched again after the resize. The floater may be gone or just hidden; both count as not
    // shown.
    auto* floater = window->floaterHost()->floater();
    EXPECT_TRUE(floater == nullptr || !floater->isVisible());
  }
}

// Two rights issues draw two price lines, not joined across the sessions between them; the
// floater gives the theoretical value and the discount, unknown for a ratio of 0.
TEST(RightsChartWindowTest, TwoIssuesDrawSeparateLinesAndTheFloaterValuesTheRights) {
  testing::SmallMarket market;
  testing::MarketWindowHost host(market.db());
  RegisterTechnicalChartWindows();
  const InstrumentNo alfa = market.addCompany("ALFA");
  // Both issues are quoted under this one number, the next after ALFA, so a single chart has to
  // cover the two.
  const InstrumentNo rights = alfa + 1;
  // Adds a session with the share at 80 and, if asked, the right at 10. Without the right the
  // session has no entry for it at all, which is different from a price of 0.
  auto session = [&](int n, bool withRights) {
    QuoteRecord share, right;
    share.price = 80;
    share.turnover = 1000;
    right.price = 10;
    right.turnover = 100;
    std::map<InstrumentNo, QuoteRecord> quotes{{alfa, share}};
    if (withRights) quotes[rights] = right;
    market.addSession(n, 1000, 500, quotes);
  };
  // Ratio 1 to 2 at an issue price of 50. Each issue is added before the sessions that quote it
  // and the first is withdrawn before session 11, which leaves sessions 11 to 20 without rights.
  market.addRights(alfa, testing::SmallMarket::dateOf(1), 1, 2, 50);
  for (int n = 1; n <= 10; ++n) session(n, true);
  market.rightsLeave(alfa, testing::SmallMarket::dateOf(11));
  for (int n = 11; n <= 20; ++n) session(n, false);
  market.addRights(alfa, testing::SmallMarket::dateOf(21), 0, 2, 50);
  for (int n = 21; n <= 30; ++n) session(n, true);

  WindowParams p;
  p.kind = kPriceAndTurnover;
  p.instrument = rights;
  p.position = 30;
  // Twelve pixels a session lets (640 - 96) / 12 = 45 columns fit, so both issues and the gap
  // between them are on show.
  p.density = 12;
  auto window = chartWindow(host, p, kSize, 5);
  ASSERT_NE(window, nullptr);
  const auto* data = static_cast<const ChartData*>(window->data());
  ASSERT_EQ(data->series().size(), 2u);
  auto* pane = static_cast<TechnicalChartPane*>(window->chartPane());
  // Hidden for the picture so that it cannot stand over the pixels counted below. Its lines are
  // still read afterwards.
  if (QWidget* floater = window->floaterHost()->floater()) floater->hide();
  const QImage picture = panePicture(*window);
  const int top = 0, bottom = pane->priceBottom();
  EXPECT_GT(countColour(picture, QRect(pane->sessionX(5), top, 5, bottom), kPriceColour), 0);
  // Sessions 12 to 19 lie well inside the gap, 7 x 12 = 84 pixels across. A line joining the two
  // issues would have to pass through here.
  EXPECT_EQ(
      countColour(picture,
                  QRect(pane->sessionX(12), top, pane->sessionX(19) - pane->sessionX(12), bottom),
                  kPriceColour),
      0);
  EXPECT_GT(countColour(picture, QRect(pane->sessionX(25), top, 5, bottom), kPriceColour), 0);

  auto* floater = dynamic_cast<LinesFloater*>(window->floaterHost()->floater());
  ASSERT_NE(floater, nullptr);
  // Finds a line by its label, not its place. "(none)" matches no formatted value, so a missing
  // line fails the check.
  auto valueOf = [&](int label) {
    for (const FloaterLine& line : floater->lines())
      if (line.labelText == label) return line.value;
    return std::string("(none)");
  };
  // r = 0.5: (80 - 50) x 0.5 = 15; e = 10 / 0.5 + 50 = 70, (80 - 70) x 100 / 70 = 14.3 %.
  EXPECT_EQ(valueOf(326), formatAmount(15, 3, 0, true));
  EXPECT_EQ(valueOf(327), "14.3%");
  // Session 25 belongs to the second issue, whose ratio is 0. The right is then worth (80 - 50) x
  // 0 = 0, and 10 / 0 has no value, so the discount must appear as missing.
  window->cursorMoved(25);
  EXPECT_EQ(valueOf(326), formatAmount(0, 3, 0, true));
  EXPECT_EQ(valueOf(327), formatPercent1(kMissingValue));
}

}  // namespace
}  // namespace meron
