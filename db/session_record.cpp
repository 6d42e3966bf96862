/*
 * Converts a session between its struct and the 36-byte record: date at 0, ten-byte reals at 2, 12
 * and 22, and the order count at 32.
 */
#include "db/session_record.h"

#include "util/le_codec.h"

namespace meron {

SessionRecord SessionRecord::decode(const std::uint8_t* record) {
  SessionRecord r;
  r.date = getU16(record);
  r.wig = getValue(record + 2);
  r.wig20 = getValue(record + 12);
  r.turnover = getValue(record + 22);
  r.orders = getI32(record + 32);
  return r;
}

void SessionRecord::encode(std::uint8_t* record) const {
  putU16(record, date);
  putReal(record + 2, wig);
  putReal(record + 12, wig20);
  putReal(record + 22, turnover);
  putI32(record + 32, orders);
}

}  // namespace meron
