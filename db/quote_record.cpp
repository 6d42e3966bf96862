/*
 * Converts the 22-byte quotation record into its fields, with the price at byte 0, the turnover at
 * 10 and the note at 20; decodeNote() and noteCodeValid() apply the same range test.
 */
#include "db/quote_record.h"

#include "util/le_codec.h"

namespace meron {

// RS 100 gives 5 + 100 = 105, right below RK 0 at 106.
std::int16_t noteCodeRS(int k) { return static_cast<std::int16_t>(kFirstNoteRS + k); }
std::int16_t noteCodeRK(int k) { return static_cast<std::int16_t>(kFirstNoteRK + k); }

QuoteRecord QuoteRecord::decode(const std::uint8_t* record) {
  QuoteRecord q;
  q.price = getValue(record);
  q.turnover = getValue(record + 10);
  q.note = decodeNote(record);
  return q;
}

std::int16_t QuoteRecord::decodeNote(const std::uint8_t* record) {
  const std::int16_t note = getI16(record + 20);
  return isValidNoteCode(note) ? note : kNoNote;
}

bool QuoteRecord::noteCodeValid(const std::uint8_t* record) {
  return isValidNoteCode(getI16(record + 20));
}

}  // namespace meron
