// Deleting a session from the session list, through the whole program: the session choice
// preset with the list's line, the confirmation, the store, the message, and the open windows
// following the refresh: the list loses the line, a chart loses the session's quotation and
// the table of that session closes. A window opened from a command takes the keys at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "analysis/technical/chart_data.h"
#include "analysis/technical/ui/session_windows.h"
#include "app/command_table.h"
#include "app/main_frame.h"
#include "support/dialog_script.h"
#include "support/small_market.h"
#include "support/status_capture.h"
#include "support/temp_dir.h"
#include "support/ui/settle.h"
#include "util/messages.h"
#include "util/settings.h"
#include "widgets/choice_dialogs.h"

namespace meron {
namespace {

using testing::DialogScript;
using testing::settle;
using testing::SmallMarket;

class SessionDeleteTest : public ::testing::Test {
 protected:
  SessionDeleteTest() : settings_(ini_.file("MERON.INI"), [] { return SmallMarket::dateOf(30); }) {
    alfa_ = market_.addCompany("ALFA");
    for (int n = 1; n <= 5; ++n)
      market_.addSession(n, 1000 + n, 500 + n, {{alfa_, testing::quote(10 + n, 1000)}});
    settings_.activeCompany = alfa_;
    frame_ = std::make_unique<MainFrame>(&settings_, &market_.db());
    frame_->commands()->openers().setMemoryTest([](int) { return true; });
    frame_->resize(900, 600);
    frame_->show();
  }
  ~SessionDeleteTest() override { frame_.reset(); }

  AnalysisWindow* active() { return frame_->commands()->openers().activeWindow(); }
  void activate(AnalysisWindow* window) {
    frame_->mdiArea()->setActiveSubWindow(window->subWindow());
    settle();
  }
  // Opens the list with session 3's line selected.
  SessionListWindow* openList() {
    frame_->command(115);
    settle();
    auto* list = dynamic_cast<SessionListWindow*>(active());
    EXPECT_NE(list, nullptr);
    if (list != nullptr) list->list()->setCurrentRow(2);
    return list;
  }

  SmallMarket market_;
  testing::TempDir ini_{false};
  Settings settings_;
  std::unique_ptr<MainFrame> frame_;
  testing::StatusCapture status_;
  InstrumentNo alfa_ = 0;
};

TEST_F(SessionDeleteTest, DeletingFromTheListRemovesTheQuotationsAndTheWindowsFollow) {
  SessionListWindow* list = openList();
  ASSERT_NE(list, nullptr);
  // The cursor keys reach the list at once.
  EXPECT_EQ(QApplication::focusWidget(), list->list());
  // The table and a chart of the list's session.
  frame_->command(119);
  settle();
  auto* table = dynamic_cast<SessionTableWindow*>(active());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->params().position, 3);
  activate(list);
  frame_->command(120);
  settle();
  AnalysisWindow* chart = active();
  ASSERT_NE(dynamic_cast<ChartData*>(chart->data()), nullptr);
  EXPECT_EQ(chart->params().position, 3);
  EXPECT_EQ(static_cast<ChartData*>(chart->data())->rowAt(3).price, 13);

  activate(list);
  {
    DialogScript script({[](MeronDialog& dialog) {
                           EXPECT_EQ(dialog.resourceId(), 118);
                           EXPECT_EQ(static_cast<SessionChoiceDialog&>(dialog).chosenDay(),
                                     SmallMarket::dateOf(3));
                           return 1;
                         },
                         [](MeronDialog& dialog) {
                           EXPECT_EQ(dialog.resourceId(), 112);
                           return DialogScript::pressOk(dialog);
                         }});
    list->pressButton(16);
    EXPECT_TRUE(script.finished());
  }
  settle();
  EXPECT_EQ(status_.last(), FormatText(LoadText(170), "3"));
  EXPECT_FALSE(status_.lastBeeped());
  EXPECT_FALSE(market_.db().sessions().exists(3));
  QuoteRecord left;
  ASSERT_TRUE(market_.db().quoteOf(alfa_, 3, &left));
  EXPECT_TRUE(left.isBlank());

  ASSERT_EQ(list->list()->count(), 4);
  EXPECT_EQ(list->list()->selectedSession(), 4);
  auto* rebuilt = dynamic_cast<ChartData*>(chart->data());
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_TRUE(isMissing(rebuilt->rowAt(3).price));
  EXPECT_EQ(rebuilt->rowAt(2).price, 12);
  for (QMdiSubWindow* sub : frame_->mdiArea()->subWindowList())
    EXPECT_EQ(dynamic_cast<SessionTableWindow*>(sub->widget()), nullptr);
}

TEST_F(SessionDeleteTest, EitherCancelDeletesNothing) {
  SessionListWindow* list = openList();
  ASSERT_NE(list, nullptr);
  for (int confirmed : {0, 1}) {
    std::vector<DialogScript::Step> steps = {DialogScript::answer(confirmed)};
    if (confirmed == 1) steps.push_back(DialogScript::answer(0));
    DialogScript script(steps);
    list->pressButton(16);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(status_.last(), LoadText(103));
    EXPECT_FALSE(status_.lastBeeped());
    EXPECT_TRUE(market_.db().sessions().exists(3));
    EXPECT_EQ(list->list()->count(), 5);
  }
}

}  // namespace
}  // namespace meron
