#include "analysis/framework/ui/chart_frame_pane.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <cmath>
#include <limits>

#include "platform/drawing_surface.h"
#include "platform/fonts.h"
#include "support/mouse_events.h"
#include "support/ui/recording_owner.h"

namespace meron {
namespace {

// A frame that knows nothing but its sessions: a value is its height in pixels above B, a
// negative one a band coordinate.
class FramePane : public ChartFramePane {
 public:
  using ChartFramePane::ChartFramePane;
  Sessions shown{1461, 40, 10};
  int band = 0;
  bool zeroInMiddle = false;
  std::vector<ValueLabel> labels;
  std::vector<ValueLabel> valueLabels() const override { return labels; }

 protected:
  Sessions sessions() const override { return shown; }
  int bandHeight() const override { return band; }
  bool bandZeroInMiddle() const override { return zeroInMiddle; }
  bool valueToY(Real v, int* y) override {
    const std::optional<Real> inBand = bandY(v);
    *y = toPixel(inBand ? *inBand : plotBottom() - v);
    return true;
  }
  bool valueAtY(int y, Real* value) override {
    if (!inBand(y)) {
      *value = plotBottom() - y;
      return true;
    }
    const std::optional<Real> coordinate = bandValueAt(y);
    if (coordinate) *value = *coordinate;
    return coordinate.has_value();
  }
  void drawSeries(DrawingSurface&) override {}
};

class ChartFrameTest : public ::testing::Test {
 protected:
  ChartFrameTest() {
    pane.resize(500, 300);
    pane.setGridSource([this] { return grid; });
  }
  void redraw() {
    pane.readyChanged();
    pane.redraw();
  }
  // A right-button drag from a to b.
  void stretch(QPoint a, QPoint b) {
    test::mousePress(&pane, a, Qt::RightButton);
    test::mouseMove(&pane, b, Qt::RightButton);
    test::mouseRelease(&pane, b, Qt::RightButton);
  }

