/*
 * Keeps the whole formations file in memory as fixed-size records and rewrites the file when a
 * save or the removal of a company changes them. load() must succeed first: until then lookups
 * find nothing and saves are refused. A save builds its new record set in a copy, writes it, and
 * only then replaces the one in memory. Removing a company is split in two, writeWithoutCompany()
 * for the file and forgetCompany() for the memory.
 */
#include "db/formations_store.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "util/le_codec.h"
#include "util/messages.h"

namespace meron {

namespace {
constexpr int kGrowth = 10;
constexpr int kMostRecords = 0xFFFF;  // the header's 16-bit count

// Kind 0 marks an empty slot, so no stored formation may have it.
bool isFree(const FormationRecord& record) { return getI16(record.data()) == 0; }

std::array<std::uint8_t, 6> encodeKey(const FormationKey& key) {
  std::array<std::uint8_t, 6> bytes{};
  putI16(bytes.data(), key.kind);
  putI16(bytes.data() + 2, key.instrument);
  putI16(bytes.data() + 4, key.instrument2);
  return bytes;
}

bool hasKey(const FormationRecord& record, const std::array<std::uint8_t, 6>& key) {
  return std::memcmp(record.data(), key.data(), key.size()) == 0;
}

// A point takes 12 bytes, 2 for the position and 10 for the value, which puts the two points at
// offsets 6 and 18 behind the 6-byte key.
void putPoint(std::uint8_t* p, const FormationPoint& point) {
  putI16(p, point.position);
  putReal(p + 2, point.value);
}

FormationPoint getPoint(const std::uint8_t* p) {
  return FormationPoint{getI16(p), getValue(p + 2)};
}
}  // namespace

FormationsStore::FormationsStore(DataFolder& folder) : for_(folder, FileKind::For, 0) {}

void FormationsStore::load() {
  loaded_ = false;
  records_.clear();
  // A damaged formations file only switches formations off, so its failures must not reach
  // the application's error operation.
  AppErrorSink previous = SetAppErrorSink([](int) {});
  std::vector<std::uint8_t> bytes;
  bool ok = for_.loadHeader() && for_.readAll(&bytes);
  // Put back before the early return below, so that later failures reach the application again.
  SetAppErrorSink(previous);
  if (!ok) return;
  std::vector<FormationRecord> loaded(bytes.size() / kFormationRecordSize);
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    std::memcpy(loaded[i].data(), &bytes[i * kFormationRecordSize], kFormationRecordSize);
    int kind = getI16(loaded[i].data());
    // One kind outside the window range rejects the whole file; records_ is still empty and
    // loaded_ still false at this point.
    if (kind != 0 && (kind < kFirstWindowKind || kind > kLastWindowKind)) return;
  }
  records_ = std::move(loaded);
  loaded_ = true;
}

FormationRecord FormationsStore::encode(const Formation& formation) {
  FormationRecord record{};
  std::array<std::uint8_t, 6> key = encodeKey(formation.key);
  std::memcpy(record.data(), key.data(), key.size());
  putPoint(record.data() + 6, formation.start);
  putPoint(record.data() + 18, formation.end);
  return record;
}

Formation FormationsStore::decode(const FormationRecord& record) {
  Formation formation;
  formation.key =
      FormationKey{getI16(record.data()), getI16(record.data() + 2), getI16(record.data() + 4)};
  formation.start = getPoint(record.data() + 6);
  formation.end = getPoint(record.data() + 18);
  return formation;
}

bool FormationsStore::formationsOf(const FormationKey& key, FormationList* list) const {
  // A store that is not loaded answers as if there were no formations, and kind 0 is shut out
  // because free slots carry it.
  if (!loaded_ || key.kind == 0) return true;
  std::array<std::uint8_t, 6> bytes = encodeKey(key);
  for (const FormationRecord& record : records_) {
    if (!hasKey(record, bytes)) continue;
    try {
      // Adding at the front gives the list the reverse of the record order.
      list->push_front(decode(record));
    } catch (const std::bad_alloc&) {
      ShowStatus(181, true);
      return false;
    }
  }
  return true;
}

bool FormationsStore::saveFormations(const FormationKey& key, const FormationList& list) {
  if (key.kind < kFirstWindowKind || key.kind > kLastWindowKind) FatalError(72);
  if (!loaded_) {
    ShowStatus(179, true);
    return false;
  }
  std::array<std::uint8_t, 6> bytes = encodeKey(key);
  std::vector<FormationRecord> stored, given;
  for (const FormationRecord& record : records_)
    if (hasKey(record, bytes)) stored.push_back(record);
  for (const Formation& item : list) {
    Formation keyed = item;
    // Items are stored under the key of the call, whatever key they carry themselves.
    keyed.key = key;
    given.push_back(encode(keyed));
  }
  // Sorting both sides makes the comparison ignore order but not repeats: A, B equals B, A, while
  // A, A, B differs from A, B. An unchanged list thus costs no write.
  std::sort(stored.begin(), stored.end());
  std::sort(given.begin(), given.end());
  if (stored == given) return true;

  std::vector<FormationRecord> slots = records_;
  for (FormationRecord& record : slots)
    if (hasKey(record, bytes)) record.fill(0);
  int used = static_cast<int>(records_.size() - stored.size());
  std::size_t slot = 0;
  bool complete = true;
  for (const Formation& item : list) {
    Formation keyed = item;
    keyed.key = key;
    while (slot < slots.size() && !isFree(slots[slot])) ++slot;
    bool room = used < kMostRecords;
    if (room && slot == slots.size()) {
      try {
        slots.resize(slots.size() + kGrowth, FormationRecord{});
      } catch (const std::bad_alloc&) {
        room = false;
      }
    }
    if (!room) {
      complete = false;
      break;
    }
    slots[slot] = encode(keyed);
    ++used;
  }
  // Each free slot takes the current last record, so the kept records stay where they were as
  // far as possible.
  for (std::size_t i = 0; i < slots.size();) {
    // The index stays put after a move because the record taken from the end may be free too: A,
    // free, B, free becomes A, free, B and then A, B.
    if (isFree(slots[i])) {
      slots[i] = slots.back();
      slots.pop_back();
    } else {
      ++i;
    }
  }
  // What found room is stored even when the rest did not.
  bool written = write(slots);
  if (written) records_ = std::move(slots);
  if (!complete) {
    ShowStatus(180, true);
    return false;
  }
  return written;
}

bool FormationsStore::write(const std::vector<FormationRecord>& records) {
  std::vector<std::uint8_t> bytes(records.size() * kFormationRecordSize);
  for (std::size_t i = 0; i < records.size(); ++i)
    std::memcpy(&bytes[i * kFormationRecordSize], records[i].data(), kFormationRecordSize);
  return for_.rewrite(bytes, 0);
}

std::vector<FormationRecord> FormationsStore::withoutCompany(InstrumentNo company) const {
  std::vector<FormationRecord> kept;
  for (const FormationRecord& record : records_)
    if (getI16(record.data() + 2) != company) kept.push_back(record);
  return kept;
}

bool FormationsStore::writeWithoutCompany(InstrumentNo company) {
  if (!loaded_) return true;
  std::vector<FormationRecord> kept = withoutCompany(company);
  // Equal sizes mean nothing was filtered out, so the rewrite is skipped; records_ itself stays as
  // it is until forgetCompany().
  return kept.size() == records_.size() || write(kept);
}

void FormationsStore::forgetCompany(InstrumentNo company) {
  if (loaded_) records_ = withoutCompany(company);
}

}  // namespace meron
