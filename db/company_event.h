// CompanyEvent: one dated corporate event, the 38-byte record of a company's LTD file.
#pragma once

#include <cstdint>

#include "util/types.h"

namespace meron {

enum class EventKind : std::uint16_t {
  Entry = 0,
  Issue = 1,
  Split = 2,
  Dividend = 3,
  Circulation = 4,
  Leave = 5,
  Rights = 6,
};

inline constexpr int kEventRecordSize = 38;

struct CompanyEvent {
  EventKind kind = EventKind::Entry;
  DayNo date = kNoDate;

  // Entry and Issue: whole shares (new shares for an Issue); Entry, Issue and Circulation: the
  // estimated percent of shares in circulation; Entry and Issue: the issue price; Entry: the
  // nominal price.
  std::int32_t shares = kUnknownCount;
  Real circulationPercent = kMissingValue;
  Real issuePrice = kMissingValue;
  Real nominalPrice = kMissingValue;
  std::int16_t splitRatio = 1;    // Split: one old share becomes splitRatio shares
  Real dividend = kMissingValue;  // Dividend: per share

  // Rights: the quotation block in the rights NOT file and the terms of the issue.
  DayNo rightsEnd = kNoDate;  // kNoDate while still quoted
  std::int16_t rightsFirstSession = 0;
  std::int16_t rightsSessionCount = 0;
  std::int16_t rightsBase = 0;
  std::int16_t rightsRatioA = 0;
  std::int16_t rightsRatioB = 0;

  // Byte layout of the LTD record; fields a kind does not use are written as zero.
  static CompanyEvent decode(const std::uint8_t* record);
  void encode(std::uint8_t* record) const;

  bool operator==(const CompanyEvent&) const = default;
};

}  // namespace meron
