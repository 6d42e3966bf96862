/*
 * Plays mouse presses, moves and releases into a pane and compares its picture, its state and what
 * it reports to its owner. The left button drags the cursor; the right one stretches a line, which
 * at release becomes a formation handed to the owner. The expected numbers rest on columns 10
 * pixels wide, with position 2 drawn at x = 25, and on a value of 100 - y.
 */
#include "analysis/framework/ui/draw_area.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/mouse_events.h"
#include "support/ui/test_pane.h"

namespace meron {
namespace {

using test::TestPane;

class RecordingOwner : public PaneOwner {
 public:
  std::vector<int> cursorMoves;
  std::vector<std::pair<FormationPoint, FormationPoint>> added;
  TestPane* pane = nullptr;

  void cursorMoved(int index) override {
    cursorMoves.push_back(index);
    pane->setCursor(index);
  }
  bool addFormation(const FormationPoint& start, const FormationPoint& end) override {
    added.emplace_back(start, end);
    return true;
  }
  void drawFormations(DrawingSurface& dc) override {
    for (auto& [a, b] : added) pane->drawFormation(dc, a, b);
  }
};

class PaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The function set before is kept and put back in TearDown(), because this lambda captures the
    // fixture and must not be called after the test.
    previousBeep_ = SetPaneBeep([this] { ++beeps; });
    owner.pane = &pane;
    pane.resize(200, 100);
    pane.redraw();
  }
  void TearDown() override { SetPaneBeep(previousBeep_); }

  // A deep copy, so that drawing on the pane later cannot change a picture kept for comparison.
  QImage picture() { return pane.image().copy(); }

  RecordingOwner owner;
  TestPane pane{nullptr, &owner};
  int beeps = 0;

 private:
  BeepFunction previousBeep_;
};

TEST_F(PaneTest, LeftDragMovesTheCursorAndKeepsFollowingBeyondThePane) {
  QImage before = picture();
  test::mousePress(&pane, QPoint(33, 50));
  EXPECT_TRUE(pane.dragging());
  test::mouseMove(&pane, QPoint(71, 50));
  test::mouseMove(&pane, QPoint(260, 50));  // beyond the right edge: no such column
  test::mouseMove(&pane, QPoint(125, 50));
  test::mouseRelease(&pane, QPoint(125, 50));
  EXPECT_FALSE(pane.dragging());
  test::mouseMove(&pane, QPoint(15, 50), Qt::NoButton);  // no longer dragging
  // The points x = 33, 71 and 125 give columns 3, 7 and 12. At x = 260 the column would be 26
  // where the pane has 20, so nothing is reported, and the release on 125 does not repeat the 12.
  EXPECT_EQ(owner.cursorMoves, (std::vector<int>{3, 7, 12}));
  EXPECT_EQ(pane.cursorIndex(), 12);

  // Only the cursor's column changed, and it is inverted.
  QImage after = picture();
  for (int x = 0; x < 200; ++x) {
    QRgb a = after.pixel(x, 50), b = before.pixel(x, 50);
    if (x == 125) {
      EXPECT_EQ(a, qRgb(255 - qRed(b), 255 - qGreen(b), 255 - qBlue(b)));
    } else {
      ASSERT_EQ(a, b) << x;
    }
  }
  // Removing the cursor restores the picture.
  pane.setCursor(-1);
  EXPECT_EQ(picture(), before);
}

TEST_F(PaneTest, ClickOnAPaneNotReadyBeepsAndMovesNothing) {
  pane.readyAnswer = false;
  pane.resize(201, 100);  // the cached answer is asked again after a resize
  test::mousePress(&pane, QPoint(33, 50));
  test::mousePress(&pane, QPoint(33, 50), Qt::RightButton);
  EXPECT_EQ(beeps, 2);
  EXPECT_FALSE(pane.dragging());
  EXPECT_FALSE(pane.stretching());
  EXPECT_TRUE(owner.cursorMoves.empty());
}