  test::RecordingOwner owner;
  FramePane pane{nullptr, &owner};
  bool grid = false;
};

// The frame needs a session's column across the plot and a plot a text line high above the
// axis (55 pixels of margins, arrows and session numbers around it); nothing more.
TEST_F(ChartFrameTest, ReadyWithSessionsAndRoomForThePlot) {
  using Room = ChartFramePane::Room;
  struct Case {
    QSize size;
    ChartFramePane::Sessions sessions;
    bool ready;
    Room room;
  } cases[] = {
      {{500, 300}, {1461, 40, 10}, true, Room::kEnough},
      {{96 + 10, 55 + 12}, {1461, 1, 10}, true, Room::kEnough},
      {{96 + 9, 300}, {1461, 1, 10}, false, Room::kTooNarrow},  // no room for a column of 10
      {{500, 55 + 11}, {1461, 40, 10}, false, Room::kTooLow},
      {{500, 300}, {1461, 0, 10}, false, Room::kEnough},  // nothing to show
      {{500, 300}, {1461, 40, 0}, false, Room::kEnough},  // a damaged density
  };
  for (const Case& c : cases) {
    pane.resize(c.size);
    pane.shown = c.sessions;
    pane.readyChanged();
    EXPECT_EQ(pane.ready(), c.ready) << c.size.width() << "x" << c.size.height();
    EXPECT_EQ(pane.room(), c.room) << c.size.width() << "x" << c.size.height();
  }
}

// The chief labels (rank 0) must all have room, a text line apart on their side and within the
// pane; the others are left out where they would crowd those placed before them.
TEST_F(ChartFrameTest, ChiefLabelsNeedRoomAndTheOthersGiveWay) {
  using Label = ChartFramePane::ValueLabel;
  const QColor c = Qt::white;
  struct Case {
    std::vector<Label> labels;
    bool ready;
    std::vector<QString> placed;
  } cases[] = {
      {{{100, "a", c, 0}, {112, "b", c, 0}}, true, {"a", "b"}},
      {{{100, "a", c, 0}, {111, "b", c, 0}}, false, {"a"}},            // 11 pixels apart
      {{{100, "a", c, 0}, {105, "b", c, 0, true}}, true, {"a", "b"}},  // on either side
      {{{5, "a", c, 0}}, false, {}},                                   // its top above the pane
      {{{100, "b", c, 1}, {105, "a", c, 0}, {130, "c", c, 2}}, true, {"a", "c"}},
      {{{100, "a", c, 0}, {105, "", c, 0}}, true, {"a"}},  // a tick without a text
  };
  for (const Case& k : cases) {
    pane.labels = k.labels;
    pane.readyChanged();
    EXPECT_EQ(pane.ready(), k.ready) << k.labels.size();
    std::vector<QString> placed;
    for (const Label& label : pane.placedLabels()) placed.push_back(label.text);
    EXPECT_EQ(placed, k.placed);
  }
}

// A pane with data but no room says which it lacks in lines of text across the pane; one with
// no data keeps its "?", narrow in the middle.
TEST_F(ChartFrameTest, APaneWithoutRoomSaysWhatItLacks) {
  auto light = [&](const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (qGray(pane.image().pixel(x, y)) > 128) ++n;
    return n;
  };
  pane.resize(200, 60);
  redraw();
  EXPECT_EQ(pane.room(), ChartFramePane::Room::kTooLow);
  EXPECT_GT(light(QRect(0, 0, 45, 60)), 5);
  EXPECT_GT(light(QRect(155, 0, 45, 60)), 5);
  EXPECT_EQ(light(QRect(0, 0, 200, 10)), 0);
  EXPECT_EQ(pane.image().pixel(45, 30), qRgb(0, 0, 0));  // no axis

  pane.shown = {1461, 40, 0};  // no data laid out
  redraw();
  EXPECT_EQ(light(QRect(0, 0, 45, 60)), 0);
  EXPECT_GT(light(QRect(80, 0, 40, 60)), 100);
}

TEST_F(ChartFrameTest, TheBandTakesItsHeightFromThePlotAboveTheAxis) {
  EXPECT_EQ(pane.axisY(), 300 - 24);
  EXPECT_EQ(pane.plotSize().width, 500 - 45 - 30 - 21);
  EXPECT_EQ(pane.plotHeight(), 300 - 24 - 10 - 21);
  EXPECT_EQ(pane.plotBottom(), pane.axisY());
  pane.band = 98;
  EXPECT_EQ(pane.plotHeight(), 300 - 24 - 10 - 21 - 98);
  EXPECT_EQ(pane.plotBottom(), 300 - 24 - 98);
  EXPECT_EQ(pane.bandTop(), pane.plotBottom());
  EXPECT_EQ(pane.bandBottom(), pane.axisY());
}

TEST_F(ChartFrameTest, PaneXFallsOnTheVisibleSessionsOnly) {
  int session = 0;
  EXPECT_FALSE(pane.sessionAt(44, &session));  // left of the vertical axis
  EXPECT_TRUE(pane.sessionAt(45, &session));
  EXPECT_EQ(session, 1461);
  EXPECT_TRUE(pane.sessionAt(45 + 39 * 10 + 9, &session));
  EXPECT_EQ(session, 1500);
  EXPECT_FALSE(pane.sessionAt(45 + 40 * 10, &session));  // beyond the newest
  EXPECT_EQ(pane.sessionX(1461), 45 + 5);
  EXPECT_EQ(pane.sessionX(1500), 45 + 39 * 10 + 5);

  redraw();
  test::mousePress(&pane, QPoint(45 + 3 * 10, 100));
  test::mouseMove(&pane, QPoint(30, 100));
  test::mouseMove(&pane, QPoint(45 + 40 * 10 + 3, 100));
  test::mouseMove(&pane, QPoint(45 + 39 * 10, 100));
  test::mouseRelease(&pane, QPoint(45 + 39 * 10, 100));
  EXPECT_EQ(owner.moves, (std::vector<int>{1464, 1500}));
}

TEST_F(ChartFrameTest, CursorRunsFromTheTopDownToTheAxis) {
  redraw();
  pane.setCursor(1470);
  const int x = pane.sessionX(1470);
  const QImage& image = pane.image();
  EXPECT_EQ(image.pixel(x, 5), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(x, 4), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(x, pane.axisY() - 3), qRgb(255, 255, 255));  // above the ticks
}

TEST_F(ChartFrameTest, SessionNumbersKeepTenPixelsApart) {
  pane.shown = {1301, 200, 2};
  redraw();
  const QImage& image = pane.image();
  const int tickRow = pane.axisY() - 1;  // ticks reach 2 pixels above the axis
  std::vector<int> ticks;
  for (int x = 45 + 1; x < 45 + 200 * 2; ++x)
    if (image.pixel(x, tickRow) == qRgb(255, 255, 255)) ticks.push_back(x);
  ASSERT_GE(ticks.size(), 3u);
  EXPECT_EQ(ticks.back(), pane.sessionX(1500));  // the newest session is labelled
  const int labelWidth = QFontMetrics(ApplicationFont()).horizontalAdvance(QStringLiteral("1500"));
  for (std::size_t i = 1; i < ticks.size(); ++i)
    EXPECT_GE(ticks[i] - ticks[i - 1], labelWidth + 10) << ticks[i];
}

TEST_F(ChartFrameTest, FormationEndsComeBackWhereTheyWereStretched) {
  pane.band = 98;
  redraw();
  const int b = pane.plotBottom();
  struct Case {
    QPoint from, to;
  } cases[] = {
      {{pane.sessionX(1470), b - 40}, {pane.sessionX(1490), b - 120}},
      {{pane.sessionX(1470), b + 30}, {pane.sessionX(1480), b - 10}},  // from inside the band
  };
  for (const Case& c : cases) {
    owner.added.clear();
    stretch(c.from, c.to);
    ASSERT_EQ(owner.added.size(), 1u);
    QPoint p1, p2;
    ASSERT_TRUE(pane.formationToPane(owner.added[0].first, owner.added[0].second, &p1, &p2));
    EXPECT_EQ(p1, c.from);
    EXPECT_EQ(p2, c.to);
  }
  // Past the newest session: the line may reach into the future, where the plot has room.
  pane.shown = {1461, 35, 10};
  redraw();
  owner.added.clear();
  const QPoint from(pane.sessionX(1490), b - 10), future(pane.sessionX(1495) + 30, b - 50);
  stretch(from, future);
  ASSERT_EQ(owner.added.size(), 1u);
  EXPECT_EQ(owner.added[0].second.position, 1498);
  QPoint p1, p2;
  ASSERT_TRUE(pane.formationToPane(owner.added[0].first, owner.added[0].second, &p1, &p2));
  EXPECT_EQ(p1, from);
  EXPECT_EQ(p2, future);
  // Past the last session number there is no future to keep: the stretch is refused.
  pane.shown = {kMaxSession - 34, 35, 10};
  redraw();
  owner.added.clear();
  stretch({pane.sessionX(kMaxSession - 5), b - 10}, {pane.sessionX(kMaxSession) + 30, b - 50});
  EXPECT_TRUE(owner.added.empty());
  stretch({pane.sessionX(kMaxSession - 5), b - 10}, {pane.sessionX(kMaxSession), b - 50});
  ASSERT_EQ(owner.added.size(), 1u);
  EXPECT_EQ(owner.added[0].second.position, kMaxSession);
}

// A formation is drawn over the plot only, also where it runs on beyond the sessions shown or
// above the value range; one wholly beside the plot is not drawn at all.
TEST_F(ChartFrameTest, FormationsAreCutAtThePlotsEdges) {
  pane.band = 98;
  redraw();
  const QRect room = pane.plotRoom();
  EXPECT_EQ(room, QRect(QPoint(45, 300 - 24 - 98 - pane.plotHeight()), QPoint(45 + 404, 300 - 24)));
  QPoint p1, p2;
  const FormationPoint start{1470, 40}, far{1600, 4000};
  ASSERT_TRUE(pane.formationToPane(start, far, &p1, &p2));
  EXPECT_EQ(p1, QPoint(pane.sessionX(1470), pane.plotBottom() - 40));
  EXPECT_TRUE(room.contains(p2)) << p2.x() << "," << p2.y();
  EXPECT_TRUE(p2.y() == room.top() || p2.x() == room.right()) << p2.x() << "," << p2.y();
  EXPECT_FALSE(pane.formationToPane({1470, 4000}, {1490, 5000}, &p1, &p2));  // above the plot

  pane.drawNow([&](DrawingSurface& dc) {
    dc.fillRect(QRect(0, 0, 500, 300), Qt::black);
    pane.drawFormation(dc, start, far);
    pane.drawFormation(dc, {1400, 40}, {1480, 60});     // from sessions long gone
    pane.drawFormation(dc, {1470, -0.1L}, {1480, 10});  // from under the axis
  });
  const QRgb green = qRgb(80, 220, 70);
  int inside = 0, outside = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 500; ++x)
      if (pane.image().pixel(x, y) == green)
        ++(room.adjusted(-1, -1, 1, 1).contains(x, y) ? inside : outside);
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);
}

