#include "exchange/spreadsheet_export.h"
#include "exchange/price_cell_text.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <array>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "db/database.h"
#include "db/file_layer.h"
#include "db/quote_record.h"
#include "support/small_market.h"
#include "support/temp_dir.h"
#include "util/calendar.h"
#include "util/format_settings.h"
#include "util/le_codec.h"
#include "util/messages.h"
#include "util/number_format.h"

namespace meron {
namespace {

using testing::quote;
using testing::readFileBytes;
using testing::SmallMarket;
using testing::TempDir;

// The currency of the amount texts for the length of a test.
class CurrencyScope {
 public:
  explicit CurrencyScope(bool newZloty) : previous_(formatSettings()) {
    setFormatSettings({newZloty, newZloty ? "PLN" : "PLZ"});
  }
  ~CurrencyScope() { setFormatSettings(previous_); }

 private:
  FormatSettings previous_;
};

// The rows the export begins with, in Windows-1250, for a table of `columns` instrument cells
// whose names row ends with `names`.
std::string headRows(int columns, const std::string& names) {
  std::string tabs(static_cast<std::size_t>(columns), '\t');
  return "Tabela Kurs\xF3w - Komplet Danych ( jednostka: 1 PLN lub 1000 PLZ )\t\t\t\t" + tabs +
         "\r\n" + "\t\tSp\xF3\xB3ka\t\t" + names + "\r\n" + "Sesja\tData\t\t\t" + tabs + "\r\n" +
         "\t\t\t\t" + tabs + "\r\n";
}

// Three companies, one of them without any quotation, one with subscription rights; sessions
// 1, 2 and 4 (3 is skipped); ALFA has no quotation at session 2 and the rights none at 1.
class SpreadsheetExportTest : public ::testing::Test {
 protected:
  SpreadsheetExportTest() {
    alfa_ = market_.addCompany("ALFA");
    market_.addCompany("BETA");
    zywiec_ = market_.addCompany("ŻYWIEC");
    market_.addSession(1, 1000, 500, {{alfa_, quote(12.3456L, 1000)}, {zywiec_, quote(0.5L, 10)}});
    market_.addRights(zywiec_, SmallMarket::dateOf(2), 1, 2, 1);
    const auto rights = static_cast<InstrumentNo>(zywiec_ + 1);
    market_.addSession(2, 1000, 500, {{zywiec_, quote(2.0006L, 10)}, {rights, quote(0.75L, 1)}});
    market_.addSession(
        4, 1000, 500,
        {{alfa_, quote(35, 10)}, {zywiec_, quote(1000000.25L, 10)}, {rights, quote(1.1L, 1)}});
  }

  std::string exported(const ExportProgress& progress = {}) {
    ExportResult result = ExportSpreadsheet(market_.db(), out_.file("kursy.txt"), progress);
    EXPECT_TRUE(result.ok()) << result.textId << " " << result.reason;
    return readFileBytes(out_.file("kursy.txt"));
  }

