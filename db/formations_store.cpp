#include "db/formations_store.h"

#include <cstring>

#include "db/file_io.h"
#include "util/le_codec.h"
#include "util/messages.h"

namespace meron {

FormationsStore::FormationsStore() : for_(FileKind::For, 0) {}

void FormationsStore::load() {
  loaded_ = false;
  changed_ = false;
  records_.clear();
  // A damaged formations file only switches formations off, so its failures must not reach
  // the application's error operation.
  AppErrorSink previous = SetAppErrorSink([](int) {});
  std::vector<std::uint8_t> bytes;
  bool ok = fileio::exists(for_.path()) && for_.loadHeader() && for_.readAll(&bytes);
  SetAppErrorSink(previous);
  if (!ok) return;
  records_.resize(bytes.size() / kFormationRecordSize);
  for (std::size_t i = 0; i < records_.size(); ++i)
    std::memcpy(records_[i].data(), &bytes[i * kFormationRecordSize], kFormationRecordSize);
  loaded_ = true;
}

void FormationsStore::markCompanyFormationsFree(InstrumentNo company) {
  for (FormationRecord& record : records_) {
    if (getI16(record.data()) != 0 && getI16(record.data() + 2) == company) {
      putI16(record.data(), 0);
      changed_ = true;
    }
  }
}

bool FormationsStore::flushFormations() {
  if (!loaded_ || !changed_) return true;
  for (std::size_t i = 0; i < records_.size();) {
    if (getI16(records_[i].data()) == 0) {
      records_[i] = records_.back();
      records_.pop_back();
    } else {
      ++i;
    }
  }
  std::vector<std::uint8_t> bytes(records_.size() * kFormationRecordSize);
  for (std::size_t i = 0; i < records_.size(); ++i)
    std::memcpy(&bytes[i * kFormationRecordSize], records_[i].data(), kFormationRecordSize);
  bool ok = records_.empty() ? for_.truncate(0)
                             : for_.write(0, static_cast<int>(records_.size()), bytes.data(), true);
  if (ok) changed_ = false;
  return ok;
}

}  // namespace meron
