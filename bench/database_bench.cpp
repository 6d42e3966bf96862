// Opening a database of 200 companies with 20 events each, and the generated market's, and the
// share-count queries that the analysis windows ask for every day of a series.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/generated_market.h"
#include "db/database.h"

namespace {

using namespace meron;

// Built once per process; removed at exit.
const std::string& benchDatabase() {
  // The lambda runs on the first call only, so the benchmarks that call this share one database;
  // any failed step while it is filled aborts the process.
  static const std::string dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "meron-bench-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so from here on pattern holds the real directory
    // name.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    std::filesystem::create_directory(pattern + "/DANE");
    std::string why;
    if (!Database::installEmpty(pattern, &why)) std::abort();
    Database db(pattern);
    db.folder().setDurable(false);
    if (db.open() != 0) std::abort();
    for (int c = 0; c < 200; ++c) {
      if (!db.addCompany("Spółka " + std::to_string(c), 1000000, 50, 10, 1, static_cast<DayNo>(c),
                         c % 7 == 0, 1 + c % 3))
        std::abort();
      // The events go to a number computed here, not returned by addCompany: 100 for c = 0, 106
      // for c = 3, 498 for the last. It has to match the number the company was stored under.
      InstrumentNo no = static_cast<InstrumentNo>(100 + 2 * c);
      for (int e = 1; e < 20; ++e) {
        CompanyEvent event;
        // Events lie 140 days apart and shift by a day per company: company 0 has them from day
        // 340 (e = 1, a split) to day 2860 (e = 19, also a split).
        event.date = static_cast<DayNo>(200 + e * 140 + c);
        switch (e % 3) {
          case 0:
            event.kind = EventKind::Issue;
            event.shares = 10000;
            break;
          case 1:
            event.kind = EventKind::Split;
            event.splitRatio = 2;
            break;
          default:
            event.kind = EventKind::Dividend;
            event.dividend = 0.5;
            break;
        }
        if (!db.addEvent(no, event)) std::abort();
      }
    }
    std::atexit([] { std::filesystem::remove_all(benchDatabase()); });
    return pattern;
  }();
  return dir;
}

// Each iteration also times the destruction of the Database, which leaves scope inside the loop.
void BM_OpenDatabase(benchmark::State& state) {
  const std::string& dir = benchDatabase();
  for (auto _ : state) {
    Database db(dir);
    benchmark::DoNotOptimize(db.open());
  }
}
BENCHMARK(BM_OpenDatabase)->Unit(benchmark::kMillisecond);

// The generated market (every company with its quotation files, every session) opened anew
// beside the open one.
void BM_OpenDatabaseOfTheMarket(benchmark::State& state) {
  const std::string& dir = bench::generatedMarket().dir();
  for (auto _ : state) {
    Database db(dir);
    if (db.open() != Database::kOpened) {
      // SkipWithError does not leave the loop by itself, hence the break.
      state.SkipWithError("cannot open the market's database");
      break;
    }
  }
}
BENCHMARK(BM_OpenDatabaseOfTheMarket)->Unit(benchmark::kMillisecond);

void BM_SharesAtEveryDay(benchmark::State& state) {
  // Opened before the loop, so only the queries are timed; db must outlive the company reference
  // taken from it.
  Database db(benchDatabase());
  if (db.open() != 0) std::abort();
  const Company& company = db.companyAt(100);
  for (auto _ : state) {
    Real sum = 0;
    // Days 0 to 2999 span all the events of company 100, so the queries fall before, between and
    // after them.
    for (int day = 0; day < 3000; ++day) sum += company.sharesAt(static_cast<DayNo>(day));
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_SharesAtEveryDay);

void BM_SplitFactorEveryDay(benchmark::State& state) {
  Database db(benchDatabase());
  if (db.open() != 0) std::abort();
  const Company& company = db.companyAt(100);
  for (auto _ : state) {
    Real product = 1;
    // The factors are added up, despite the variable's name; the total only gives DoNotOptimize a
    // result that depends on every call.
    for (int day = 0; day < 3000; ++day)
      product += company.splitFactor(static_cast<DayNo>(day), 3000);
    benchmark::DoNotOptimize(product);
  }
}
BENCHMARK(BM_SplitFactorEveryDay);

}  // namespace