  SmallMarket market_;
  TempDir out_{false};
  InstrumentNo alfa_ = 0;
  InstrumentNo zywiec_ = 0;
};

TEST_F(SpreadsheetExportTest, WritesTheTableByteForByteInEitherCurrency) {
  const std::string head = headRows(3, "ALFA\t\xAFYWIEC\tPP \xAFYWIEC\t");
  {
    CurrencyScope currency(true);
    EXPECT_EQ(exported(), head +
                              "1\t02-01-1995\t\t\t12,346\t0,5\t\t\r\n"
                              "2\t03-01-1995\t\t\t\t2,001\t0,75\t\r\n"
                              "4\t05-01-1995\t\t\t35\t1000000,25\t1,1\t\r\n");
  }
  {
    // Thousands of old złoty: 12.3456 PLN is 123 456 PLZ.
    CurrencyScope currency(false);
    EXPECT_EQ(exported(), head +
                              "1\t02-01-1995\t\t\t123,456\t5\t\t\r\n"
                              "2\t03-01-1995\t\t\t\t20,006\t7,5\t\r\n"
                              "4\t05-01-1995\t\t\t350\t10000002,5\t11\t\r\n");
  }
  EXPECT_EQ(SpreadsheetColumns(market_.db()),
            (std::vector<InstrumentNo>{alfa_, zywiec_, static_cast<InstrumentNo>(zywiec_ + 1)}));
}

TEST_F(SpreadsheetExportTest, ProgressRisesToAHundredPercent) {
  std::vector<std::string> shown;
  exported([&shown](double, const std::string& text) { shown.push_back(text); });
  // Seven rows, row r (from -4 for the title) at (r + 4) * 100 / (S + 3) with S = 3 sessions.
  const std::string title = LoadText(923);
  EXPECT_EQ(shown, (std::vector<std::string>{title + "0.0%", title + "16.7%", title + "33.3%",
                                             title + "50.0%", title + "66.7%", title + "83.3%",
                                             title + "100.0%"}));
}

// A price as it was the session before keeps its text, also next to an unknown one, for a
// text too long for the short road, and between the blocks of two issues of rights, where the
// sessions between are empty.
TEST(SpreadsheetExportRepeatsTest, UnchangedPricesAndTheGapBetweenTwoIssuesOfRights) {
  SmallMarket market;
  const InstrumentNo alfa = market.addCompany("ALFA");
  const InstrumentNo beta = market.addCompany("BETA");
  const auto rights = static_cast<InstrumentNo>(beta + 1);
  const Real unknown = kMissingValue;
  // Per session: ALFA, BETA, the rights (unknown: none stored).
  const std::vector<std::array<Real, 3>> prices = {{12.5L, 20000.125L, unknown},
                                                   {12.5L, 20000.125L, 0.75L},
                                                   {unknown, 20000.125L, 0.75L},
                                                   {12.5L, 0.5L, unknown},
                                                   {12.5L, 0.5L, 0.75L},
                                                   {7, unknown, 0.8L},
                                                   {7, 0.5L, unknown}};
  for (int n = 1; n <= static_cast<int>(prices.size()); ++n) {
    if (n == 2) market.addRights(beta, SmallMarket::dateOf(2), 1, 1, 1);
    if (n == 4) market.rightsLeave(beta, SmallMarket::dateOf(3));
    if (n == 5) market.addRights(beta, SmallMarket::dateOf(5), 1, 1, 1);
    std::map<InstrumentNo, QuoteRecord> quotes;
    const std::array<Real, 3>& row = prices[static_cast<std::size_t>(n - 1)];
    const InstrumentNo instruments[3] = {alfa, beta, rights};
    for (int i = 0; i < 3; ++i)
      if (!isMissing(row[static_cast<std::size_t>(i)]) || i < 2)
        quotes[instruments[i]] = quote(row[static_cast<std::size_t>(i)], 10);
    market.addSession(n, 1000, 500, quotes);
  }
  TempDir out{false};
  const std::string head = headRows(3, "ALFA\tBETA\tPP BETA\t");
  struct Case {
    bool newZloty;
    const char* rows;
  };
  for (const Case& c : {Case{true,
                             "1\t02-01-1995\t\t\t12,5\t20000,125\t\t\r\n"
                             "2\t03-01-1995\t\t\t12,5\t20000,125\t0,75\t\r\n"
                             "3\t04-01-1995\t\t\t\t20000,125\t0,75\t\r\n"
                             "4\t05-01-1995\t\t\t12,5\t0,5\t\t\r\n"
                             "5\t06-01-1995\t\t\t12,5\t0,5\t0,75\t\r\n"
                             "6\t07-01-1995\t\t\t7\t\t0,8\t\r\n"
                             "7\t08-01-1995\t\t\t7\t0,5\t\t\r\n"},
                        Case{false,
                             "1\t02-01-1995\t\t\t125\t200001,25\t\t\r\n"
                             "2\t03-01-1995\t\t\t125\t200001,25\t7,5\t\r\n"
                             "3\t04-01-1995\t\t\t\t200001,25\t7,5\t\r\n"
                             "4\t05-01-1995\t\t\t125\t5\t\t\r\n"
                             "5\t06-01-1995\t\t\t125\t5\t7,5\t\r\n"
                             "6\t07-01-1995\t\t\t70\t\t8\t\r\n"
                             "7\t08-01-1995\t\t\t70\t5\t\t\r\n"}}) {
    CurrencyScope currency(c.newZloty);
    ASSERT_TRUE(ExportSpreadsheet(market.db(), out.file("kursy.txt")).ok());
    EXPECT_EQ(readFileBytes(out.file("kursy.txt")), head + c.rows) << c.newZloty;
  }
}

// A table of many rows goes to the file in blocks: every row whole and in order across the
// blocks' seams, the head rows before them, the quotations a company lacks left empty.
TEST(SpreadsheetExportLargeTest, EveryRowArrivesWholeAcrossTheWrites) {
  CurrencyScope currency(true);
  SmallMarket market;
  constexpr int kCompanies = 12;
  constexpr int kSessions = 1500;  // rows of about 90 bytes: some 135 KB
  std::vector<InstrumentNo> companies;
  std::string names;
  for (int c = 0; c < kCompanies; ++c) {
    const std::string name = "SP" + std::to_string(10 + c);
    companies.push_back(market.addCompany(name));
    names += name + "\t";
  }
  auto priceOf = [](int c, int n) {
    return static_cast<Real>((c * 7919 + n * 104729) % 900000 + 1) / 100;
  };
  std::string rows;
  for (int n = 1; n <= kSessions; ++n) {
    std::map<InstrumentNo, QuoteRecord> quotes;
    const CalendarDate d = splitDay(SmallMarket::dateOf(n));
    char date[16];
    std::snprintf(date, sizeof date, "%02d-%02d-%04d", d.day, d.month, d.year);
    rows += std::to_string(n) + "\t" + date + "\t\t\t";
    for (int c = 0; c < kCompanies; ++c) {
      if ((c + n) % 13 != 0 || c == 0) {
        quotes[companies[static_cast<std::size_t>(c)]] = quote(priceOf(c, n), 10);
        rows += PriceCellText(priceOf(c, n));
      }
      rows += "\t";
    }
    rows += "\r\n";
    market.addSession(n, 1000, 500, quotes);
  }
  TempDir out{false};
  ASSERT_TRUE(ExportSpreadsheet(market.db(), out.file("kursy.txt")).ok());
  const std::string written = readFileBytes(out.file("kursy.txt"));
  ASSERT_GT(rows.size(), std::size_t{2} << 16);
  EXPECT_TRUE(written == headRows(kCompanies, names) + rows) << written.size();
}

TEST(SpreadsheetExportEmptyTest, AnEmptyDatabaseGivesTheFourHeadRowsOfFourCells) {
  SmallMarket market;
  market.addCompany("BEZ NOTOWAŃ");
  TempDir out(false);
  std::vector<std::string> shown;
  ExportResult result =
      ExportSpreadsheet(market.db(), out.file("pusty.txt"),
                        [&shown](double, const std::string& text) { shown.push_back(text); });
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(readFileBytes(out.file("pusty.txt")), headRows(0, ""));
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), LoadText(923) + "100.0%");
}

