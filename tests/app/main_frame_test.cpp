/*
 * Drives a shown main frame, built on temporary settings and without a database, and reads the
 * result back from its widgets. The tests cover the layout, the status bar, the toolbar, the menu,
 * the saved placement, the MDI children and the refresh of open windows. Commands enter through
 * `command()` or a menu action and act before the call returns, while a toolbar click is posted
 * and arrives once the event queue is run. Toolbar buttons are shared between lists by use count,
 * so the tests pair adding with removing and showing with hiding.
 */
#include "app/main_frame.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QMenuBar>
#include <QPointer>

#include "app/menu_100.h"
#include "app/window_arrangement.h"
#include "platform/window_message.h"
#include "support/status_capture.h"
#include "support/temp_dir.h"
#include "util/messages.h"
#include "util/settings.h"

namespace meron {
namespace {

// The order of the members matters: the settings take their path from `dir_` and the frame keeps a
// pointer to the settings. Destruction runs in reverse, so the frame goes first and the folder
// last.
class MainFrameTest : public ::testing::Test {
 protected:
  // The day comes from a fixed function instead of the clock, so a run does not depend on its
  // date. The null pointer is the database, which these tests do without.
  MainFrameTest() : settings_(dir_.file("MERON.INI"), [] { return DayNo{2255}; }) {
    frame_ = std::make_unique<MainFrame>(&settings_, nullptr);
    frame_->resize(900, 500);
    frame_->show();
  }
  testing::TempDir dir_{false};
  Settings settings_;
  std::unique_ptr<MainFrame> frame_;
};

TEST_F(MainFrameTest, ClientAreaHoldsToolbarMdiClientAndStatusBar) {
  QWidget* body = frame_->body();
  int width = body->width(), height = body->height();
  EXPECT_EQ(frame_->toolbar()->geometry(), QRect(0, 0, width, 22));
  EXPECT_EQ(frame_->statusBar()->geometry(), QRect(0, height - 24, width, 24));
  // The MDI area gets what the two bars leave over: 22 pixels above and 24 below make the 46 taken
  // from the height.
  EXPECT_EQ(frame_->mdiArea()->geometry(), QRect(0, 22, width, height - 46));
  // No events are processed after the resize, so the bars must be laid out again within the call
  // itself.
  frame_->resize(640, 300);
  EXPECT_EQ(frame_->statusBar()->geometry(), QRect(0, body->height() - 24, body->width(), 24));
}

TEST_F(MainFrameTest, StatusPanesStandAtTheirPositions) {
  StatusBar* bar = frame_->statusBar();
  // Each pane starts 3 pixels after the end of the one before: 2 + 100 + 3 = 105, 105 + 150 + 3 =
  // 258, 258 + 120 + 3 = 381.
  EXPECT_EQ(bar->pane(0)->geometry(), QRect(2, 2, 100, 19));
  EXPECT_EQ(bar->pane(1)->geometry(), QRect(105, 2, 150, 19));
  EXPECT_EQ(bar->pane(2)->geometry(), QRect(258, 2, 120, 19));
  // The last pane takes the remaining width and leaves one pixel free at the right: 381 + (width -
  // 382) = width - 1.
  EXPECT_EQ(bar->pane(3)->geometry(), QRect(381, 2, bar->width() - 382, 19));
  EXPECT_EQ(bar->pane(3)->label()->geometry(), QRect(5, 3, bar->width() - 382 - 10, 12));
  // At 450 the rule for the last pane would give 450 - 382 = 68. The width stops at 100 instead,
  // and the pane runs past the end of the bar.
  bar->resize(450, 24);
  EXPECT_EQ(bar->pane(3)->geometry(), QRect(381, 2, 100, 19));
  EXPECT_EQ(bar->pane(0)->label()->text(), "Nowa złotówka");
  EXPECT_EQ(bar->pane(1)->label()->text(), "< żadna >");
}

TEST_F(MainFrameTest, StatusMessagesAndSettingsPanes) {
  frame_->ShowStatusText(" Wszystko w porządku", false);
  EXPECT_EQ(frame_->statusBar()->message(), " Wszystko w porządku");
  settings_.newZloty = 0;
  // Company 98 must get its name without any lookup, since the frame has no database to ask.
  settings_.activeCompany = 98;
  frame_->statusBar()->showSettings(settings_);
  EXPECT_EQ(frame_->statusBar()->pane(0)->label()->text(), "Stara złotówka");
  EXPECT_EQ(frame_->statusBar()->pane(1)->label()->text(), "< WIG20 >");
}

TEST_F(MainFrameTest, AnEarlierErrorGivesWayToTheNextCommand) {
  testing::StatusCapture status;
  // Leaves a beeping error behind, so that the check after the command can tell a replaced message
  // from one that was never touched.
  ShowStatus(123, true);
  frame_->command(kCommandTile);  // succeeds without a message of its own
  EXPECT_EQ(status.last(), LoadText(100));
  EXPECT_FALSE(status.lastBeeped());
}

TEST_F(MainFrameTest, ToolbarSlotsAndSharedButtons) {
  Toolbar* toolbar = frame_->toolbar();
  // The two lists share button 1, and the first holds a 0, which keeps a place free but is no
  // button and gets no use count.
  const std::int16_t first[] = {1, 2, 3, 0, 22, 23};
  const std::int16_t second[] = {1, 27};
  toolbar->AddButtons(6, first);
  toolbar->AddButtons(2, second);
  EXPECT_EQ(toolbar->useCount(1), 2);
  EXPECT_EQ(toolbar->useCount(0), 0);
  ASSERT_NE(toolbar->button(22), nullptr);
  // Adding creates the button hidden; it appears only when a list that names it is shown.
  EXPECT_FALSE(toolbar->button(22)->isVisible());

  toolbar->ShowButtons(6, first);
  // A button's place follows its index in the list shown, at x = 2 + 26 * index. Button 3 has
  // index 2 and stands at 54; button 22 has index 4 and stands at 106.
  EXPECT_EQ(toolbar->button(1)->geometry(), QRect(2, 0, 24, 20));
  EXPECT_EQ(toolbar->button(3)->geometry(), QRect(54, 0, 24, 20));
  // The 0 leaves one empty 26-pixel place.
  EXPECT_EQ(toolbar->button(22)->geometry(), QRect(106, 0, 24, 20));
  EXPECT_TRUE(toolbar->button(22)->isVisible());
  EXPECT_FALSE(toolbar->button(27)->isVisible());

  toolbar->HideButtons();
  // Takes one use from each button of the list. Button 22 falls to zero and is gone, while button
  // 1 falls from 2 to 1 and stays for the second list.
  toolbar->RemoveButtons(6, first);
  EXPECT_EQ(toolbar->button(22), nullptr);
  ASSERT_NE(toolbar->button(1), nullptr);
  EXPECT_EQ(toolbar->useCount(1), 1);
  toolbar->ShowButtons(2, second);
  // Button 27 is second in this list, hence 2 + 26 = 28; the places of the list shown before have
  // no influence.
  EXPECT_EQ(toolbar->button(27)->geometry(), QRect(28, 0, 24, 20));
  toolbar->HideButtons();
  toolbar->RemoveButtons(2, second);
  EXPECT_EQ(toolbar->button(1), nullptr);
}

TEST_F(MainFrameTest, MenuHoldsEveryCommandAndGreysTheUnbuilt) {
  const QList<QAction*> top = frame_->menuBar()->actions();
  // An assertion and not an expectation, because the lines below index the list up to 9.
  ASSERT_EQ(top.size(), 10);
  EXPECT_EQ(top[0]->text(), "&Meron");
  EXPECT_EQ(top[3]->text(), "Ta&bela!");
  EXPECT_EQ(top[kWindowMenuPosition]->text(), "&Okienka");
  EXPECT_EQ(top[9]->text(), "Po&moc");

  const int commands[] = {
      101, 146, 118, 24340, 106, 102, 105, 107,   108,   109,   104,   110, 111, 103, 112, 113,
      148, 149, 150, 174,   175, 147, 114, 117,   155,   116,   115,   119, 120, 126, 134, 135,
      136, 145, 133, 140,   141, 142, 143, 144,   137,   138,   139,   121, 125, 127, 122, 124,
      128, 131, 129, 123,   130, 132, 157, 159,   160,   178,   151,   153, 156, 162, 161, 167,
      168, 166, 170, 169,   163, 164, 165, 24337, 24336, 24335, 24338, 172, 171, 177, 176, 100};
  // Stops at the first missing number and prints it; the checks that follow use the actions
  // without testing for null.
  for (int id : commands) ASSERT_NE(frame_->action(id), nullptr) << id;
  EXPECT_TRUE(frame_->action(100)->isEnabled());
  EXPECT_TRUE(frame_->action(101)->isEnabled());
  EXPECT_TRUE(frame_->action(24336)->isEnabled());
  // Every window kind has its window now, the fundamental ones among them.
  EXPECT_TRUE(frame_->action(156)->isEnabled());
  EXPECT_TRUE(frame_->action(157)->isEnabled());
  EXPECT_TRUE(frame_->action(119)->isEnabled());
  EXPECT_TRUE(frame_->action(141)->isEnabled());
  EXPECT_EQ(frame_->action(24336)->shortcut(), QKeySequence("Shift+F4"));
  EXPECT_EQ(frame_->action(24337)->shortcut(), QKeySequence("Shift+F5"));
  EXPECT_EQ(frame_->action(24340)->shortcut(), QKeySequence("Alt+F4"));
  EXPECT_EQ(frame_->action(122)->text(), "Ws&tęga Bollingera");

  bool ran = false;
  // The handler must run inside `trigger()`, as `ran` is read straight afterwards without turning
  // the event loop.
  frame_->setCommandHandler(125, [&ran](std::intptr_t) { ran = true; });
  EXPECT_TRUE(frame_->action(125)->isEnabled());
  frame_->action(125)->trigger();
  EXPECT_TRUE(ran);
}

TEST_F(MainFrameTest, PlacementFollowsTheFrame) {
  frame_->setGeometry(30, 40, 700, 450);
  EXPECT_EQ(settings_.placement, kPlacementNormal);
  EXPECT_EQ(settings_.windowW, 700);
  EXPECT_EQ(settings_.windowH, 450);
  // Maximising changes only the kind of placement. The stored width stays at the 700 of the normal
  // window, so that size is still known when the window is restored.
  frame_->showMaximized();
  EXPECT_EQ(settings_.placement, kPlacementMaximised);
  EXPECT_EQ(settings_.windowW, 700);
}

// A child that counts its refreshes. It answers only to notices with code 6, and the constructor
// argument decides whether its rebuild succeeds, so one class plays both the healthy and the
// failing window.
class CountingWindow : public QWidget, public RefreshableWindow {
 public:
  explicit CountingWindow(bool canRebuild) : canRebuild_(canRebuild) {}
  bool concerns(const RefreshNotice& notice) const override { return notice.code == 6; }
  bool rebuildData() override {
    ++rebuilt;
    return canRebuild_;
  }
  void showData() override { ++shown; }
  int rebuilt = 0, shown = 0;

