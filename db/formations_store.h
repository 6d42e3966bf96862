// FormationsStore: the lines the user draws on charts, the FOR file of 30-byte records:
//   0  6 bytes  window key: kind, instrument, instrument2 (i16 each, the first three fields of
//               the chart window's parameters); kind 0 marks a free slot in memory
//   6  12 bytes first point: position (i16), value (f80)
//   18 12 bytes second point
// The store keeps every record in memory, with free slots, and writes the file only at
// program end (flushFormations). A file that cannot be read, or one holding a record of no
// window kind, leaves the store unloaded: the database opens anyway, formations are off
// (saving shows status 179) and the file is left as it was.
//
// A chart window uses three calls: formationsOf(key, &list) to load the formations of its key,
// saveFormations(key, list) to replace them by its list (an empty list deletes them), and
// Database::deleteCompany frees a company's with markCompanyFormationsFree.
#pragma once

#include <array>
#include <cstdint>
#include <forward_list>
#include <vector>

#include "db/record_file.h"
#include "util/types.h"

namespace meron {

inline constexpr int kFormationRecordSize = 30;
using FormationRecord = std::array<std::uint8_t, kFormationRecordSize>;

// The window kinds a formation may belong to.
inline constexpr int kFirstWindowKind = 1;
inline constexpr int kLastWindowKind = 59;

struct FormationKey {
  std::int16_t kind = 0;
  std::int16_t instrument = 0;
  std::int16_t instrument2 = 0;
  bool operator==(const FormationKey&) const = default;
};

// A point in the chart's data coordinates: for session charts `position` is a session index.
struct FormationPoint {
  std::int16_t position = 0;
  Real value = kMissingValue;
  bool operator==(const FormationPoint&) const = default;
};

struct Formation {
  FormationKey key;
  FormationPoint start;
  FormationPoint end;
  bool operator==(const Formation&) const = default;
};

// A window's formations; loading puts each at the front.
using FormationList = std::forward_list<Formation>;

class FormationsStore {
 public:
  explicit FormationsStore(DataFolder& folder);

  void load();
  bool loaded() const { return loaded_; }
  bool changed() const { return changed_; }
  RecordFile& file() { return for_; }
  // Every slot, free ones (kind 0) included.
  const std::vector<FormationRecord>& records() const { return records_; }
  int freeSlots() const;

  static FormationRecord encode(const Formation& formation);
  static Formation decode(const FormationRecord& record);

  // Puts every stored formation of the key at the front of `list`; nothing when the store is
  // not loaded. Out of memory: status 181, the formations met so far stay in the list, false.
  bool formationsOf(const FormationKey& key, FormationList* list) const;
  // Replaces every stored formation of the key by the list's (each stored under `key`).
  // Not loaded: status 179, nothing changes, false. Out of memory (or past the file's 65535
  // records): status 180, the rest of the list is not stored, false. A key of no window kind
  // is FATAL 72.
  bool saveFormations(const FormationKey& key, const FormationList& list);
  // Frees every formation keyed with the company's shares (those of its rights stay).
  void markCompanyFormationsFree(InstrumentNo company);
  // At program end: when loaded and changed, packs the free slots away and writes the file.
  bool flushFormations();

 private:
  RecordFile for_;
  std::vector<FormationRecord> records_;
  int used_ = 0;  // slots that are not free
  bool loaded_ = false;
  bool changed_ = false;
};

}  // namespace meron
