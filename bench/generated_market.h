// The database every benchmark measures: the demonstration database at full size (200
// companies, 3000 sessions), built once per benchmark process in a temporary folder through
// the stores' own operations and removed at exit.
#pragma once

#include <string>
#include <vector>

#include "db/database.h"

namespace meron::bench {

inline constexpr int kCompanies = 200;
inline constexpr int kSessions = 3000;

class GeneratedMarket {
 public:
  Database& db() { return *db_; }
  const std::string& dir() const { return dir_; }
  std::string quotationFile(InstrumentNo no) const;
  std::vector<std::string> quotationFiles() const;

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

}  // namespace meron::bench
