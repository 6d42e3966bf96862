// Every change of every store, with the checkpoint after it, stopped at each of its file calls
// in turn: as a crash, as a power cut losing everything not flushed, and as power cuts that
// keep the unflushed state of the journal or of the record files (a disk may keep any of it).
// The database check finds the database sound before it is opened again (and writes nothing),
// and the reopened database holds its state before the change or after it, never a mix: after
// it once the change has returned.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <tuple>

#include "db/database.h"
#include "db/database_check.h"
#include "db/journal.h"
#include "db/quote_batch.h"
#include "db/sessions.h"
#include "support/db_fixture.h"
#include "support/fault_file_layer.h"
#include "support/temp_dir.h"
#include "util/le_codec.h"

namespace meron {
namespace {

using testing::FaultFileLayer;
using testing::TempDir;

// Numbers go up in steps of two in the order buildBase adds the companies; the odd one after each
// is that company's rights.
constexpr InstrumentNo kA = 100;
constexpr InstrumentNo kB = 102;
constexpr InstrumentNo kC = 104;

QuoteRecord quote(Real price, Real turnover) { return {price, turnover, kNoNote}; }

// The indices follow from the date, so sessions on different days have different records: day 109
// gives WIG 1109 and WIG20 209.
SessionRecord sessionOn(DayNo date) {
  SessionRecord r;
  r.date = date;
  r.wig = 1000 + date;
  r.wig20 = 100 + date;
  r.orders = 10;
  return r;
}

// Session n on `date` with a quotation of every instrument listed in `entered`.
bool addSession(Database& db, int n, DayNo date, const std::vector<InstrumentNo>& entered) {
  InstrumentList list = db.instrumentList(false);
  // Every instrument gets price n and turnover 10 * n, but only the flagged ones are entered.
  // Instruments in `entered` have to be in the list, since the result of indexOf is used
  // unchecked.
  std::vector<QuoteRecord> quotes(static_cast<std::size_t>(list.count()), quote(n, 10 * n));
  std::vector<std::int16_t> flags(quotes.size(), 0);
  for (InstrumentNo no : entered) flags[list.indexOf(no)] = 1;
  return db.addSession(n, sessionOn(date), list, quotes, flags);
}

// Sessions 1..8 dated 100..107. A: share quotes 1..8, five financial months, a dividend, a
// closed rights issue quoted in sessions 2..3 and a quoted one in 5..7, holdings and aliases.
// B: a bank with one issue. C: left the floor on day 106. Formations of B and of A's rights.
testing::DaneFiles buildBase(const std::string& dir) {
  std::string why;
  EXPECT_TRUE(Database::installEmpty(dir, &why)) << why;
  {
    Database db(dir);
    EXPECT_EQ(db.open(), 0);
    // Session n is dated 99 + n, the sum behind the dates in the cases below.
    testing::writeSessions(db, {100, 101, 102, 103, 104, 105, 106, 107});
  }
  Database db(dir);
  EXPECT_EQ(db.open(), 0);
  EXPECT_TRUE(db.addCompany("Alfa", 1000, 50, 10, 1, 90, false, 1));
  EXPECT_TRUE(db.addCompany("Beta", 2000, kMissingValue, 10, 1, 95, true, 2));
  EXPECT_TRUE(db.addCompany("Gamma", 3000, kMissingValue, 10, 1, 95, false, 1));
  Company& a = *db.company(kA);
  testing::writeShareQuotes(a, 1, 8);
  std::vector<std::uint8_t> month(750, 0);
  for (int m = 0; m < 5; ++m) EXPECT_TRUE(a.finFile().storeAtKey(m, month.data()));
  // A's events end up as entry 0, these rights 1, the dividend 2 and the second rights 3; the
  // editing and deleting cases address them by these numbers. Rights dated 101 start at session 2.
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
  testing::writeShareQuotes(*db.company(kB), 3, 8);
  testing::writeShareQuotes(*db.company(kC), 1, 8);
  // C's quotations were written up to session 8, day 107, one day past the date on which it leaves
  // here.
  EXPECT_TRUE(db.leaveFloor(kC, 106));
  // Holdings, aliases and formations are written as encoded records straight into their files; the
  // count passed to write has to match the number encoded, here 3.
  std::vector<std::uint8_t> cas = HoldingsStore::encode({{kA, 10}, {kB, 5}, {kA + 1, 2}});
  EXPECT_TRUE(db.holdings().file().write(0, 3, cas.data(), false));
  std::vector<std::uint8_t> als = AliasesStore::encode({{kA, "ALFA SA"}, {kB, "BETA SA"}});
  EXPECT_TRUE(db.aliases().file().write(0, 2, als.data(), false));
  EXPECT_TRUE(db.holdings().setCash(100));
  std::vector<std::uint8_t> formations;
  for (const Formation& f :
       {Formation{{10, kB, 0}, {1, 5}, {4, 6}}, Formation{{10, kA + 1, 0}, {2, 7}, {3, 8}},
        Formation{{6, kB, 0}, {1, 1}, {2, 2}}}) {
    FormationRecord record = FormationsStore::encode(f);
    formations.insert(formations.end(), record.begin(), record.end());
  }
  EXPECT_TRUE(db.formations().file().write(0, 3, formations.data(), false));
  EXPECT_TRUE(db.ensureMarketTotals());
  // Carries everything into the record files before saveDane copies them, as the database is still
  // open at that point.
  EXPECT_TRUE(db.checkpoint());
  return testing::saveDane(dir);
}

struct CrashCase {
  const char* name;
  // Runs once without faults and then again for each stopping point, each time on the same
  // starting files, so it must give the same result every time and keep nothing between runs. A
  // false result means the change failed, as it may when a stop hits it.
  std::function<bool(Database&)> change;
  std::function<bool(Database&)> setUp = nullptr;  // brings the base to the state the change needs
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const CrashCase& crash, std::ostream* out) { *out << crash.name; }

CompanyEvent issueAt(DayNo date) {
  CompanyEvent event;
  event.kind = EventKind::Issue;
  event.date = date;
  event.shares = 500;
  return event;
}

const CrashCase kCases[] = {
    {"AddCompany", [](Database& db) { return db.addCompany("Nowa", 1, 10, 1, 1, 100, false, 3); }},
    {"RenameCompany", [](Database& db) { return db.renameCompany(kB, "Delta"); }},
    {"Reorder",
     [](Database& db) {
       std::vector<InstrumentListItem> items = db.instrumentList(false).items;
       std::reverse(items.begin(), items.end());
       items[0].floor = 1;
       items[3].floor = 3;
       return db.reorder(items, true, true);
     }},
    {"AddEvent", [](Database& db) { return db.addEvent(kA, issueAt(103)); }},
    {"AddRights", [](Database& db) { return db.addRights(kB, 103, 1, 1, 2); }},
    {"RightsLeave", [](Database& db) { return db.rightsLeave(kA, 105); }},
    {"LeaveFloor", [](Database& db) { return db.leaveFloor(kA, 104); }},
    {"EditEntryMovedLater",
     [](Database& db) {
       CompanyEvent entry = db.company(kA)->copyEvent(0);
       // Sessions 1 and 2, on days 100 and 101, now precede A's entry, so quotations have to
       // change along with the event; a stop must not leave one changed without the other.
       entry.date = 102;
       EditFlags flags;
       flags.entryMovedLater = true;
       return db.editEvent(kA, 0, entry, flags);
     }},
    {"EditRightsRange",
     [](Database& db) {
       CompanyEvent rights = db.company(kA)->copyEvent(3);
       // Of the quoted sessions 5 to 7, days 104 to 106, only session 6 lies within the new range
       // of the single day 105.
       rights.date = 105;
       rights.rightsEnd = 105;
       EditFlags flags;
       flags.rightsRangeChanged = true;
       return db.editEvent(kA, 3, rights, flags);
     }},
    {"EditLeaveMovedEarlier",
     [](Database& db) {
       CompanyEvent leave = db.company(kC)->copyEvent(1);
       leave.date = 103;
       EditFlags flags;
       flags.leaveMovedEarlier = true;
       return db.editEvent(kC, 1, leave, flags);
     }},
    {"EditIssue", [](Database& db) { return db.editEvent(kB, 1, issueAt(96), {}); }},
    {"EditEntryInPlace",
     [](Database& db) {
       CompanyEvent entry = db.company(kB)->copyEvent(0);
       // Only the share count changes, from 2000 to 4000; the date stays, so no flag is set and no
       // quotation falls outside the listing.
       entry.shares = 4000;
       return db.editEvent(kB, 0, entry, {});
     }},
    {"EditLeaveLater",
     [](Database& db) {
       CompanyEvent leave = db.company(kC)->copyEvent(1);
       leave.date = 120;
       return db.editEvent(kC, 1, leave, {});
     }},
    {"DeleteDividend", [](Database& db) { return db.deleteEvent(kA, 2); }},
    {"MarkMarketTotalsStale", [](Database& db) { return db.setMarketTotalsValid(false); }},
    {"DeleteRightsEvent", [](Database& db) { return db.deleteEvent(kA, 1); }},
    {"DeleteCompany", [](Database& db) { return db.deleteCompany(kA); }},
    {"AddSessionGrowingARightsBlock",
     [](Database& db) {
       // The open rights block covers sessions 5 to 7, so reaching 9 takes it across session 8, in
       // which the rights were not quoted.
       return addSession(db, 9, 109, {kA, kA + 1, kB});
     }},
    {"AddSessionBeyondAGap",
     [](Database& db) {
       return addSession(db, 12, 120, {kA, kB});
     }},
    {"AddSessionInFrontOfAQuotationFile",
     [](Database& db) {
       // B's quotations start at session 3, so session 2 has to go in front of its first record.
       // The set-up below deletes session 2 first to free the number.
       return addSession(db, 2, 101, {kA, kB});
     },
     [](Database& db) { return db.deleteSession(2); }},
    {"EditSession",
     [](Database& db) {
       SessionEntry entry;
       entry.number = 3;
       entry.instruments = db.instrumentList(false);
       if (!db.loadSessionEntry(&entry)) return false;
       db.filter(entry.instruments, ListPredicate::ListedAtDay, 102);
       entry.quotes[entry.instruments.indexOf(kB)] = quote(9, 90);
       entry.flags[entry.instruments.indexOf(kB)] = 1;
       entry.record.wig = 1234;
       return db.editSession(3, entry.record, entry.instruments, entry.quotes, entry.flags);
     }},
    {"DeleteSessionInTheMiddle", [](Database& db) { return db.deleteSession(2); }},
    {"DeleteLastSession", [](Database& db) { return db.deleteSession(8); }},
    {"RebuildMarketTotals", [](Database& db) { return db.ensureMarketTotals(); },
     [](Database& db) { return db.setMarketTotalsValid(false); }},
    {"AddSessionsInOneChange",
     [](Database& db) {
       // The scope joins the three additions into one change: a stop between them must leave none
       // of the sessions. If one fails, && skips the commit.
       ChangeScope change(db.folder());
       return addSession(db, 9, 109, {kA, kA + 1}) && addSession(db, 10, 110, {kA, kB}) &&
              addSession(db, 11, 111, {kA + 1, kB}) && change.commit().ok();
     }},
    {"AddSessionsAsABatch",
     [](Database& db) {
       InstrumentList list = db.instrumentList(false);
       std::vector<NewSession> batch;
       for (int n : {9, 10, 12}) {
         NewSession s{
             n, sessionOn(static_cast<DayNo>(100 + n)),
             std::vector<QuoteRecord>(static_cast<std::size_t>(list.count()), quote(n, 10 * n)),
             std::vector<std::int16_t>(static_cast<std::size_t>(list.count()), 0)};
         // Adding 0 turns the numbers into int like kA + 1; a braced list in a range for needs one
         // common type.
         for (int no : {kA + 0, kA + 1, kB + 0})
           s.entered[list.indexOf(static_cast<InstrumentNo>(no))] = 1;
         batch.push_back(s);
       }
       return db.addSessions(batch, list);
     }},
    {"QuoteBatchWithANewCompany",
     [](Database& db) {
       // A new company, a session before and one after the others, session 4's record
       // replaced, and quotations in front of, inside and behind the files.
       QuoteBatch batch;
       batch.companies.push_back({"Nowa", 99});
       SessionRecord replaced = sessionOn(103);
       replaced.wig = 1;
       batch.sessions = {{4, replaced, true}, {9, sessionOn(109), false}};
       // A's file runs from 1 to 8, so its values replace sessions 2 and 3 and add 9; B's starts
       // at 3, so 1 goes in front and leaves 2 empty. newCompanyInstrument(0) refers to
       // batch.companies[0], which has no number until the batch is stored.
       batch.series = {{kA, {{2, quote(7, 70)}, {3, quote(8, 80)}, {9, quote(9, 90)}}},
                       {kB, {{1, quote(1, 10)}, {9, quote(9, 90)}}},
                       {QuoteBatch::newCompanyInstrument(0), {{4, quote(4, 40)}}}};
       return db.storeQuoteBatch(batch, nullptr) == BatchResult::Stored;
     }},
    {"BuyNewHoldingWithCash",
     [](Database& db) { return db.holdings().trade(kC, 2.5L, 10, true, true); }},
    {"SellWholeHoldingWithCash",
     [](Database& db) { return db.holdings().trade(kA, 3, 10, false, true); }},
    {"SetCash", [](Database& db) { return db.holdings().setCash(250); }},
    {"AddCash", [](Database& db) { return db.holdings().addCash(-40); }},
    {"RemoveHoldingsOfCompany",
     [](Database& db) { return db.holdings().removeHoldingsOfCompany(kA); }},
    {"SaveAliases",
     [](Database& db) {
       AliasesStore& aliases = db.aliases();
       // Lookup ignores case, so this removes ALFA SA. The three edits happen in memory and reach
       // the file together in saveAliases.
       aliases.removeAlias("alfa sa");
       return aliases.addAlias(0, "RAZEM") && aliases.renameAlias("BETA SA", "Beta S.A.") &&
              aliases.saveAliases();
     }},
    {"SaveOneMoreAlias",
     [](Database& db) { return db.aliases().addAlias(kC, "GAMMA") && db.aliases().saveAliases(); }},
    {"RemoveAliasesOfCompany",
     [](Database& db) { return db.aliases().removeAliasesOfCompany(kB); }},
    {"SaveFormations",
     [](Database& db) {
       FormationList list{Formation{{10, kB, 0}, {9, 9}, {10, 10}}};
       return db.formations().saveFormations({6, kB, 0}, list);
     }},
    {"SaveNoFormations",
     [](Database& db) {
       return db.formations().saveFormations({10, kB, 0}, {});
     }},
    {"StoreFinancialMonthsBeyondAGap",
     [](Database& db) {
       std::vector<FinancialRecord> months(3, blankFinancialRecord());
       for (std::size_t i = 0; i < months.size(); ++i) months[i][0] = static_cast<Real>(i + 1);
       // A has months 0 to 4, so storing 7 to 9 leaves 5 and 6 to be bridged.
       return db.company(kA)->financials().storeMonths(7, 3, months.data()).ok();
     }},
    {"StoreFinancialMonthsInFront",
     [](Database& db) {
       std::vector<FinancialRecord> months(2, blankFinancialRecord());
       months[1][74] = 5;
       // B's file starts at month 20 after the set-up; 15 and 16 go in front and leave 17 to 19
       // between.
       return db.company(kB)->financials().storeMonths(15, 2, months.data()).ok();
     },
     [](Database& db) {
       return db.company(kB)->financials().storeMonth(20, blankFinancialRecord()).ok();
     }},
};

enum class Cut { Crash, PowerCut, PowerCutKeepingTheJournal, PowerCutKeepingTheRecordFiles };

using Param = std::tuple<CrashCase, Cut>;

const char* cutName(Cut cut) {
  switch (cut) {
    case Cut::Crash: return "Crash";
    case Cut::PowerCut: return "PowerCut";
    case Cut::PowerCutKeepingTheJournal: return "PowerCutKeepingTheJournal";
    case Cut::PowerCutKeepingTheRecordFiles: return "PowerCutKeepingTheRecordFiles";
  }
  return "";
}

bool isJournal(const std::string& path) {
  // The size test comes first, as size() - 8 would wrap round on a shorter path.
  return path.size() >= 8 && path.compare(path.size() - 8, 8, "DZIENNIK") == 0;
}

class DatabaseCrashTest : public ::testing::TestWithParam<Param> {};

TEST_P(DatabaseCrashTest, LeavesTheDatabaseBeforeOrAfterTheChange) {
  const CrashCase& crash = std::get<0>(GetParam());
  const Cut cut = std::get<1>(GetParam());
  // The two variants that keep some unflushed data are power cuts too; what they keep is set on
  // the layer further down.
  const FaultFileLayer::Stop how =
      cut == Cut::Crash ? FaultFileLayer::Stop::Crash : FaultFileLayer::Stop::PowerCut;
  TempDir dir;
  // Written by the operation once the change has returned: from then on it must survive.
  const std::string returned = dir.path() + "/returned";
  testing::DaneFiles start = buildBase(dir.path());
  if (crash.setUp) {
    Database db(dir.path());
    ASSERT_EQ(db.open(), 0);
    ASSERT_TRUE(crash.setUp(db));
    ASSERT_TRUE(db.checkpoint());
    // Replaces the start state, so that the set-up itself is never the thing being stopped.
    start = testing::saveDane(dir.path());
  }
  std::string before = testing::namedSnapshot(dir.path());
  {
    Database db(dir.path());
    ASSERT_EQ(db.open(), 0);
    ASSERT_TRUE(crash.change(db));
  }
  std::string after = testing::namedSnapshot(dir.path());
  // Were both equal, the later comparison would pass whatever the change did.
  ASSERT_NE(before, after);
  int runs = testing::forEachCrashPoint(
      [&] {
        testing::restoreDane(dir.path(), start);
        // The marker lies beside DANE, and one left from an earlier run would make a stopped
        // change look as if it had returned.
        std::filesystem::remove(returned);
      },
      [&](FileLayer& files) {
        Database db(dir.path(), DataFolder::Access::ReadWrite, &files);
        if (db.open() != 0 || !crash.change(db)) return;
        // Written past `files`, so it is neither a stopping point nor lost in a simulated power
        // cut.
        testing::writeFileBytes(returned, "");
        // The result is ignored, since a stop may hit here too; the change has returned by then
        // and must survive.
        db.checkpoint();
      },
      [&](bool stopped) {
        std::string untouched = testing::snapshotDane(dir.path());
        CheckReport report = checkDatabase(dir.path());
        // GoogleTest evaluates the streamed message only on failure, so front() is not called on
        // an empty list.
        EXPECT_TRUE(report.problems.empty()) << report.problems.front();
        EXPECT_EQ(testing::snapshotDane(dir.path()), untouched) << "the check wrote";
        std::string now = testing::namedSnapshot(dir.path());
        // A stop during the checkpoint finds the marker and falls to the stricter branch, as does
        // a run with no stop: there only the after state will do.
        if (stopped && !std::filesystem::exists(returned))
          EXPECT_TRUE(now == before || now == after);
        else
          EXPECT_EQ(now, after);
        // Whatever the stop left over must not stand in the way of the next changes.
        Database db(dir.path());
        ASSERT_EQ(db.open(), 0) << db.problem();
        EXPECT_TRUE(db.addCompany("Po awarii", 1, kMissingValue, 1, 1, 100, false, 1));
        EXPECT_TRUE(db.addEvent(kB, issueAt(300)));
        Database reopened(dir.path());
        EXPECT_EQ(reopened.open(), 0) << reopened.problem();
      },
      how,
      [&](FaultFileLayer& files) {
        // The two filters are opposites: one keeps the journal's unflushed writes while the record
        // files lose theirs, the other the reverse.
        if (cut == Cut::PowerCutKeepingTheJournal) files.keepUnflushed(isJournal);
        if (cut == Cut::PowerCutKeepingTheRecordFiles)
          files.keepUnflushed([](const std::string& path) { return !isJournal(path); });
      });
  // A single run would mean that no stop ever happened and that only the undisturbed change was
  // tested.
  EXPECT_GT(runs, 1);
}

INSTANTIATE_TEST_SUITE_P(Changes, DatabaseCrashTest,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(Cut::Crash, Cut::PowerCut,
                                                              Cut::PowerCutKeepingTheJournal,
                                                              Cut::PowerCutKeepingTheRecordFiles)),
                         [](const ::testing::TestParamInfo<Param>& param) {
                           // Joins the two names, as in AddCompanyPowerCut; GoogleTest needs each
                           // name to be unique and free of spaces and punctuation.
                           return std::string(std::get<0>(param.param).name) +
                                  cutName(std::get<1>(param.param));
                         });

}  // namespace
}  // namespace meron