 private:
  bool canRebuild_;
};

TEST_F(MainFrameTest, ChildrenTakeTheNormalSizeAndCascadeWithIt) {
  QMdiArea* area = frame_->mdiArea();
  const QSize normal = NormalChildSize(area);
  // Multiplying before dividing matters in whole numbers: for a width of 101 it gives 303 / 4 =
  // 75, while 101 / 4 * 3 would give 75 only by chance and 103 would differ, 77 against 75.
  EXPECT_EQ(normal, QSize(area->viewport()->width() * 3 / 4, area->viewport()->height() * 3 / 4));
  QMdiSubWindow* first = frame_->addChild(new QWidget);
  first->show();
  EXPECT_EQ(first->geometry(), QRect(QPoint(0, 0), normal));
  // The next one opens a step down and right of the active window, not beside it.
  QMdiSubWindow* second = frame_->addChild(new QWidget);
  second->show();
  EXPECT_GT(second->pos().x(), 0);
  EXPECT_EQ(second->pos().x(), second->pos().y());
  EXPECT_LT(second->pos().x(), normal.width() / 4);
  // Puts both windows out of shape, one maximised and one far too small, so the cascade has to
  // restore each of them. Making `first` active decides which one it must lay last.
  second->showMaximized();
  area->setActiveSubWindow(first);
  first->resize(50, 30);

  frame_->command(kCommandCascade);
  EXPECT_FALSE(second->isMaximized());
  EXPECT_EQ(first->size(), normal);
  EXPECT_EQ(second->size(), normal);
  // The active window ends on top, one step down and right of the other.
  EXPECT_EQ(second->pos(), QPoint(0, 0));
  EXPECT_GT(first->pos().x(), 0);
  EXPECT_EQ(first->pos().x(), first->pos().y());
  EXPECT_EQ(area->activeSubWindow(), first);
  EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).last(), first);
}