// Coming back to the starting point calls the stretch off: the release at (20, 80) neither adds a
// formation nor beeps. Each move has to take the previous line away, or those to (150, 20) and
// (90, 60) would leave marks.
TEST_F(PaneTest, RubberBandLeavesNoTraceWhenCancelledWhereItStarted) {
  QImage before = picture();
  test::mousePress(&pane, QPoint(20, 80), Qt::RightButton);
  EXPECT_TRUE(pane.stretching());
  test::mouseMove(&pane, QPoint(150, 20), Qt::RightButton);
  EXPECT_NE(picture(), before);  // the line shows while stretched
  test::mouseMove(&pane, QPoint(90, 60), Qt::RightButton);
  test::mouseMove(&pane, QPoint(20, 80), Qt::RightButton);
  test::mouseRelease(&pane, QPoint(20, 80), Qt::RightButton);
  EXPECT_FALSE(pane.stretching());
  EXPECT_EQ(picture(), before);
  EXPECT_TRUE(owner.added.empty());
  EXPECT_EQ(beeps, 0);
}

TEST_F(PaneTest, RubberBandSurvivesARepaintWhileStretched) {
  QImage before = picture();
  test::mousePress(&pane, QPoint(20, 80), Qt::RightButton);
  test::mouseMove(&pane, QPoint(150, 20), Qt::RightButton);
  // Redrawing replaces the picture under the stretched line, so the pane must keep track of
  // whether the line is still on it; removing one that is no longer there could leave marks.
  pane.redraw();  // the window was uncovered or resized under the line
  test::mouseMove(&pane, QPoint(20, 80), Qt::RightButton);
  test::mouseRelease(&pane, QPoint(20, 80), Qt::RightButton);
  EXPECT_EQ(picture(), before);
}

TEST_F(PaneTest, RubberBandAddsAFormationThatIsDrawnInItsColour) {
  QImage before = picture();
  test::mousePress(&pane, QPoint(25, 80), Qt::RightButton);
  test::mouseMove(&pane, QPoint(100, 40), Qt::RightButton);
  test::mouseMove(&pane, QPoint(145, 30), Qt::RightButton);
  test::mouseRelease(&pane, QPoint(145, 30), Qt::RightButton);
  ASSERT_EQ(owner.added.size(), 1u);
  // The start (25, 80) gives position 2 and value 100 - 80 = 20, the end (145, 30) gives 14 and
  // 70. The stop at (100, 40) on the way leaves nothing behind.
  EXPECT_EQ(owner.added[0].first.position, 2);
  EXPECT_EQ(owner.added[0].first.value, 20);
  EXPECT_EQ(owner.added[0].second.position, 14);
  EXPECT_EQ(owner.added[0].second.value, 70);
  // Only the stretched line was removed; the pane shows the formation once repainted.
  EXPECT_EQ(picture(), before);
  pane.redraw();
  EXPECT_EQ(picture().pixel(25, 80), qRgb(80, 220, 70));
}

TEST_F(PaneTest, ALineThatCannotBeConvertedBeeps) {
  pane.converts = false;
  test::mousePress(&pane, QPoint(25, 80), Qt::RightButton);
  test::mouseMove(&pane, QPoint(145, 30), Qt::RightButton);
  test::mouseRelease(&pane, QPoint(145, 30), Qt::RightButton);
  EXPECT_TRUE(owner.added.empty());
  EXPECT_EQ(beeps, 1);
}

// The button pressed first wins: a press of the other beeps and starts nothing. The release frees
// the pane, so the next left press is silent and only the right press after it raises the count to
// 2.
TEST_F(PaneTest, ButtonsExcludeEachOther) {
  test::mousePress(&pane, QPoint(25, 80), Qt::RightButton);
  test::mousePress(&pane, QPoint(25, 80), Qt::LeftButton);
  EXPECT_EQ(beeps, 1);
  EXPECT_FALSE(pane.dragging());
  test::mouseRelease(&pane, QPoint(25, 80), Qt::RightButton);
  test::mousePress(&pane, QPoint(25, 80), Qt::LeftButton);
  test::mousePress(&pane, QPoint(25, 80), Qt::RightButton);
  EXPECT_EQ(beeps, 2);
  EXPECT_FALSE(pane.stretching());
}

TEST(PaneQuestionMark, ShownScaledWhileNothingIsReady) {
  TestPane pane(nullptr, nullptr);
  pane.readyAnswer = false;
  for (QSize size : {QSize(100, 80), QSize(400, 300)}) {
    pane.resize(size);
    pane.redraw();
    const QImage& image = pane.image();
    int top = size.height(), bottom = -1, white = 0;
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x)
        if (image.pixel(x, y) != qRgb(0, 0, 0)) {
          ++white;
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    EXPECT_GT(white, 0);
    // The glyph fills a good part of the pane's height at every size.
    EXPECT_GT(bottom - top, size.height() / 3) << size.width();
  }
}

}  // namespace
}  // namespace meron
