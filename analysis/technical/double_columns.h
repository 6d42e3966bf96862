// The indicator kernels read their columns of extended reals into double and write their
// results back, each column in one pass of whole-register integer work: loading and storing
// extended reals one by one costs more than all the arithmetic of a moving average, and extended
// arithmetic several times that of double.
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
// DoubleColumn: a column of doubles of a given length, its rows not initialised.
//
// ExactRows: the rows of a result that are exactly a value of the source column (the average of
// a window of equal prices is that price), which widening the double alone would only bring to
// within a rounding of it; apply() writes each such row as the source holds it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "analysis/technical/moving_average.h"

namespace meron {

// out holds source.size() rows.
void narrowColumn(ConstReals source, double* out);
// target.size() rows of source are widened.
void widenColumn(const double* source, Reals target);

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

class ExactRows {
 public:
  // For a result of `rows` rows. (Room for every row from the start: noting a row is then no
  // call, which would make the kernels keep their running sums in memory across it.)
  explicit ExactRows(std::size_t rows) : rows_(std::make_unique_for_overwrite<Entry[]>(rows)) {}

  // Row k of the result is source row `row`; rows are noted in increasing k, each k once.
  void note(std::size_t k, std::size_t row) {
    rows_[count_++] = {static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(row)};
  }
  // After the widening: the noted rows of `target` that it holds, copied from `source`.
  void apply(ConstReals source, Reals target) const {
    for (std::size_t i = 0; i < count_; ++i) {
      const Entry& e = rows_[i];
      if (e.k < target.size()) std::memcpy(&target[e.k], &source[e.row], sizeof(Real));
    }
  }

 private:
  struct Entry {
    std::uint32_t k;
    std::uint32_t row;
  };
  std::unique_ptr<Entry[]> rows_;
  std::size_t count_ = 0;
};

}  // namespace meron
