/*
 * Compares the file `meron export` writes with the one ExportSpreadsheet writes in this process
 * from the same small market, and checks how the command reports progress and failure. The two
 * sides get their currency by different routes: the child process reads it from a MERON.INI in a
 * temporary settings folder, the test sets it through setFormatSettings. The environment must
 * therefore point to that folder before the binary is started.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "exchange/spreadsheet_export.h"
#include "support/meron_binary.h"
#include "support/small_market.h"
#include "support/temp_dir.h"
#include "util/format_settings.h"

namespace meron {
namespace {

using testing::CliRun;
using testing::quote;
using testing::readFileBytes;
using testing::runMeron;
using testing::SmallMarket;
using testing::TempDir;

class ExportCommandTest : public ::testing::Test {
 protected:
  // The child takes its settings folder from the environment.
  ExportCommandTest() {
    // Copied into a string, because the pointer from getenv may no longer be valid after setenv.
    // The optional keeps a variable that was unset apart from an empty one, so the destructor can
    // restore either state.
    if (const char* previous = std::getenv("XDG_CONFIG_HOME")) previousConfig_ = previous;
    setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
    const InstrumentNo a = market_.addCompany("ALFA");
    const InstrumentNo b = market_.addCompany("ŁÓDŹ");
    market_.addSession(1, 1000, 500, {{a, quote(12.3456L, 1)}, {b, quote(0.75L, 1)}});
    // Session 2 does not exist and ALFA has no quote in session 3, so the export meets both a gap
    // in the numbers and a missing price.
    market_.addSession(3, 1000, 500, {{b, quote(2, 1)}});
  }
  ~ExportCommandTest() override {
    if (previousConfig_)
      setenv("XDG_CONFIG_HOME", previousConfig_->c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
  }

  // `meron export` with a MERON.INI holding `keys`, which must stay as it was.
  CliRun exportWith(const std::string& keys, const std::string& target) {
    // With empty `keys` the file has its section heading and no setting.
    const std::string ini = "[Ustawienia]\r\n" + keys;
    std::filesystem::create_directories(config_.path() + "/meron");
    testing::writeFileBytes(config_.path() + "/meron/MERON.INI", ini);
    CliRun run = runMeron("export " + market_.path() + " " + target);
    EXPECT_EQ(readFileBytes(config_.path() + "/meron/MERON.INI"), ini);
    return run;
  }
  // The file the program writes in the same currency.
  std::string programsFile(bool newZloty) {
    // The settings belong to the whole process, so they are put back before returning. EXPECT lets
    // the function run on to that point after a failed export, and ASSERT would not compile in a
    // function that returns a value.
    const FormatSettings previous = formatSettings();
    setFormatSettings({newZloty, newZloty ? "PLN" : "PLZ"});
    EXPECT_TRUE(ExportSpreadsheet(market_.db(), out_.file("program.txt")).ok());
    setFormatSettings(previous);
    return readFileBytes(out_.file("program.txt"));
  }

  SmallMarket market_;
  TempDir out_{false};
  TempDir config_{false};
  std::optional<std::string> previousConfig_;
};

TEST_F(ExportCommandTest, WritesTheProgramsFileInTheCurrencyOfTheSettings) {
  for (bool newZloty : {true, false}) {
    const std::string target = out_.file(newZloty ? "nowe.txt" : "stare.txt");
    CliRun run = exportWith(newZloty ? "NowaZlotowka=1\r\n" : "NowaZlotowka=0\r\n", target);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFileBytes(target), programsFile(newZloty)) << newZloty;
    // Sessions 1 and 3 make two: the sessions present are counted, not the highest number.
    EXPECT_NE(run.out.find("exported 2 sessions of 2 instruments"), std::string::npos) << run.out;
    // A small database says nothing on the way.
    EXPECT_EQ(run.err, "");
  }
  // Without this the test would also pass if the currency had no effect on either side.
  EXPECT_NE(readFileBytes(out_.file("nowe.txt")), readFileBytes(out_.file("stare.txt")));
}

TEST_F(ExportCommandTest, ATargetThatCannotBeWrittenFailsWithoutAFile) {
  CliRun run = exportWith("", out_.file("missing/kursy.txt"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("nie można utworzyć"), std::string::npos) << run.err;
  EXPECT_EQ(runMeron("export " + market_.path()).status, 1);  // no file named
  // The database is missing here, so the target must not be created, not even empty.
  EXPECT_EQ(runMeron("export " + out_.file("nothing") + " " + out_.file("k.txt")).status, 1);
  EXPECT_FALSE(std::filesystem::exists(out_.file("k.txt")));
}

// Progress goes to the error stream, one line per step, and leaves the status at 0; the small
// market above has to keep that stream empty.
TEST(ExportCommandLargeTest, ALargeDatabaseReportsItsProgress) {
  TempDir dir(false);
  ASSERT_EQ(runMeron("db demo " + dir.path()).status, 0);
  CliRun run = runMeron("export " + dir.path() + " " + dir.file("kursy.txt"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("meron: export, zrobione 10%\n"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("meron: export, zrobione 100%\n"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace meron
