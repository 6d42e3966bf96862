// `meron data` through the built binary on a small database.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "db/financial_record.h"
#include "db/quote_record.h"
#include "util/le_codec.h"

#include "support/meron_binary.h"
#include "support/small_market.h"

namespace meron {
namespace {

using testing::CliRun;
using testing::quote;
using testing::runMeron;
using testing::SmallMarket;

// Company 100 quoted at 10, 11, unquoted, 22 in sessions 1 .. 4 (a split 1:2 before session 4).
class DataCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const InstrumentNo company = market_.addCompany("ALFA");
    market_.addSession(1, 1000, 500, {{company, quote(10, 20000)}});
    market_.addSession(2, 1010, 505, {{company, quote(11, 44000)}});
    market_.addSession(3, 1020, 510, {});
    market_.addSession(4, 1030, 515, {{company, quote(22, 88000)}});
    market_.addSplit(company, SmallMarket::dateOf(4), 2);
  }
  std::string run(const std::string& arguments, int expectedStatus = 0) {
    const CliRun result = runMeron("data " + market_.path() + " " + arguments);
    EXPECT_EQ(result.status, expectedStatus) << arguments;
    return result.out;
  }
  SmallMarket market_;
};

TEST_F(DataCommandTest, PrintsOneRowPerSessionUpToTheWindowsSession) {
  EXPECT_EQ(run("5 instrument=100"),
            "session,date,price,turnover,volume\n"
            "1,1995-01-02,5,20000,2\n"
            "2,1995-01-03,5.5,44000,4\n"
            "3,1995-01-04,,,\n"
            "4,1995-01-05,22,88000,2\n");
  // On session 2 the later split is not applied, and later sessions are not shown.
  EXPECT_EQ(run("5 instrument=100 position=2"),
            "session,date,price,turnover,volume\n"
            "1,1995-01-02,10,20000,1\n"
            "2,1995-01-03,11,44000,2\n");
}

TEST_F(DataCommandTest, IndicatorKindsAddTheirLines) {
  EXPECT_EQ(run("6 instrument=100 param1=1"),
            "session,date,price,turnover,volume,change_index\n"
            "1,1995-01-02,5,20000,2,\n"
            "2,1995-01-03,5.5,44000,4,10\n"
            "3,1995-01-04,,,,\n"
            "4,1995-01-05,22,88000,2,\n");
  const std::string macd = run("10 instrument=96");  // the opener's periods 17, 8 and 9
  EXPECT_EQ(macd.substr(0, macd.find('\n')), "session,date,price,turnover,volume,macd,signal");
  EXPECT_NE(macd.find("\n4,1995-01-05,1030,"), std::string::npos);
}

TEST_F(DataCommandTest, MarketKindsPrintTheirColumns) {
  // Split-adjusted: 5, 5.5, unquoted, 22: up, nothing, up.
  EXPECT_EQ(run("18 param1=2"),
            "session,date,ad_line,ad_average\n"
            "1,1995-01-02,0,\n"
            "2,1995-01-03,10,5\n"
            "3,1995-01-04,10,10\n"
            "4,1995-01-05,20,15\n");
  EXPECT_EQ(run("22 position=2"),
            "session,date,turnover,orders,average\n"
            "1,1995-01-02,20000,,\n"
            "2,1995-01-03,44000,,\n");
  EXPECT_EQ(run("15 instrument=100 param1=1 position=2"),
            "session,date,price_a,price_b,average_b,rs\n"
            "1,1995-01-02,10,1000,1000,0.01\n"
            "2,1995-01-03,11,1010,1010,0.0108910891089\n");
  // The second and third company default to the first.
  EXPECT_EQ(run("17 instrument=100 param1=1 position=2"),
            "session,date,a,b,c\n"
            "1,1995-01-02,1,1,1\n"
            "2,1995-01-03,1.1,1.1,1.1\n");
}

