// AliasesStore: other spellings of company names, the ALS file: one 26-byte record per alias
// (i16 instrument, 0 = a name skipped on import; 24-byte NUL-terminated text), in order of
// entry. Read whole when the database opens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/record_file.h"
#include "util/types.h"

namespace meron {

struct Alias {
  InstrumentNo instrument = 0;
  std::string text;
  bool operator==(const Alias&) const = default;
};

class AliasesStore {
 public:
  AliasesStore();

  bool load();  // false when the file is missing or damaged
  RecordFile& file() { return als_; }
  const std::vector<Alias>& aliases() const { return aliases_; }

  std::vector<std::uint8_t> encodedWithoutCompany(InstrumentNo company) const;
  void forgetCompany(InstrumentNo company);

  static std::vector<std::uint8_t> encode(const std::vector<Alias>& aliases);

 private:
  RecordFile als_;
  std::vector<Alias> aliases_;
};

}  // namespace meron
