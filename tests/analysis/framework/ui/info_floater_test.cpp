/*
 * Drives an InfoFloaterHost through setup, setting changes, cursor keys, drags, resizes and
 * save/restore, and checks what becomes of the floater and the pane's cursor. The host asks a stub
 * window for the first cursor position, the range and the floater, and cursor moves on the pane
 * come back through the window's cursorMoved. The stub floater copies the index it is shown into
 * the window, so floater, host and pane can be compared. After a later change of the setting or
 * the pane's size, the test itself calls settingChanged() or sized().
 */
#include "analysis/framework/ui/info_floater.h"

#include <gtest/gtest.h>

#include "support/mouse_events.h"
#include "support/ui/test_pane.h"

namespace meron {
namespace {

// Writes the index to the caller's int before passing it on, so the last position shown can be
// read from outside. That int must outlive the floater.
class LinesFloater : public InfoFloater {
 public:
  explicit LinesFloater(int* shown) : InfoFloater(3, 40), shown_(shown) {}
  void showIndex(int index) override {
    *shown_ = index;
    InfoFloater::showIndex(index);
  }
  // Answers with the end of the new range and not the old position, which lets the refresh test
  // see that the host uses this result: 4 becomes 15.
  int setRange(int, int last) override { return last; }

 protected:
  void paintLines(DrawingSurface& dc) override { dc.text(10, 5, QStringLiteral("Sesja")); }

 private:
  int* shown_;
};

class TestWindow : public FloaterWindow, public PaneOwner {
 public:
  int shown = -7;
  bool hasFloater = true;
  InfoFloaterHost* host = nullptr;

  int initialCursor() const override { return 4; }
  InfoFloater* createFloater() override { return hasFloater ? new LinesFloater(&shown) : nullptr; }
  void cursorRange(int* first, int* last) const override {
    *first = 2;
    *last = 15;
  }
  void cursorMoved(int index) override { host->cursorMoved(index); }
  bool addFormation(const FormationPoint&, const FormationPoint&) override { return false; }
  void drawFormations(DrawingSurface&) override {}
};

class FloaterTest : public ::testing::Test {
 protected:
  // Members are built in declaration order: the window before the pane that gets its address, and
  // both before the host. Destruction runs the other way.
  FloaterTest() : pane(nullptr, &window), host(window, pane) {
    window.host = &host;
    // Reads the member at call time, so a test flips it and then calls settingChanged() to have it
    // seen.
    host.setSettingSource([this] { return setting; });
    pane.resize(300, 200);
    pane.show();
  }