TEST(ChartFramePixels, ASegmentIsCutToTheRoomAlongItself) {
  const QRect room(QPoint(10, 10), QPoint(110, 60));
  struct Case {
    QPoint a, b;
    bool drawn;
    QPoint cutA, cutB;
  } cases[] = {
      {{20, 20}, {100, 50}, true, {20, 20}, {100, 50}},   // inside: unchanged
      {{0, 35}, {200, 35}, true, {10, 35}, {110, 35}},    // through both sides
      {{60, 35}, {60, -1000}, true, {60, 35}, {60, 10}},  // out at the top
      {{10, 60}, {110, 10}, true, {10, 60}, {110, 10}},   // corner to corner
      {{0, 0}, {200, 0}, false, {}, {}},                  // above
      {{200, 20}, {300, 40}, false, {}, {}},              // right of it
      {{0, 70}, {30, 100}, false, {}, {}},                // beside a corner
  };
  for (const Case& c : cases) {
    int x1 = c.a.x(), y1 = c.a.y(), x2 = c.b.x(), y2 = c.b.y();
    ASSERT_EQ(ChartFramePane::clipToRoom(room, x1, y1, x2, y2), c.drawn)
        << c.a.x() << "," << c.a.y();
    if (!c.drawn) continue;
    EXPECT_EQ(QPoint(x1, y1), c.cutA);
    EXPECT_EQ(QPoint(x2, y2), c.cutB);
  }
}