// The file size limit of the process for the length of a test: a write beyond it fails as on a
// full disk (the signal the system sends with it is ignored meanwhile).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST_F(SpreadsheetExportTest, AFailedWriteIsReportedAndLeavesNoFile) {
  const std::string path = out_.file("kursy.txt");
  testing::writeFileBytes(path, "an earlier export");
  ExportResult result;
  {
    FileSizeLimit limit(100);
    result = ExportSpreadsheet(market_.db(), path);
  }
  EXPECT_EQ(result.textId, 195);
  EXPECT_FALSE(result.reason.empty());
  EXPECT_FALSE(std::filesystem::exists(path));
}

// The system's files, whose reads fail once armed.
class FailingReads final : public FileLayer {
 public:
  bool armed = false;
  int open(const std::string& path, Open how) override { return system_.open(path, how); }
  bool readAt(int fd, std::uint64_t offset, void* buffer, std::size_t n) override {
    return !armed && system_.readAt(fd, offset, buffer, n);
  }
  bool writeAt(int fd, std::uint64_t offset, const void* buffer, std::size_t n) override {
    return system_.writeAt(fd, offset, buffer, n);
  }
  bool resize(int fd, std::uint64_t length) override { return system_.resize(fd, length); }
  bool sync(int fd) override { return system_.sync(fd); }
  std::int64_t length(int fd) override { return system_.length(fd); }
  void close(int fd) override { system_.close(fd); }
  bool rename(const std::string& from, const std::string& to) override {
    return system_.rename(from, to);
  }
  bool remove(const std::string& path) override { return system_.remove(path); }
  bool exists(const std::string& path) override { return system_.exists(path); }
  bool syncDirectory(const std::string& path) override { return system_.syncDirectory(path); }
  bool makeDirectory(const std::string& path) override { return system_.makeDirectory(path); }
  bool removeDirectory(const std::string& path) override { return system_.removeDirectory(path); }
  bool list(const std::string& path, std::vector<std::string>* names) override {
    return system_.list(path, names);
  }

