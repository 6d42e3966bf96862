/*
 * Feeds short texts to parseDailyText and checks the rows, tickers and problems it collects in a
 * DailyParse. One parameterized test runs a single row through many header forms, separators, date
 * forms and encodings; the others cover bad rows, rows of other periods, files without a usable
 * header, and the ticker taken from a file name. No database is involved, and each parse starts
 * from a fresh result.
 */
#include "exchange/daily_quotes_parser.h"

#include <gtest/gtest.h>

#include "util/calendar.h"

namespace meron {
namespace {

DailyParse parse(const std::string& text, const std::string& name = "dane/KGHM.txt") {
  DailyParse out;
  parseDailyText(text, name, &out);
  return out;
}

struct HeaderCase {
  const char* name;
  std::string text;
  const char* ticker;  // of the single row
  Real close;
  Real volume;
  Real turnover;
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const HeaderCase& c, std::ostream* out) { *out << c.name; }

class DailyHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(DailyHeaderTest, ReadsTheRowOfEachFormAndSeparator) {
  const HeaderCase& c = GetParam();
  DailyParse parsed = parse(c.text);
  // The message is evaluated only on failure, when there is at least one problem, so the index is
  // valid.
  ASSERT_EQ(parsed.problems.size(), 0u) << parsed.problems[0].what;
  ASSERT_EQ(parsed.rows.size(), 1u);
  const DailyRow& row = parsed.rows[0];
  EXPECT_EQ(parsed.tickers[static_cast<std::size_t>(row.ticker)], c.ticker);
  EXPECT_EQ(row.date, dayNo(5, 3, 1996));
  // An exact comparison: 12,34 must be read to the same extended precision as the literal 12.34L,
  // which a detour through double would miss.
  EXPECT_EQ(row.close, c.close);
  EXPECT_EQ(row.volume, c.volume);
  EXPECT_EQ(row.turnover, c.turnover);
  EXPECT_EQ(row.line, 2);
}

const Real kNone = kMissingValue;

// A semicolon or tab as separator leaves the comma free as decimal mark, and quotes keep the comma
// of "A,B" inside one field. Without a ticker column the ticker is KGHM, from the default file
// name. The Windows-1250 literal is split after \xEA because the following c is a hex digit and
// would be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Forms, DailyHeaderTest,
    ::testing::Values(
        HeaderCase{"EnglishComma",
                   "Date,Open,High,Low,Close,Volume\n1996-03-05,1,2,0.5,12.34,100\n", "KGHM",
                   12.34L, 100, kNone},
        HeaderCase{"PolishSemicolonDecimalComma",
                   "Data;Otwarcie;Najwyzszy;Najnizszy;Zamkniecie;Wolumen;Obrot\r\n"
                   "05.03.1996;1;2;1;12,34;100;1234,5\r\n",
                   "KGHM", 12.34L, 100, 1234.5L},
        HeaderCase{"PolishLettersInUtf8", "DATA\tZAMKNIĘCIE\tOBRÓT\n19960305\t7\t8\n", "KGHM", 7,
                   kNone, 8},
        HeaderCase{"PolishLettersInCp1250",
                   "data;zamkni\xEA"
                   "cie\n1996-03-05;7\n",
                   "KGHM", 7, kNone, kNone},
        HeaderCase{
            "Metastock",
            "<TICKER>,<PER>,<DTYYYYMMDD>,<TIME>,<OPEN>,<HIGH>,<LOW>,<CLOSE>,<VOL>,<OPENINT>\n"
            "PKOBP,D,19960305,000000,1,2,1,3.5,1e3,0\n",
            "PKOBP", 3.5L, 1000, kNone},
        HeaderCase{"QuotedAndBracketedNames",
                   "\"Ticker\",[Date],'Close',\"Turnover\"\n\"A,B\",\"1996-03-05\",\"2\",\"3\"\n",
                   "A,B", 2, kNone, 3},
        HeaderCase{"TabsWithDecimalPoint", "[DATE]\t<close>\n1996-03-05\t1.5\n", "KGHM", 1.5L,
                   kNone, kNone}),
    [](const ::testing::TestParamInfo<HeaderCase>& param) {
      // Becomes part of the test's name, so each case needs a different one made of letters,
      // digits or underscores.
      return std::string(param.param.name);
    });

TEST(DailyQuotesParserTest, ListsEveryBadRowWithItsLineAndKeepsTheGoodOnes) {
  DailyParse parsed = parse(
      "Date,Close,Volume\n"
      "1996-03-05,10,1\n"    // 2 good
      "1996-13-05,10,1\n"    // 3 bad month
      "1996-02-30,10,1\n"    // 4 no such day
      "1989-12-29,10,1\n"    // 5 before the calendar
      "2079-09-19,10,1\n"    // 6 after it
      "1996-03-06,0,1\n"     // 7 close not above 0
      "1996-03-06,-2,1\n"    // 8
      "1996-03-06,abc,1\n"   // 9
      "1996-03-06,10,-1\n"   // 10 negative volume
      "1996-03-06\n"         // 11 too few fields
      "\n"                   // 12 empty: passed over
      "1996-03-07,10.5,\n",  // 13 good, no volume
      "KGHM.csv");
  ASSERT_EQ(parsed.rows.size(), 2u);
  EXPECT_EQ(parsed.rows[0].line, 2);
  EXPECT_EQ(parsed.rows[1].line, 13);
  EXPECT_EQ(parsed.rows[1].volume, kMissingValue);
  std::vector<int> lines;
  for (const DailyProblem& p : parsed.problems) {
    lines.push_back(p.line);
    EXPECT_EQ(p.file, "KGHM.csv");
    EXPECT_FALSE(p.what.empty());
  }
  EXPECT_EQ(lines, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_NE(parsed.problems[2].what.find("kalendarz"), std::string::npos);
  EXPECT_EQ(parsed.problemCount, 9);
}

TEST(DailyQuotesParserTest, TakesOnlyDailyRowsAndTellsOpenHighLow) {
  DailyParse parsed = parse(
      "<TICKER>,<PER>,<DTYYYYMMDD>,<CLOSE>\nA,D,19960305,1\nA,W,19960305,2\nB,d,19960306,3\n"
      "A,60,19960305,4\n");
  ASSERT_EQ(parsed.rows.size(), 2u);
  // The rows marked W and 60 are counted here and not listed as problems; D is accepted in either
  // case.
  EXPECT_EQ(parsed.otherPeriodRows, 2);
  EXPECT_EQ(parsed.tickers, (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(parsed.openHighLowSeen);
  EXPECT_TRUE(parse("Date,Open,Close\n1996-03-05,1,2\n").openHighLowSeen);
}

TEST(DailyQuotesParserTest, AFileWithoutAHeaderIsOneProblemAndGivesNothing) {
  // No header at all, a header without a close column, an empty text and blank lines only: each
  // gives a single problem, not one per line.
  for (const char* text : {"1996-03-05,1,2\n", "Date,Open,Volume\n1996-03-05,1,2\n", "", "\n\n"}) {
    DailyParse parsed = parse(text, "x.txt");
    EXPECT_TRUE(parsed.rows.empty()) << text;
    ASSERT_EQ(parsed.problems.size(), 1u) << text;
    EXPECT_EQ(parsed.problems[0].file, "x.txt");
  }
}

TEST(DailyQuotesParserTest, NamesTheInstrumentByTheFileName) {
  // Only a dot after the last slash can start an extension, so the one in b.c doesn't count; nor
  // does a dot that begins the name.
  EXPECT_EQ(tickerOfFileName("/a/b.c/WIG20.mst"), "WIG20");
  EXPECT_EQ(tickerOfFileName("KGHM"), "KGHM");
  EXPECT_EQ(tickerOfFileName("dir/.hidden"), ".hidden");
}

}  // namespace
}  // namespace meron
