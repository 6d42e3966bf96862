// The market totals rebuilt in one pass over every quotation file against their definition: for
// every session, the turnovers of every company's shares and then of its rights, added one by
// one in company order in extended reals, bit for bit; unknown where none is known. Generated
// markets of a few sizes, so that the companies do not fill the pass's groups evenly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "db/company.h"
#include "db/database.h"
#include "db/demo_database.h"
#include "db/sessions.h"
#include "support/temp_dir.h"

namespace meron {
namespace {

using testing::TempDir;

TEST(MarketTotalsTest, RebuiltTotalsAreTheTurnoversAddedInCompanyOrder) {
  struct Market {
    int companies;
    int sessions;
    std::uint64_t seed;
  };
  for (const Market& market : {Market{40, 1500, 1991}, Market{13, 700, 7}, Market{1, 60, 3}}) {
    TempDir dir(false);
    std::string why;
    DemoOptions options;
    options.companies = market.companies;
    options.sessions = market.sessions;
    options.seed = market.seed;
    ASSERT_TRUE(buildDemoDatabase(dir.path(), options, &why)) << why;
    Database db(dir.path());
    ASSERT_EQ(db.open(), Database::kOpened) << db.problem();
    ASSERT_TRUE(db.setMarketTotalsValid(false));
    ASSERT_TRUE(db.ensureMarketTotals());

    const int length = db.sessions().length();
    std::vector<Real> turnovers;
    std::vector<std::int32_t> orders;
    ASSERT_TRUE(db.sessionTotals(1, length, &turnovers, &orders));
    int known = 0;
    for (int s = 1; s <= length; ++s) {
      if (!db.sessions().exists(s)) continue;
      Real sum = -0.0L;
      bool any = false;
      for (int position = 0; position < db.companyCount(); ++position) {
        const Company& c = db.companyAt(position);
        for (InstrumentNo no : {c.number(), c.rightsNumber()}) {
          QuoteRecord q;
          ASSERT_TRUE(db.quoteOf(no, s, &q));
          if (isMissing(q.turnover)) continue;
          sum += q.turnover;
          any = true;
        }
      }
      const Real got = turnovers[static_cast<std::size_t>(s - 1)];
      if (!any) {
        EXPECT_TRUE(isMissing(got)) << "session " << s;
        continue;
      }
      ++known;
      EXPECT_TRUE(got == sum && std::signbit(got) == std::signbit(sum))
          << "session " << s << ": " << static_cast<double>(got) << " instead of "
          << static_cast<double>(sum);
    }
    EXPECT_GT(known, 0) << market.companies;
  }
}

}  // namespace
}  // namespace meron
