// `meron render` through the built binary on a small database.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "support/small_market.h"
#include "support/temp_dir.h"

namespace meron {
namespace {

int runMeron(const std::string& arguments) {
  const std::string command = std::string(MERON_BINARY) + " " + arguments + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class RenderCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const InstrumentNo company = market_.addCompany("ALFA");
    for (int n = 1; n <= 30; ++n) {
      QuoteRecord q;
      q.price = 10 + n % 5;
      q.turnover = 1000 * n;
      market_.addSession(n, 1000 + n, 500 + n, {{company, q}});
    }
  }
  int render(const std::string& arguments) {
    return runMeron("render " + market_.path() + " " + arguments);
  }
  std::string png() const { return out_.path() + "/chart.png"; }

  testing::SmallMarket market_;
  testing::TempDir out_{false};
};

TEST_F(RenderCommandTest, WritesAPngOfTheChart) {
  const int status = render("10 instrument=100 --size 400x300 --out " + png() + " --cursor 25 --grid");
  if (status == 2) GTEST_SKIP() << "built without the user interface";
  ASSERT_EQ(status, 0);
  std::ifstream file(png(), std::ios::binary);
  std::string head(8, '\0');
  file.read(head.data(), 8);
  EXPECT_EQ(head, std::string("\x89PNG\r\n\x1a\n", 8));
}

// Drawing only reads: with formations shown and the market totals stale, the database keeps
// every byte, the formations file in its order among them.
TEST_F(RenderCommandTest, ReadsTheDatabaseWithoutWritingIt) {
  if (render("") == 2) GTEST_SKIP() << "built without the user interface";
  Database& db = market_.db();
  FormationList lines;
  for (std::int16_t from : {3, 8, 12}) lines.push_front(Formation{{10, 100, 0}, {from, 11}, {static_cast<std::int16_t>(from + 5), 13}});
  ASSERT_TRUE(db.formations().saveFormations({10, 100, 0}, lines));
  ASSERT_TRUE(db.setMarketTotalsValid(false));
  ASSERT_TRUE(db.checkpoint());
  const std::string before = testing::snapshotDane(market_.path());
  for (int round = 0; round < 2; ++round)
    ASSERT_EQ(render("10 instrument=100 --size 400x300 --out " + png() + " --formations"), 0);
  ASSERT_EQ(render("5 instrument=96 --size 400x300 --out " + png()), 0);
  ASSERT_EQ(runMeron("data " + market_.path() + " 5 instrument=96"), 0);
  EXPECT_EQ(testing::snapshotDane(market_.path()), before);
}

TEST_F(RenderCommandTest, RefusesBadRequests) {
  if (render("") == 2) GTEST_SKIP() << "built without the user interface";
  EXPECT_EQ(render("5 instrument=100 --out " + png()), 1);                  // no size
  EXPECT_EQ(render("5 instrument=100 --size 400x300"), 1);                  // no file
  EXPECT_EQ(render("5 instrument=100 --size 0x300 --out " + png()), 1);
  EXPECT_EQ(render("5 instrument=100 --size 100000x100000 --out " + png()), 1);  // unpaintable
  EXPECT_EQ(render("5 --size 400x300 --out " + png()), 1);                  // no instrument
  EXPECT_EQ(render("30 instrument=100 --size 400x300 --out " + png()), 1);  // not drawn yet
  EXPECT_EQ(render("5 instrument=100 --size 400x300 --out " + png() + " --cursor 900"), 1);
  EXPECT_EQ(render("5 instrument=100 --size 400x300 --out " + png() + " --bogus"), 1);
  EXPECT_EQ(render("5 instrument=100 --size 400x300 --out /nonexistent/dir/x.png"), 1);
}

}  // namespace
}  // namespace meron
