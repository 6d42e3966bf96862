// The database every benchmark measures: the demonstration database at the market size of the
// run (by default 200 companies and 3000 sessions; `--market=COMPANIESxSESSIONS` on the
// command line sets another), built once per benchmark process in a temporary folder through
// the stores' own operations and removed at exit.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "db/database.h"

namespace meron::bench {

struct MarketSize {
  int companies = 200;
  int sessions = 3000;
};

// Takes `--market=CxS` out of the arguments (before the benchmark library reads them); false,
// saying why on stderr, when it is malformed or larger than the demonstration database can be.
// Without it the default size stands.
bool takeMarketSize(int* argc, char** argv);
const MarketSize& marketSize();
// "200x3000", for the context line of the report.
std::string marketSizeText();

class GeneratedMarket {
 public:
  Database& db() { return *db_; }
  const std::string& dir() const { return dir_; }
  std::string quotationFile(InstrumentNo no) const;
  std::vector<std::string> quotationFiles() const;
  // The market's last session: the one the windows of the benchmarks stand at.
  int lastSession() const { return db_->sessions().lastSession(); }

  GeneratedMarket();
  ~GeneratedMarket();
  GeneratedMarket(const GeneratedMarket&) = delete;
  GeneratedMarket& operator=(const GeneratedMarket&) = delete;

 private:
  std::string dir_;
  std::unique_ptr<Database> db_;
};

GeneratedMarket& generatedMarket();

// The reference for reading files: the whole file with plain open/read/close into `buffer`
// (grown as needed); the number of bytes read, -1 on failure.
long readFilePlain(const std::string& path, std::vector<char>& buffer);

// The main of a benchmark program: the market size, then the benchmark library's own
// arguments, every registered benchmark run.
int runBenchmarks(int argc, char** argv);

}  // namespace meron::bench