TEST_F(MainFrameTest, RefreshRebuildsConcernedWindowsAndClosesTheFailed) {
  auto* good = new CountingWindow(true);
  auto* bad = new CountingWindow(false);
  frame_->addChild(good)->show();
  // The guarded pointer turns null when the window is destroyed, which is how the end of the test
  // detects the closing.
  QPointer<QMdiSubWindow> badWindow = frame_->addChild(bad);
  badWindow->show();
  testing::StatusCapture status;
  // Code 2 concerns neither window, so nothing may be rebuilt and no message may appear.
  frame_->RefreshAllWindows(2);
  EXPECT_EQ(good->rebuilt + bad->rebuilt, 0);
  EXPECT_TRUE(status.shown().empty());
  frame_->RefreshAllWindows(6);
  EXPECT_EQ(good->shown, 1);
  // `bad` can still be read here because the closed window is deleted later, when the deferred
  // deletes are run below.
  EXPECT_EQ(bad->rebuilt, 1);
  EXPECT_EQ(status.last(), " Odświeżenie niektórych okienek nie powiodło się");
  EXPECT_TRUE(status.lastBeeped());
  // Deferred deletes wait for an event loop, and the test runs none, so they are carried out by
  // hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(badWindow.isNull());
  EXPECT_EQ(frame_->mdiArea()->subWindowList().size(), 1);
}

}  // namespace
}  // namespace meron

