// FormationsStore: the lines the user draws on charts, the FOR file of 30-byte records:
//   0  6 bytes  window key: kind, instrument, instrument2 (i16 each, the first three fields of
//               the chart window's parameters); kind 0 marks a free slot in memory
//   6  12 bytes first point: position (i16), value (f80)
//   18 12 bytes second point
// The store keeps every record in memory and writes the file when the user changes them: a
// save that changes nothing (a window handing back the formations it loaded, in whatever order)
// writes nothing, so only reading never touches the file. A file that cannot be read, or one
// holding a record of no window kind, leaves the store unloaded: the database opens anyway,
// formations are off (saving shows status 179) and the file is left as it was.
//
// A chart window uses two calls: formationsOf(key, &list) to load the formations of its key and
// saveFormations(key, list) to replace them by its list (an empty list deletes them);
// Database::deleteCompany drops a company's in the same change as the company.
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
  RecordFile& file() { return for_; }
  // The records as the file holds them.
  const std::vector<FormationRecord>& records() const { return records_; }

  static FormationRecord encode(const Formation& formation);
  static Formation decode(const FormationRecord& record);

  // Puts every stored formation of the key at the front of `list`; nothing when the store is
  // not loaded. Out of memory: status 181, the formations met so far stay in the list, false.
  bool formationsOf(const FormationKey& key, FormationList* list) const;
  // Replaces every stored formation of the key by the list's (each stored under `key`): the
  // key's slots are freed, the items take the first free slots (the array growing by 10), the
  // free slots are packed away (each takes the current last record) and the file is written.
  // The same formations as stored, in any order, write nothing. Not loaded: status 179,
  // nothing changes, false. Out of memory (or past the file's 65535 records): status 180, the
  // rest of the list is not stored, false. A key of no window kind is FATAL 72.
  bool saveFormations(const FormationKey& key, const FormationList& list);
  // For Database::deleteCompany, in its change: writes the file without the formations keyed
  // with the company's shares (those of its rights stay), and, once written, forgets them.
  bool writeWithoutCompany(InstrumentNo company);
  void forgetCompany(InstrumentNo company);

 private:
  std::vector<FormationRecord> withoutCompany(InstrumentNo company) const;
  bool write(const std::vector<FormationRecord>& records);

  RecordFile for_;
  std::vector<FormationRecord> records_;
  bool loaded_ = false;
};

}  // namespace meron
