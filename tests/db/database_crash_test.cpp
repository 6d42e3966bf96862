// Every change of the company store, stopped at each of its file writes in turn: the database
// must open afterwards and hold either its state before the change or its state after it.
#include <gtest/gtest.h>

#include <functional>

#include "db/database.h"
#include "support/db_fixture.h"
#include "support/temp_dir.h"
#include "util/le_codec.h"

namespace meron {
namespace {

using testing::TempDir;

constexpr InstrumentNo kA = 100;
constexpr InstrumentNo kB = 102;
constexpr InstrumentNo kC = 104;

// Sessions 1..8 dated 100..107. A: share quotes 1..8, five financial months, a dividend, a
// closed rights issue quoted in sessions 2..3 and a quoted one in 5..7, holdings and aliases.
// B: a bank with one issue. C: left the floor on day 106.
testing::DaneFiles buildBase(const std::string& dir) {
  std::string why;
  EXPECT_TRUE(Database::installEmpty(dir, &why)) << why;
  testing::writeSessions(dir, {100, 101, 102, 103, 104, 105, 106, 107});
  Database db(dir);
  EXPECT_EQ(db.open(), 0);
  EXPECT_TRUE(db.addCompany("Alfa", 1000, 50, 10, 1, 90, false, 1));
  EXPECT_TRUE(db.addCompany("Beta", 2000, kMissingValue, 10, 1, 95, true, 2));
  EXPECT_TRUE(db.addCompany("Gamma", 3000, kMissingValue, 10, 1, 95, false, 1));
  Company& a = *db.company(kA);
  testing::writeShareQuotes(a, 1, 8);
  std::vector<std::uint8_t> month(750, 0);
  for (int m = 0; m < 5; ++m) EXPECT_TRUE(a.finFile().storeAtKey(m, month.data()));
  EXPECT_TRUE(db.addRights(kA, 101, 1, 2, 5));
  testing::writeRightsBlock(a, 1, 2, 3);
  EXPECT_TRUE(db.rightsLeave(kA, 102));
  CompanyEvent dividend;
  dividend.kind = EventKind::Dividend;
  dividend.date = 103;
  dividend.dividend = 1;
  EXPECT_TRUE(db.addEvent(kA, dividend));
  EXPECT_TRUE(db.addRights(kA, 104, 1, 3, 6));
  testing::writeRightsBlock(a, 3, 5, 7);
  CompanyEvent issue;
  issue.kind = EventKind::Issue;
  issue.date = 200;
  issue.shares = 100;
  EXPECT_TRUE(db.addEvent(kB, issue));
  testing::writeShareQuotes(*db.company(kC), 1, 8);
  EXPECT_TRUE(db.leaveFloor(kC, 106));
  std::vector<std::uint8_t> cas = HoldingsStore::encode({{kA, 10}, {kB, 5}, {kA + 1, 2}});
  EXPECT_TRUE(db.holdings().file().write(0, 3, cas.data(), false));
  std::vector<std::uint8_t> als = AliasesStore::encode({{kA, "ALFA SA"}, {kB, "BETA SA"}});
  EXPECT_TRUE(db.aliases().file().write(0, 2, als.data(), false));
  EXPECT_TRUE(db.holdings().setCash(100));
  std::vector<std::uint8_t> formations;
  for (const Formation& f : {Formation{{10, kB, 0}, {1, 5}, {4, 6}}, Formation{{10, kA + 1, 0}, {2, 7}, {3, 8}},
                             Formation{{6, kB, 0}, {1, 1}, {2, 2}}}) {
    FormationRecord record = FormationsStore::encode(f);
    formations.insert(formations.end(), record.begin(), record.end());
  }
  EXPECT_TRUE(db.formations().file().write(0, 3, formations.data(), false));
  EXPECT_TRUE(db.setMarketTotalsValid(true));
  return testing::saveDane(dir);
}

struct CrashCase {
  const char* name;
  std::function<bool(Database&)> change;
};

CompanyEvent issueAt(DayNo date) {
  CompanyEvent event;
  event.kind = EventKind::Issue;
  event.date = date;
  event.shares = 500;
  return event;
}

class DatabaseCrashTest : public ::testing::TestWithParam<CrashCase> {};

TEST_P(DatabaseCrashTest, LeavesTheOldOrTheNewDatabase) {
  TempDir dir;
  testing::DaneFiles base = buildBase(dir.path());
  std::string before = testing::namedSnapshot(dir.path());
  {
    Database db(dir.path());
    ASSERT_EQ(db.open(), 0);
    ASSERT_TRUE(GetParam().change(db));
  }
  std::string after = testing::namedSnapshot(dir.path());
  ASSERT_NE(before, after);
  int runs = testing::forEachCrashPoint(
      [&] { testing::restoreDane(dir.path(), base); },
      [&] {
        Database db(dir.path());
        if (db.open() == 0) GetParam().change(db);
      },
      [&](bool crashed) {
        std::string now = testing::namedSnapshot(dir.path());
        if (crashed)
          EXPECT_TRUE(now == before || now == after);
        else
          EXPECT_EQ(now, after);
        // Whatever the crash left over must not stand in the way of the next changes.
        Database db(dir.path());
        ASSERT_EQ(db.open(), 0);
        EXPECT_TRUE(db.addCompany("Po awarii", 1, kMissingValue, 1, 1, 100, false, 1));
        EXPECT_TRUE(db.addEvent(kB, issueAt(300)));
        Database reopened(dir.path());
        EXPECT_EQ(reopened.open(), 0) << reopened.problem();
      });
  EXPECT_GT(runs, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DatabaseCrashTest,
    ::testing::Values(
        CrashCase{"AddCompany", [](Database& db) { return db.addCompany("Nowa", 1, 10, 1, 1, 100, false, 3); }},
        CrashCase{"RenameCompany", [](Database& db) { return db.renameCompany(kB, "Delta"); }},
        CrashCase{"Reorder",
                  [](Database& db) {
                    std::vector<InstrumentListItem> items = db.instrumentList(false).items;
                    std::reverse(items.begin(), items.end());
                    items[0].floor = 1;
                    items[3].floor = 3;
                    return db.reorder(items, true, true);
                  }},
        CrashCase{"AddEvent", [](Database& db) { return db.addEvent(kA, issueAt(103)); }},
        CrashCase{"AddRights", [](Database& db) { return db.addRights(kB, 103, 1, 1, 2); }},
        CrashCase{"RightsLeave", [](Database& db) { return db.rightsLeave(kA, 105); }},
        CrashCase{"LeaveFloor", [](Database& db) { return db.leaveFloor(kA, 104); }},
        CrashCase{"EditEntryMovedLater",
                  [](Database& db) {
                    CompanyEvent entry = db.company(kA)->copyEvent(0);
                    entry.date = 102;
                    EditFlags flags;
                    flags.entryMovedLater = true;
                    return db.editEvent(kA, 0, entry, flags);
                  }},
        CrashCase{"EditRightsRange",
                  [](Database& db) {
                    CompanyEvent rights = db.company(kA)->copyEvent(3);
                    rights.date = 105;
                    rights.rightsEnd = 105;
                    EditFlags flags;
                    flags.rightsRangeChanged = true;
                    return db.editEvent(kA, 3, rights, flags);
                  }},
        CrashCase{"EditLeaveMovedEarlier",
                  [](Database& db) {
                    CompanyEvent leave = db.company(kC)->copyEvent(1);
                    leave.date = 103;
                    EditFlags flags;
                    flags.leaveMovedEarlier = true;
                    return db.editEvent(kC, 1, leave, flags);
                  }},
        CrashCase{"EditIssue",
                  [](Database& db) {
                    CompanyEvent moved = issueAt(96);
                    return db.editEvent(kB, 1, moved, {});
                  }},
        CrashCase{"DeleteRightsEvent", [](Database& db) { return db.deleteEvent(kA, 1); }},
        CrashCase{"DeleteCompany", [](Database& db) { return db.deleteCompany(kA); }},
        CrashCase{"BuyNewHoldingWithCash", [](Database& db) { return db.holdings().trade(kC, 2.5L, 10, true, true); }},
        CrashCase{"SellWholeHoldingWithCash", [](Database& db) { return db.holdings().trade(kA, 3, 10, false, true); }},
        CrashCase{"SetCash", [](Database& db) { return db.holdings().setCash(250); }},
        CrashCase{"RemoveHoldingsOfCompany", [](Database& db) { return db.holdings().removeHoldingsOfCompany(kA); }},
        CrashCase{"SaveAliases",
                  [](Database& db) {
                    AliasesStore& aliases = db.aliases();
                    aliases.removeAlias("alfa sa");
                    return aliases.addAlias(0, "RAZEM") && aliases.renameAlias("BETA SA", "Beta S.A.") &&
                           aliases.saveAliases();
                  }},
        CrashCase{"SaveOneMoreAlias",
                  [](Database& db) { return db.aliases().addAlias(kC, "GAMMA") && db.aliases().saveAliases(); }},
        CrashCase{"RemoveAliasesOfCompany", [](Database& db) { return db.aliases().removeAliasesOfCompany(kB); }},
        CrashCase{"FlushFormations",
                  [](Database& db) {
                    FormationList list{Formation{{10, kB, 0}, {9, 9}, {10, 10}}};
                    return db.formations().saveFormations({6, kB, 0}, list) && db.formations().flushFormations();
                  }},
        CrashCase{"FlushWithoutFormations",
                  [](Database& db) {
                    FormationsStore& store = db.formations();
                    return store.saveFormations({10, kB, 0}, {}) && store.saveFormations({10, kA + 1, 0}, {}) &&
                           store.saveFormations({6, kB, 0}, {}) && store.flushFormations();
                  }}),
    [](const ::testing::TestParamInfo<CrashCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace meron
