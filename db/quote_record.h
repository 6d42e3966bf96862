// QuoteRecord: one quotation of an instrument in one session, the 22-byte record of the NOT
// files, and the quotation note codes.
//
// Note codes (texts in util/quote_note.h): 0 none, 1 "OS", 2 "OK", 3 "NS", 4 "NK", 5..105 "RS k",
// 106..206 "RK k". A code outside 0..206 found in a file is damage: decoding
// reads it as no note, so no table or chart ever meets it; noteCodeValid lets the database check
// find it.
#pragma once

#include <cstdint>
#include <string>

#include "util/le_codec.h"
#include "util/quote_note.h"
#include "util/types.h"

namespace meron {

inline constexpr std::int16_t kNoNote = 0;
inline constexpr std::int16_t kNoteOS = 1;
inline constexpr std::int16_t kNoteOK = 2;
inline constexpr std::int16_t kNoteNS = 3;
inline constexpr std::int16_t kNoteNK = 4;
inline constexpr std::int16_t kFirstNoteRS = 5;
inline constexpr std::int16_t kFirstNoteRK = 106;

// RS k and RK k for k in 0..100.
std::int16_t noteCodeRS(int k);
std::int16_t noteCodeRK(int k);
inline bool isValidNoteCode(int code) { return code >= 0 && code <= kLastNoteCode; }

struct QuoteRecord {
  static constexpr int kSize = 22;

  Real price = kMissingValue;  // missing when the instrument was not quoted
  Real turnover = kMissingValue;
  std::int16_t note = kNoNote;

  static QuoteRecord decode(const std::uint8_t* record);
  // The note of an encoded record alone, as decode() reads it.
  static std::int16_t decodeNote(const std::uint8_t* record);
  // Inline: a batch of sessions encodes hundreds of thousands at once.
  void encode(std::uint8_t* record) const {
    putReal(record, price);
    putReal(record + 10, turnover);
    const std::int16_t stored = isValidNoteCode(note) ? note : kNoNote;
    record[20] = static_cast<std::uint8_t>(stored);
    record[21] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(stored) >> 8);
  }
  // Whether the stored note code of an encoded record is one of the codes above.
  static bool noteCodeValid(const std::uint8_t* record);

  bool isBlank() const { return isMissing(price) && isMissing(turnover) && note == kNoNote; }
  bool operator==(const QuoteRecord&) const = default;
};

}  // namespace meron