// Split-adjusted prices 5, 5.5, unquoted, 22 with volumes 2, 4, -, 2.
TEST_F(DataCommandTest, PeriodAndPointFigureKindsPrintTheirColumns) {
  EXPECT_EQ(run("19 instrument=100 param1=2"),
            "period,first_session,last_session,date,low,high,close,volume,turnover\n"
            "0,1,2,1995-01-03,5,5.5,5.5,6,64000\n"
            "1,3,4,1995-01-05,22,22,22,2,88000\n");
  EXPECT_EQ(run("20 instrument=100 param1=2 param2=1"),
            "period,first_session,last_session,date,low,high,close,volume,turnover,close_average,"
            "acc_dst\n"
            "0,1,2,1995-01-03,5,5.5,5.5,6,64000,5.5,0\n"
            "1,3,4,1995-01-05,22,22,22,2,88000,22,0\n");
  // The opener's periods of five sessions: one, from the market's first session.
  EXPECT_EQ(run("21 instrument=100"),
            "period,first_session,last_session,date,low,high,close,volume,turnover,close_average,"
            "chaikin\n"
            "0,1,4,1995-01-05,5,22,22,8,152000,,0\n");
  // A box of 0.50: one rising column from 5 to 22 over 35 rows.
  EXPECT_EQ(run("30 instrument=100 param1=0 param3=50"),
            "column,direction,price,box\n"
            "0,start,5,0\n"
            "0,X,22,34\n");
}

TEST_F(DataCommandTest, ListsTheCompanyPresentationsEvents) {
  // The entry and the split under their dates and names, the further lines as details.
  EXPECT_EQ(run("1 instrument=100"),
            "date,event,details\n"
            "01-01-1990,Wejście na parkiet,\"Parkiet: 1, bank: NIE, liczba akcji: 1 mln; Cena "
            "nominalna: 1 PLN, cena emisyjna: 10 PLN, w obrocie: 50.0%\"\n"
            "05-01-1995,Split akcji,\"Split 1:2; Razem akcji: 2 mln, w obrocie: 50.0%\"\n");
}

TEST_F(DataCommandTest, ListsTheSessionsAndTabulatesOne) {
  EXPECT_EQ(run("2"),
            "session,date,weekday\n"
            "1,1995-01-02,Poniedziałek\n"
            "2,1995-01-03,Wtorek\n"
            "3,1995-01-04,Środa\n"
            "4,1995-01-05,Czwartek\n");
  EXPECT_EQ(run("4 position=2"),
            "instrument,name,price,note,change_percent,previous_price,previous_note,turnover,"
            "change_10_sessions_percent\n"
            "96,WIG,1010,,1,1000,,44000,\n"
            "98,WIG20,505,,1,500,,,\n"
            "100,ALFA,11,,10,10,,44000,\n");
}

TEST_F(DataCommandTest, ListsTheAccountWithItsTotals) {
  ASSERT_TRUE(market_.db().holdings().trade(100, 10, 30, true, false));
  ASSERT_TRUE(market_.db().holdings().trade(101, 1, 7, true, false));
  ASSERT_TRUE(market_.db().holdings().setCash(500.25L));
  // The rights were never quoted: no price, no value, nothing in the totals.
  EXPECT_EQ(run("3"),
            "instrument,name,count,price,price_date,value\n"
            "100,ALFA,30,22,1995-01-05,660\n"
            "101,PP ALFA,7,,,\n"
            ",Wartość akcji,,,,660\n"
            ",Stan konta,,,,500.25\n"
            ",Razem,,,,1160.25\n");
}

// Reals of a damaged file (an infinite price, a turnover that is no number, a denormal price)
// read as unknown: they reach no computation (an infinite price used to overflow the scale
// rounding) and the window shows the sessions as unquoted.
TEST_F(DataCommandTest, DamagedRealsReadAsUnknown) {
  RecordFile& file = market_.db().company(100)->sharesFile();
  std::uint8_t record[QuoteRecord::kSize];
  ASSERT_TRUE(file.read(0, 1, record));
  putReal(record, HUGE_VALL);
  ASSERT_TRUE(file.write(0, 1, record, false));
  ASSERT_TRUE(file.read(1, 1, record));
  std::uint8_t denormal[10] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  std::copy(denormal, denormal + 10, record);
  putReal(record + 10, NAN);
  ASSERT_TRUE(file.write(1, 1, record, false));
  EXPECT_EQ(run("5 instrument=100"),
            "session,date,price,turnover,volume\n"
            "1,1995-01-02,,20000,\n"
            "2,1995-01-03,,,\n"
            "3,1995-01-04,,,\n"
            "4,1995-01-05,22,88000,2\n");
  const std::string macd = run("10 instrument=100");
  EXPECT_NE(macd.find("\n4,1995-01-05,22,"), std::string::npos) << macd;
  const CliRun check = runMeron("db check " + market_.path());
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find("PLIK0100.NOT: record 0: the price is infinite"), std::string::npos)
      << check.out;
  EXPECT_NE(check.out.find("PLIK0100.NOT: record 1: the price is a denormal"), std::string::npos)
      << check.out;
  EXPECT_NE(check.out.find("PLIK0100.NOT: record 1: the turnover is not a number"),
            std::string::npos)
      << check.out;
}

