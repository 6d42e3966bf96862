// Installing a database, empty or filled with the demonstration, stopped at its file calls:
// there is a whole database or none, and a retry is never refused because of what the stopped
// one left behind.
#include "db/staged_install.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "db/database.h"
#include "db/database_check.h"
#include "db/demo_database.h"
#include "support/fault_file_layer.h"
#include "support/temp_dir.h"

namespace meron {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

void clear(const std::string& dir) {
  for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
}

bool holdsDatabase(const std::string& dir) { return fs::exists(dir + "/DANE/PLIK0000.SUM"); }

// After a stop: either the install is done and sound, or nothing counts as a database and the
// install runs again to the end.
void expectWholeOrRetried(const std::string& dir, const std::function<bool()>& retry) {
  if (!holdsDatabase(dir)) {
    EXPECT_FALSE(fs::exists(dir + "/DANE") && !fs::is_empty(dir + "/DANE"))
        << "a part of a database in DANE";
    ASSERT_TRUE(retry());
    EXPECT_FALSE(fs::exists(dir + "/" + kStagingFolderName));
  }
  CheckReport report = checkDatabase(dir);
  EXPECT_TRUE(report.problems.empty()) << report.problems.front();
}

TEST(StagedInstallTest, AnEmptyDatabaseIsWholeOrAbsentAtEveryStop) {
  TempDir dir(false);
  int runs = testing::forEachCrashPoint(
      [&] { clear(dir.path()); }, [&](FileLayer& files) { Database::install(dir.path(), files); },
      [&](bool) {
        expectWholeOrRetried(dir.path(), [&] {
          std::string why;
          return Database::installEmpty(dir.path(), &why);
        });
      });
  EXPECT_GT(runs, 5);
}

// The demonstration is built through the stores: a few thousand file calls, of which the first
// ones, the last ones and some in between are stopped at.
TEST(StagedInstallTest, AnInterruptedDemonstrationLeavesNoDatabaseAndIsBuiltAgain) {
  DemoOptions options;
  options.companies = 4;
  options.sessions = 40;
  TempDir fresh(false), dir(false);
  std::string why;
  testing::FaultFileLayer counting;
  options.files = &counting;
  ASSERT_TRUE(buildDemoDatabase(fresh.path(), options, &why)) << why;
  const long calls = counting.changingCalls();
  EXPECT_GT(calls, 100);
  options.files = nullptr;
  std::vector<long> points;
  for (long p = 1; p <= 8; ++p) points.push_back(p);
  for (long p = 9; p < calls - 8; p += calls / 16) points.push_back(p);
  for (long p = calls - 8; p <= calls; ++p) points.push_back(p);
  for (long point : points) {
    SCOPED_TRACE("stopped at call " + std::to_string(point) + " of " + std::to_string(calls));
    clear(dir.path());
    bool stopped = testing::runStoppedAt(point, [&](FileLayer& files) {
      DemoOptions stoppable = options;
      stoppable.files = &files;
      std::string ignored;
      buildDemoDatabase(dir.path(), stoppable, &ignored);
    });
    EXPECT_TRUE(stopped);
    expectWholeOrRetried(dir.path(), [&] { return buildDemoDatabase(dir.path(), options, &why); });
    EXPECT_EQ(testing::snapshotRecordFiles(dir.path()), testing::snapshotRecordFiles(fresh.path()));
  }
}

}  // namespace
}  // namespace meron
