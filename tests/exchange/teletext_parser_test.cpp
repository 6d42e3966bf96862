/*
 * Checks the teletext parser from its smallest step to whole captures: dates, single quotation
 * lines, the note column, then complete texts with headers, index values, line limits and
 * encodings. The line tests pass text already prepared, while the capture tests go through
 * readTeletextText, which prepares the lines, finds the section, and gathers quotations and
 * refusals in a TeletextFile. Several tests pass the same TeletextFile to successive calls, so
 * they also rely on each call replacing what the one before left. The last tests cover the message
 * for each result and the matching of page names to instruments through aliases.
 */
#include "exchange/teletext_parser.h"

#include <gtest/gtest.h>

#include <map>

#include "support/temp_dir.h"
#include "util/calendar.h"
#include "util/cp1250.h"
#include "util/messages.h"

namespace meron {
namespace {

const DayNo k5March1996 = dayNo(5, 3, 1996);
const DayNo k14June2024 = dayNo(14, 6, 2024);

std::string dataFile(const std::string& name) {
  // The bytes are taken as they are in the file, so the code page letters and the line ends reach
  // the parser unchanged. MERON_SOURCE_DIR has to be a string literal, since it is joined to the
  // path by literal concatenation.
  return meron::testing::readFileBytes(MERON_SOURCE_DIR "/tests/exchange/data/" + name);
}

// ---- Dates ----

TEST(TeletextDate, ReadsTheFirstValidDateOfALine) {
  // The calendar starts with 1 January 1990 as day 0. The year 79 is read as 2079, and counting on
  // from day 0 makes 18 September 2079 day 32767, the largest signed 16-bit value. A group that
  // looks like a date but is none, such as 99-99-99 or 31-04-96, does not end the search: the scan
  // goes on to the next one in the line. A lone number such as the 7 in "NR 7," is passed over
  // too.
  const std::vector<std::pair<std::string, DayNo>> cases = {
      {"AKCJE 05-03-96", k5March1996},
      {"AKCJE 5/3/1996", k5March1996},
      {"05:03:96", k5March1996},
      {"SESJA 14/06/2024", k14June2024},
      {"SESJA 14-6-24", k14June2024},  // two-digit years below 80 are this century's
      {"29-02-96", dayNo(29, 2, 1996)},
      {"29-02-00", dayNo(29, 2, 2000)},  // 2000 is a leap year
      {"01-01-90", 0},
      {"18-09-79", kLastDay},
      {"99-99-99 I 05-03-96", k5March1996},
      {"31-04-96 05-03-96", k5March1996},
      {"NR 7, 05-03-96", k5March1996},
  };
  for (const auto& [text, day] : cases) EXPECT_EQ(parseTeletextDate(text), day) << text;
}

TEST(TeletextDate, RefusesDatesThatDoNotExistOrLieOutsideTheCalendar) {
  // 31-12-89 and 19-09-79 lie one day outside either end of the calendar. The years 19 and 20 are
  // refused although 2019 and 2020 lie inside it, as those digits also begin a four-digit year.
  // Years of one or three digits and a day of three digits are refused whole, not read in part, so
  // 105-03-96 does not become 05-03-96. A dot does not separate the parts of a date.
  for (const char* text :
       {"31-04-96",  "29-02-97",   "29-02-2100", "32-01-96", "00-01-96", "05-13-96",  "05-00-96",
        "31-12-89",  "31-12-1989", "19-09-79",   "05-03-19", "05-03-20", "05-03-199", "05-03-1896",
        "05-03-967", "105-03-96",  "05.03.96",   "05-03-9",  "",         "AKCJE"}) {
    EXPECT_EQ(parseTeletextDate(text), kNoDate) << text;
  }
}

// ---- Quotation lines ----

struct LineCase {
  std::string line;  // as the reader hands it on: upper case, "." for ",", ending in a blank
  QuoteLineResult result;
  // The defaults from here on serve the refused lines, whose cases give only the line and the
  // result.
  std::string name = "";
  Real price = kMissingValue;
  // In złoty, while the page prints thousands with dots between groups: 1.234 is 1234 thousand, so
  // 1234000.
  Real turnover = kMissingValue;
  // 0 is no note, 1 OS, 2 OK, 3 NS and 4 NK. RS n is 5 + n and RK n is 106 + n, with n from 0 to
  // 100, so RS 15 gives 20, RK 20 gives 126, and the two ranges, 5 to 105 and 106 to 206, do not
  // meet. The number after NS or NK is not kept.
  int note = 0;
};

TEST(TeletextQuoteLine, ParsesAndRefusesLines) {
  // The columns are checked from left to right, and the first one that fails decides the result:
  // name, price, note, price change, turnover. A turnover that cannot be read does not refuse the
  // line but leaves the value missing, whereas one that is too large does refuse it. RS, RK, NS
  // and NK need a number after them; RS 101 and RK 1000 exceed the 100 that the note code has room
  // for.
  const std::vector<LineCase> cases = {
      {" AMERBANK     35.00        +0.50 1.234 ", QuoteLineResult::Valid, "AMERBANK", 35.0L,
       1234000.0L, 0},
      {" BIG          12.30 RS 15  -0.20 12.345 ", QuoteLineResult::Valid, "BIG", 12.3L,
       12345000.0L, 20},
      {" OKOCIM       30.50 RK 20  +1.00 2.345 ", QuoteLineResult::Valid, "OKOCIM", 30.5L,
       2345000.0L, 126},
      {" X            1.00 RS 0  +0.00 1 ", QuoteLineResult::Valid, "X", 1.0L, 1000.0L, 5},
      {" X            1.00 RK 100 +0.00 1 ", QuoteLineResult::Valid, "X", 1.0L, 1000.0L, 206},
      {" MOSTALEXP    22.40 NS 5   -0.10 456 ", QuoteLineResult::Valid, "MOSTALEXP", 22.4L,
       456000.0L, 3},
      {" KROSNO        8.10 NK 0    0.00 ", QuoteLineResult::Valid, "KROSNO", 8.1L, kMissingValue,
       4},
      // Offers only: no price change and no turnover, whatever follows.
      {" ELEKTRIM     45.00 OK ", QuoteLineResult::Valid, "ELEKTRIM", 45.0L, kMissingValue, 2},
      {" EXBUD        18.10 OS  +1.00 999 ", QuoteLineResult::Valid, "EXBUD", 18.1L, kMissingValue,
       1},
      {" TURNOVER     10.00        +1.00 1.234.567 ", QuoteLineResult::Valid, "TURNOVER", 10.0L,
       1234567000.0L, 0},
      // A turnover up to a trillion złoty is read; more is no turnover of one session.
      {" BIGTURN      10.00        +1.00 1.000.000.000 ", QuoteLineResult::Valid, "BIGTURN", 10.0L,
       1e12L, 0},
      {" BIGTURN      10.00        +1.00 1.000.000.001 ", QuoteLineResult::NumberTooLarge},
      {" BIGTURN      10.00        +1.00 12345678901234567890 ", QuoteLineResult::NumberTooLarge},
      // Twenty-one digits run beyond the turnover's twenty characters.
      {" HUGETURN     10.00        +1.00 123456789012345678901 ", QuoteLineResult::NumberTooLarge},
      {" NODIGITS     10.00        +1.00 ..................... ", QuoteLineResult::Valid,
       "NODIGITS", 10.0L, kMissingValue, 0},
      // The largest price the program takes, and no more; a price is above 0.
      {" DROGA        1000000.00  +1.00 1 ", QuoteLineResult::Valid, "DROGA", 1e6L, 1000.0L, 0},
      {" DROGA        1000000.01  +1.00 1 ", QuoteLineResult::NumberTooLarge},
      {" DROGA        12345678901234567890123456789012345678901 +1.00 1 ",
       QuoteLineResult::NumberTooLarge},
      {" DROGA        1E7 +1.00 1 ", QuoteLineResult::NumberTooLarge},
      {" DROGA        10.00  +12345678901234567890123456789012345678901 1 ",
       QuoteLineResult::NumberTooLarge},
      {" ZERO          0.00        +1.00 1 ", QuoteLineResult::PriceNotAboveZero},
      {" UJEMNA       -5.00        +1.00 1 ", QuoteLineResult::PriceNotAboveZero},
      {" UJEMNA       -5.00 OK ", QuoteLineResult::PriceNotAboveZero},
      {" NOBLANK      10.00        +1.00 1.234X ", QuoteLineResult::Valid, "NOBLANK", 10.0L,
       kMissingValue, 0},
      {" NODIGITS     10.00        +1.00 ... ", QuoteLineResult::Valid, "NODIGITS", 10.0L,
       kMissingValue, 0},
      // The name field is ten characters, eleven when the eleventh is not a blank; the price
      // is read from two characters after the name's last letter.
      {" BANK SLASKI  15.60        -0.30 9.876 ", QuoteLineResult::Valid, "BANK SLASKI", 15.6L,
       9876000.0L, 0},
      {"ABCDEFGHIJK 7.50 +0.10 1 ", QuoteLineResult::Valid, "ABCDEFGHIJK", 7.5L, 1000.0L, 0},
      {"PBK        7.50 +0.10 1 ", QuoteLineResult::Valid, "PBK", 7.5L, 1000.0L, 0},

      {"", QuoteLineResult::EmptyLine},
      {" ", QuoteLineResult::EmptyLine},
      {" KGHM ", QuoteLineResult::BadName},
      {" 123456789", QuoteLineResult::BadName},
      {"              35.00        +0.50 1.234 ", QuoteLineResult::BadName},
      {" PBR            --- ", QuoteLineResult::BadPrice},
      {" PBR            -.  +0.50 1 ", QuoteLineResult::BadPrice},
      {" PBR              .        +0.50 1 ", QuoteLineResult::BadPrice},
      {" PBR          35.00X       +0.50 1 ", QuoteLineResult::BadPrice},
      {" PBR          1E99999 +0.50 1 ", QuoteLineResult::BadPrice},
      {" SPOLKA        KURS UWAGI   ZM.  OBROT ", QuoteLineResult::BadPrice},
      {" PBR          35.00 ", QuoteLineResult::BadNote},
      {" PBR          35.00 RS X  +0.50 1 ", QuoteLineResult::BadNote},
      {" PBR          35.00 RS 101 +0.50 1 ", QuoteLineResult::BadNote},
      {" PBR          35.00 RK 1000 +0.50 1 ", QuoteLineResult::BadNote},
      {" PBR          35.00 NK ", QuoteLineResult::BadNote},
      {" PBR          35.00 RS 15 ", QuoteLineResult::NoPriceChange},
      {" PBR          35.00 RS 15     ", QuoteLineResult::NoPriceChange},
      {" PBR          35.00 RS 5", QuoteLineResult::NoPriceChange},  // number at the very end
      {" PBR          35.00 --- 1.234 ", QuoteLineResult::BadPriceChange},
      {" PBR          35.00 +0.5X 1.234 ", QuoteLineResult::BadPriceChange},
  };
  for (const LineCase& c : cases) {
    // A fresh item for each case keeps values of an earlier line from passing for those of this
    // one.
    TeletextQuote item;
    EXPECT_EQ(parseQuoteLine(c.line, item), c.result) << '"' << c.line << '"';
    // After a refusal the fields of the item are not compared, so the test promises nothing about
    // them.
    if (c.result != QuoteLineResult::Valid) continue;
    EXPECT_EQ(item.name, c.name) << c.line;
    // The comparison is exact, so the parser must produce the same long double as the literal; a
    // price that went through double would differ for 12.3L wherever long double is wider. A
    // missing value is compared the same way, which needs kMissingValue to equal itself.
    EXPECT_EQ(item.price, c.price) << c.line;
    EXPECT_EQ(item.turnover, c.turnover) << c.line;
    EXPECT_EQ(item.note, c.note) << c.line;
  }
}

TEST(TeletextNote, LeavesTheCursorWhereTheNextColumnStarts) {
  struct NoteCase {
    std::string text;
    std::int16_t code;
    std::size_t cursor;
  };
  // In "RS 15 +1 " the first digit is at 3, so the cursor goes to 6, where the price change
  // starts. In "NK   7" the digit is at 5 and 5 + 3 would be 8, so the cursor stops at the length,
  // 6. With OK and OS it stays on the note itself, as no further column is read after these.
  // Without a note it stops at the first character that is not a blank.
  const std::vector<NoteCase> cases = {
      {"  +0.50 ", 0, 2},   {" OK ", 2, 1},   {" OS 5 ", 1, 1},
      {"RS 15 +1 ", 20, 6}, {"NK   7", 4, 6},  // three past the first digit, but never past the end
  };
  for (const NoteCase& c : cases) {
    std::size_t cursor = 0;
    // Starting from -1 shows that code 0 was really written for a text without a note.
    std::int16_t code = -1;
    ASSERT_TRUE(parseNote(c.text, cursor, code)) << c.text;
    EXPECT_EQ(code, c.code) << c.text;
    EXPECT_EQ(cursor, c.cursor) << c.text;
  }
}

// ---- Whole captures ----

TEST(TeletextFileReader, ReadsASessionCapture) {
  TeletextFile parsed;
  ASSERT_EQ(readTeletextText(dataFile("session_1996_03_05.txt"), parsed), TeletextResult::Read);
  EXPECT_EQ(parsed.date, k5March1996);
  EXPECT_EQ(parsed.wig, 11234.5L);
  EXPECT_EQ(parsed.wig20, 1045.2L);
  EXPECT_EQ(parsed.orders, kUnknownCount);

  // The map is only for looking up by name. Two quotations of one name would fall together in it,
  // so the count below is taken from the vector.
  std::map<std::string, TeletextQuote> byName;
  for (const TeletextQuote& q : parsed.quotes) byName[q.name] = q;
  ASSERT_EQ(parsed.quotes.size(), 9u);
  EXPECT_EQ(parsed.quotes.front().name, "AMERBANK");
  EXPECT_EQ(parsed.quotes.front().lineNumber, 10);
  EXPECT_EQ(byName["BIG"].note, 20);
  EXPECT_EQ(byName["BIG"].turnover, 12345000.0L);
  EXPECT_EQ(byName["ELEKTRIM"].note, 2);
  EXPECT_TRUE(isMissing(byName["ELEKTRIM"].turnover));
  EXPECT_EQ(byName["ŻYWIEC"].price, 112.0L);
  EXPECT_EQ(byName["ŻYWIEC"].turnover, 1234567000.0L);
  EXPECT_EQ(byName["BANK ŚLĄSKI"].price, 15.6L);
  // Nothing after "DOGRYWKA" is read.
  EXPECT_EQ(byName.count("BRE"), 0u);

  // The header line, the column captions, "---" as a price and the empty line.
  std::vector<std::pair<int, QuoteLineResult>> refusals;
  // Reduced to pairs so that the whole list can be compared at once, including its order.
  for (const TeletextRefusal& r : parsed.refusals) refusals.emplace_back(r.lineNumber, r.reason);
  const std::vector<std::pair<int, QuoteLineResult>> expected = {{4, QuoteLineResult::BadPrice},
                                                                 {9, QuoteLineResult::BadPrice},
                                                                 {17, QuoteLineResult::BadPrice},
                                                                 {20, QuoteLineResult::EmptyLine}};
  EXPECT_EQ(refusals, expected);
  EXPECT_EQ(parsed.refusedCount, 4u);
}

TEST(TeletextFileReader, ReadsACaptureOfTodaysKindWithLongLinesAndUnixLineEnds) {
  TeletextFile parsed;
  ASSERT_EQ(readTeletextText(dataFile("session_2024_06_14.txt"), parsed), TeletextResult::Read);
  EXPECT_EQ(parsed.date, k14June2024);
  EXPECT_EQ(parsed.wig, 81234.5L);
  EXPECT_EQ(parsed.wig20, 2456.78L);
  ASSERT_EQ(parsed.quotes.size(), 4u);
  EXPECT_EQ(parsed.quotes[0].name, "CD PROJEKT");
  // The thousands rule holds for large figures too: 45.678.901 on the page becomes 45678901000.
  EXPECT_EQ(parsed.quotes[0].turnover, 45678901000.0L);
  // RS 0, the lowest of the RS codes.
  EXPECT_EQ(parsed.quotes[1].note, 5);
  // The overlong line (OPTIMUS) was cut by the reader: refused, and its rest is no line either.
  EXPECT_EQ(parsed.quotes[2].name, "ŚNIEŻKA");
  // The line after the overlong one at 7 is number 8, so a cut line still counts as a single line.
  EXPECT_EQ(parsed.quotes[2].lineNumber, 8);
  EXPECT_EQ(parsed.quotes[2].note, 206);
  EXPECT_EQ(parsed.quotes[3].name, "LPP");
  EXPECT_EQ(parsed.quotes[3].price, 15000.0L);
  EXPECT_EQ(parsed.quotes[3].note, 1);
  ASSERT_EQ(parsed.refusals.size(), 3u);
  EXPECT_EQ(parsed.refusals[1].lineNumber, 7);
  EXPECT_EQ(parsed.refusals[1].reason, QuoteLineResult::LineCut);
  EXPECT_EQ(parsed.refusals[2].lineNumber, 9);
  EXPECT_EQ(parsed.refusals[2].reason, QuoteLineResult::BadName);
}

TEST(TeletextFileReader, EndsAtTheHeaderOfAnotherDate) {
  TeletextFile parsed;
  const std::string capture =
      " AKCJE - NOTOWANIA     05-03-96\r\n"
      " AMERBANK     35,00        +0,50 1.234\r\n"
      " AKCJE - NOTOWANIA     05-03-96  STR. 2/2\r\n"  // the same session's next page
      " BIG          12,30 RS 15  -0,20 12.345\r\n"
      " AKCJE - NOTOWANIA     06-03-96\r\n"
      " AMERBANK     36,00        +1,00 2.345\r\n"
      " ELEKTRIM     45,00 OK\r\n";
  // The second header repeats 05-03-96, so reading goes on and BIG is taken. The third has another
  // date and ends the session: its AMERBANK at 36 must not appear, nor ELEKTRIM.
  ASSERT_EQ(readTeletextText(capture, parsed), TeletextResult::Read);
  EXPECT_EQ(parsed.date, k5March1996);
  ASSERT_EQ(parsed.quotes.size(), 2u);
  EXPECT_EQ(parsed.quotes[0].name, "AMERBANK");
  EXPECT_EQ(parsed.quotes[0].price, 35.0L);
  EXPECT_EQ(parsed.quotes[1].name, "BIG");
}

TEST(TeletextFileReader, ReadsACaptureInUtf8AsTheSameCaptureInTheCodePage) {
  const std::string inCodePage = dataFile("session_1996_03_05.txt");
  TeletextFile expected;
  ASSERT_EQ(readTeletextText(inCodePage, expected), TeletextResult::Read);
  // Names come out in UTF-8 from either encoding, which is why the two results can be compared
  // directly.
  EXPECT_FALSE(expected.readAsUtf8);
  // Once without and once with the byte order mark, which must neither hinder the detection nor
  // shift the first line.
  for (const std::string& utf8 :
       {cp1250ToUtf8(inCodePage), "\xEF\xBB\xBF" + cp1250ToUtf8(inCodePage)}) {
    TeletextFile parsed;
    ASSERT_EQ(readTeletextText(utf8, parsed), TeletextResult::Read);
    EXPECT_TRUE(parsed.readAsUtf8);
    EXPECT_EQ(parsed.date, expected.date);
    EXPECT_EQ(parsed.wig, expected.wig);
    ASSERT_EQ(parsed.quotes.size(), expected.quotes.size());
    for (std::size_t i = 0; i < parsed.quotes.size(); ++i) {
      EXPECT_EQ(parsed.quotes[i].name, expected.quotes[i].name);
      EXPECT_EQ(parsed.quotes[i].price, expected.quotes[i].price) << parsed.quotes[i].name;
      EXPECT_EQ(parsed.quotes[i].turnover, expected.quotes[i].turnover) << parsed.quotes[i].name;
      EXPECT_EQ(parsed.quotes[i].note, expected.quotes[i].note) << parsed.quotes[i].name;
    }
    EXPECT_EQ(parsed.refusedCount, expected.refusedCount);
  }
  // A letter the code page lacks takes one column, as on the page.
  TeletextFile parsed;
  // The Cyrillic letter is two bytes in UTF-8 but becomes a single "?". The columns are found by
  // character position, so a letter that took two places would push the rest of its line to the
  // right.
  ASSERT_EQ(
      readTeletextText(" AKCJE 05-03-96\n Ж\u00d3\u0141TA      12,50        +0,10 5\n", parsed),
      TeletextResult::Read);
  ASSERT_EQ(parsed.quotes.size(), 1u);
  EXPECT_EQ(parsed.quotes[0].name, "?ÓŁTA");
  EXPECT_EQ(parsed.quotes[0].price, 12.5L);
}

TEST(TeletextFileReader, ReportsCapturesWithoutASession) {
  TeletextFile parsed;
  EXPECT_EQ(readTeletextText(dataFile("no_section.txt"), parsed), TeletextResult::NoSectionHeader);
  EXPECT_EQ(parsed.date, kNoDate);
  EXPECT_TRUE(parsed.quotes.empty());
  // An empty text gives the same result as a text without a section: there is no header in either.
  EXPECT_EQ(readTeletextText("", parsed), TeletextResult::NoSectionHeader);
  // Here the header is found but no line is accepted as a quotation. The date and the index value
  // read on the way are still handed back with the failure.
  EXPECT_EQ(readTeletextText(" AKCJE 05-03-96\n WIG    1234,5\n NIF     10,0\n", parsed),
            TeletextResult::NoQuotes);
  EXPECT_EQ(parsed.date, k5March1996);
  EXPECT_EQ(parsed.wig, 1234.5L);
  // The word that ends the section stands in the header line itself, so the AMERBANK line below it
  // is not read although it would be valid.
  EXPECT_EQ(readTeletextText(" AKCJE 05-03-96 DOGRYWKA\n AMERBANK     35,00 OK\n", parsed),
            TeletextResult::NoQuotes);
}

TEST(TeletextFileReader, PreparesLinesAsTheLayoutNeeds) {
  TeletextFile parsed;
  // Lower case with Polish letters, decimal commas, and a last line without a line end.
  const std::string capture =
      " akcje 05-03-96\r\n"
      " WIG 1234,5 \r\n"
      " WIG20  ---\r\n"
      " \xBFywiec      112,00  +2,00 1,234\r\n"
      " amerbank     35,00  +0,50 1.234";
  // Letters are raised to upper case, Polish ones included: the byte BF is ż in the code page and
  // comes out as Ż. Commas become dots, so the turnover "1,234" reads the same as "1.234". The
  // last line ends right after its digit, yet its turnover is found, because each line is given a
  // closing blank before it is parsed.
  ASSERT_EQ(readTeletextText(capture, parsed), TeletextResult::Read);
  EXPECT_EQ(parsed.wig, 1234.5L);
  EXPECT_TRUE(isMissing(parsed.wig20));
  ASSERT_EQ(parsed.quotes.size(), 2u);
  EXPECT_EQ(parsed.quotes[0].name, "ŻYWIEC");
  EXPECT_EQ(parsed.quotes[0].turnover, 1234000.0L);
  EXPECT_EQ(parsed.quotes[1].name, "AMERBANK");
  EXPECT_EQ(parsed.quotes[1].turnover, 1234000.0L);
  // The WIG20 line with no value was tried as a quotation line.
  ASSERT_EQ(parsed.refusals.size(), 2u);
  // The refusal before it is the section header, which is tried as a quotation line as well. The
  // WIG line is absent because its value was read.
  EXPECT_EQ(parsed.refusals[1].lineNumber, 3);
}

TEST(TeletextFileReader, RefusesCutLinesCutsAtNulAndStopsAtCtrlZ) {
  TeletextFile parsed;
  // The turnover comes last and no blank follows, so whatever is appended decides how this number
  // ends.
  const std::string quote = " AMERBANK     35,00  +0,50 1.234";
  // Cut inside the turnover, the line would give a turnover short of its digits.
  const std::string tooLong =
      quote + std::string(kTeletextLineLimit - quote.size() + 1, '5') + " +0,50 777\n";
  // Exactly at the limit, or with only blanks beyond it, nothing is lost.
  const std::string atLimit = quote + std::string(kTeletextLineLimit - quote.size(), ' ') + "\r\n";
  // The tab and the carriage return past the limit count as blanks too, so this line is not
  // treated as cut.
  const std::string blanksBeyond = quote + std::string(400, ' ') + "\t \r\n";
  const std::string capture = " AKCJE 05-03-96\n" + tooLong + atLimit + blanksBeyond + quote +
                              std::string("\0 X\n", 4) + quote + "\x1A" + quote + "\n";
  ASSERT_EQ(readTeletextText(capture, parsed), TeletextResult::Read);
  ASSERT_EQ(parsed.quotes.size(), 4u);
  EXPECT_EQ(parsed.quotes[0].lineNumber, 3);
  EXPECT_EQ(parsed.quotes[1].lineNumber, 4);
  EXPECT_EQ(parsed.quotes[2].lineNumber, 5);
  EXPECT_EQ(parsed.quotes[3].lineNumber, 6);
  // The same turnover everywhere shows that neither the padding nor the control characters became
  // part of the number.
  for (const TeletextQuote& q : parsed.quotes) EXPECT_EQ(q.turnover, 1234000.0L) << q.lineNumber;
  ASSERT_EQ(parsed.refusedCount, 2u);  // the header line and the cut one
  EXPECT_EQ(parsed.refusals[1].lineNumber, 2);
  EXPECT_EQ(parsed.refusals[1].reason, QuoteLineResult::LineCut);

  // A line of a megabyte without a line end, and a WIG of 5000 digits.
  const std::string huge = " AKCJE 05-03-96\n" + quote + std::string(1 << 20, 'A');
  // The price and turnover stand well before the cut, but a line that lost characters is refused
  // as a whole. The two refusals are the header and this line.
  EXPECT_EQ(readTeletextText(huge, parsed), TeletextResult::NoQuotes);
  EXPECT_EQ(parsed.refusedCount, 2u);
  // A cut index line is not searched for a value either, and reading continues with the quotation
  // after it.
  const std::string hugeWig = " AKCJE 05-03-96\n WIG    " + std::string(5000, '1') + " \n" + quote;
  ASSERT_EQ(readTeletextText(hugeWig, parsed), TeletextResult::Read);
  EXPECT_TRUE(isMissing(parsed.wig));
  EXPECT_EQ(parsed.refusals[1].reason, QuoteLineResult::LineCut);
}

TEST(TeletextFileReader, IndexValuesMustBeAboveZeroAndWithinTheirRange) {
  TeletextFile parsed;
  const std::string quote = " AMERBANK     35,00  +0,50 1.234\n";
  // Ten million is the highest index value accepted, and a negative one is left missing.
  ASSERT_EQ(
      readTeletextText(" AKCJE 05-03-96\n WIG    10000000,0 \n WIG20  -1045,2 \n" + quote, parsed),
      TeletextResult::Read);
  EXPECT_EQ(parsed.wig, 1e7L);
  EXPECT_TRUE(isMissing(parsed.wig20));
  // One tenth above the limit is too much, and zero is not enough. As parsed still holds 1e7 from
  // the call before, the missing WIG also shows that old values are cleared.
  ASSERT_EQ(
      readTeletextText(" AKCJE 05-03-96\n WIG    10000000,1 \n WIG20  0,0 \n" + quote, parsed),
      TeletextResult::Read);
  EXPECT_TRUE(isMissing(parsed.wig));
  EXPECT_TRUE(isMissing(parsed.wig20));
  // Tried as quotation lines, they are refused too.
  EXPECT_EQ(parsed.refusals.size(), 3u);
  EXPECT_EQ(parsed.quotes.size(), 1u);
}

TEST(TeletextFileReader, RefusesMoreQuotationLinesThanASessionCanHold) {
  std::string capture = " AKCJE 05-03-96\n";
  // The loop runs one time more than the limit, so exactly one line is too many. The repeated name
  // does no harm, as the parser keeps each line as a quotation of its own.
  for (std::size_t i = 0; i <= kTeletextMaxQuotes; ++i) capture += "PBK        7,50 +0,10 1\n";
  TeletextFile parsed;
  EXPECT_EQ(readTeletextText(capture, parsed), TeletextResult::NoMemory);
  // The quotations read before the limit stay in the result even though the call fails.
  EXPECT_EQ(parsed.quotes.size(), kTeletextMaxQuotes);
}

TEST(TeletextErrors, ExplainEveryCodeWithItsText) {
  // A page without quotations and a page without a section share text 380; the other results
  // checked here have a text each.
  EXPECT_EQ(teletextErrorTextId(TeletextResult::NoQuotes), 380);
  EXPECT_EQ(teletextErrorTextId(TeletextResult::NoMemory), 381);
  EXPECT_EQ(teletextErrorTextId(TeletextResult::NoListedInstrument), 382);
  EXPECT_EQ(teletextErrorTextId(TeletextResult::NoSessionNumber), 383);
  EXPECT_EQ(teletextErrorTextId(TeletextResult::ReadError), 384);
  EXPECT_EQ(teletextErrorTextId(TeletextResult::NoSectionHeader), 380);
  // These are the numeric values of the enum, so renumbering it changes which results this loop
  // covers. It makes sure that the message table really holds a text for each id.
  for (int code : {1, 2, 3, 4, 5, 8}) {
    EXPECT_TRUE(HasText(teletextErrorTextId(static_cast<TeletextResult>(code)))) << code;
  }
}

// ---- Matching ----

TEST(TeletextMatching, ResolvesAliasesFirstThenDisplayNames) {
  // An empty target marks a name to be skipped.
  const std::map<std::string, std::string> aliases = {
      {"BANK SLASKI", "BANK ŚLĄSKI"}, {"BSK", "BANK ŚLĄSKI"}, {"NIF", ""}};
  const std::map<std::string, InstrumentNo> instruments = {
      {"AMERBANK", 100}, {"BANK ŚLĄSKI", 102}, {"BSK", 104}};
  // Returns false only for a name to be skipped. A name without an alias stands for itself and
  // gives true, so that it goes on to the search by display name.
  auto resolve = [&](const std::string& name, std::string& displayName) {
    const auto alias = aliases.find(name);
    if (alias == aliases.end()) {
      displayName = name;
      return true;
    }
    displayName = alias->second;
    return !alias->second.empty();
  };
  auto find = [&](const std::string& name) -> std::optional<InstrumentNo> {
    const auto it = instruments.find(name);
    if (it == instruments.end()) return std::nullopt;
    return it->second;
  };
  std::vector<TeletextQuote> quotes(5);
  quotes[0].name = "AMERBANK";
  quotes[1].name = "BANK SLASKI";
  quotes[2].name = "BSK";  // an alias wins over an instrument of the same name
  quotes[3].name = "NIF";  // to be skipped: neither matched nor ignored
  quotes[4].name = "UNKNOWN";
  // "BSK" leads through its alias to BANK ŚLĄSKI and so to 102, not to its own 104. Matched counts
  // quotations, not instruments, so 102 counts twice and the total is 3. "NIF" and "UNKNOWN" both
  // end without an instrument, but only "UNKNOWN", which was searched for and not found, counts as
  // ignored.
  const TeletextMatches matches = matchTeletextQuotes(quotes, resolve, find);
  const std::vector<std::optional<InstrumentNo>> expected = {100, 102, 102, std::nullopt,
                                                             std::nullopt};
  EXPECT_EQ(matches.instruments, expected);
  EXPECT_EQ(matches.matched, 3);
  EXPECT_EQ(matches.ignored, 1);
}

}  // namespace
}  // namespace meron
