// The warm start: run through at idle moments, it has counted the market's breadth and written
// nothing to the database; a frame that goes first takes its remaining steps with it.
#include "app/warm_start.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <memory>

#include "analysis/market/market_data.h"
#include "app/main_frame.h"
#include "db/database.h"
#include "db/demo_database.h"
#include "support/temp_dir.h"
#include "util/settings.h"

namespace meron {
namespace {

class WarmStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DemoOptions options;
    options.companies = 6;
    options.sessions = 120;
    std::string why;
    ASSERT_TRUE(buildDemoDatabase(dir_.path(), options, &why)) << why;
    db_ = std::make_unique<Database>(dir_.path());
    ASSERT_EQ(db_->open(), Database::kOpened) << db_->problem();
    ASSERT_TRUE(db_->ensureMarketTotals());
    ASSERT_TRUE(db_->checkpoint());
    frame_ = std::make_unique<MainFrame>(&settings_, db_.get());
    frame_->resize(800, 500);
    frame_->show();
  }

  // Lets the event loop run for a while, as the program does after its start.
  static void idle() {
    QEventLoop loop;
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
  }

  testing::TempDir dir_{false};
  testing::TempDir config_;
  Settings settings_{config_.file("MERON.INI"), [] { return DayNo{2255}; }};
  std::unique_ptr<Database> db_;
  std::unique_ptr<MainFrame> frame_;
};

TEST_F(WarmStartTest, CountsTheBreadthAtIdleMomentsAndWritesNothing) {
  const std::string before = testing::snapshotDane(dir_.path());
  WarmStart(*frame_, *db_);
  idle();
  ASSERT_TRUE(MarketData::of(*db_).updateBreadth());
  EXPECT_EQ(MarketData::of(*db_).lastCounted(), 0) << "the warm start counted it";
  MarketData fresh(*db_);
  ASSERT_TRUE(fresh.updateBreadth());
  EXPECT_EQ(MarketData::of(*db_).advanceDeclineLine(), fresh.advanceDeclineLine());
  EXPECT_EQ(testing::snapshotDane(dir_.path()), before);
}

TEST_F(WarmStartTest, AFrameThatGoesFirstTakesTheStepsWithIt) {
  WarmStart(*frame_, *db_);
  frame_.reset();
  idle();
  SUCCEED();
}

}  // namespace
}  // namespace meron
