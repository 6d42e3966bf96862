/*
 * Parses the market size, builds a database of that size and hands one shared instance to the
 * benchmarks. The size sits in a function-local static that takeMarketSize writes and the
 * GeneratedMarket constructor reads, so the arguments have to be handled before the first
 * generatedMarket() call; a size set later does not change a database already built. runBenchmarks
 * keeps that order. The first generatedMarket() call pays for the whole build, and later calls
 * return the same object.
 */
#include "bench/generated_market.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "db/demo_database.h"
#include "db/record_file.h"

namespace meron::bench {

namespace fs = std::filesystem;

namespace {

MarketSize& sizeOfRun() {
  static MarketSize size;
  return size;
}

}  // namespace

bool takeMarketSize(int* argc, char** argv) {
  constexpr const char* kFlag = "--market=";
  int kept = 1;
  bool ok = true;
  for (int i = 1; i < *argc; ++i) {
    if (std::strncmp(argv[i], kFlag, std::strlen(kFlag)) != 0) {
      argv[kept++] = argv[i];
      continue;
    }
    int companies = 0, sessions = 0;
    char tail = 0;
    // The extra %c catches trailing text: "200x3000" converts two fields and passes, "200x3000a"
    // converts three and is refused.
    if (std::sscanf(argv[i] + std::strlen(kFlag), "%dx%d%c", &companies, &sessions, &tail) != 2 ||
        companies < 1 || sessions < 2) {
      std::fprintf(stderr, "%s: expected --market=COMPANIESxSESSIONS, e.g. --market=200x3000\n",
                   argv[i]);
      ok = false;
      continue;
    }
    if (companies > demoMaxCompanies() || sessions > demoMaxSessions()) {
      std::fprintf(stderr, "%s: the generated market holds at most %d companies and %d sessions\n",
                   argv[i], demoMaxCompanies(), demoMaxSessions());
      ok = false;
      continue;
    }
    sizeOfRun() = {companies, sessions};
  }
  *argc = kept;
  // The kept arguments were shifted down over the removed flags, so the shortened list needs a new
  // null end.
  argv[kept] = nullptr;
  return ok;
}

const MarketSize& marketSize() { return sizeOfRun(); }

std::string marketSizeText() {
  return std::to_string(marketSize().companies) + "x" + std::to_string(marketSize().sessions);
}

int runBenchmarks(int argc, char** argv) {
  // Has to precede the library's parsing, which would otherwise report --market as unrecognized.
  if (!takeMarketSize(&argc, argv)) return 2;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::AddCustomContext("market", marketSizeText() + " (companies x sessions)");
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

GeneratedMarket::GeneratedMarket() {
  // The process id keeps benchmark programs running at the same time in separate folders;
  // leftovers under a reused id are cleared first.
  dir_ = (fs::temp_directory_path() / ("meron-bench-" + std::to_string(::getpid()))).string();
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  DemoOptions options;
  options.companies = marketSize().companies;
  options.sessions = marketSize().sessions;
  std::string why;
  if (!buildDemoDatabase(dir_, options, &why)) {
    std::fprintf(stderr, "cannot build the benchmark database: %s\n", why.c_str());
    std::exit(1);
  }
  db_ = std::make_unique<Database>(dir_);
  // Checkpointed, so that a program of another process may open the folder beside this one.
  if (db_->open() != Database::kOpened || !db_->ensureMarketTotals() || !db_->checkpoint()) {
    std::fprintf(stderr, "cannot open the benchmark database: %s\n", db_->problem().c_str());
    std::exit(1);
  }
}

GeneratedMarket::~GeneratedMarket() {
  // The database object goes before its folder is deleted, and the error_code overload keeps
  // filesystem errors from being thrown out of the destructor.
  db_.reset();
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

std::string GeneratedMarket::quotationFile(InstrumentNo no) const {
  return db_->folder().pathOf(FileKind::Not, no);
}

std::vector<std::string> GeneratedMarket::quotationFiles() const {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(dir_ + "/DANE"))
    if (entry.path().extension() == ".NOT") files.push_back(entry.path().string());
  return files;
}

long readFilePlain(const std::string& path, std::vector<char>& buffer) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  long total = -1;
  if (::fstat(fd, &st) == 0) {
    std::size_t size = static_cast<std::size_t>(st.st_size);
    // Grows but never shrinks, so repeated reads reuse the allocation. The buffer can be longer
    // than the file; the returned count says how many bytes belong to it.
    if (buffer.size() < size) buffer.resize(size);
    total = 0;
    while (static_cast<std::size_t>(total) < size) {
      ssize_t got = ::read(fd, buffer.data() + total, size - static_cast<std::size_t>(total));
      if (got <= 0) break;
      total += got;
    }
  }
  ::close(fd);
  return total;
}

GeneratedMarket& generatedMarket() {
  static GeneratedMarket market;
  return market;
}

}  // namespace meron::bench
