// HoldingsStore: the user's share account, the CAS file: one 6-byte record per instrument held
// (i16 instrument, i32 shares, in order of first purchase) and the cash balance, an extended
// real in the header data. Read whole when the database opens.
#pragma once

#include <cstdint>
#include <vector>

#include "db/record_file.h"
#include "util/types.h"

namespace meron {

struct Holding {
  InstrumentNo instrument = kNoInstrument;
  std::int32_t shares = 0;
  bool operator==(const Holding&) const = default;
};

class HoldingsStore {
 public:
  HoldingsStore();

  // False when the file is missing or damaged.
  bool load();
  RecordFile& file() { return cas_; }

  const std::vector<Holding>& holdings() const { return holdings_; }
  int holdingCount() const { return static_cast<int>(holdings_.size()); }
  bool holds(InstrumentNo no) const;
  Real cash() const;

  // The CAS records without the holdings of a company's shares and rights.
  std::vector<std::uint8_t> encodedWithoutCompany(InstrumentNo company) const;
  // Drops them from memory (after the records above were written).
  void forgetCompany(InstrumentNo company);

  static std::vector<std::uint8_t> encode(const std::vector<Holding>& holdings);

 private:
  RecordFile cas_;
  std::vector<Holding> holdings_;
};

}  // namespace meron