TEST_F(DataCommandTest, ListsTheChangeAndTurnoverKinds) {
  const std::pair<const char*, const char*> cases[] = {
      {"23 position=4 param1=2",
       "instrument,name,price,change_percent,turnover,turnover_change_percent"},
      {"24 position=4 param1=2", "instrument,name,price,change_percent"},
      {"25 position=4", "share_of_market_percent,share_of_shares_percent,share_of_float_percent"},
      {"26 instrument=100 position=4", "session,date,percent"},
      {"29 instrument=100 position=4", "session,date,turnover,volume"}};
  for (const auto& [arguments, header] : cases)
    EXPECT_NE(run(arguments).find(header), std::string::npos) << arguments;
  // ALFA's price 22 against 11 two sessions back, the older one halved by the split: +300 %.
  EXPECT_NE(run("23 position=4 param1=2").find("100,ALFA,22,300,"), std::string::npos);
}

TEST_F(DataCommandTest, RefusesWhatNoWindowWouldOpen) {
  run("5", 1);                         // the command would ask for the instrument
  run("5 instrument=102", 1);          // no such company
  run("5 instrument=94", 1);           // none
  run("14 instrument=96", 1);          // OBV takes no index
  run("5 instrument=100 bogus=1", 1);  // not a field
  run("5 instrument=100 param1=x", 1);
  run("5 instrument=100 kind=6", 1);
}