  bool setting = true;
  TestWindow window;
  test::TestPane pane;
  InfoFloaterHost host;
};

TEST_F(FloaterTest, OpensAtTheTopRightShowingTheInitialCursor) {
  host.setup();
  ASSERT_NE(host.floater(), nullptr);
  EXPECT_EQ(host.floater()->parentWidget(), &pane);
  EXPECT_EQ(host.floater()->size(), QSize(100, 3 * 17 + 20));
  // The floater overlaps the pane's top and right edges by one pixel: x = 300 - 100 + 1 = 201, y =
  // -1.
  EXPECT_EQ(host.floater()->pos(), QPoint(300 - 100 + 1, -1));
  EXPECT_TRUE(host.floater()->isVisible());
  EXPECT_EQ(window.shown, 4);
  EXPECT_EQ(pane.cursorIndex(), 4);
}

TEST_F(FloaterTest, SettingOffRemovesFloaterAndCursorAndOnBringsThemBack) {
  host.setup();
  setting = false;
  host.settingChanged();
  EXPECT_EQ(host.floater(), nullptr);
  EXPECT_EQ(pane.cursorIndex(), -1);
  // Without a floater, moves of the cursor are not followed.
  test::mousePress(&pane, QPoint(95, 50));
  test::mouseRelease(&pane, QPoint(95, 50));
  EXPECT_EQ(pane.cursorIndex(), -1);
  setting = true;
  host.settingChanged();
  ASSERT_NE(host.floater(), nullptr);
  EXPECT_EQ(pane.cursorIndex(), 4);
}

TEST_F(FloaterTest, OffAtSetupMeansNoFloater) {
  setting = false;
  host.setup();
  EXPECT_EQ(host.floater(), nullptr);
  EXPECT_EQ(pane.cursorIndex(), -1);
}

TEST_F(FloaterTest, CursorDraggedOnThePaneMovesTheFloatersCursor) {
  host.setup();
  test::mousePress(&pane, QPoint(95, 50));
  test::mouseMove(&pane, QPoint(125, 50));
  test::mouseRelease(&pane, QPoint(125, 50));
  EXPECT_EQ(window.shown, 12);
  EXPECT_EQ(host.cursor(), 12);
  EXPECT_EQ(pane.cursorIndex(), 12);
}

TEST_F(FloaterTest, CursorKeysStepSessionsScreensAndEndsWithinTheRange) {
  host.setup();
  // Each step starts where the one before ended, the first at 4. Page Down from 3 stops at 15 and
  // Page Up at 2, the limits from cursorRange; a key that cannot move further still counts as
  // handled.
  const std::pair<int, int> steps[] = {
      {Qt::Key_Right, 5},     {Qt::Key_Left, 4},   {Qt::Key_Left, 3},
      {Qt::Key_PageDown, 15}, {Qt::Key_Right, 15}, {Qt::Key_PageUp, 2},
      {Qt::Key_Left, 2},      {Qt::Key_End, 15},   {Qt::Key_Home, 2}};
  for (const auto& [key, expected] : steps) {
    EXPECT_TRUE(host.cursorKey(key));
    EXPECT_EQ(host.cursor(), expected) << key;
    EXPECT_EQ(pane.cursorIndex(), expected) << key;
    EXPECT_EQ(window.shown, expected) << key;
  }
  EXPECT_FALSE(host.cursorKey(Qt::Key_Up));  // left to the window
  setting = false;
  host.settingChanged();
  EXPECT_TRUE(host.cursorKey(Qt::Key_End));  // no floater, no cursor to move
  EXPECT_EQ(pane.cursorIndex(), -1);
}

TEST_F(FloaterTest, RefreshTakesThePositionTheFloaterChoosesInTheNewRange) {
  host.setup();
  host.refresh();
  EXPECT_EQ(pane.cursorIndex(), 15);
}

TEST_F(FloaterTest, AFloaterInTheCornerKeepsToItWhenThePaneChangesSize) {
  host.setup();
  InfoFloater* floater = host.floater();
  for (const QSize& size : {QSize(500, 300), QSize(260, 150), QSize(260, 90)}) {
    pane.resize(size);
    host.sized(false);
    EXPECT_EQ(floater->pos(), QPoint(size.width() - 100 + 1, -1)) << size.width();
  }
  // Once moved out of the corner it stays where it was put.
  floater->move(20, 30);
  pane.resize(400, 200);
  host.sized(false);
  EXPECT_EQ(floater->pos(), QPoint(20, 30));
}

TEST_F(FloaterTest, DraggedByItsBodyAndBroughtBackInsideOnResize) {
  host.setup();
  InfoFloater* floater = host.floater();
  test::mousePress(floater, QPoint(50, 30));
  // The pointer travels (-300, +100) from the press, which takes the floater from (201, -1) to
  // (-99, 99).
  test::mouseMove(floater, QPoint(-250, 130));
  test::mouseRelease(floater, QPoint(-250, 130));
  EXPECT_EQ(floater->pos(), QPoint(201 - 300, -1 + 100));
  // The floater is 71 high, so a pane of 80 would put it at y = 9; minTop wins and the expected y
  // is 10.
  host.minTop = 10;
  pane.resize(250, 80);
  host.sized(false);
  // x not below 0; y beyond the pane's height comes back to its bottom.
  EXPECT_EQ(floater->pos(), QPoint(0, 80 - floater->height() < 10 ? 10 : 80 - floater->height()));
}

TEST_F(FloaterTest, SaveAndRestoreKeepThePositionForANewFloater) {
  host.setup();
  host.floater()->move(30, 40);
  int x = 0, y = 0;
  // Saving also closes the floater, hence the null below; restore opens another at the given
  // place.
  ASSERT_TRUE(host.save(&x, &y));
  EXPECT_EQ(host.floater(), nullptr);
  host.restore(x, y);
  ASSERT_NE(host.floater(), nullptr);
  EXPECT_EQ(host.floater()->pos(), QPoint(30, 40));
  EXPECT_FALSE(InfoFloaterHost(window, pane).save(&x, &y));
}

TEST_F(FloaterTest, AWindowWithoutAFloaterOpensNothing) {
  window.hasFloater = false;
  host.setup();
  EXPECT_EQ(host.floater(), nullptr);
  EXPECT_EQ(pane.cursorIndex(), -1);
}

TEST_F(FloaterTest, HiddenWhileThePaneIsNotReady) {
  pane.readyAnswer = false;
  pane.readyChanged();
  host.setup();
  ASSERT_NE(host.floater(), nullptr);
  EXPECT_FALSE(host.floater()->isVisible());
}

TEST(InfoFloaterPaint, WhiteFrameOnBlack) {
  int shown = 0;
  LinesFloater floater(&shown);
  QImage image = floater.grab().toImage();
  EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
  // At a size of 100 by 71 this is (97, 68), on the frame; column 98, just outside it, is already
  // black.
  EXPECT_EQ(image.pixelColor(floater.width() - 3, floater.height() - 3), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(floater.width() - 2, 5), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(50, floater.height() / 2 + 10), QColor(Qt::black));
}

}  // namespace
}  // namespace meron
