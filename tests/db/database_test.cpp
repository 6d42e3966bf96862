/*
 * Runs a Database against a folder that each test creates for itself, changing companies, events,
 * rights, holdings and aliases, then checking the result in memory, on disk or after opening the
 * folder again. Changes can wait in a journal, so a test calls checkpoint() before it looks at or
 * damages the files directly. A company takes two consecutive numbers, an even one for its shares
 * and the next for its rights, which is why "a + 1" stands for the rights of "a" throughout. The
 * later part spoils one detail of a good database at a time and expects the open to name the file
 * at fault and write nothing.
 */
#include "db/database.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "db/database_dump.h"
#include "db/event_rules.h"
#include "support/db_fixture.h"
#include "support/temp_dir.h"
#include "util/calendar.h"
#include "util/le_codec.h"
#include "util/messages.h"

namespace meron {
namespace {

using testing::TempDir;

// Fields other than the kind and date keep their defaults. Tests rely on this: an issue built here
// carries no known circulation percent.
CompanyEvent makeEvent(EventKind kind, DayNo date) {
  CompanyEvent event;
  event.kind = kind;
  event.date = date;
  return event;
}
CompanyEvent issue(DayNo date, std::int32_t shares) {
  CompanyEvent event = makeEvent(EventKind::Issue, date);
  event.shares = shares;
  return event;
}
CompanyEvent split(DayNo date, std::int16_t ratio) {
  CompanyEvent event = makeEvent(EventKind::Split, date);
  event.splitRatio = ratio;
  return event;
}
CompanyEvent dividend(DayNo date, Real amount) {
  CompanyEvent event = makeEvent(EventKind::Dividend, date);
  event.dividend = amount;
  return event;
}
CompanyEvent circulation(DayNo date, Real percent) {
  CompanyEvent event = makeEvent(EventKind::Circulation, date);
  event.circulationPercent = percent;
  return event;
}

// Gives each test an installed, empty, open database and collects the status messages it sends, so
// a refused operation can be checked by its message as well as its result.
class DatabaseTest : public ::testing::Test {
 protected:
  // The Database object already exists when this body runs, since members are initialised first,
  // but open() has to wait until installEmpty() has filled the folder. Checks here are EXPECT
  // because the ASSERT macros return from the function, which a constructor does not allow.
  DatabaseTest() {
    std::string why;
    EXPECT_TRUE(Database::installEmpty(dir.path(), &why)) << why;
    // The lambda holds this fixture's address, so the destructor must put the old sink back before
    // the members go. Otherwise a later message would be pushed into a dead vector.
    previousStatus =
        SetStatusSink([this](const std::string& text, bool) { statuses.push_back(text); });
    EXPECT_EQ(db->open(), Database::kOpened) << db->problem();
  }
  ~DatabaseTest() override { SetStatusSink(previousStatus); }

  // Returns the number of the shares; the rights have the next one. The number is read before the
  // call because addCompany() reports only success, and afterwards nextCompanyNumber() has already
  // moved on by two.
  InstrumentNo add(const std::string& name, DayNo entry = 100, std::int32_t shares = 1000000) {
    int no = db->nextCompanyNumber();
    EXPECT_TRUE(db->addCompany(name, shares, kMissingValue, 10, 1, entry, false, 1));
    return static_cast<InstrumentNo>(no);
  }
  void reopen() {
    // The old object must be gone before the new one is made. Assigning directly would construct
    // the second Database on the folder while the first still existed.
    db.reset();
    // Company pointers and references taken earlier belong to the old database, so tests fetch the
    // company again after a reopen.
    db = std::make_unique<Database>(dir.path());
    ASSERT_EQ(db->open(), Database::kOpened) << db->problem();
  }
  std::vector<EventKind> kinds(InstrumentNo no) {
    std::vector<EventKind> out;
    for (const CompanyEvent& event : db->company(no)->events()) out.push_back(event.kind);
    return out;
  }

