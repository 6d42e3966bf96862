// `meron render` through the built binary on a small database.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/meron_binary.h"
#include "support/small_market.h"
#include "support/temp_dir.h"

namespace meron {
namespace {

// Hides the helper of the same name in the testing namespace. This one drops both output streams
// and gives the exit status alone; tests that read messages call the other by its full name.
int runMeron(const std::string& arguments) {
  const std::string command = std::string(MERON_BINARY) + " " + arguments + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  // The exit status is meaningful only after a normal end. A program killed by a signal gives -1,
  // which equals none of the statuses expected here.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A market of one company, ALFA, number 100, with 30 sessions and no financial statements. Each
// test gets fresh folders, so a picture found in one cannot come from another.
class RenderCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const InstrumentNo company = market_.addCompany("ALFA");
    for (int n = 1; n <= 30; ++n) {
      QuoteRecord q;
      // The price goes round from 10 to 14: 11, 12, 13, 14 in sessions 1 to 4, then 10 in session
      // 5. The charts so have rises and falls to draw, while the turnover grows steadily from 1000
      // to 30000.
      q.price = 10 + n % 5;
      q.turnover = 1000 * n;
      market_.addSession(n, 1000 + n, 500 + n, {{company, q}});
    }
  }
  int render(const std::string& arguments) {
    return runMeron("render " + market_.path() + " " + arguments);
  }
  // The path is the same for every picture of a test, which is why the loops remove the file after
  // each kind.
  std::string png() const { return out_.path() + "/chart.png"; }

