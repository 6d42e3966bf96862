#include "db/formations_store.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "db/file_io.h"
#include "util/le_codec.h"
#include "util/messages.h"

namespace meron {

namespace {
constexpr int kGrowth = 10;
constexpr int kMostRecords = 0xFFFF;  // the header's 16-bit count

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

void putPoint(std::uint8_t* p, const FormationPoint& point) {
  putI16(p, point.position);
  putReal(p + 2, point.value);
}

FormationPoint getPoint(const std::uint8_t* p) { return FormationPoint{getI16(p), getReal(p + 2)}; }
}  // namespace

FormationsStore::FormationsStore(DataFolder& folder) : for_(folder, FileKind::For, 0) {}

void FormationsStore::load() {
  loaded_ = false;
  changed_ = false;
  records_.clear();
  used_ = 0;
  // A damaged formations file only switches formations off, so its failures must not reach
  // the application's error operation.
  AppErrorSink previous = SetAppErrorSink([](int) {});
  std::vector<std::uint8_t> bytes;
  bool ok = fileio::exists(for_.path()) && for_.loadHeader() && for_.readAll(&bytes);
  SetAppErrorSink(previous);
  if (!ok) return;
  std::vector<FormationRecord> loaded(bytes.size() / kFormationRecordSize);
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    std::memcpy(loaded[i].data(), &bytes[i * kFormationRecordSize], kFormationRecordSize);
    int kind = getI16(loaded[i].data());
    if (kind != 0 && (kind < kFirstWindowKind || kind > kLastWindowKind)) return;
    if (kind != 0) ++used_;
  }
  records_ = std::move(loaded);
  loaded_ = true;
}

int FormationsStore::freeSlots() const { return static_cast<int>(records_.size()) - used_; }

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
  formation.key = FormationKey{getI16(record.data()), getI16(record.data() + 2), getI16(record.data() + 4)};
  formation.start = getPoint(record.data() + 6);
  formation.end = getPoint(record.data() + 18);
  return formation;
}

bool FormationsStore::formationsOf(const FormationKey& key, FormationList* list) const {
  if (!loaded_ || key.kind == 0) return true;
  std::array<std::uint8_t, 6> bytes = encodeKey(key);
  for (const FormationRecord& record : records_) {
    if (!hasKey(record, bytes)) continue;
    try {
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
  changed_ = true;
  std::array<std::uint8_t, 6> bytes = encodeKey(key);
  for (FormationRecord& record : records_) {
    if (hasKey(record, bytes)) {
      record.fill(0);
      --used_;
    }
  }
  std::size_t slot = 0;
  for (const Formation& item : list) {
    Formation stored = item;
    stored.key = key;
    while (slot < records_.size() && !isFree(records_[slot])) ++slot;
    bool room = used_ < kMostRecords;
    if (room && slot == records_.size()) {
      try {
        records_.resize(records_.size() + kGrowth, FormationRecord{});
      } catch (const std::bad_alloc&) {
        room = false;
      }
    }
    if (!room) {
      ShowStatus(180, true);
      return false;
    }
    records_[slot] = encode(stored);
    ++used_;
  }
  return true;
}

void FormationsStore::markCompanyFormationsFree(InstrumentNo company) {
  for (FormationRecord& record : records_) {
    if (!isFree(record) && getI16(record.data() + 2) == company) {
      record.fill(0);
      --used_;
      changed_ = true;
    }
  }
}

bool FormationsStore::flushFormations() {
  if (!loaded_ || !changed_) return true;
  // Each free slot takes the current last record, so the kept records stay where they were
  // as far as possible.
  for (std::size_t i = 0; i < records_.size();) {
    if (isFree(records_[i])) {
      records_[i] = records_.back();
      records_.pop_back();
    } else {
      ++i;
    }
  }
  std::vector<std::uint8_t> bytes(records_.size() * kFormationRecordSize);
  for (std::size_t i = 0; i < records_.size(); ++i)
    std::memcpy(&bytes[i * kFormationRecordSize], records_[i].data(), kFormationRecordSize);
  int n = static_cast<int>(records_.size());
  bool ok = n == 0 ? for_.truncate(0) : for_.write(0, n, bytes.data(), true);
  if (ok) changed_ = false;
  return ok;
}

}  // namespace meron
