/*
 * Converts a formation to its fixed byte record and back; encode() and decode() must keep the same
 * offsets.
 */
#include "analysis/framework/formation.h"

#include "util/le_codec.h"

namespace meron {

namespace {

constexpr std::size_t kPointSize = 2 + kReal80Size;

void putPoint(std::uint8_t* p, const FormationPoint& point) {
  putI16(p, point.position);
  putReal(p + 2, point.value);
}

FormationPoint getPoint(const std::uint8_t* p) { return {getI16(p), getReal(p + 2)}; }

}  // namespace

Formation::Bytes Formation::encode() const {
  Bytes bytes{};
  putI16(bytes.data(), key.kind);
  putI16(bytes.data() + 2, key.instrument);
  putI16(bytes.data() + 4, key.instrument2);
  // The three 16-bit key fields take bytes 0 to 5, so the start point begins at 6 and the end
  // point follows one kPointSize later.
  putPoint(bytes.data() + 6, start);
  putPoint(bytes.data() + 6 + kPointSize, end);
  return bytes;
}

Formation Formation::decode(const std::uint8_t* bytes) {
  Formation formation;
  formation.key = {getI16(bytes), getI16(bytes + 2), getI16(bytes + 4)};
  formation.start = getPoint(bytes + 6);
  formation.end = getPoint(bytes + 6 + kPointSize);
  return formation;
}

}  // namespace meron
