#include "bench/generated_market.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "db/demo_database.h"
#include "db/record_file.h"

namespace meron::bench {

namespace fs = std::filesystem;

GeneratedMarket::GeneratedMarket() {
  dir_ = (fs::temp_directory_path() / ("meron-bench-" + std::to_string(::getpid()))).string();
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  DemoOptions options;
  options.companies = kCompanies;
  options.sessions = kSessions;
  std::string why;
  if (!buildDemoDatabase(dir_, options, &why)) {
    std::fprintf(stderr, "cannot build the benchmark database: %s\n", why.c_str());
    std::exit(1);
  }
  db_ = std::make_unique<Database>(dir_);
  if (db_->open() != Database::kOpened || !db_->ensureMarketTotals()) {
    std::fprintf(stderr, "cannot open the benchmark database: %s\n", db_->problem().c_str());
    std::exit(1);
  }
}

GeneratedMarket::~GeneratedMarket() {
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