 private:
  FileLayer& system_ = FileLayer::system();
};

// The quotations are read before the file is touched: a read that fails is reported and
// leaves an earlier export as it was.
TEST_F(SpreadsheetExportTest, AFailedReadIsReportedAndLeavesAnEarlierFileAsItWas) {
  ASSERT_TRUE(market_.db().checkpoint());
  FailingReads files;
  Database db(market_.path(), DataFolder::Access::ReadOnly, &files);
  ASSERT_EQ(db.open(), Database::kOpened);
  const std::string path = out_.file("kursy.txt");
  testing::writeFileBytes(path, "an earlier export");
  AppErrorSink previousErrors = SetAppErrorSink([](int) {});
  files.armed = true;
  const ExportResult result = ExportSpreadsheet(db, path);
  files.armed = false;
  SetAppErrorSink(previousErrors);
  EXPECT_EQ(result.textId, 195);
  EXPECT_NE(result.reason.find("ALFA"), std::string::npos) << result.reason;
  EXPECT_EQ(readFileBytes(path), "an earlier export");
}

TEST_F(SpreadsheetExportTest, ATargetThatCannotBeCreatedIsReportedAndLeftAlone) {
  std::filesystem::create_directory(out_.file("folder"));
  for (const std::string& path : {out_.file("folder"), out_.file("missing/kursy.txt")}) {
    ExportResult result = ExportSpreadsheet(market_.db(), path);
    EXPECT_EQ(result.textId, 193) << path;
  }
  EXPECT_TRUE(std::filesystem::is_directory(out_.file("folder")));
}

// The characters of a packed text.
std::string unpackedText(std::uint64_t packed) {
  std::string text;
  for (std::uint64_t n = packed >> 56; n > 0; --n, packed >>= 8)
    text += static_cast<char>(packed & 0xFF);
  return text;
}

