/*
 * Checks the byte layout of session and quotation records: what a blank record encodes to, that
 * encoding and decoding give the same record back, and how note codes become texts.
 */
#include "db/session_record.h"

#include <gtest/gtest.h>

#include <string>

#include "db/quote_record.h"
#include "util/le_codec.h"

namespace meron {
namespace {

TEST(SessionRecordTest, BlankLayoutAndRoundTrip) {
  std::uint8_t bytes[SessionRecord::kSize];
  SessionRecord().encode(bytes);
  // The date takes 2 bytes, then three reals follow at offsets 2, 12 and 22, and the orders at 32.
  EXPECT_EQ(getU16(bytes), 0x8000);
  EXPECT_TRUE(isMissing(getReal(bytes + 2)));
  EXPECT_TRUE(isMissing(getReal(bytes + 22)));
  EXPECT_EQ(getU32(bytes + 32), 0x80000000u);

  SessionRecord r{1234, 15000.5L, 1400.25L, 98765432.1L, 4321};
  r.encode(bytes);
  EXPECT_EQ(getReal(bytes + 12), 1400.25L);
  EXPECT_EQ(SessionRecord::decode(bytes), r);
}

TEST(QuoteRecordTest, NoteCodesAndTexts) {
  struct Case {
    int code;
    const char* text;
  };
  // RS n has code 5 + n and RK n has 106 + n, so 20 is RS 15 and 206 is RK 100; codes outside 0 to
  // 206 give no text.
  const Case cases[] = {{0, ""},         {1, "OS"},     {2, "OK"},       {3, "NS"},
                        {4, "NK"},       {20, "RS 15"}, {105, "RS 100"}, {106, "RK 0"},
                        {206, "RK 100"}, {207, ""},     {-1, ""}};
  for (const Case& c : cases) EXPECT_EQ(noteText(c.code), c.text) << c.code;
  EXPECT_EQ(noteCodeRS(15), 20);
  EXPECT_EQ(noteCodeRK(0), 106);
}

TEST(QuoteRecordTest, DamagedNoteReadsAsNoNote) {
  std::uint8_t bytes[QuoteRecord::kSize];
  QuoteRecord q{12.5L, 1000, noteCodeRS(15)};
  q.encode(bytes);
  EXPECT_EQ(QuoteRecord::decode(bytes), q);
  EXPECT_TRUE(QuoteRecord::noteCodeValid(bytes));
  putI16(bytes + 20, 207);
  EXPECT_FALSE(QuoteRecord::noteCodeValid(bytes));
  EXPECT_EQ(QuoteRecord::decode(bytes).note, kNoNote);
  EXPECT_EQ(QuoteRecord::decode(bytes).price, 12.5L);
  EXPECT_TRUE(QuoteRecord().isBlank());
}

}  // namespace
}  // namespace meron