// What no legend's dialog would let the user set is refused before anything is built, naming
// the field and the range its dialog accepts; the kind's defaults are all within them.
TEST_F(DataCommandTest, RefusesValuesNoDialogAllowsNamingTheFieldAndItsRange) {
  struct Case {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"5 instrument=100 density=0",
       "pole density: wartość 0 spoza dozwolonego zakresu od 1 do 40"},
      {"5 instrument=100 density=41",
       "pole density: wartość 41 spoza dozwolonego zakresu od 1 do 40"},
      {"6 instrument=100 param1=0", "pole param1: wartość 0 spoza dozwolonego zakresu od 1 do 200"},
      {"16 instrument=100 param1=-3",
       "pole param1: wartość -3 spoza dozwolonego zakresu od 1 do 200"},
      {"13 instrument=100 param1=1001",
       "pole param1: wartość 1001 spoza dozwolonego zakresu od 1 do 1000"},
      {"7 instrument=100 instrument2=0",
       "pole instrument2: wartość 0 spoza dozwolonego zakresu od 1 do 50"},
      {"8 instrument=100 param1=2", "pole param1: wartość 2 spoza dozwolonego zakresu od 0 do 1"},
      {"9 instrument=100 param1=101",
       "pole param1: wartość 101 spoza dozwolonego zakresu od 1 do 100"},
      {"9 instrument=100 param4=3", "pole param4: wartość 3 spoza dozwolonego zakresu od 0 do 2"},
      {"10 instrument=100 param3=0",
       "pole param3: wartość 0 spoza dozwolonego zakresu od 1 do 200"},
      {"10 instrument=100 param4=-1",
       "pole param4: wartość -1 spoza dozwolonego zakresu od 1 do 200"},
      {"15 instrument=100 param1=0",
       "pole param1: wartość 0 spoza dozwolonego zakresu od 1 do 200"},
      {"17 instrument=100 param1=2", "pole param1: wartość 2 spoza dozwolonego zakresu od 0 do 1"},
      {"18 param1=0", "pole param1: wartość 0 spoza dozwolonego zakresu od 1 do 200"},
      {"22 density=0", "pole density: wartość 0 spoza dozwolonego zakresu od 1 do 40"},
      {"5 instrument=100 position=0",
       "pole position: w bazie danych nie ma sesji nr 0 (sesje od 1 do 4)"},
      {"4 position=5", "pole position: w bazie danych nie ma sesji nr 5 (sesje od 1 do 4)"},
      // The period charts: a density from 7, the lengths their number and Chaikin dialogs take.
      {"19 instrument=100 density=6",
       "pole density: wartość 6 spoza dozwolonego zakresu od 7 do 40"},
      {"19 instrument=100 param1=0",
       "pole param1: wartość 0 spoza dozwolonego zakresu od 1 do 200"},
      {"20 instrument=100 param2=201",
       "pole param2: wartość 201 spoza dozwolonego zakresu od 1 do 200"},
      {"21 instrument=100 param3=0",
       "pole param3: wartość 0 spoza dozwolonego zakresu od 1 do 200"},
      {"21 instrument=100 param4=201",
       "pole param4: wartość 201 spoza dozwolonego zakresu od 1 do 200"},
      {"21 instrument=100 position=9",
       "pole position: w bazie danych nie ma sesji nr 9 (sesje od 1 do 4)"},
      // The change windows count up to 1000 sessions; every change and turnover window stands
      // at a session the database holds.
      {"23 param1=0", "pole param1: wartość 0 spoza dozwolonego zakresu od 1 do 1000"},
      {"24 param1=1001", "pole param1: wartość 1001 spoza dozwolonego zakresu od 1 do 1000"},
      {"25 position=0", "pole position: w bazie danych nie ma sesji nr 0 (sesje od 1 do 4)"},
      {"26 instrument=100 density=0",
       "pole density: wartość 0 spoza dozwolonego zakresu od 1 do 40"},
      {"28 instrument=100 position=5",
       "pole position: w bazie danych nie ma sesji nr 5 (sesje od 1 do 4)"},
      {"29 instrument=100 density=41",
       "pole density: wartość 41 spoza dozwolonego zakresu od 1 do 40"},
      // Point and figure: the box mode, and the box size as the mode's dialog takes it.
      {"30 instrument=100 param1=2", "pole param1: wartość 2 spoza dozwolonego zakresu od 0 do 1"},
      {"30 instrument=100 param3=51",
       "pole param3 i param4: wartość 51 spoza dozwolonego zakresu od 1 do 50 przy param1=1"},
      {"30 instrument=100 param1=0 param3=0",
       "pole param3 i param4: wartość 0 spoza dozwolonego zakresu od 1 do 1000000000 przy "
       "param1=0"},
      {"30 instrument=100 param1=0 param3=-13823 param4=15258",
       "pole param3 i param4: wartość 1000000001 spoza dozwolonego zakresu od 1 do 1000000000 "
       "przy param1=0"},
  };
  for (const Case& c : cases) {
    const CliRun result = runMeron("data " + market_.path() + " " + c.arguments);
    EXPECT_EQ(result.status, 2) << c.arguments;
    EXPECT_EQ(result.err, std::string("meron: ") + c.message + "\n") << c.arguments;
    EXPECT_EQ(result.out, "") << c.arguments;
  }
  // The edges of the ranges are what the dialogs accept.
  for (const char* accepted :
       {"5 instrument=100 density=1", "5 instrument=100 density=40",
        "13 instrument=100 param1=1000", "9 instrument=100 param1=100 param4=2",
        "8 instrument=100 param1=0", "7 instrument=100 instrument2=50",
        "19 instrument=100 density=7 param1=200", "21 instrument=100 param3=200 param4=1",
        "23 param1=1000", "24 param1=1", "30 instrument=100 param3=50",
        "30 instrument=100 param1=0 param3=-13824 param4=15258",
        "30 instrument=100 param1=0 param3=1"})
    run(accepted);
}

}  // namespace
}  // namespace meron

namespace meron {
namespace {

TEST(StatementDataCommandTest, PrintsPeriodsAsPositionsFromTheLastSessionsMonth) {
  SmallMarket market;
  const InstrumentNo company = market.addCompany("ALFA");
  market.addSession(1, 1000, 500, {{company, quote(10, 20000)}});  // January 1995
  for (int month : {59, 60}) {
    FinancialRecord r = blankFinancialRecord();
    r[0] = 100 + month;
    r[2] = 1;
    ASSERT_TRUE(market.db().company(company)->financials().storeMonth(month, r).ok());
  }
  const CliRun result = runMeron("data " + market.path() + " 31 instrument=100 param2=2");
  EXPECT_EQ(result.status, 0);
  // December 1994, the first stored month, has no January before it to subtract.
  EXPECT_EQ(result.out,
            "position,label,revenue,profit_before_tax,net_profit\n"
            "59,Grudzień 1994,,,\n"
            "60,Styczeń 1995,160,,1\n");
  // A comparison type no dialog offers is refused.
  EXPECT_EQ(runMeron("data " + market.path() + " 35 instrument=100 param1=7").status, 2);
}

}  // namespace
}  // namespace meron
