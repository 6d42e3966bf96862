// Many running sums of stored values at once, each exactly the sum the 80-bit unit gives when
// the values are added to it one after another: for totals that are stored again and compared
// byte for byte, over whole quotation files.
//
// StoredValueSums(count) holds `count` sums, each -0 with nothing added. add(first, n, values,
// stride) adds, for k in 0 .. n - 1, the value getValue reads at values + k * stride to sum
// first + k: as `sum += value` in Real, a damaged value reading as kMissingValue, and a missing
// value adding nothing. value(i) is the sum, or kMissingValue while nothing was added to it.
//
// Where Real is the stored format and the processor has the wide vectors, the sums are kept as
// their 80-bit fields, and the common case (a sound positive value not above a positive sum's
// binade) is added in integers, four sums at a time, rounding to nearest even as the unit does;
// every other case is added by the unit itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "util/types.h"

namespace meron {

class StoredValueSums {
 public:
  explicit StoredValueSums(int count);

  int count() const { return count_; }
  void add(int first, int n, const std::uint8_t* values, std::size_t stride);
  Real value(int i) const;

  // Whether the sums are added in integers on this processor.
  static bool inFields();

 private:
  int count_ = 0;
  bool inFields_ = false;
  // Where the sums are kept as fields: the mantissa, and the sign and exponent in the low 16
  // bits with bit 32 set once a value was added.
  std::vector<std::uint64_t> mantissas_;
  std::vector<std::uint64_t> signExponents_;
  // Elsewhere: the sums themselves, and whether a value was added.
  std::vector<Real> sums_;
  std::vector<std::uint8_t> known_;
};

}  // namespace meron
