// Columns of extended reals to double and back, for the indicator kernels, which compute in
// double: each column in one pass of whole-register integer work (loading and storing extended
// reals one by one costs more than all the arithmetic of a moving average). A caller that
// computes over the same values again narrows them once and keeps the doubles.
//
// narrowColumn: each value rounded to the nearest double (ties away from zero); an unknown value
// (kMissingValue, and anything within a few millionths of it, where no price can be) becomes
// NaN. A value too small for a normal double becomes one below 2^-1022 (0 for 0, of its sign),
// one too large for a double (an extended infinity or NaN among them) at least 2^1023 in
// magnitude: neither is a value a quotation file
// can hold. Two equal values narrow to equal doubles and the order of two values is kept (it may
// become equality only when they lie closer than a double tells).
//
// widenColumn: each double exactly as an extended real; NaN and the infinities become
// kMissingValue, and a subnormal double 0 of its sign.
//
// narrowResiduals: what narrowing left out of each value, for a kernel that takes differences of
// close values (two prices a few units of their last place apart would otherwise lose most of
// their difference).
//
// narrowValue, widenValue: one value, bit for bit as the columns convert it.
//
// DoubleColumn: a column of doubles of a given length, its rows not initialised.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

#include "analysis/technical/moving_average.h"

namespace meron {

inline constexpr double kUnknownDouble = std::numeric_limits<double>::quiet_NaN();
inline bool knownDouble(double x) { return x == x; }

// out holds source.size() rows.
void narrowColumn(ConstReals source, double* out);
// target.size() rows of source are widened.
void widenColumn(const double* source, Reals target);
// residual[k] = source[k] - narrowed[k] exactly (a double holds the bits that narrowing drops);
// 0 where the value is unknown. narrowed holds source narrowed (narrowColumn), and both it and
// residual source.size() rows.
void narrowResiduals(ConstReals source, const double* narrowed, double* residual);
// One value, as the columns convert it.
double narrowValue(Real x);
Real widenValue(double x);

class DoubleColumn {
 public:
  explicit DoubleColumn(std::size_t rows)
      : rows_(rows), values_(std::make_unique_for_overwrite<double[]>(rows)) {}
  // A narrowed copy of `source`.
  explicit DoubleColumn(ConstReals source) : DoubleColumn(source.size()) {
    narrowColumn(source, values_.get());
  }

  std::size_t size() const { return rows_; }
  double* data() { return values_.get(); }
  const double* data() const { return values_.get(); }
  double& operator[](std::size_t k) { return values_[k]; }
  double operator[](std::size_t k) const { return values_[k]; }
  // Writes the first target.size() rows into `target`.
  void widenInto(Reals target) const { widenColumn(values_.get(), target); }

 private:
  std::size_t rows_;
  std::unique_ptr<double[]> values_;
};

}  // namespace meron