  testing::SmallMarket market_;
  testing::TempDir out_{false};
  testing::TempDir config_{false};
};

TEST_F(RenderCommandTest, WritesAPngOfTheChart) {
  const int status =
      render("10 instrument=100 --size 400x300 --out " + png() + " --cursor 25 --grid");
  // Status 2 is what a build without the user interface answers, and such a build skips the test
  // instead of failing it.
  if (status == 2) GTEST_SKIP() << "built without the user interface";
  ASSERT_EQ(status, 0);
  std::ifstream file(png(), std::ios::binary);
  std::string head(8, '\0');
  file.read(head.data(), 8);
  // These eight bytes open every PNG file. The length is given explicitly so that exactly eight
  // are compared.
  EXPECT_EQ(head, std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST_F(RenderCommandTest, DrawsTheSessionListAndTheSessionTable) {
  // One entry brings its own --size and gets the common one appended, so the option stands twice
  // on that line and the command must still succeed.
  for (const char* kind :
       {"2", "4 position=12", "23 position=12 param1=5", "24 position=12 param1=5",
        "24 position=12 param1=5 --size 300x200", "25 position=12"}) {
    const int status = render(std::string(kind) + " --size 500x300 --out " + png());
    if (status == 2) GTEST_SKIP() << "built without the user interface";
    EXPECT_EQ(status, 0) << kind;
    // An exit status of 0 alone would not prove that a picture was written; a file of more than
    // 1000 bytes is taken as a real one.
    EXPECT_GT(std::filesystem::file_size(png()), 1000u) << kind;
    // Without this, a kind that wrote nothing would pass on the picture of the kind before it.
    std::filesystem::remove(png());
  }
}

TEST_F(RenderCommandTest, DrawsThePeriodAndPointFigureCharts) {
  for (const char* kind : {"19", "20", "21 --cursor 5", "30 param1=0 param3=50", "26 --cursor 5",
                           "27 position=30", "28 position=30", "29 --cursor 5"}) {
    // The common instrument=100 is ALFA, whose 30 sessions also bound the positions used above: 30
    // is the last one.
    const int status =
        render(std::string(kind) + " instrument=100 --size 600x400 --grid --out " + png());
    if (status == 2) GTEST_SKIP() << "built without the user interface";
    EXPECT_EQ(status, 0) << kind;
    EXPECT_GT(std::filesystem::file_size(png()), 1000u) << kind;
    std::filesystem::remove(png());
  }
}

TEST_F(RenderCommandTest, DrawsOneCompanysStatementsWithoutStoredFigures) {
  // Periods are the kinds' own numbers: months, quarters, half-years.
  for (const char* kind :
       {"31 position=77", "32 position=77 --cursor 5", "33 position=25",
        "34 position=25 instrument3=2", "35 position=12 param3=2", "37 position=77 --cursor 3"}) {
    const int status = render(std::string(kind) + " instrument=100 --size 800x500 --out " + png());
    if (status == 2) GTEST_SKIP() << "built without the user interface";
    EXPECT_EQ(status, 0) << kind;
    EXPECT_GT(std::filesystem::file_size(png()), 1000u) << kind;
    std::filesystem::remove(png());
  }
}

TEST_F(RenderCommandTest, DrawsEveryValuationAndRatioKindWithoutStoredFigures) {
  // The tables over every company, then the charts of one; periods in each kind's unit.
  for (const char* kind :
       {"36 position=30", "38 position=30", "39 position=6", "59 position=77 param2=3 param3=12",
        "40 position=12", "41 position=77 param3=1", "44 position=25 param3=3", "46 position=12",
        "48 position=12 param1=1", "49 position=12", "51 position=12", "53 position=25 param3=3",
        "55 position=12", "57 position=12", "42 instrument=100 position=77 param3=1",
        "43 instrument=100 position=12 param1=3", "45 instrument=100 position=25 param3=3",
        "47 instrument=100 position=12 param1=1", "50 instrument=100 position=12",
        "52 instrument=100 position=12", "54 instrument=100 position=25 param1=1 param3=3",
        "56 instrument=100 position=12", "58 instrument=100 position=12 param1=2 --cursor 4"}) {
    const int status = render(std::string(kind) + " --size 800x500 --out " + png());
    if (status == 2) GTEST_SKIP() << "built without the user interface";
    EXPECT_EQ(status, 0) << kind;
    EXPECT_GT(std::filesystem::file_size(png()), 1000u) << kind;
    std::filesystem::remove(png());
  }
}

TEST_F(RenderCommandTest, DrawsTheAccount) {
  // The holding and the cash are entered through the fixture's open database, and the separate
  // process that draws must find them there.
  ASSERT_TRUE(market_.db().holdings().trade(100, 10, 30, true, false));
  ASSERT_TRUE(market_.db().holdings().setCash(500));
  const int status = render("3 --size 600x300 --out " + png());
  if (status == 2) GTEST_SKIP() << "built without the user interface";
  EXPECT_EQ(status, 0);
  EXPECT_GT(std::filesystem::file_size(png()), 1000u);
}

// Drawing only reads: with formations shown and the market totals stale, the database keeps
// every byte, the formations file in its order among them.
TEST_F(RenderCommandTest, ReadsTheDatabaseWithoutWritingIt) {
  // An empty request serves as a probe: it answers 2 when there is no user interface. Asking first
  // keeps the assertions below free of the skip check.
  if (render("") == 2) GTEST_SKIP() << "built without the user interface";
  Database& db = market_.db();
  FormationList lines;
  // Putting each line at the front leaves them as 12, 8, 3, the reverse of their starting
  // sessions. A drawing that saved the list in sorted order would change the file and be caught.
  for (std::int16_t from : {std::int16_t{3}, std::int16_t{8}, std::int16_t{12}})
    lines.push_front(
        Formation{{10, 100, 0}, {from, 11}, {static_cast<std::int16_t>(from + 5), 13}});
  ASSERT_TRUE(db.formations().saveFormations({10, 100, 0}, lines));
  // Stale totals are the state in which a reader might be tempted to work them out and store them,
  // so the snapshot is taken with the mark already set.
  ASSERT_TRUE(db.setMarketTotalsValid(false));
  ASSERT_TRUE(db.checkpoint());
  const std::string before = testing::snapshotDane(market_.path());
  // The chart is drawn twice, so the second run also meets whatever the first may have left
  // behind.
  for (int round = 0; round < 2; ++round)
    ASSERT_EQ(render("10 instrument=100 --size 400x300 --out " + png() + " --formations"), 0);
  ASSERT_EQ(render("5 instrument=96 --size 400x300 --out " + png()), 0);
  // The textual listing of the same kind is held to the same rule as the drawing.
  ASSERT_EQ(runMeron("data " + market_.path() + " 5 instrument=96"), 0);
  EXPECT_EQ(testing::snapshotDane(market_.path()), before);
}

TEST_F(RenderCommandTest, RefusesBadRequests) {
  if (render("") == 2) GTEST_SKIP() << "built without the user interface";
  // Each request departs from a working one in a single point, so the status 1 can be put down to
  // that point.
  EXPECT_EQ(render("5 instrument=100 --out " + png()), 1);  // no size
  EXPECT_EQ(render("5 instrument=100 --size 400x300"), 1);  // no file
  EXPECT_EQ(render("5 instrument=100 --size 0x300 --out " + png()), 1);
  EXPECT_EQ(render("5 instrument=100 --size 100000x100000 --out " + png()), 1);  // unpaintable
  EXPECT_EQ(render("5 --size 400x300 --out " + png()), 1);                       // no instrument
  EXPECT_EQ(render("60 position=5 --size 400x300 --out " + png()), 1);  // no such kind
  // There are only 30 sessions, so position 900 is far beyond the chart.
  EXPECT_EQ(render("5 instrument=100 --size 400x300 --out " + png() + " --cursor 900"), 1);
  EXPECT_EQ(render("5 instrument=100 --size 400x300 --out " + png() + " --bogus"), 1);
  EXPECT_EQ(render("5 instrument=100 --size 400x300 --out /nonexistent/dir/x.png"), 1);
}

// A record no window would open with is refused as by `meron data`, and nothing is drawn.
TEST_F(RenderCommandTest, RefusesValuesNoDialogAllowsAndDrawsNothing) {
  // Here status 2 is also the expected answer to a bad value. The probe must come first, or a
  // build without the user interface would seem to pass.
  if (render("") == 2) GTEST_SKIP() << "built without the user interface";
  for (const char* fields : {"6 instrument=100 param1=0", "5 instrument=100 density=0"}) {
    // The testing helper is called by its full name because the message on the error stream is
    // needed, not only the status.
    const testing::CliRun run = testing::runMeron("render " + market_.path() + " " + fields +
                                                  " --size 400x300 --out " + png());
    EXPECT_EQ(run.status, 2) << fields;
    EXPECT_NE(run.err.find("spoza dozwolonego zakresu od 1 do"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(png())) << fields;
  }
}

// The program's own MERON.INI decides the currency of the drawn amounts and the density, as in
// the program, and drawing leaves the file as it was.
TEST_F(RenderCommandTest, DrawsWithTheUsersSettingsAndLeavesThemUnchanged) {
  if (render("") == 2) GTEST_SKIP() << "built without the user interface";
  // Writes the settings, draws, checks that the settings file still has the same bytes and returns
  // the picture's bytes, so that two pictures can be compared as strings.
  auto pictureWith = [&](const std::string& keys) {
    const std::string ini = "[Ustawienia]\r\n" + keys;
    std::filesystem::create_directories(config_.path() + "/meron");
    testing::writeFileBytes(config_.path() + "/meron/MERON.INI", ini);
    // The variable is set in front of the command and holds for that one process, so the settings
    // of whoever runs the tests are neither read nor touched.
    const std::string command =
        "XDG_CONFIG_HOME=" + config_.path() + " " + std::string(MERON_BINARY) + " render " +
        market_.path() + " 5 instrument=100 --size 400x300 --out " + png() + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(testing::readFileBytes(config_.path() + "/meron/MERON.INI"), ini);
    return testing::readFileBytes(png());
  };
  const std::string standard = pictureWith("NowaZlotowka=1\r\nGestosc=12\r\n");
  EXPECT_NE(pictureWith("NowaZlotowka=0\r\nGestosc=12\r\n"), standard);
  EXPECT_NE(pictureWith("NowaZlotowka=1\r\nGestosc=5\r\n"), standard);
  // Drawing again with the first settings must give the same bytes. This shows that the two
  // differences above come from the settings and not from chance between runs.
  EXPECT_EQ(pictureWith("NowaZlotowka=1\r\nGestosc=12\r\n"), standard);
}

}  // namespace
}  // namespace meron