// Stored formations hold these coordinates, so they must not move.
TEST_F(ChartFrameTest, BandCoordinatesAreNegativeAndRiseTowardsTheAxis) {
  pane.band = 100;
  redraw();
  const int b = pane.plotBottom();
  owner.added.clear();
  // c = 50, e = 100 + 24: the coordinate is -(e + 2c - (y - B)) / 4c.
  stretch(QPoint(pane.sessionX(1480), b + 24), QPoint(pane.sessionX(1485), b + 100));
  ASSERT_EQ(owner.added.size(), 1u);
  EXPECT_DOUBLE_EQ(static_cast<double>(owner.added[0].first.value), -1.0);
  EXPECT_DOUBLE_EQ(static_cast<double>(owner.added[0].second.value), -124.0 / 200);
}

TEST_F(ChartFrameTest, GridDotsStartOnTheBandsZeroLine) {
  grid = true;
  pane.band = 100;
  const QRgb dot = qRgb(127, 127, 127), none = qRgb(0, 0, 0);
  const int x = 45 + 13;
  for (bool middle : {true, false}) {
    pane.zeroInMiddle = middle;
    redraw();
    const int zero = middle ? pane.bandTop() + 50 : pane.bandBottom();
    const QImage& image = pane.image();
    EXPECT_EQ(image.pixel(x, zero - 13), dot) << middle;
    EXPECT_EQ(image.pixel(x, zero - 12), none) << middle;
    if (middle) {
      EXPECT_EQ(image.pixel(x, zero), dot);
      EXPECT_EQ(image.pixel(x, zero + 13), dot);
    }
  }
  // The plot's own dots start on its bottom line.
  EXPECT_EQ(pane.image().pixel(x, pane.plotBottom() - 13), dot);
}

TEST_F(ChartFrameTest, ValueLabelsStandLeftOfTheAxisAndAWideOneAtThePanesEdge) {
  redraw();
  pane.drawNow([](DrawingSurface& dc) {
    dc.fillRect(QRect(0, 0, 45, 300), Qt::black);
    ChartFramePane::drawValueTick(dc, 100, QStringLiteral("12"), Qt::white);
    ChartFramePane::drawValueTick(dc, 200, QStringLiteral("-12 345 678,9"), Qt::white);
  });
  const QImage& image = pane.image();
  auto inked = [&](int y, int fromX, int toX) {
    int count = 0;
    for (int x = fromX; x <= toX; ++x)
      for (int row = y - kTextHeight / 2 - 1; row < y + kTextHeight / 2; ++row)
        if (image.pixel(x, row) != qRgb(0, 0, 0)) ++count;
    return count;
  };
  for (int y : {100, 200})
    for (int x = 40; x < 47; ++x) EXPECT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x;
  EXPECT_GT(inked(100, 30, 38), 0);
  EXPECT_EQ(inked(100, 39, 39), 0);  // the label ends 2 pixels before the tick
  EXPECT_EQ(inked(100, 0, 20), 0);
  EXPECT_GT(inked(200, 0, 3), 0);  // its first characters stay on the pane
}

TEST(ChartFramePixels, CoordinatesAreTruncatedIntoTheDrawingRange) {
  struct Case {
    Real value;
    int pixel;
  } cases[] = {
      {12.9L, 12},
      {-12.9L, -12},
      {29999.5L, 29999},
      {1e9L, 30000},
      {-1e9L, -30000},
      {std::numeric_limits<Real>::infinity(), 30000},
      {-1e300L, -30000},  // an unknown value below the pane
      {std::numeric_limits<Real>::quiet_NaN(), 30000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChartFramePane::toPixel(c.value), c.pixel) << static_cast<double>(c.value);
}

}  // namespace
}  // namespace meron
