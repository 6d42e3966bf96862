// Building and computing the data object of every technical chart kind for one company over
// 3000 sessions, next to reading the bytes of that company's quotation file (the target: the
// data object within three times the plain read).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "analysis/framework/analysis_data_factory.h"
#include "analysis/framework/window_defaults.h"
#include "analysis/framework/window_kind.h"
#include "db/database.h"
#include "db/file_io.h"
#include "db/quote_record.h"
#include "db/session_record.h"
#include "db/sessions.h"
#include "util/calendar.h"

namespace meron {
namespace {

constexpr int kSessions = 3000;
constexpr InstrumentNo kCompany = 100;

// A database in a temporary folder: one company quoted in every session, a split half-way.
class BenchMarket {
 public:
  BenchMarket() {
    namespace fs = std::filesystem;
    path_ = (fs::temp_directory_path() / ("meron_chart_bench_" + std::to_string(::getpid()))).string();
    fs::remove_all(path_);
    fs::create_directories(path_ + "/DANE");
    fileio::setDurable(false);
    std::string why;
    if (!Database::installEmpty(path_, &why)) fail("install: " + why);
    db_ = std::make_unique<Database>(path_);
    if (db_->open() != Database::kOpened) fail("open: " + db_->problem());
    db_->addCompany("ALFA", 1000000, 50, 10, 1, 0, false, 1);
    const InstrumentList list = db_->instrumentList(false);
    std::mt19937 random(7);
    std::normal_distribution<double> step(0, 0.02);
    Real price = 100;
    const DayNo firstDay = dayNo(2, 1, 1991);
    for (int n = 1; n <= kSessions; ++n) {
      SessionRecord record;
      record.date = static_cast<DayNo>(firstDay + n);
      record.wig = 1000 + n;
      record.wig20 = 500 + n;
      std::vector<QuoteRecord> quotes(list.items.size());
      std::vector<std::int16_t> entered(list.items.size(), 0);
      price *= 1 + step(random);
      for (std::size_t i = 0; i < list.items.size(); ++i) {
        if (list.items[i].number != kCompany) continue;
        quotes[i].price = price;
        quotes[i].turnover = price * (1000 + n % 500);
        entered[i] = 1;
      }
      if (!db_->addSession(n, record, list, quotes, entered)) fail("session " + std::to_string(n));
    }
    CompanyEvent split;
    split.kind = EventKind::Split;
    split.date = static_cast<DayNo>(firstDay + kSessions / 2);
    split.splitRatio = 10;
    db_->addEvent(kCompany, split);
    db_->ensureMarketTotals();
  }
  ~BenchMarket() {
    db_.reset();
    std::filesystem::remove_all(path_);
  }
  Database& db() { return *db_; }
  std::string quotationFile() const { return path_ + "/DANE/PLIK0100.NOT"; }

 private:
  [[noreturn]] static void fail(const std::string& what) {
    std::fprintf(stderr, "chart_data_bench: %s\n", what.c_str());
    std::abort();
  }
  std::string path_;
  std::unique_ptr<Database> db_;
};

BenchMarket& market() {
  static BenchMarket m;
  return m;
}

void BM_ReadQuotationFileBytes(benchmark::State& state) {
  const std::string file = market().quotationFile();
  for (auto _ : state) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_ReadQuotationFileBytes);

void BM_ChartData(benchmark::State& state) {
  WindowParams params;
  params.kind = static_cast<std::int16_t>(state.range(0));
  setKindDefaults(params);
  params.instrument = kCompany;
  params.position = kSessions;
  params.density = kDefaultDensity;
  Database& db = market().db();
  for (auto _ : state) {
    std::unique_ptr<AnalysisData> data = createAnalysisData(params, db);
    data->compute();
    data->layout(PlotSize{900, 400});
    benchmark::DoNotOptimize(data.get());
  }
}
BENCHMARK(BM_ChartData)->DenseRange(WindowKind::kPriceAndTurnover, WindowKind::kOnBalanceVolume)
    ->Arg(WindowKind::kRsi);

}  // namespace
}  // namespace meron
