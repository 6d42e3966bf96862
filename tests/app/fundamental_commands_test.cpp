// The commands of the menus "A. Fundamentalna", "Przedsiębiorstwa" and "Banki" over the demo
// database: each opens its table, and each table's chart buttons open the chart of the
// selected company (P/E: its net-profit chart, the earnings dynamics: its monthly chart), whose
// button 18 brings the table forward again.
#include <gtest/gtest.h>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "analysis/framework/ui/analysis_window.h"
#include "analysis/fundamental/ui/company_ratio_window.h"
#include "app/command_table.h"
#include "app/main_frame.h"
#include "db/database.h"
#include "db/demo_database.h"
#include "support/dialog_script.h"
#include "support/status_capture.h"
#include "support/temp_dir.h"
#include "support/ui/settle.h"
#include "util/settings.h"
#include "widgets/dialog_runner.h"

namespace meron {
namespace {

using testing::settle;

class FundamentalCommandsTest : public ::testing::Test {
 protected:
  FundamentalCommandsTest() {
    DemoOptions options;
    options.companies = 12;
    options.sessions = 400;
    std::string why;
    EXPECT_TRUE(buildDemoDatabase(data_.path(), options, &why)) << why;
    db_ = std::make_unique<Database>(data_.path());
    EXPECT_EQ(db_->open(), Database::kOpened) << db_->problem();
    const DayNo last = db_->sessions().dateOf(db_->sessions().lastSession());
    settings_ = std::make_unique<Settings>(dir_.file("MERON.INI"), [last] { return last; });
    // Every choice the commands ask (session, company) is answered with its proposal.
    previous_ = SetDialogResponder([](MeronDialog& dialog) {
      return testing::DialogScript::pressOk(dialog);
    });
    frame_ = std::make_unique<MainFrame>(settings_.get(), db_.get());
    frame_->resize(1000, 700);
    frame_->show();
  }
  ~FundamentalCommandsTest() override {
    frame_.reset();
    SetDialogResponder(previous_);
  }

  AnalysisWindow* active() { return frame_->commands()->openers().activeWindow(); }
  int windows() const { return static_cast<int>(frame_->mdiArea()->subWindowList().size()); }

  testing::TempDir data_;
  testing::TempDir dir_;
  std::unique_ptr<Database> db_;
  std::unique_ptr<Settings> settings_;
  DialogResponder previous_;
  std::unique_ptr<MainFrame> frame_;
};

TEST_F(FundamentalCommandsTest, EveryCommandOpensItsTableAndItsChartsOpenFromIt) {
  const struct {
    int command;
    int kind;
    int chartButton;  // 0: the table opens no ratio chart
    int chartKind;
    int param1;  // of the chart: the button's series, or the table's flag
  } cases[] = {
      {157, 36, 57, 37, 0},  {159, 38, 0, 0, 0},    {160, 39, 0, 0, 0},
      {178, 59, 47, 32, 0},  {161, 40, 60, 43, 2},  {162, 41, 57, 42, 0},
      {163, 44, 57, 45, 0},  {164, 46, 59, 47, 1},  {165, 48, 0, 0, 0},
      {166, 49, 63, 50, 1},  {167, 51, 57, 52, 0},  {168, 53, 57, 54, 1},
      {169, 55, 57, 56, 0},  {170, 57, 66, 58, 1},
  };
  for (const auto& c : cases) {
    testing::StatusCapture status;
    ASSERT_TRUE(frame_->action(c.command)->isEnabled()) << c.command;
    frame_->command(c.command);
    settle();
    AnalysisWindow* table = active();
    ASSERT_NE(table, nullptr) << c.command << ": " << status.last();
    EXPECT_EQ(table->params().kind, c.kind) << c.command;
    auto* ratios = dynamic_cast<CompanyRatioWindow*>(table);
    ASSERT_NE(ratios, nullptr) << c.command;
    if (c.chartButton == 0) continue;
    if (ratios->table()->rows() == 0) {
      ADD_FAILURE() << c.command << ": no qualifying company in the demo";
      continue;
    }
    ratios->view()->selectTableRow(0);
    const InstrumentNo company = ratios->selectedCompany();
    const int before = windows();
    table->pressButton(c.chartButton);
    settle();
    AnalysisWindow* chart = active();
    ASSERT_NE(chart, nullptr) << c.command;
    EXPECT_EQ(chart->params().kind, c.chartKind) << c.command << ": " << status.last();
    EXPECT_EQ(chart->params().instrument, company) << c.command;
    // The net-profit chart stands at the month of the row's earnings, the others at the
    // table's period.
    if (c.chartKind != 37) {
      EXPECT_EQ(chart->params().position, table->params().position) << c.command;
    }
    EXPECT_EQ(chart->params().param1, c.param1) << c.command;
    EXPECT_EQ(windows(), before + 1) << c.command;
    // Back: the table is the one already open.
    chart->pressButton(18);
    settle();
    EXPECT_EQ(active(), table) << c.command;
    EXPECT_EQ(windows(), before + 1) << c.command;
  }
}

}  // namespace
}  // namespace meron
