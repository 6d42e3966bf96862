/*
 * Turns a window record into its 22 bytes and back, and joins two of its fields into one 32-bit
 * value. Both directions walk the same field list, which also makes the byte comparison of records
 * cover every field.
 */
#include "analysis/framework/window_params.h"

#include "util/le_codec.h"

namespace meron {

namespace {

// The fields in record order, so encode and decode cannot disagree.
template <typename Params, typename Visit>
void forEachField(Params& p, Visit visit) {
  // Eleven visits of two bytes each fill the 22 bytes exactly; another field here needs a larger
  // kSize, or encode writes past its array.
  visit(p.kind);
  visit(p.instrument);
  visit(p.instrument2);
  visit(p.instrument3);
  visit(p.position);
  visit(p.density);
  visit(p.param1);
  visit(p.param2);
  visit(p.param3);
  visit(p.param4);
  visit(p.extra);
}

}  // namespace

WindowParams::Bytes WindowParams::encode() const {
  Bytes bytes{};
  std::size_t offset = 0;
  forEachField(*this, [&](std::int16_t field) {
    putI16(bytes.data() + offset, field);
    offset += 2;
  });
  return bytes;
}

// The caller must supply at least 22 readable bytes, as no length is passed.
WindowParams WindowParams::decode(const std::uint8_t* bytes) {
  WindowParams params;
  std::size_t offset = 0;
  forEachField(params, [&](std::int16_t& field) {
    field = getI16(bytes + offset);
    offset += 2;
  });
  return params;
}

std::int32_t WindowParams::param34() const {
  // Going through the unsigned 16-bit type stops sign extension: a param3 of -1 would otherwise
  // set all the high bits and wipe out param4.
  const std::uint32_t low = static_cast<std::uint16_t>(param3);
  const std::uint32_t high = static_cast<std::uint16_t>(param4);
  return static_cast<std::int32_t>(high << 16 | low);
}

void WindowParams::setParam34(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  // For 100000 the low word is 34464, stored as -31072, and the high word is 1; param34 reads back
  // 65536 + 34464 = 100000.
  param3 = static_cast<std::int16_t>(bits & 0xFFFFu);
  param4 = static_cast<std::int16_t>(bits >> 16);
}

}  // namespace meron
