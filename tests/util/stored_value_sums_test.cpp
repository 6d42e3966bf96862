// The sums against their definition, bit for bit: every stored value read by getValue and added
// with `+=` in Real, one after another, a missing one skipped; unknown where nothing was added.
// Awkward values on purpose: huge and tiny, the edges of the sensible range, ties to even,
// carries into the next binade, mantissas that round over, zeros of both signs, negatives that
// cancel, missing and damaged encodings; and rows that do not fill the groups evenly.
#include "util/stored_value_sums.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "util/le_codec.h"

namespace meron {
namespace {

constexpr std::size_t kStride = 22;  // a quotation record
constexpr std::size_t kOffset = 10;  // where its turnover lies

// Raw 10-byte encodings, for the values no arithmetic gives.
struct Encoding {
  std::uint64_t mantissa;
  std::uint16_t signExponent;
};

void putEncoding(std::uint8_t* p, const Encoding& e) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(e.mantissa >> (8 * i));
  p[8] = static_cast<std::uint8_t>(e.signExponent);
  p[9] = static_cast<std::uint8_t>(e.signExponent >> 8);
}

// Rows of `width` values, each row added to the sums first .. first + width - 1.
class Rows {
 public:
  explicit Rows(int width) : width_(static_cast<std::size_t>(width)) {}
  std::uint8_t* addRow() {
    bytes_.resize(bytes_.size() + width_ * kStride, 0xA5);
    return row(rows_++);
  }
  std::uint8_t* value(int row, int k) {
    return this->row(row) + static_cast<std::size_t>(k) * kStride + kOffset;
  }
  int rows() const { return rows_; }
  const std::uint8_t* rowBytes(int r) const {
    return bytes_.data() + static_cast<std::size_t>(r) * width_ * kStride;
  }

