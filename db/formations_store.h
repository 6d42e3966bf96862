// FormationsStore: the lines the user draws on charts, the FOR file: 30-byte records, a 6-byte
// window key (kind, instrument, instrument2) and two 12-byte points. Kept in memory with free
// slots (kind 0) and written only when the program ends. A file that cannot be read leaves the
// store unloaded; the database opens anyway.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "db/record_file.h"
#include "util/types.h"

namespace meron {

inline constexpr int kFormationRecordSize = 30;
using FormationRecord = std::array<std::uint8_t, kFormationRecordSize>;

class FormationsStore {
 public:
  FormationsStore();

  void load();
  bool loaded() const { return loaded_; }
  bool changed() const { return changed_; }
  RecordFile& file() { return for_; }
  const std::vector<FormationRecord>& records() const { return records_; }

  // Frees every formation keyed with the company's shares (those of its rights stay).
  void markCompanyFormationsFree(InstrumentNo company);
  // At program end: when loaded and changed, packs the free slots away and writes the file.
  bool flushFormations();

 private:
  RecordFile for_;
  std::vector<FormationRecord> records_;
  bool loaded_ = false;
  bool changed_ = false;
};

}  // namespace meron
