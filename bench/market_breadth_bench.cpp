// The A/D line's build reads every company's quotations: on a database of 200 companies over
// 3000 sessions it is measured next to reading every quotation file once (the target: within
// three times the plain read). The database is generated once per process through the store's
// own operations, without waiting for the disk.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

constexpr int kCompanies = 200;
constexpr int kSessions = 3000;

// Every company quoted in every session but a few, prices on random walks, a split in every
// tenth company.
class BreadthMarket {
 public:
  BreadthMarket() {
    namespace fs = std::filesystem;
    path_ = (fs::temp_directory_path() / ("meron_breadth_bench_" + std::to_string(::getpid()))).string();
    fs::remove_all(path_);
    fs::create_directories(path_ + "/DANE");
    fileio::setDurable(false);
    std::string why;
    if (!Database::installEmpty(path_, &why)) fail("install: " + why);
    db_ = std::make_unique<Database>(path_);
    if (db_->open() != Database::kOpened) fail("open: " + db_->problem());
    for (int c = 0; c < kCompanies; ++c) {
      if (!db_->addCompany("SPOLKA" + std::to_string(c), 1000000, 50, 10, 1, 0, false, 1))
        fail("company " + std::to_string(c));
    }
    const InstrumentList list = db_->instrumentList(false);
    std::mt19937 random(11);
    std::normal_distribution<double> step(0, 0.02);
    std::uniform_int_distribution<int> gap(0, 49);
    std::vector<Real> prices(list.items.size(), 100);
    const DayNo firstDay = dayNo(2, 1, 1991);
    for (int n = 1; n <= kSessions; ++n) {
      SessionRecord record;
      record.date = static_cast<DayNo>(firstDay + n);
      record.wig = 1000 + n;
      record.wig20 = 500 + n;
      record.orders = 1000 + n;
      std::vector<QuoteRecord> quotes(list.items.size());
      std::vector<std::int16_t> entered(list.items.size(), 0);
      for (std::size_t i = 0; i < list.items.size(); ++i) {
        if ((list.items[i].number & 1) != 0 || gap(random) == 0) continue;
        // Prices on a tick of 0.1, so unchanged sessions occur.
        prices[i] = std::max<Real>(0.1L, std::round(prices[i] * (1 + step(random)) * 10) / 10);
        quotes[i].price = prices[i];
        quotes[i].turnover = prices[i] * (1000 + n % 500);
        entered[i] = 1;
      }
      if (!db_->addSession(n, record, list, quotes, entered)) fail("session " + std::to_string(n));
    }
    for (int c = 0; c < kCompanies; c += 10) {
      CompanyEvent split;
      split.kind = EventKind::Split;
      split.date = static_cast<DayNo>(firstDay + kSessions / 2 + c);
      split.splitRatio = 10;
      if (!db_->addEvent(static_cast<InstrumentNo>(kFirstCompany + 2 * c), split)) fail("split");
    }
    if (!db_->ensureMarketTotals()) fail("market totals");
  }
  ~BreadthMarket() {
    db_.reset();
    std::filesystem::remove_all(path_);
  }
  Database& db() { return *db_; }
  std::vector<std::string> quotationFiles() const {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(path_ + "/DANE"))
      if (entry.path().extension() == ".NOT") files.push_back(entry.path().string());
    return files;
  }

 private:
  [[noreturn]] static void fail(const std::string& what) {
    std::fprintf(stderr, "market_breadth_bench: %s\n", what.c_str());
    std::abort();
  }
  std::string path_;
  std::unique_ptr<Database> db_;
};

BreadthMarket& market() {
  static BreadthMarket m;
  return m;
}

void BM_BreadthMarketReadQuotationFiles(benchmark::State& state) {
  const std::vector<std::string> files = market().quotationFiles();
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const std::string& file : files) {
      std::ifstream in(file, std::ios::binary);
      std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      bytes += content.size();
      benchmark::DoNotOptimize(content.data());
    }
  }
  state.counters["files"] = static_cast<double>(files.size());
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_BreadthMarketReadQuotationFiles)->Unit(benchmark::kMillisecond);

void BM_BreadthMarketAdvanceDeclineLine(benchmark::State& state) {
  WindowParams params;
  params.kind = WindowKind::kAdvanceDecline;
  setKindDefaults(params);
  params.instrument = kNoInstrument;
  params.position = kSessions;
  params.density = kDefaultDensity;
  Database& db = market().db();
  for (auto _ : state) {
    std::unique_ptr<AnalysisData> data = createAnalysisData(params, db);
    if (!data) state.SkipWithError("build failed");
    data->compute();
    data->layout(PlotSize{900, 400});
    benchmark::DoNotOptimize(data.get());
  }
}
BENCHMARK(BM_BreadthMarketAdvanceDeclineLine)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace meron