 private:
  std::uint8_t* row(int r) {
    return bytes_.data() + static_cast<std::size_t>(r) * width_ * kStride;
  }
  std::size_t width_;
  int rows_ = 0;
  std::vector<std::uint8_t> bytes_;
};

std::vector<std::uint8_t> bitsOf(Real v) {
  std::uint8_t bytes[sizeof(Real)] = {};
  std::memcpy(bytes, &v, sizeof v);
  return {bytes, bytes + kReal80Size};
}

// Adds every row to `first` .. and compares each sum with the definition.
void expectDefinition(Rows& rows, int width, int first, const char* what) {
  StoredValueSums sums(first + width + 3);
  std::vector<Real> expected(static_cast<std::size_t>(width), -0.0L);
  std::vector<bool> known(static_cast<std::size_t>(width), false);
  for (int r = 0; r < rows.rows(); ++r) {
    sums.add(first, width, rows.rowBytes(r) + kOffset, kStride);
    for (int k = 0; k < width; ++k) {
      const Real v = getValue(rows.value(r, k));
      if (isMissing(v)) continue;
      expected[static_cast<std::size_t>(k)] += v;
      known[static_cast<std::size_t>(k)] = true;
    }
  }
  for (int i = 0; i < first; ++i) EXPECT_TRUE(isMissing(sums.value(i))) << what << " sum " << i;
  for (int k = 0; k < width; ++k) {
    const Real want =
        known[static_cast<std::size_t>(k)] ? expected[static_cast<std::size_t>(k)] : kMissingValue;
    EXPECT_EQ(bitsOf(sums.value(first + k)), bitsOf(want))
        << what << ", sum " << k << ": " << static_cast<double>(sums.value(first + k)) << " for "
        << static_cast<double>(want);
  }
}

TEST(StoredValueSumsTest, AwkwardColumnsAddAsTheUnitAddsThem) {
  const std::uint64_t top = std::uint64_t{1} << 63;
  const Encoding missingFromDouble{0xBF21E44003ACE000ull, 0xC3E3};
  // One column per case, down the rows: what is added to one sum, in order.
  struct Column {
    const char* what;
    std::vector<Encoding> values;  // raw
  };
  auto real = [](Real v) {
    std::uint8_t p[kReal80Size];
    putReal(p, v);
    Encoding e{};
    for (int i = 7; i >= 0; --i) e.mantissa = e.mantissa << 8 | p[i];
    e.signExponent = static_cast<std::uint16_t>(p[8] | p[9] << 8);
    return e;
  };
  const std::vector<Column> columns = {
      {"huge then tiny", {real(1e18L), real(1e-18L), real(3e-17L), real(9.99e17L)}},
      {"tiny then huge", {real(1e-18L), real(1e18L), real(1e-18L)}},
      {"edges of the range", {real(kLargestValue), real(kSmallestValue), real(kLargestValue)}},
      // An odd mantissa then exactly half of its last place: rounds up; an even one stays.
      {"tie, odd", {{top | 1, 0x3FFF + 40}, {top, 0x3FFF + 40 - 64}}},
      {"tie, even", {{top | 2, 0x3FFF + 40}, {top, 0x3FFF + 40 - 64}}},
      {"just over a tie", {{top | 2, 0x3FFF + 40}, {top | 1, 0x3FFF + 40 - 64}}},
      {"just under a tie", {{top | 1, 0x3FFF + 40}, {~std::uint64_t{0}, 0x3FFF + 40 - 65}}},
      {"far below, beyond", {{top | 3, 0x3FFF + 40}, {~std::uint64_t{0}, 0x3FFF + 40 - 65}}},
      {"carry, half kept odd", {{~std::uint64_t{0}, 0x3FFF + 20}, {top | 1, 0x3FFF + 19}}},
      {"carry, tie odd", {{~std::uint64_t{0} - 1, 0x3FFF + 20}, {top | 2, 0x3FFF + 19}}},
      {"carry, tie even", {{~std::uint64_t{0} - 3, 0x3FFF + 20}, {top | 2, 0x3FFF + 19}}},
      {"carry, over a tie", {{~std::uint64_t{0} - 3, 0x3FFF + 20}, {top | 3, 0x3FFF + 19}}},
      {"rounds over the mantissa",
       {{~std::uint64_t{0}, 0x3FFF + 30}, {top | 0xFF, 0x3FFF + 30 - 64}}},
      {"same binade", {real(5.5L), real(6.25L), real(7.125L), real(4.0L)}},
      {"zeros of both signs", {real(-0.0L), real(0.0L), real(-0.0L)}},
      {"negative zeros only", {real(-0.0L), real(-0.0L)}},
      {"zero then values", {real(0.0L), real(12.5L), real(0.0L), real(-0.0L)}},
      {"negatives that cancel", {real(1234.5L), real(-1234.5L), real(-0.25L), real(0.25L)}},
      {"negative first", {real(-3.0L), real(2.0L), real(5.0L)}},
      {"missing both ways",
       {real(kMissingValue), missingFromDouble, real(10.0L), missingFromDouble}},
      {"missing only", {missingFromDouble, real(kMissingValue)}},
      {"damaged", {{0, 0x7FFF}, {top | 1, 0x7FFF}, {1, 0}, {5, 0x4000}, real(2.0L), {top, 0x4200}}},
      // The missing mark's exponent over no mantissa reads as -0: it counts as known.
      {"unnormal zero under the mark's exponent", {{0, 0xC3E3}}},
      {"absurd", {real(1e19L), real(3.0L), real(1e-19L)}},
  };
  // Columns side by side; short ones are filled up with the missing mark.
  auto expectColumns = [&](const std::vector<const Column*>& side, int first, const char* what) {
    std::size_t height = 0;
    for (const Column* c : side) height = std::max(height, c->values.size());
    const int width = static_cast<int>(side.size());
    Rows rows(width);
    for (std::size_t r = 0; r < height; ++r) {
      rows.addRow();
      for (int k = 0; k < width; ++k) {
        const std::vector<Encoding>& values = side[static_cast<std::size_t>(k)]->values;
        putEncoding(rows.value(static_cast<int>(r), k),
                    r < values.size() ? values[r] : missingFromDouble);
      }
    }
    expectDefinition(rows, width, first, what);
  };
  // Each case alone, four times over and once beside three others, so that it is added as one
  // of a group of four whatever else the group holds; then every case side by side.
  for (const Column& c : columns) {
    expectColumns({&c, &c, &c, &c}, 0, c.what);
    expectColumns({&c, &c, &c, &c, &c, &c, &c}, 2, c.what);
    expectColumns({&columns[0], &c, &columns[1], &columns[11]}, 0, c.what);
  }
  std::vector<const Column*> all;
  for (const Column& c : columns) all.push_back(&c);
  for (int first : {0, 1, 3}) expectColumns(all, first, "every case");
}

TEST(StoredValueSumsTest, RandomColumnsAddAsTheUnitAddsThem) {
  struct Mix {
    const char* what;
    int lowExponent;  // of the values, unbiased
    int highExponent;
    double negative;  // share of negative values
    double missing;   // share of missing ones
    bool whole;       // whole numbers, as the turnovers mostly are
  };
  const Mix mixes[] = {
      {"turnovers", 10, 30, 0, 0.02, true},     {"fractions near one binade", 3, 5, 0, 0.1, false},
      {"wide spread", -50, 55, 0, 0.05, false}, {"signs mixed", 0, 20, 0.3, 0.05, false},
      {"mostly missing", 0, 10, 0, 0.9, false},
  };
  std::mt19937_64 random(20261222);
  for (const Mix& mix : mixes) {
    for (int width : {1, 7, 64, 131}) {
      Rows rows(width);
      for (int r = 0; r < 300; ++r) {
        rows.addRow();
        for (int k = 0; k < width; ++k) {
          std::uniform_real_distribution<double> unit(0, 1);
          std::uniform_int_distribution<int> exponent(mix.lowExponent, mix.highExponent);
          Real v;
          if (unit(random) < mix.missing) {
            v = kMissingValue;
          } else {
            const Real mantissa = static_cast<Real>(random() | (std::uint64_t{1} << 63)) * 0x1p-64L;
            v = std::ldexp(mantissa, exponent(random));
            if (mix.whole) v = std::round(v);
            if (unit(random) < mix.negative) v = -v;
          }
          putReal(rows.value(r, k), v);
        }
      }
      expectDefinition(rows, width, width % 5, mix.what);
    }
  }
}

}  // namespace
}  // namespace meron
