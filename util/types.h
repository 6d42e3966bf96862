// Shared value types of the whole program: day and session numbers, instrument numbers, the
// extended real used for money, prices and ratios, and the markers of unknown values.
#pragma once

#include <cstdint>

namespace meron {

// 80-bit extended real on the platforms we build for; stored files encode it explicitly
// (util/le_codec.h), never by copying its memory.
using Real = long double;

using DayNo = std::uint16_t;        // days since 1 January 1990 (a Monday)
using MonthNo = std::uint16_t;      // 12 * (year - 1990) + month - 1
using SessionNo = std::int16_t;     // 1 .. kMaxSession
using InstrumentNo = std::int16_t;  // even: shares of a company, odd: its rights

inline constexpr DayNo kNoDate = 0x8000;
inline constexpr std::uint16_t kUnknown16 = 0x8000;
inline constexpr std::int32_t kUnknownCount = static_cast<std::int32_t>(0x80000000u);

// The value stored for an unknown real: the extended real nearest to -1e300. Files written by
// a double-precision writer hold -1e300 widened from a double; the codec reads both as this one
// value, so in memory an unknown value is always exactly kMissingValue.
inline constexpr Real kMissingValue = -1e300L;

inline bool isMissing(Real x) { return x == kMissingValue; }

inline constexpr InstrumentNo kNoInstrument = 94;
inline constexpr InstrumentNo kWig = 96;
inline constexpr InstrumentNo kWig20 = 98;
inline constexpr InstrumentNo kFirstCompany = 100;

// The highest session number: all that the 16-bit session number of the record files holds. The
// calendar (1 January 1990 to 18 September 2079, days 0 to 32767) has a day for each of them, as
// sessions carry increasing dates. A number one past the last can exceed it: compute such sums
// in int, never in SessionNo.
inline constexpr SessionNo kMaxSession = 32767;

}  // namespace meron
