/*
 * Builds demonstration databases in temporary folders and reads them back through Database. The
 * first test takes the default options and walks the companies and their events to see that the
 * data is varied enough. The second builds twice from equal options and compares the record files
 * of the two folders.
 */
#include "db/demo_database.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "db/database.h"
#include "db/sessions.h"
#include "support/temp_dir.h"
#include "util/calendar.h"

namespace meron {
namespace {

using testing::TempDir;

TEST(DemoDatabaseTest, OpensWithEveryKindOfEventAndQuotation) {
  TempDir dir(false);
  std::string why;
  ASSERT_TRUE(buildDemoDatabase(dir.path(), DemoOptions(), &why)) << why;
  Database db(dir.path());
  ASSERT_EQ(db.open(), Database::kOpened) << db.problem();
  EXPECT_EQ(db.companyCount(), 40);
  EXPECT_EQ(db.sessions().sessionCount(), 1500);
  EXPECT_TRUE(db.marketTotalsValid());
  EXPECT_GT(db.sessions().dateOf(1500), dayNo(31, 12, 1999));

  std::set<EventKind> kinds;
  int banks = 0;
  int quotedRights = 0;
  std::set<std::string> names;
  for (int i = 0; i < db.companyCount(); ++i) {
    const Company& c = db.companyAt(i);
    names.insert(c.name());
    banks += c.isBank();
    for (const CompanyEvent& e : c.events()) {
      kinds.insert(e.kind);
      if (e.kind == EventKind::Rights && e.rightsSessionCount > 0) ++quotedRights;
    }
  }
  EXPECT_EQ(names.size(), 40u);
  EXPECT_GE(banks, 5);
  EXPECT_GE(quotedRights, 5);
  // The set keeps a kind once however often it occurs, so 7 counts distinct kinds, not events.
  EXPECT_EQ(kinds.size(), 7u);

  // Prices of a company quoted throughout: known nearly everywhere, some gaps, some notes.
  std::vector<Real> prices, turnovers;
  ASSERT_TRUE(db.series(kFirstCompany, 1, 1500, &prices, &turnovers));
  int missing = 0;
  for (Real p : prices) missing += isMissing(p);
  EXPECT_GT(missing, 10);
  EXPECT_LT(missing, 150);
  ASSERT_TRUE(db.series(kWig, 1, 1500, &prices, &turnovers));
  // Sessions count from 1 but the vectors from 0, so these are sessions 1, 701 and 1500.
  for (int s : {0, 700, 1499}) {
    EXPECT_FALSE(isMissing(prices[s]));
    EXPECT_GT(turnovers[s], 0);
  }
}

TEST(DemoDatabaseTest, SameOptionsSameBytes) {
  DemoOptions options;
  options.companies = 12;
  options.sessions = 250;
  TempDir a(false), b(false);
  std::string why;
  ASSERT_TRUE(buildDemoDatabase(a.path(), options, &why)) << why;
  ASSERT_TRUE(buildDemoDatabase(b.path(), options, &why)) << why;
  EXPECT_EQ(testing::snapshotRecordFiles(a.path()), testing::snapshotRecordFiles(b.path()));
  // The first folder already holds a database by now, and building into it again must be refused.
  EXPECT_FALSE(buildDemoDatabase(a.path(), options, &why));
}

}  // namespace
}  // namespace meron
