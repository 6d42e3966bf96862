// The fields of a stored quotation record (QuoteRecord's 22 bytes) decoded one by one: the
// decoder of the reads that take only the fields they need from many records (the series read,
// the cross-section read), so that what they give agrees with QuoteRecord::decode.
#pragma once

#include <cstdint>

#include "db/quote_record.h"
#include "util/le_codec.h"
#include "util/types.h"

namespace meron {

inline constexpr int kQuotePriceOffset = 0;
inline constexpr int kQuoteTurnoverOffset = 10;

// Writes each field whose destination is given; the others are not decoded.
inline void decodeQuoteFields(const std::uint8_t* record, Real* price, Real* turnover,
                              std::int16_t* note) {
  if (price != nullptr) getValueInto(record + kQuotePriceOffset, price);
  if (turnover != nullptr) getValueInto(record + kQuoteTurnoverOffset, turnover);
  if (note != nullptr) *note = QuoteRecord::decodeNote(record);
}

}  // namespace meron