// The cell text takes a short road for ordinary prices; it must say exactly what the amount
// format says, for every magnitude and both currencies, and above all next to the halves of a
// thousandth, where the rounding of the real itself decides the last digit.
TEST(PriceCellTextTest, IsTheAmountTextWithADecimalComma) {
  std::vector<Real> prices = {0,
                              0.0004L,
                              0.0005L,
                              0.001L,
                              0.0015L,
                              0.1L,
                              0.25L,
                              1,
                              1.0005L,
                              12.3456L,
                              99.9995L,
                              123.4564L,
                              999999.9995L,
                              1e6L,
                              9999999.999L,
                              9999999.9995L,
                              1e7L,
                              123456789.123L,
                              1e12L,
                              1e300L,
                              1e-30L,
                              1e-4000L,
                              -0.0004L,
                              -0.0006L,
                              -12.3456L,
                              -1e9L,
                              std::numeric_limits<Real>::denorm_min(),
                              std::numeric_limits<Real>::infinity(),
                              std::numeric_limits<Real>::quiet_NaN()};
  std::uint64_t seed = 1996;
  auto next = [&seed] {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return seed;
  };
  for (int i = 0; i < 20000; ++i) {
    const Real mantissa = static_cast<Real>(next() >> 11) / static_cast<Real>(1ULL << 53);
    const int exponent = static_cast<int>(next() % 14) - 5;
    prices.push_back(mantissa * std::pow(10.0L, static_cast<Real>(exponent)));
    // Near a half of the last digit shown (a thousandth of a złoty, or of a thousand old
    // złoty: a tenth of a grosz), with the neighbours.
    const Real thousandths = static_cast<Real>(next() % 10000000000ULL);
    for (Real half : {(thousandths + 0.5L) / 1000, (thousandths + 0.5L) / 10000}) {
      prices.push_back(half);
      prices.push_back(std::nextafter(half, 0.0L));
      prices.push_back(std::nextafter(half, 1e30L));
    }
  }
  // Exactly a half: odd sixteenths of a złoty are halves of a thousandth, odd 32nds halves of
  // the old złoty's last digit.
  for (int j = 1; j < 200000; j += 2) {
    prices.push_back(static_cast<Real>(j) / 16);
    prices.push_back(static_cast<Real>(j) / 32);
  }
  prices.push_back(kMissingValue);
  for (bool newZloty : {true, false}) {
    CurrencyScope currency(newZloty);
    std::vector<std::string> texts;
    for (Real price : prices) {
      texts.push_back(decimalComma(formatAmount(price, 3, 0, false)));
      ASSERT_EQ(PriceCellText(price), texts.back())
          << static_cast<double>(price) << (newZloty ? " PLN" : " PLZ");
    }
    EXPECT_EQ(PriceCellText(kMissingValue), "");
    // All at once, as the export packs a column: every packed text the same with the tab
    // after it, and only the texts too long to pack left to the amount format.
    std::vector<std::uint64_t> packed(prices.size());
    const std::size_t unpacked =
        PackPriceCells(prices.data(), prices.size(), newZloty, packed.data());
    std::size_t counted = 0;
    for (std::size_t i = 0; i < prices.size(); ++i) {
      if (packed[i] == kUnpackedCell) {
        ++counted;
        // Not a price of a market: up to four digits, then perhaps a comma and the rest, six
        // characters in all.
        const std::string& text = texts[i];
        EXPECT_FALSE(text.size() <= 6 &&
                     text.find_first_not_of("0123456789,") == std::string::npos &&
                     std::min(text.find(','), text.size()) <= 4)
            << text;
        continue;
      }
      ASSERT_EQ(unpackedText(packed[i]), texts[i] + "\t")
          << static_cast<double>(prices[i]) << (newZloty ? " PLN" : " PLZ");
    }
    EXPECT_EQ(counted, unpacked);
    // From the stored records: the texts of the values the records read as.
    std::vector<std::uint8_t> records(prices.size() * QuoteRecord::kSize, 0xA5);
    std::vector<Real> stored;
    for (std::size_t i = 0; i < prices.size(); ++i) {
      putReal(records.data() + i * QuoteRecord::kSize, prices[i]);
      stored.push_back(getValue(records.data() + i * QuoteRecord::kSize));
    }
    std::vector<std::uint64_t> fromRecords(prices.size());
    std::vector<std::uint64_t> fromValues(prices.size());
    EXPECT_EQ(PackStoredPrices(records.data(), QuoteRecord::kSize, prices.size(), newZloty,
                               fromRecords.data()),
              PackPriceCells(stored.data(), stored.size(), newZloty, fromValues.data()));
    EXPECT_TRUE(fromRecords == fromValues);
  }
}

}  // namespace
}  // namespace meron
