// SessionRecord: one trading session as stored in the SES file (36 bytes; record index =
// session number - 1). A number without a session holds a blank record.
#pragma once

#include <cstdint>

#include "util/types.h"

namespace meron {

struct SessionRecord {
  static constexpr int kSize = 36;

  DayNo date = kNoDate;
  Real wig = kMissingValue;
  Real wig20 = kMissingValue;
  Real turnover = kMissingValue;  // the exchange's total, derived from the quotations
  std::int32_t orders = kUnknownCount;

  static SessionRecord decode(const std::uint8_t* record);
  void encode(std::uint8_t* record) const;

  bool isBlank() const { return date == kNoDate; }
  bool operator==(const SessionRecord&) const = default;
};

}  // namespace meron