namespace meron {
namespace {

// Stands in for a child window and notes the button number that each toolbar message carries in
// `wParam`. Other window messages are swallowed as well, and ordinary events go on to QWidget.
class ButtonListener : public QWidget {
 public:
  std::vector<int> buttons;

 protected:
  bool event(QEvent* event) override {
    if (const WindowMessageEvent* message = AsWindowMessage(event)) {
      if (message->message() == kToolbarCommandMessage) buttons.push_back(message->wParam());
      return true;
    }
    return QWidget::event(event);
  }
};

TEST_F(MainFrameTest, ToolbarClickIsPostedToTheActiveChild) {
  const std::int16_t ids[] = {1, 27};
  Toolbar* toolbar = frame_->toolbar();
  toolbar->AddButtons(2, ids);
  toolbar->ShowButtons(2, ids);
  toolbar->button(27)->click();  // no child: nothing happens
  // Delivers whatever the click might have posted, so a message sent without a child to receive it
  // would show up here.
  QCoreApplication::sendPostedEvents();

  auto* listener = new ButtonListener;
  QMdiSubWindow* sub = frame_->addChild(listener);
  sub->show();
  frame_->mdiArea()->setActiveSubWindow(sub);
  // `activeChild()` gives the widget inside the sub-window, not the sub-window, and that widget is
  // the receiver of the posted message.
  ASSERT_EQ(frame_->activeChild(), listener);
  toolbar->button(27)->click();
  EXPECT_TRUE(listener->buttons.empty());  // posted, not sent
  QCoreApplication::sendPostedEvents(listener);
  EXPECT_EQ(listener->buttons, std::vector<int>{27});
  toolbar->HideButtons();
  toolbar->RemoveButtons(2, ids);
}

}  // namespace
}  // namespace meron
