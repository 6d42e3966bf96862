// The financial statements store: padding with blank months, the flows of periods from
// year-to-date values, the half-year statement, the period-end reads, the refusals that leave
// the file as it was, the item tables and the statement checks.
#include <gtest/gtest.h>

#include "db/financial_items.h"
#include "db/financial_store.h"
#include "db/statement_checks.h"
#include "support/db_fixture.h"
#include "support/fault_file_layer.h"
#include "support/store_fixture.h"
#include "support/temp_dir.h"

namespace meron {
namespace {

// A record whose value i is base + i (whatever groups the month carries).
FinancialRecord numbered(Real base) {
  FinancialRecord record;
  // Neighbouring values differ, so a value read from the wrong place shows up. Net profit, at
  // index 2, is base + 2.
  for (int i = 0; i < kFinancialValues; ++i) record[static_cast<std::size_t>(i)] = base + i;
  return record;
}

// Fills the three monthly values and leaves the other 72 missing.
FinancialRecord monthly(Real revenue, Real profitBeforeTax, Real netProfit) {
  FinancialRecord record = blankFinancialRecord();
  record[0] = revenue;
  record[1] = profitBeforeTax;
  record[2] = netProfit;
  return record;
}

// Works on the financial statements of company kA. store() fetches the store anew on each call, so
// tests can go on using it after reopen().
class FinancialStoreTest : public testing::StoreTest {
 protected:
  FinancialStore& store() { return db->company(kA)->financials(); }
  // The file's bytes once every change is carried out on it.
  std::string finBytes() const {
    // A change goes to the journal first; without the checkpoint the file could still hold older
    // bytes.
    EXPECT_TRUE(db->checkpoint());
    return testing::readFileBytes(DataFolder(dir.path()).pathOf(FileKind::Fin, kA));
  }
  void store(int month, const FinancialRecord& record) {
    // A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_TRUE(store().storeMonth(month, record).ok());
  }
  FinancialRecord read(int month) {
    // readMonth leaves the record alone for a month that is not stored, so such a month comes back
    // blank here. To tell it from a stored blank month, tests look at finRange().
    FinancialRecord record = blankFinancialRecord();
    EXPECT_TRUE(store().readMonth(month, &record));
    return record;
  }
};

TEST_F(FinancialStoreTest, ACompanyWithoutDataHasNothingToRead) {
  EXPECT_EQ(store().finRange().count, 0);
  // Starts with an entry so that the read is seen to empty the vector.
  std::vector<FinancialRecord> ends{numbered(0)};
  EXPECT_TRUE(store().readPeriodEnds(3, &ends));
  EXPECT_TRUE(ends.empty());
  EXPECT_TRUE(isMissing(store().netProfitOf(36)));
  FinancialRecord mine = numbered(5);
  EXPECT_TRUE(store().readMonth(36, &mine));
  EXPECT_EQ(mine, numbered(5)) << "a month not stored leaves the caller's record";
  EXPECT_EQ(store().periodFlows(38, 3), PeriodFlows{});
}

TEST_F(FinancialStoreTest, StoringPadsTheFileWithBlankMonthsOnBothSides) {
  store(36, numbered(1));
  EXPECT_EQ(store().finRange(), (MonthRange{36, 1}));
  // The header takes 37 bytes and a month 750, which is 75 values of 10 bytes.
  EXPECT_EQ(finBytes().size(), 37u + 750u);
  store(40, numbered(2));
  EXPECT_EQ(store().finRange(), (MonthRange{36, 5}));
  for (int m = 37; m <= 39; ++m) EXPECT_TRUE(isBlank(read(m))) << m;
  EXPECT_EQ(read(40), numbered(2));
  store(33, numbered(3));
  // Months 33 to 40 make 8: the stored months are one unbroken run, so 34 and 35 had to be filled
  // in before the old first month.
  EXPECT_EQ(store().finRange(), (MonthRange{33, 8}));
  EXPECT_TRUE(isBlank(read(34)) && isBlank(read(35)));
  EXPECT_EQ(read(36), numbered(1));
  EXPECT_EQ(finBytes().size(), 37u + 8u * 750u);
  reopen();
  EXPECT_EQ(store().finRange(), (MonthRange{33, 8}));
  EXPECT_EQ(read(40), numbered(2));
  // Net profit is the value at index 2, so numbered(3) gives 3 + 2 = 5.
  EXPECT_EQ(store().netProfitOf(33), 5);
}

TEST_F(FinancialStoreTest, StoredBytesAreTheLittleEndianExtendedReals) {
  FinancialRecord record = blankFinancialRecord();
  record[0] = 1;
  record[74] = -2.5L;
  // Month 0 is the lowest month that can be stored.
  store(0, record);
  std::string bytes = finBytes().substr(37);
  ASSERT_EQ(bytes.size(), 750u);
  // The number 1 has the mantissa 0x8000000000000000 and the exponent 0x3FFF, both low byte first.
  // The explicit length 10 keeps the zero bytes, at which a plain literal would end.
  EXPECT_EQ(bytes.substr(0, 10), std::string("\0\0\0\0\0\0\0\x80\xff\x3f", 10));
  // Value 74 starts at byte 740. -2.5 is -1.25 x 2^1, which gives the top mantissa byte 0xA0 and
  // 0xC000 for sign and exponent.
  EXPECT_EQ(bytes.substr(740, 10), std::string("\0\0\0\0\0\0\0\xa0\x00\xc0", 10));
}

TEST_F(FinancialStoreTest, StoringSeveralMonthsIsOneChangeAndRefusalsStoreNothing) {
  store(40, numbered(0));
  std::string before = finBytes();
  std::vector<FinancialRecord> records{numbered(10), numbered(20), numbered(30)};
  struct Refused {
    int first, n;
  };
  // The ranges start below month 0, run one month past the last calendar month, or hold no months
  // at all. The bytes are compared after each, as a refusal must not leave padding behind.
  for (Refused refused :
       {Refused{-1, 3}, Refused{lastCalendarMonth() - 1, 3}, Refused{38, 0}, Refused{38, -2}}) {
    Status refusal = store().storeMonths(refused.first, refused.n, records.data());
    EXPECT_EQ(refusal.textId(), 201) << refused.first << " " << refused.n;
    EXPECT_EQ(finBytes(), before);
    EXPECT_EQ(store().finRange(), (MonthRange{40, 1}));
  }
  // Three months from the last one less 2 end exactly on the last calendar month, the largest
  // range that fits.
  ASSERT_TRUE(store().storeMonths(lastCalendarMonth() - 2, 3, records.data()).ok());
  EXPECT_EQ(store().finRange().last(), lastCalendarMonth());
  // The range starts before the first stored month and ends on it, so this both extends the file
  // and overwrites month 40.
  ASSERT_TRUE(store().storeMonths(38, 3, records.data()).ok());
  EXPECT_EQ(read(38), numbered(10));
  EXPECT_EQ(read(40), numbered(30)) << "a stored month is replaced";
}

// Values run from January to the end of their month, so a shorter period is a difference. For the
// three months to June 1993 revenue is 90 - 40 = 50. The six months to February 1993 take 25 for
// January and February plus 180 - 100 = 80 from the year before, 105 in all.
TEST_F(FinancialStoreTest, PeriodFlowsComeFromYearToDateValues) {
  store(31, monthly(100, 10, 5));   // August 1992
  store(35, monthly(180, 30, 14));  // December 1992
  store(37, monthly(25, 4, 2));     // February 1993
  store(38, monthly(40, 6, 3));     // March 1993
  store(41, monthly(90, 16, 9));    // June 1993
  // A period from January on is the end month's values.
  EXPECT_EQ(store().periodFlows(38, 3), (PeriodFlows{40, 6, 3}));
  // Inside a year: the end month less the month before the period.
  EXPECT_EQ(store().periodFlows(41, 3), (PeriodFlows{50, 10, 6}));
  // Reaching into the previous year: February's year to date plus September to December 1992.
  EXPECT_EQ(store().periodFlows(37, 6), (PeriodFlows{105, 24, 11}));
  // A month the difference needs is blank (values missing) or not stored at all.
  EXPECT_EQ(store().periodFlows(41, 2), PeriodFlows{});
  // Seven months ending with August reach back to February, so January, month 24, would have to be
  // subtracted. The stored range starts at 31.
  EXPECT_EQ(store().periodFlows(31, 7), PeriodFlows{}) << "month 24 is not stored";
  // Takes away March, which the June quarter worked out above needs for its subtraction.
  ASSERT_TRUE(store().dropMonthsBelow(39));
  EXPECT_EQ(store().periodFlows(41, 3), PeriodFlows{}) << "month 38 is gone";
}

// Half-year h ends in month 6 * h + 5, so 11 is December 1995 and 10 is June 1995. Flows in a
// December record cover the whole year and are reduced by June, while stocks are balances on a day
// and stay as they are.
TEST_F(FinancialStoreTest, TheSecondHalfYearIsReducedByTheFirst) {
  FinancialRecord june = numbered(1000);      // month 65, first half of 1995
  FinancialRecord december = numbered(5000);  // month 71
  store(65, june);
  store(71, december);
  for (bool bank : {false, true}) {
    FinancialRecord statement;
    ASSERT_TRUE(store().halfYearStatement(11, &statement, bank));
    for (int i = 0; i < kFinancialValues; ++i) {
      auto at = static_cast<std::size_t>(i);
      // Both records rise by 1 per index, so the difference is 5000 - 1000 = 4000 at every flow.
      Real expected = isFlow(i, bank) ? 4000 : december[at];
      EXPECT_EQ(statement[at], expected)
          << "value " << valueCode(i) << (bank ? " bank" : " enterprise");
    }
    ASSERT_TRUE(store().halfYearStatement(10, &statement, bank));
    EXPECT_EQ(statement, june) << "a first half is as stored";
  }
  // H17 is a flow of enterprises and a stock of banks.
  EXPECT_TRUE(isFlow(halfYearValue(17), false));
  // Because the same index can change its nature with the layout, callers must pass the right bank
  // flag; the loop above tries both.
  EXPECT_TRUE(isStock(halfYearValue(17), true));
  FinancialRecord statement;
  // Half-year 13 ends in month 83, above the stored range of 65 to 71. The call still succeeds and
  // hands back a blank record.
  ASSERT_TRUE(store().halfYearStatement(13, &statement, false));  // December 1996 not stored
  EXPECT_TRUE(isBlank(statement));
  // A June padded blank leaves the flows unknown and the stocks as stored.
  store(83, december);
  // Storing month 83 filled 72 to 82 with blanks, among them June, month 77.
  ASSERT_TRUE(store().halfYearStatement(13, &statement, false));
  EXPECT_TRUE(isMissing(statement[0]) &&
              statement[quarterlyValue(0)] == december[quarterlyValue(0)]);
  // A December whose June lies before the stored range gives nothing.
  FinancialStore& other = db->company(kB)->financials();
  // Company kB has month 71 alone. Unlike the padded June above, a June outside the range makes
  // the whole statement blank, stocks included.
  ASSERT_TRUE(other.storeMonth(71, december).ok());
  ASSERT_TRUE(other.halfYearStatement(11, &statement, false));
  EXPECT_TRUE(isBlank(statement));
}

TEST_F(FinancialStoreTest, HalfYearRecordBackReadsTheRecordAsStored) {
  store(59, numbered(1));  // December 1994 (half-year 9)
  store(65, numbered(2));  // June 1995 (10)
  store(71, numbered(3));  // December 1995 (11)
  struct Case {
    int half, kind, c;
    Real base;  // 0: blank
  };
  // In these cases kind 1 steps back by half-years, kind 0 over Decembers and kind 2 over Junes,
  // with c as the number of steps. From half-year 12, kind 0 with one step gives 11; from 11, kind
  // 2 gives 10 and then 8, which is not stored. The case from half-year 1 goes back past the first
  // half-year and is blank too.
  for (Case test : {Case{11, 1, 0, 3}, Case{11, 1, 1, 2}, Case{11, 1, 2, 1}, Case{11, 0, 0, 3},
                    Case{10, 0, 1, 1}, Case{11, 2, 0, 2}, Case{11, 2, 1, 0}, Case{12, 0, 1, 3},
                    Case{1, 1, 5, 0}}) {
    // Filled beforehand because this call must overwrite the record with blanks, where readMonth
    // would leave it alone.
    FinancialRecord record = numbered(99);
    ASSERT_TRUE(store().halfYearRecordBack(test.half, test.kind, test.c, &record));
    if (test.base == 0)
      EXPECT_TRUE(isBlank(record)) << test.half << " " << test.kind << " " << test.c;
    else
      EXPECT_EQ(record, numbered(test.base)) << test.half << " " << test.kind << " " << test.c;
  }
}

// All 75 values are stored in months 34 to 47, so any value missing from the result was left out
// by the read, not by the data.
TEST_F(FinancialStoreTest, PeriodEndsCarryTheGroupsOfTheirPeriod) {
  for (int m = 34; m <= 47; ++m) store(m, numbered(m * 100));
  for (int length : {1, 3, 6}) {
    std::vector<FinancialRecord> ends;
    int firstPeriod = -1;
    ASSERT_TRUE(store().readPeriodEnds(length, &ends, &firstPeriod));
    // Month 34 is a November and ends neither a quarter nor a half-year; December, month 35, ends
    // both.
    int firstMonth = length == 1 ? 34 : length == 3 ? 35 : 35;
    EXPECT_EQ(firstPeriod, firstMonth / length);
    // Quarters end in months 35, 38, 41, 44 and 47: (47 - 35) / 3 + 1 = 5. Half-years give 3 and
    // single months 14.
    ASSERT_EQ(ends.size(), static_cast<std::size_t>((47 - firstMonth) / length + 1)) << length;
    // The groups follow one another: 3 monthly values, 19 quarterly ones up to index 21, then 53
    // half-year ones. A longer period includes the groups of the shorter ones.
    int carried = length == 1 ? 3 : length == 3 ? 22 : 75;
    for (std::size_t k = 0; k < ends.size(); ++k) {
      int month = firstMonth + static_cast<int>(k) * length;
      for (int i = 0; i < kFinancialValues; ++i)
        ASSERT_EQ(ends[k][static_cast<std::size_t>(i)],
                  i < carried ? month * 100 + i : kMissingValue)
            << length << " " << month << " " << i;
    }
  }
  std::vector<FinancialRecord> ends;
  // A year is not one of the period lengths the read accepts.
  EXPECT_FALSE(store().readPeriodEnds(12, &ends));
}

TEST_F(FinancialStoreTest, TheCompanysDatesTrimItsMonths) {
  for (int m = 0; m < 8; ++m) store(m, numbered(m));
  // Mid-June 1990 falls in month 5. That month is kept whole, so months 0 to 5 remain.
  ASSERT_TRUE(db->leaveFloor(kA, dayNo(15, 6, 1990)));
  EXPECT_EQ(store().finRange(), (MonthRange{0, 6}));
  CompanyEvent entry = db->company(kA)->copyEvent(0);
  entry.date = dayNo(2, 3, 1990);
  EditFlags flags;
  // Goes with the later entry date: March 1990 is month 2, so months 0 and 1 are dropped and 2 to
  // 5 stay.
  flags.entryMovedLater = true;
  ASSERT_TRUE(db->editEvent(kA, 0, entry, flags));
  EXPECT_EQ(store().finRange(), (MonthRange{2, 4}));
  reopen();
  EXPECT_EQ(store().finRange(), (MonthRange{2, 4}));
  EXPECT_EQ(read(2), numbered(2));
}

// A system failure at any file call of a store leaves the months as they were, unless the
// journal already held the change, which then stands.
TEST_F(FinancialStoreTest, AFailedWriteLeavesTheMonthsBeforeOrAfter) {
  store(3, numbered(3));
  // Closes the database so that the copy taken next holds its files at rest.
  db.reset();
  testing::DaneFiles start = testing::saveDane(dir.path());
  std::string before = testing::namedSnapshot(dir.path());
  std::vector<FinancialRecord> records{numbered(10), numbered(20)};
  // The failures below are intended, so the application errors they raise go to a sink that
  // ignores them until the old one is put back.
  AppErrorSink previous = SetAppErrorSink([](int) {});
  std::string after;
  long call = 1;
  // Each round starts from the same files and fails one file call, the first, then the second and
  // so on, until a store gets through without meeting the failure.
  for (;; ++call) {
    testing::restoreDane(dir.path(), start);
    testing::FaultFileLayer files;
    files.failAt(call);
    Status stored;
    {
      // The inner block closes this database before the snapshot, so the snapshot also covers what
      // closing does.
      Database faulty(dir.path(), DataFolder::Access::ReadWrite, &files);
      ASSERT_EQ(faulty.open(), Database::kOpened);
      stored = faulty.company(kA)->financials().storeMonths(0, 2, records.data());
    }
    std::string now = testing::namedSnapshot(dir.path());
    if (call == 1) {
      ASSERT_FALSE(stored.ok()) << "the first call fails";
      EXPECT_EQ(stored.textId(), 201);
    }
    // Fewer changing calls than the number set to fail means that the failure never came up. This
    // undisturbed run supplies the state after the change.
    if (stored.ok() && files.changingCalls() < call) {
      after = now;
      break;
    }
    if (!stored.ok()) {
      EXPECT_EQ(stored.textId(), 201) << call;
    }
    // Files that differ from the start must hold the complete change. Month 1 is the second of the
    // two months stored, so finding it shows that the change did not stop half way.
    if (now != before) {
      Database reopened(dir.path());
      ASSERT_EQ(reopened.open(), Database::kOpened);
      FinancialRecord record = blankFinancialRecord();
      ASSERT_TRUE(reopened.company(kA)->financials().readMonth(1, &record));
      EXPECT_EQ(record, numbered(20)) << "a change that stands is whole, at call " << call;
    }
  }
  SetAppErrorSink(previous);
  EXPECT_NE(after, before);
  EXPECT_GT(call, 3) << "every call of the change was failed once";
}

TEST(FinancialItemsTest, TheTablesNameTheValuesTheLayoutsUse) {
  EXPECT_EQ(quarterlyItems(false).size(), 18u);
  EXPECT_EQ(quarterlyItems(true).size(), 22u);
  for (bool bank : {false, true}) {
    for (const QuarterlyItem& item : quarterlyItems(bank)) {
      EXPECT_TRUE(item.index >= 0 && item.index < kFirstHalfYearIndex) << item.textId;
      // The enterprise row of other current assets is derived, never stored.
      EXPECT_EQ(usesValue(item.index, bank), !(item.textId == 1003)) << item.textId;
    }
    std::vector<StatementItem> items = statementItems(bank);
    // The totals agree with the rows counted below: 26 + 18 + 21 = 65 for banks and 23 + 28 + 19 =
    // 70 for enterprises.
    EXPECT_EQ(items.size(), bank ? 65u : 70u);
    int rows[3] = {0, 0, 0};
    for (const StatementItem& item : items) {
      ASSERT_TRUE(item.statement >= 0 && item.statement <= 2) << item.textId;
      ++rows[item.statement];
      EXPECT_TRUE(usesValue(item.index, bank)) << item.textId;
      // A totalIndex of -1 means that the item has no total to refer to.
      EXPECT_TRUE(item.totalIndex == -1 || usesValue(item.totalIndex, bank)) << item.textId;
      EXPECT_EQ(item.code[2], bank ? 'B' : 'L') << item.textId;
      EXPECT_FALSE(item.caption.empty()) << item.textId;
    }
    EXPECT_EQ(rows[0], bank ? 26 : 23);
    EXPECT_EQ(rows[1], bank ? 18 : 28);
    EXPECT_EQ(rows[2], bank ? 21 : 19);
    // Every value the checks compare is one the statement shows.
    for (const StatementCheck& check : statementChecks(bank)) {
      auto shown = [&](int index) {
        for (const StatementItem& item : items)
          if (item.index == index) return true;
        return false;
      };
      EXPECT_TRUE(shown(check.total)) << check.textId;
      for (const StatementTerm& term : check.terms) EXPECT_TRUE(shown(term.index)) << check.textId;
    }
  }
  // Half-year values start at index 22, so H52 is 22 + 52 = 74, the last value of a record.
  EXPECT_EQ(valueIndexOf("H52"), 74);
  // Quarterly codes end at K18; an unknown code gives -1 instead of running on into the next
  // group.
  EXPECT_EQ(valueIndexOf("K19"), -1);
  EXPECT_EQ(valueIndexOf("---"), -1);
  // Three monthly values come first, so K05 is at 3 + 5 = 8.
  EXPECT_EQ(valueCode(8), "K05");
}

// A balanced enterprise statement built by hand: fixed assets 60 (50 + 6 + 4), current assets
// 30 (12 + 13 + 5), assets 100; equity 55, liabilities 30, profit 5, liabilities and equity 100.
FinancialRecord balancedEnterprise() {
  FinancialRecord r = blankFinancialRecord();
  // Writes into r by reference. Values not set stay missing, so a sum added to the checks may need
  // more lines here.
  auto set = [&](int index, Real v) { r[static_cast<std::size_t>(index)] = v; };
  set(halfYearValue(2), 50), set(halfYearValue(3), 6), set(halfYearValue(4), 4),
      set(halfYearValue(1), 60);
  set(quarterlyValue(1), 12), set(quarterlyValue(2), 13), set(halfYearValue(5), 5),
      set(quarterlyValue(0), 30);
  set(halfYearValue(6), 6), set(halfYearValue(7), 4), set(halfYearValue(0), 100);
  set(halfYearValue(10), 40), set(halfYearValue(11), 15), set(halfYearValue(9), 55);
  set(quarterlyValue(3), 10), set(quarterlyValue(4), 20), set(halfYearValue(15), 30);
  set(halfYearValue(14), 6), set(halfYearValue(16), 4), set(halfYearValue(8), 100);
  // Profit and loss: revenue 0.3 less cost 0.1 = gross 0.2 (decimal inputs, not exact in binary).
  set(monthlyValue(0), 0.3L), set(quarterlyValue(6), 0.1L), set(halfYearValue(43), 0.2L);
  set(monthlyValue(2), 5), set(monthlyValue(1), 5), set(quarterlyValue(10), 5),
      set(halfYearValue(44), -4.8L);
  set(halfYearValue(17), 5), set(halfYearValue(27), 5), set(halfYearValue(37), 5),
      set(halfYearValue(42), 5);
  set(halfYearValue(38), 5);
  return r;
}

TEST(StatementChecksTest, HandMadeStatements) {
  EXPECT_EQ(firstFailedCheck(balancedEnterprise(), false), 0);
  EXPECT_EQ(firstFailedCheck(blankFinancialRecord(), false), 0)
      << "empty totals with no summands pass";
  EXPECT_EQ(firstFailedCheck(blankFinancialRecord(), true), 0);
  struct Case {
    int index;
    Real change;
    int failed;
  };
  // Each case changes one value of a fresh statement. Raising a part from 6 to 7 makes the fixed
  // assets add up to 61 against a total of 60 and gives 733. A difference of 0.0004 passes and
  // 0.0006 fails, so the default tolerance lies between them.
  for (Case test : {Case{halfYearValue(0), 1, 735}, Case{halfYearValue(3), 1, 733},
                    Case{quarterlyValue(4), -1, 737}, Case{halfYearValue(0), 0.0004L, 0},
                    Case{halfYearValue(0), 0.0006L, 735}, Case{monthlyValue(2), 1, 738},
                    Case{quarterlyValue(6), 0.001L, 747}}) {
    FinancialRecord r = balancedEnterprise();
    r[static_cast<std::size_t>(test.index)] += test.change;
    EXPECT_EQ(firstFailedCheck(r, false), test.failed)
        << valueCode(test.index) << " + " << static_cast<double>(test.change);
  }
  // A total left empty counts as 0: it fails against a non-zero sum.
  FinancialRecord r = balancedEnterprise();
  // The parts still add up to 60, so this check is the first to fail.
  r[static_cast<std::size_t>(halfYearValue(1))] = kMissingValue;
  EXPECT_EQ(firstFailedCheck(r, false), 733);
  // The bank's last check compares the changes with the surplus negated.
  FinancialRecord bank = blankFinancialRecord();
  bank[static_cast<std::size_t>(halfYearValue(36))] = 7;
  bank[static_cast<std::size_t>(halfYearValue(41))] = 7;
  bank[static_cast<std::size_t>(halfYearValue(42))] = -7;
  bank[static_cast<std::size_t>(halfYearValue(48))] = -7;
  bank[static_cast<std::size_t>(monthlyValue(2))] = 7;
  bank[static_cast<std::size_t>(monthlyValue(1))] = 7;
  bank[static_cast<std::size_t>(halfYearValue(28))] = 7;
  bank[static_cast<std::size_t>(quarterlyValue(13))] = 7;
  bank[static_cast<std::size_t>(monthlyValue(0))] = 7;
  bank[static_cast<std::size_t>(halfYearValue(10))] = 7;
  bank[static_cast<std::size_t>(halfYearValue(0))] = 7;
  bank[static_cast<std::size_t>(halfYearValue(1))] = 7;
  EXPECT_EQ(firstFailedCheck(bank, true), 0);
  // Turns only the sign of one value. The checks before the last one still pass, otherwise a lower
  // step would have been reported instead of 745.
  bank[static_cast<std::size_t>(halfYearValue(48))] = 7;
  EXPECT_EQ(firstFailedCheck(bank, true), 745);
}

}  // namespace
}  // namespace meron
