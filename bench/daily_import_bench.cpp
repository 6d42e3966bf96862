// Importing end-of-day quote files: a folder of 200 per-instrument files of 8000 sessions each
// (cut to the last session number when that is lower), generated once into the benchmark's
// build folder, imported into an empty database in one step, the tickers created as companies,
// up to the record files carried out and flushed (the checkpoint). Its floor: the record files
// that import leaves, written once each with one flush each (all written, then each flushed),
// in the same run.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "db/database.h"
#include "db/journal.h"
#include "exchange/daily_import.h"
#include "util/calendar.h"

namespace meron {
namespace {

namespace fs = std::filesystem;

constexpr int kTickers = 200;
constexpr int kWantedSessions = 8000;

int sessionsImported() { return std::min(kWantedSessions, static_cast<int>(kMaxSession)); }

// The folder of files, made once: weekdays from 16 April 1991, a random walk of closes.
const std::string& quoteFolder() {
  static const std::string folder = [] {
    const int sessions = sessionsImported();
    const std::string dir = std::string(MERON_BENCH_BUILD_DIR) + "/daily-quotes-" +
                            std::to_string(kTickers) + "x" + std::to_string(sessions);
    if (fs::exists(dir + "/done")) return dir;
    fs::create_directories(dir);
    std::vector<std::string> dates;
    for (DayNo d = dayNo(16, 4, 1991); static_cast<int>(dates.size()) < sessions; ++d) {
      if (d % 7 >= 5) continue;  // day 0 is a Monday
      const CalendarDate c = splitDay(d);
      char text[16];
      std::snprintf(text, sizeof text, "%04d-%02d-%02d", c.year, c.month, c.day);
      dates.emplace_back(text);
    }
    std::uint32_t seed = 12345;
    for (int t = 0; t < kTickers; ++t) {
      char name[32];
      std::snprintf(name, sizeof name, "/S%03d.txt", t);
      std::ofstream out(dir + name);
      out << "Date,Open,High,Low,Close,Volume\n";
      double close = 10 + t;
      for (const std::string& date : dates) {
        seed = seed * 1664525u + 1013904223u;
        close = std::max(0.5, close * (1 + (static_cast<int>(seed >> 24) - 128) / 6400.0));
        char line[128];
        std::snprintf(line, sizeof line, "%s,%.2f,%.2f,%.2f,%.2f,%u\n", date.c_str(), close,
                      close * 1.01, close * 0.99, close, 1000 + (seed >> 20));
        out << line;
      }
    }
    std::ofstream(dir + "/done") << "\n";
    return dir;
  }();
  return folder;
}

struct EmptyDatabase {
  std::string dir;
  EmptyDatabase() {
    char pattern[] = "/tmp/meron-bench-import-XXXXXX";
    dir = ::mkdtemp(pattern);
    std::string why;
    Database::installEmpty(dir, &why);
  }
  ~EmptyDatabase() { fs::remove_all(dir); }
};

bool importFolder(const std::string& dir, long* quotes) {
  Database db(dir);
  if (db.open() != Database::kOpened) return false;
  DailyParse parsed;
  readDailyFiles({quoteFolder()}, &parsed);
  DailyImportPlan plan = planDailyImport(db, parsed, [](const std::string&) { return true; });
  *quotes = plan.quotesWritten;
  return storeDailyImport(db, plan, nullptr) == BatchResult::Stored && db.checkpoint();
}

void BM_ImportDailyQuotes(benchmark::State& state) {
  quoteFolder();
  long quotes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto target = std::make_unique<EmptyDatabase>();
    state.ResumeTiming();
    if (!importFolder(target->dir, &quotes)) {
      state.SkipWithError("the import failed");
      break;
    }
    state.PauseTiming();
    target.reset();
    state.ResumeTiming();
  }
  state.counters["tickers"] = kTickers;
  state.counters["sessions"] = sessionsImported();
  state.counters["quotes"] = static_cast<double>(quotes);
}
BENCHMARK(BM_ImportDailyQuotes)->Unit(benchmark::kMillisecond)->Iterations(3);

// The record files of the imported database (the journal is no record file), by size.
std::vector<std::uintmax_t> importedFileSizes() {
  static const std::vector<std::uintmax_t> sizes = [] {
    EmptyDatabase target;
    long quotes = 0;
    std::vector<std::uintmax_t> found;
    if (!importFolder(target.dir, &quotes)) return found;
    for (const fs::directory_entry& e : fs::directory_iterator(target.dir + "/DANE"))
      if (e.is_regular_file() && e.path().filename() != kJournalName)
        found.push_back(e.file_size());
    return found;
  }();
  return sizes;
}

void BM_ImportDailyQuotesFloor(benchmark::State& state) {
  const std::vector<std::uintmax_t> sizes = importedFileSizes();
  if (sizes.empty()) {
    state.SkipWithError("the import failed");
    return;
  }
  std::uintmax_t largest = *std::max_element(sizes.begin(), sizes.end());
  std::vector<char> bytes(static_cast<std::size_t>(largest), 'x');
  std::uintmax_t total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    EmptyDatabase target;
    state.ResumeTiming();
    total = 0;
    // All written first, then each flushed, as the checkpoint does: the disk takes the files
    // together instead of one after another.
    std::vector<int> fds;
    bool written = true;
    int k = 0;
    for (std::uintmax_t size : sizes) {
      const std::string path = target.dir + "/DANE/F" + std::to_string(k++);
      int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd >= 0) fds.push_back(fd);
      written = written && fd >= 0 && ::write(fd, bytes.data(), size) == static_cast<ssize_t>(size);
      total += size;
    }
    for (int fd : fds) {
      written = written && ::fdatasync(fd) == 0;
      ::close(fd);
    }
    if (!written) {
      state.SkipWithError("cannot write the floor's files");
      return;
    }
  }
  state.counters["files"] = static_cast<double>(sizes.size());
  state.counters["bytes"] = static_cast<double>(total);
}
BENCHMARK(BM_ImportDailyQuotesFloor)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace meron