  // Declared before db because db is built from its path. Members are destroyed in reverse order,
  // so the database also goes before its folder does.
  TempDir dir;
  std::unique_ptr<Database> db = std::make_unique<Database>(dir.path());
  std::vector<std::string> statuses;
  StatusSink previousStatus;
};

TEST_F(DatabaseTest, FirstCompanyGetsNumber100AndItsFourFiles) {
  EXPECT_EQ(add("Alfa"), 100);
  // Puts the journalled changes into the files, so that the existence checks and the separate
  // RecordFile below see them.
  ASSERT_TRUE(db->checkpoint());
  for (auto [kind, number] : {std::pair{FileKind::Ltd, 100},
                              {FileKind::Not, 100},
                              {FileKind::Not, 101},
                              {FileKind::Fin, 100}})
    EXPECT_TRUE(std::filesystem::exists(db->folder().pathOf(kind, number)));
  RecordFile sum(db->folder(), FileKind::Sum, 0);
  ASSERT_TRUE(sum.loadHeader());
  std::vector<std::uint8_t> records;
  ASSERT_TRUE(sum.readAll(&records));
  // For n companies the file holds 3n two-byte records: n company numbers, then 2n instruments in
  // their order. One company gives 100, then 100 and 101.
  ASSERT_EQ(sum.count(), 3);
  EXPECT_EQ(getI16(&records[0]), 100);
  EXPECT_EQ(getI16(&records[2]), 100);
  EXPECT_EQ(getI16(&records[4]), 101);
  EXPECT_EQ(db->nextCompanyNumber(), 102);
  EXPECT_EQ(db->company(101)->rightsFloor(), 3);
  EXPECT_EQ(db->instrumentName(101), "PP Alfa");
  // The lookup by name ignores case: "ALFA" finds "Alfa".
  EXPECT_EQ(db->companyByName("ALFA"), db->company(100));
}

TEST_F(DatabaseTest, WrittenDatabaseReopensEqualAndOpeningChangesNoByte) {
  InstrumentNo a = add("Żywiec ąę");
  InstrumentNo b = add("Beta");
  ASSERT_TRUE(db->addEvent(a, issue(200, 5000)));
  ASSERT_TRUE(db->addEvent(a, split(300, 10)));
  ASSERT_TRUE(db->addEvent(b, dividend(400, 1.25L)));
  ASSERT_TRUE(db->addRights(b, 500, 1, 3, 12.5L));
  ASSERT_TRUE(db->renameCompany(b, "Gamma"));
  std::string dump = dumpDatabase(*db);
  // The database is closed before the snapshot, so any difference found after reopen() can come
  // only from opening.
  db.reset();
  std::string bytes = testing::snapshotDane(dir.path());
  reopen();
  EXPECT_EQ(dumpDatabase(*db), dump);
  EXPECT_EQ(testing::snapshotDane(dir.path()), bytes);
  // The name has to come back unchanged with its Polish letters, which take more than one byte
  // each in UTF-8.
  EXPECT_EQ(db->company(a)->name(), "Żywiec ąę");
}

TEST_F(DatabaseTest, AddCompanyRefusesPastTheLastFileNumber) {
  // The first two bytes of the header data hold the next company number. 9998 is the last usable
  // one, as its rights take 9999 and file names have room for four digits.
  putI16(db->sumFile().headerData(), 9998);
  ASSERT_TRUE(db->sumFile().writeHeader());
  EXPECT_EQ(add("Last"), 9998);
  ASSERT_TRUE(db->checkpoint());
  EXPECT_TRUE(std::filesystem::exists(db->folder().pathOf(FileKind::Not, 9999)));
  statuses.clear();
  EXPECT_FALSE(db->addCompany("Beyond", 1, kMissingValue, 1, 1, 100, false, 1));
  ASSERT_EQ(statuses.size(), 1u);
  // The refusal gives exactly one message and leaves the company count as it was.
  EXPECT_EQ(statuses[0], LoadText(190));
  EXPECT_EQ(db->companyCount(), 1);
}

TEST_F(DatabaseTest, SharesAndSplitFactors) {
  InstrumentNo a = add("Alfa", 100, 2000000);
  ASSERT_TRUE(db->addEvent(a, issue(500, 500000)));
  ASSERT_TRUE(db->addEvent(a, split(1000, 10)));
  const Company& c = *db->company(a);
  EXPECT_EQ(c.sharesAt(100), 2000000);
  // 2,000,000 at entry plus 500,000 issued on day 500 makes 2,500,000 up to day 999. The split on
  // day 1000 multiplies that by 10 on its own date.
  EXPECT_EQ(c.sharesAt(999), 2500000);
  EXPECT_EQ(c.sharesAt(1000), 25000000);
  // A split dated on the last day of the range counts. Ending at 999 or starting at 1001 leaves it
  // out, and the factor is then 1.
  EXPECT_EQ(c.splitFactor(0, 1000), 10);
  EXPECT_EQ(c.splitFactor(0, 999), 1);
  EXPECT_EQ(c.splitFactor(1001, 2000), 1);
  // With no event that gives a percent, the whole company counts as circulating.
  EXPECT_EQ(c.circulationAt(2000), 100);
  // An issue of unknown size makes the share count unknown from its own date on, while day 1499
  // still has its exact value.
  ASSERT_TRUE(db->addEvent(a, issue(1500, kUnknownCount)));
  EXPECT_TRUE(isMissing(c.sharesAt(1500)));
  EXPECT_EQ(c.sharesAt(1499), 25000000);
}

TEST_F(DatabaseTest, SharesBeyond32BitsStayExact) {
  // Each stored count fits a 32-bit field, but the total does not: 2,000,000,000 times 10 is
  // 20,000,000,000, and the second issue brings it to 22,000,000,000.
  InstrumentNo a = add("Alfa", 100, 2000000000);
  ASSERT_TRUE(db->addEvent(a, split(200, 10)));
  ASSERT_TRUE(db->addEvent(a, issue(300, 2000000000)));
  EXPECT_EQ(db->company(a)->sharesAt(250), 20000000000.0L);
  EXPECT_EQ(db->company(a)->sharesAt(300), 22000000000.0L);
}

TEST_F(DatabaseTest, CirculationComesFromTheLatestKnownPercent) {
  InstrumentNo a = add("Alfa");
  CompanyEvent withPercent = issue(200, 10);
  withPercent.circulationPercent = 40;
  ASSERT_TRUE(db->addEvent(a, withPercent));
  ASSERT_TRUE(db->addEvent(a, issue(300, 10)));  // unknown percent: not a source
  ASSERT_TRUE(db->addEvent(a, circulation(400, 55)));
  const Company& c = *db->company(a);
  EXPECT_EQ(c.circulationAt(150), 100);
  // Day 350 lies after the issue of day 300, but that one has no percent, so the search goes back
  // to the 40 of day 200.
  EXPECT_EQ(c.circulationAt(350), 40);
  EXPECT_EQ(c.circulationAt(400), 55);
}

TEST_F(DatabaseTest, DividendsOfAYearSumThePaymentYear) {
  // An entry on day 10 puts every dividend date below after the company's entry.
  InstrumentNo a = add("Alfa", 10);
  ASSERT_TRUE(db->addEvent(a, dividend(dayNo(1, 3, 1994), 1)));
  ASSERT_TRUE(db->addEvent(a, dividend(dayNo(1, 6, 1995), 2)));
  ASSERT_TRUE(db->addEvent(a, dividend(dayNo(1, 9, 1995), 3)));
  DividendsOfYear d = db->company(a)->dividendsOfYear(dayNo(1, 12, 1995));
  // On 1 December 1995 the payments of June and September count, 2 + 3 = 5. The one of March 1994
  // belongs to another payment year.
  EXPECT_EQ(d.sum, 5);
  EXPECT_EQ(d.financialYear, 4);  // paid in 1995 for 1994
  // A dividend dated on the asked day is not counted yet, so on 1 September only the 2 paid in
  // June remains.
  EXPECT_EQ(db->company(a)->dividendsOfYear(dayNo(1, 9, 1995)).sum, 2);
  // Years are numbered from 1990, so 5 is 1995, the year of payment.
  EXPECT_EQ(db->company(a)->dividendsForYear(5).sum, 5);
  // Nothing had been paid by then, so there is no financial year to give.
  EXPECT_EQ(db->company(a)->dividendsOfYear(dayNo(1, 1, 1994)).financialYear, kUnknown16);
}

TEST_F(DatabaseTest, ListedOnDaysAndPeriods) {
  InstrumentNo a = add("Alfa", dayNo(15, 3, 1994));
  ASSERT_TRUE(db->leaveFloor(a, dayNo(10, 5, 1995)));
  const Company& c = *db->company(a);
  // Both ends are inclusive: the company is listed on its entry day and on its leave day, but not
  // the day before or after them.
  EXPECT_FALSE(c.isListed(dayNo(14, 3, 1994)));
  EXPECT_TRUE(c.isListed(dayNo(15, 3, 1994)));
  EXPECT_TRUE(c.isListed(dayNo(10, 5, 1995)));
  EXPECT_FALSE(c.isListed(dayNo(11, 5, 1995)));
  // A period counts if the company was listed on some day of it. March 1994 does, although the
  // entry falls on the 15th, and the second quarter of 1995 does, although the company leaves on
  // 10 May.
  EXPECT_TRUE(c.isListedInMonth(monthNo(dayNo(1, 3, 1994))));
  EXPECT_FALSE(c.isListedInMonth(monthNo(dayNo(1, 6, 1995))));
  EXPECT_TRUE(c.isListedInQuarter(quarterNo(dayNo(1, 4, 1995))));
  EXPECT_TRUE(c.isListedInHalfYear(halfYearNo(dayNo(1, 1, 1994))));
  // Year 6 is 1996, after the leave; year 5 is 1995, part of which was still listed.
  EXPECT_FALSE(c.isListedInYear(6));
  EXPECT_TRUE(c.isListedInYear(5));
}

TEST_F(DatabaseTest, FiltersAndSortedLists) {
  InstrumentNo a = add("beta", 100);
  InstrumentNo b = add("Alfa", 300);
  ASSERT_TRUE(db->addRights(a, 200, 1, 1, 5));
  InstrumentList list = db->instrumentList(false);
  ASSERT_EQ(list.count(), 4);
  // The result tells whether the filter changed what is visible. The same filter repeated below
  // therefore returns false.
  EXPECT_TRUE(db->filter(list, ListPredicate::ListedAtDay, 250));
  std::vector<InstrumentNo> visible;
  for (const auto& item : list.items)
    if (item.visible) visible.push_back(item.number);
  // On day 250 "beta" has been listed since 100 and its rights since 200, while "Alfa" enters only
  // on day 300.
  EXPECT_EQ(visible, (std::vector<InstrumentNo>{a, static_cast<InstrumentNo>(a + 1)}));
  // The counters are indexed by floor minus one.
  EXPECT_EQ(list.visiblePerFloor[0], 1);  // the shares; the rights are on floor 3
  EXPECT_EQ(list.visiblePerFloor[2], 1);
  EXPECT_FALSE(db->filter(list, ListPredicate::ListedAtDay, 250));
  db->filter(list, ListPredicate::RightsCanBeIssued, 0);
  // Rights can be issued for "Alfa", which has none, but not for "beta", whose issue of day 200
  // has not ended.
  EXPECT_EQ(list.items[list.indexOf(b + 1)].visible, true);
  EXPECT_EQ(list.items[list.indexOf(a + 1)].visible, false);

  std::vector<InstrumentListItem> items = db->instrumentList(false).items;
  ASSERT_TRUE(db->reorder(items, true, false));
  InstrumentList sorted = db->instrumentList(true);
  EXPECT_EQ(sorted.items[0].name, "Alfa");
  EXPECT_EQ(sorted.items[1].name, "beta");
  statuses.clear();
  // Asking for the arrangement already in force is refused with a message.
  EXPECT_FALSE(db->reorder(items, true, false));
  EXPECT_EQ(statuses, std::vector<std::string>{LoadText(113)});
}

TEST_F(DatabaseTest, ReorderStoresFloorsAndTheOrder) {
  InstrumentNo a = add("Alfa");
  InstrumentNo b = add("Beta");
  std::vector<InstrumentListItem> items = db->instrumentList(false).items;
  // The list a, a+1, b, b+1 becomes b+1, b, a+1, a, so item 0 is now the rights of Beta.
  std::reverse(items.begin(), items.end());
  items[0].floor = 2;  // Beta's rights
  ASSERT_TRUE(db->reorder(items, false, true));
  reopen();
  EXPECT_EQ(db->instrumentOrder(),
            (std::vector<InstrumentNo>{static_cast<InstrumentNo>(b + 1), b,
                                       static_cast<InstrumentNo>(a + 1), a}));
  EXPECT_EQ(db->company(b)->rightsFloor(), 2);
  EXPECT_TRUE(db->groupedByFloor());
  // Grouping by floor puts floor 1 first, so Beta's rights on floor 2 no longer lead. Within floor
  // 1 the stored order holds, and b comes before a.
  EXPECT_EQ(db->instrumentList(true).items[0].number, b);
}

TEST_F(DatabaseTest, EventsAreInsertedBeforeEventsOfTheSameDate) {
  InstrumentNo a = add("Alfa");
  ASSERT_TRUE(db->addEvent(a, circulation(300, 50)));
  // Added after the circulation event of the same day, yet expected in front of it.
  ASSERT_TRUE(db->addEvent(a, issue(300, 10)));
  ASSERT_TRUE(db->addEvent(a, dividend(200, 1)));
  EXPECT_EQ(kinds(a), (std::vector<EventKind>{EventKind::Entry, EventKind::Dividend,
                                              EventKind::Issue, EventKind::Circulation}));
  // Editing moves an event back into date order.
  ASSERT_TRUE(db->editEvent(a, 1, dividend(400, 1), {}));
  EXPECT_EQ(kinds(a).back(), EventKind::Dividend);
  // After the first edit the dividend is the last of four events, index 3. Dating it 150 brings it
  // back to index 1, right behind the entry.
  ASSERT_TRUE(db->editEvent(a, 3, dividend(150, 1), {}));
  EXPECT_EQ(kinds(a)[1], EventKind::Dividend);
}

TEST_F(DatabaseTest, DeletingTheMiddleRightsIssueRemovesExactlyItsBlock) {
  // Ten sessions numbered from 1: session 1 is day 100 and session 10 is day 109.
  testing::writeSessions(*db, {100, 101, 102, 103, 104, 105, 106, 107, 108, 109});
  reopen();
  InstrumentNo a = add("Alfa", 50);
  Company& c = *db->company(a);
  ASSERT_TRUE(db->addRights(a, 100, 1, 1, 1));
  // The arguments are the event's index and its first and last session. The prices written are
  // 1000 plus the session number, so a price below shows which session survived.
  testing::writeRightsBlock(c, 1, 1, 2);
  ASSERT_TRUE(db->rightsLeave(a, 101));
  ASSERT_TRUE(db->addRights(a, 103, 1, 1, 1));
  testing::writeRightsBlock(c, 2, 4, 6);
  ASSERT_TRUE(db->rightsLeave(a, 104));  // cuts session 6, dated 105
  EXPECT_EQ(c.events()[2].rightsSessionCount, 2);
  ASSERT_TRUE(db->addRights(a, 107, 1, 1, 1));
  testing::writeRightsBlock(c, 3, 8, 9);
  EXPECT_EQ(testing::prices(c.rightsFile()),
            (std::vector<int>{1001, 1002, 1004, 1005, 1008, 1009}));
  // Event 2 owns sessions 4 and 5, the middle of the file. Its two records must go without
  // touching the blocks on either side.
  ASSERT_TRUE(db->deleteEvent(a, 2));
  EXPECT_EQ(testing::prices(c.rightsFile()), (std::vector<int>{1001, 1002, 1008, 1009}));
  // The third issue is now event 2. Its block started after four records and starts after two once
  // the middle block is gone, so its base has to follow.
  EXPECT_EQ(c.events()[2].rightsBase, 2);
  EXPECT_FALSE(db->marketTotalsValid());
  reopen();
  EXPECT_EQ(db->company(a)->events()[2].rightsBase, 2);
  statuses.clear();
  // Event 0 is the entry, which cannot be deleted.
  EXPECT_FALSE(db->deleteEvent(a, 0));
  EXPECT_EQ(statuses, std::vector<std::string>{LoadText(156)});
}

TEST_F(DatabaseTest, LeavingTheFloorCutsEventsQuotationsMonthsAndEndsQuotedRights) {
  testing::writeSessions(*db, {100, 101, 102, 103, 104, 105});
  reopen();
  InstrumentNo a = add("Alfa", 50);
  Company& c = *db->company(a);
  testing::writeShareQuotes(c, 1, 6);
  std::vector<std::uint8_t> month(750, 0);
  // Keys 0 to 4 are the months January to May 1990.
  for (int m = 0; m < 5; ++m) ASSERT_TRUE(c.finFile().storeAtKey(m, month.data()));
  ASSERT_TRUE(db->addRights(a, 101, 1, 2, 3));
  testing::writeRightsBlock(c, 1, 2, 5);
  ASSERT_TRUE(db->addEvent(a, dividend(103, 1)));
  ASSERT_TRUE(db->addEvent(a, dividend(104, 1)));
  // Set to true first, so that the false expected at the end is known to come from leaving.
  ASSERT_TRUE(db->setMarketTotalsValid(true));

  // Day 103 is session 4. Quotations of that day stay, but the dividend dated 103 goes along with
  // the one of 104.
  ASSERT_TRUE(db->leaveFloor(a, 103));
  EXPECT_EQ(kinds(a),
            (std::vector<EventKind>{EventKind::Entry, EventKind::Rights, EventKind::Leave}));
  EXPECT_EQ(c.leaveDate(), 103);
  EXPECT_EQ(testing::prices(c.sharesFile()), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(c.finFile().count(), 4);        // day 103 is in April 1990
  EXPECT_EQ(c.events()[1].rightsEnd, 103);  // still quoted before: ends with the company
  // The rights block covered sessions 2 to 5 and loses session 5, dated 104, after the new end.
  EXPECT_EQ(testing::prices(c.rightsFile()), (std::vector<int>{1002, 1003, 1004}));
  EXPECT_FALSE(c.hasQuotedRights());
  EXPECT_FALSE(db->marketTotalsValid());
  std::string dump = dumpDatabase(*db);
  reopen();
  EXPECT_EQ(dumpDatabase(*db), dump);
}

TEST_F(DatabaseTest, LeavingAgainReplacesTheEarlierLeave) {
  InstrumentNo a = add("Alfa", 50);
  ASSERT_TRUE(db->leaveFloor(a, 200));
  ASSERT_TRUE(db->leaveFloor(a, 300));
  EXPECT_EQ(kinds(a), (std::vector<EventKind>{EventKind::Entry, EventKind::Leave}));
  EXPECT_EQ(db->company(a)->leaveDate(), 300);
  reopen();
  EXPECT_EQ(db->company(a)->leaveDate(), 300);
}

TEST_F(DatabaseTest, MovingTheEntryLaterDropsEarlierEventsQuotationsAndMonths) {
  testing::writeSessions(*db, {100, 101, 102, 103, 104});
  reopen();
  InstrumentNo a = add("Alfa", 90);
  Company& c = *db->company(a);
  testing::writeShareQuotes(c, 1, 5);
  ASSERT_TRUE(db->addRights(a, 100, 1, 1, 1));
  testing::writeRightsBlock(c, 1, 1, 2);
  ASSERT_TRUE(db->rightsLeave(a, 101));
  ASSERT_TRUE(db->addRights(a, 103, 1, 1, 1));
  testing::writeRightsBlock(c, 2, 4, 5);
  // The change is made on a copy, and the stored event stays as it was until editEvent() receives
  // the new values along with flags saying which stored data to cut.
  CompanyEvent entry = c.copyEvent(0);
  entry.date = 102;
  EditFlags flags;
  flags.entryMovedLater = true;
  ASSERT_TRUE(db->editEvent(a, 0, entry, flags));
  // The first issue ended on day 101, before the new entry on 102, so its event and its two
  // quotations both go.
  EXPECT_EQ(kinds(a), (std::vector<EventKind>{EventKind::Entry, EventKind::Rights}));
  // The remaining block was behind two records and is now at the start of the file.
  EXPECT_EQ(c.events()[1].rightsBase, 0);
  EXPECT_EQ(testing::prices(c.rightsFile()), (std::vector<int>{1004, 1005}));
  // Day 102 is session 3, so the share file now begins at that key instead of 1.
  EXPECT_EQ(c.sharesFile().firstKey(), 3);
  EXPECT_EQ(testing::prices(c.sharesFile()), (std::vector<int>{3, 4, 5}));
}

TEST_F(DatabaseTest, EditingRightsRangeCutsBothEndsOfTheBlock) {
  testing::writeSessions(*db, {100, 101, 102, 103, 104, 105});
  reopen();
  InstrumentNo a = add("Alfa", 90);
  Company& c = *db->company(a);
  ASSERT_TRUE(db->addRights(a, 100, 1, 1, 1));
  testing::writeRightsBlock(c, 1, 1, 6);
  CompanyEvent edited = c.copyEvent(1);
  edited.date = 102;
  edited.rightsEnd = 104;
  EditFlags flags;
  flags.rightsRangeChanged = true;
  ASSERT_TRUE(db->editEvent(a, 1, edited, flags));
  // The new range, days 102 to 104, is sessions 3 to 5. One cut takes sessions 1 and 2 from the
  // front, the other takes session 6 from the end.
  EXPECT_EQ(testing::prices(c.rightsFile()), (std::vector<int>{1003, 1004, 1005}));
  EXPECT_EQ(c.events()[1].rightsFirstSession, 3);
  EXPECT_EQ(c.events()[1].rightsSessionCount, 3);
}

TEST_F(DatabaseTest, DeletingACompanyRemovesItsFilesHoldingsAndAliases) {
  InstrumentNo a = add("Alfa");
  InstrumentNo b = add("Beta");
  // Both the shares and the rights of Alfa are held, so deleting it must drop two entries and keep
  // only Beta's rights.
  std::vector<Holding> holdings{
      {a, 10}, {static_cast<InstrumentNo>(b + 1), 5}, {static_cast<InstrumentNo>(a + 1), 3}};
  std::vector<std::uint8_t> cas = HoldingsStore::encode(holdings);
  ASSERT_TRUE(db->holdings().file().write(0, 3, cas.data(), false));
  std::vector<std::uint8_t> als =
      AliasesStore::encode({{a, "ALFA SA"}, {0, "SKIP"}, {b, "BETA SA"}});
  ASSERT_TRUE(db->aliases().file().write(0, 3, als.data(), false));
  // The two files were written directly, so the database is opened again to load their contents.
  reopen();
  ASSERT_TRUE(db->deleteCompany(a));
  ASSERT_TRUE(db->checkpoint());
  EXPECT_FALSE(std::filesystem::exists(db->folder().pathOf(FileKind::Ltd, a)));
  EXPECT_FALSE(std::filesystem::exists(db->folder().pathOf(FileKind::Not, a + 1)));
  reopen();
  EXPECT_EQ(db->companyCount(), 1);
  EXPECT_EQ(db->instrumentOrder(),
            (std::vector<InstrumentNo>{b, static_cast<InstrumentNo>(b + 1)}));
  EXPECT_EQ(db->holdings().holdings(),
            (std::vector<Holding>{{static_cast<InstrumentNo>(b + 1), 5}}));
  // Only the alias of Alfa goes; the one with number 0 belongs to no company and stays.
  EXPECT_EQ(db->aliases().aliases().size(), 2u);
  EXPECT_EQ(db->nextCompanyNumber(), b + 2);  // numbers are never reused
}

// Each database owns its folder: two open in one process change only their own files, and
// checking or installing another folder in between touches neither.
TEST(TwoDatabasesTest, EachChangesOnlyItsOwnFolder) {
  TempDir a, b, c;
  std::string why;
  ASSERT_TRUE(Database::installEmpty(a.path(), &why)) << why;
  ASSERT_TRUE(Database::installEmpty(b.path(), &why)) << why;
  Database first(a.path());
  Database second(b.path());
  ASSERT_EQ(first.open(), Database::kOpened) << first.problem();
  ASSERT_EQ(second.open(), Database::kOpened) << second.problem();
  // Both databases give their first company number 100, so state shared between them would show up
  // as one company's data in the other's folder.
  ASSERT_TRUE(first.addCompany("Alfa", 1000, kMissingValue, 10, 1, 100, false, 1));
  ASSERT_TRUE(second.addCompany("Beta", 2000, kMissingValue, 10, 1, 100, true, 2));

  EXPECT_TRUE(Database::checkFiles(b.path()).empty());
  ASSERT_TRUE(Database::installEmpty(c.path(), &why)) << why;
  ASSERT_TRUE(first.addCompany("Gamma", 3000, kMissingValue, 10, 1, 100, false, 1));
  ASSERT_TRUE(second.addEvent(100, issue(200, 500)));
  ASSERT_TRUE(first.holdings().setCash(10));
  ASSERT_TRUE(first.checkpoint());
  ASSERT_TRUE(second.checkpoint());

  // Gamma is the second company of the first folder and gets 102; the second folder must have no
  // such file.
  EXPECT_TRUE(std::filesystem::exists(first.folder().pathOf(FileKind::Ltd, 102)));
  EXPECT_FALSE(std::filesystem::exists(second.folder().pathOf(FileKind::Ltd, 102)));
  EXPECT_EQ(testing::snapshotDane(c.path()).find("PLIK0100"), std::string::npos);
  // Fresh objects read what the checkpoints put on disk, not what the first two hold in memory.
  Database firstAgain(a.path()), secondAgain(b.path());
  ASSERT_EQ(firstAgain.open(), Database::kOpened) << firstAgain.problem();
  ASSERT_EQ(secondAgain.open(), Database::kOpened) << secondAgain.problem();
  EXPECT_EQ(firstAgain.companyCount(), 2);
  EXPECT_EQ(firstAgain.instrumentName(102), "Gamma");
  EXPECT_EQ(firstAgain.holdings().cash(), 10);
  ASSERT_EQ(secondAgain.companyCount(), 1);
  EXPECT_EQ(secondAgain.instrumentName(100), "Beta");
  // The entry and the issue of day 200.
  EXPECT_EQ(secondAgain.company(100)->eventCount(), 2);
  EXPECT_EQ(secondAgain.holdings().cash(), 0);
}

// ---- Damaged databases ----

struct Damage {
  // Also becomes the test's name, so it must be unique and consist of letters, digits and
  // underscores.
  const char* what;
  const char* file;  // the file the damage report must name
  // A plain function pointer, so the lambdas below cannot capture anything. They get the open
  // database and can change its files through it or directly on disk.
  void (*apply)(Database& db);
};

// Replaces the records from the first one on. The list has to be written in the file's own layout:
// the company numbers, then the instrument order.
void writeSum(Database& db, const std::vector<InstrumentNo>& records) {
  RecordFile sum(db.folder(), FileKind::Sum, 0);
  ASSERT_TRUE(sum.loadHeader());
  std::vector<std::uint8_t> bytes(records.size() * 2);
  for (std::size_t i = 0; i < records.size(); ++i) putI16(&bytes[2 * i], records[i]);
  ASSERT_TRUE(sum.write(0, static_cast<int>(records.size()), bytes.data(), true));
}

// The offset counts from the start of the file of company 100. Byte 33 is the floor of the shares,
// 34 that of the rights, and 37 the kind of the first event.
void setLtdByte(Database& db, int offset, std::uint8_t value) {
  std::string path = db.folder().pathOf(FileKind::Ltd, 100);
  std::string bytes = testing::readFileBytes(path);
  bytes[offset] = static_cast<char>(value);
  testing::writeFileBytes(path, bytes);
}

// The count in a file's header moved by one record each way: it cannot be told from an
// interrupted change, so it is damage and nothing is cut.
void lowerCount(const std::string& path) {
  std::string bytes = testing::readFileBytes(path);
  // Only this one byte changes, with no borrow from the next, so the count must be one whose low
  // byte is not 0.
  bytes[8] = static_cast<char>(bytes[8] - 1);
  testing::writeFileBytes(path, bytes);
}
void raiseCount(const std::string& path) {
  std::string bytes = testing::readFileBytes(path);
  bytes[8] = static_cast<char>(bytes[8] + 1);
  testing::writeFileBytes(path, bytes);
}

// Adds the parameter to the database fixture, so each damage starts from its own new folder.
class DamagedDatabaseTest : public DatabaseTest, public ::testing::WithParamInterface<Damage> {};

// Damaged from outside: what the journal held is in the files first, and the damage stays as
// it is: an open reports it and writes nothing.
TEST_P(DamagedDatabaseTest, OpenReportsDamageWithoutEndingTheProgramOrWriting) {
  add("Alfa");
  add("Beta");
  // Without this, changes still in the journal could be written over a file that was damaged
  // directly.
  ASSERT_TRUE(db->checkpoint());
  GetParam().apply(*db);
  // Some cases make their damage through the database itself; this brings it from the journal into
  // the files before the open is tried.
  ASSERT_TRUE(db->checkpoint());
  testing::expectDamagedAtOpen(dir.path(), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedDatabaseTest,
    ::testing::Values(
        Damage{"SumCountNotMultipleOf3", "PLIK0000.SUM",
               [](Database& db) {
                 // Seven records cannot be split into one part of company numbers and two parts of
                 // instruments.
                 writeSum(db, {100, 102, 100, 101, 102, 103, 5});
               }},
        Damage{"OddCompanyNumber", "PLIK0000.SUM",
               [](Database& db) {
                 // Company numbers are even, as the odd one after each belongs to its rights; 101
                 // cannot be a company.
                 writeSum(db, {100, 101, 100, 101, 102, 103});
               }},
        Damage{"RepeatedInstrument", "PLIK0000.SUM",
               [](Database& db) {
                 // The length is right, but instrument 100 stands twice in the order and 102 is
                 // absent.
                 writeSum(db, {100, 102, 100, 101, 100, 103});
               }},
        Damage{"RepeatedCompany", "PLIK0000.SUM",
               [](Database& db) {
                 writeSum(db, {100, 100, 100, 101, 100, 101});
               }},
        Damage{"ShareFloorZero", "PLIK0100.LTD", [](Database& db) { setLtdByte(db, 33, 0); }},
        Damage{"RightsFloorFour", "PLIK0100.LTD", [](Database& db) { setLtdByte(db, 34, 4); }},
        Damage{"FirstEventNotEntry", "PLIK0100.LTD", [](Database& db) { setLtdByte(db, 37, 1); }},
        Damage{"UnknownEventKind", "PLIK0100.LTD", [](Database& db) { setLtdByte(db, 37, 9); }},
        Damage{
            "MissingLtd", "PLIK0102.LTD",
            [](Database& db) { std::filesystem::remove(db.folder().pathOf(FileKind::Ltd, 102)); }},
        Damage{"ShortAls", "PLIK0000.ALS",
               [](Database& db) {
                 testing::writeFileBytes(db.folder().pathOf(FileKind::Als, 0), "4");
               }},
        Damage{"LongerFin", "PLIK0100.FIN",
               [](Database& db) {
                 // One byte more than the records counted in the header.
                 std::string path = db.folder().pathOf(FileKind::Fin, 100);
                 testing::writeFileBytes(path, testing::readFileBytes(path) + "x");
               }},
        Damage{"HoldingOfUnknownCompany", "PLIK0000.CAS",
               [](Database& db) {
                 // The database has companies 100 and 102 only, so number 200 belongs to nothing.
                 std::vector<std::uint8_t> cas = HoldingsStore::encode({{200, 1}});
                 ASSERT_TRUE(db.holdings().file().write(0, 1, cas.data(), false));
               }},
        Damage{"NextNumberReusesACompany", "PLIK0000.SUM",
               [](Database& db) {
                 // Company 102 exists, so the next company added would be given its number and its
                 // files.
                 putI16(db.sumFile().headerData(), 102);
                 ASSERT_TRUE(db.sumFile().writeHeader());
               }},
        Damage{"LoweredSesCount", "PLIK0000.SES",
               [](Database& db) {
                 testing::writeSessions(db, {100, 101, 102});
                 // lowerCount() edits the file on disk, so the three sessions must have reached it
                 // first.
                 ASSERT_TRUE(db.checkpoint());
                 lowerCount(db.folder().pathOf(FileKind::Ses, 0));
               }},
        Damage{"LoweredLtdCount", "PLIK0100.LTD",
               [](Database& db) {
                 ASSERT_TRUE(db.addEvent(100, issue(200, 5)));
                 ASSERT_TRUE(db.checkpoint());
                 lowerCount(db.folder().pathOf(FileKind::Ltd, 100));
               }},
        Damage{"RaisedNotCount", "PLIK0100.NOT",
               [](Database& db) { raiseCount(db.folder().pathOf(FileKind::Not, 100)); }},
        Damage{"StrayChangeList", "commit",
               [](Database& db) {
                 // The line names a real company file. The open has to report the list itself and
                 // not act on it.
                 testing::writeFileBytes(db.folder().inDane("commit"), "D PLIK0100.LTD\n");
               }},
        Damage{"RightsBlockPastItsFile", "PLIK0100.LTD",
               [](Database& db) {
                 ASSERT_TRUE(db.addRights(100, 200, 1, 1, 1));
                 // The event claims three quotations although none were written to the rights
                 // file.
                 db.company(100)->mutableEvents()[1].rightsSessionCount = 3;
                 ASSERT_TRUE(db.company(100)->writeEvents());
               }}),
    [](const ::testing::TestParamInfo<Damage>& param) { return std::string(param.param.what); });

TEST_F(DatabaseTest, NameWithoutItsNulEndsAtTheLastByte) {
  add("Alfa");
  ASSERT_TRUE(db->checkpoint());
  std::string path = db->folder().pathOf(FileKind::Ltd, 100);
  std::string bytes = testing::readFileBytes(path);
  // Bytes 12 to 32 are the 21-byte name field. Filling all of them leaves no terminating NUL.
  for (int i = 12; i < 33; ++i) bytes[i] = 'X';
  testing::writeFileBytes(path, bytes);
  reopen();
  // The last byte is reserved for the NUL and never read as part of the name, so 20 characters
  // come back.
  EXPECT_EQ(db->company(100)->name(), std::string(20, 'X'));
}

TEST_F(DatabaseTest, DescribesEventLines) {
  CompanyEvent entry = makeEvent(EventKind::Entry, dayNo(5, 3, 1996));
  entry.shares = 12500000;
  entry.circulationPercent = 40;
  // Running totals that describeEvent() updates, so events have to be described in date order with
  // the same two variables.
  Real shares = kMissingValue, circ = kMissingValue;
  std::string line = describeEvent(entry, 1, true, shares, circ);
  // One leading character, the ten characters of the date and a tab make twelve.
  EXPECT_EQ(line.substr(0, 12), "305-03-1996\t");
  EXPECT_NE(line.find("TAK"), std::string::npos);
  EXPECT_NE(line.find("12.5 mln"), std::string::npos);
  EXPECT_NE(line.find("40.0%"), std::string::npos);
  EXPECT_EQ(shares, 12500000);
  describeEvent(split(100, 2), 1, false, shares, circ);
  // The split doubles the 12,500,000 left by the entry line.
  EXPECT_EQ(shares, 25000000);
  CompanyEvent rights = makeEvent(EventKind::Rights, kNoDate);
  rights.rightsRatioA = 2;
  rights.rightsRatioB = 3;
  line = describeEvent(rights, 1, false, shares, circ);
  EXPECT_EQ(line.substr(0, 12),
            "2??"
            "-??"
            "-????\t");
  EXPECT_NE(line.find("2:3"), std::string::npos);
  EXPECT_NE(line.find(LoadText(850)), std::string::npos);
}

}  // namespace
}  // namespace meron
