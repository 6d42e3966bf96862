// The running forms behind the moving averages and the indicators built on them, row by row in
// constant time whatever the length, over columns of doubles (double_columns.h) in which an
// unknown value is NaN: the weighted means of moving windows, the running totals that give every window's
// sums at once, the squared deviations of a moving window, and the exponential average.
//
// Every window's means are EXACT where the definitions test them: when every valid value of a
// window is the same x (a flat price, a run of zeros), the window is uniform and its mean is x
// itself, whatever came before. A running sum alone keeps the rounding of values long gone (an
// average of two zeros coming out as -4e-19, a flat price's B-K index as 3e-17).
//
// WeightedWindows: the weighted mean of every window of n rows of a whole column, the newest row
// weighing n and the oldest 1, in time independent of n and of the series' history: the rows
// are cut into blocks of n, and a window ending in a block is a tail of the block before and a
// head of its own. The heads' weighted sums move forwards within their block, the tails' are
// taken backwards once, each over at most n rows of its own, so every window's sums are as
// accurate as sums over the window itself (after a price has fallen a thousandfold its
// averages still agree with sums taken directly in extended reals to 1e-12). Values and weights
// are summed side by side in one pair of doubles, the next block's tails beside the heads (two
// chains that overlap), the window of equal values chosen by selection, and the divisions made
// in a loop of their own.
//
// WindowTotals: the counts, plain means and uniform() for every window of n rows of a whole
// column, from totals made in one pass: a compensated running sum of the valid values, their
// count, the latest valid value and where the values last differed, kept for every row; a
// window's sum is then the difference of two rows of totals, as accurate as a sum taken
// directly, and its count a difference of counts. The pass of the totals is one chain of
// additions with nothing else in its way, and the means come from rows that do not depend on
// each other. The simple average, the band and the indicators built on the simple average use
// it.
//
// WindowSquares: the sum of the squared deviations of the valid values of the same window from
// their mean, in time independent of n and independent of the series' history: the rows are cut
// into blocks of n, and a window ending in block B is a tail of block B - 1 and a head of block
// B. Each tail's sums are taken backwards once when block B starts, each head's forwards, each
// about a value of its own part, so every window's squares come from two sums over its own rows
// and are as accurate as a second pass over the window.
//
// ExponentialAverage: w = 2 / (n + 1), seeded with the first valid value; a value equal to the
// average leaves it exactly as it is (the update e(1 - w) + w x can move it by a rounding), so a
// flat price has an average of exactly that price.
//
// Rows are entered in order 0, 1, 2, ...; the column must not change under a window.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include "analysis/technical/double_columns.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace meron {

// 1 / m for m = 0 ... n (0 for 0).
class Reciprocals {
 public:
  explicit Reciprocals(std::size_t n) : values_(std::make_unique_for_overwrite<double[]>(n + 1)) {
    values_[0] = 0;
    for (std::size_t m = 1; m <= n; ++m) values_[m] = 1.0 / static_cast<double>(m);
  }
  const double* data() const { return values_.get(); }
  double operator[](std::size_t m) const { return values_[m]; }

 private:
  std::unique_ptr<double[]> values_;
};

// x, or 0 for an unknown x, without a branch.
inline double knownOrZero(double x) {
#if defined(__SSE2__)
  const __m128d v = _mm_set_sd(x);
  return _mm_cvtsd_f64(_mm_and_pd(_mm_cmpord_sd(v, v), v));
#else
  return knownDouble(x) ? x : 0.0;
#endif
}

// x, or `otherwise` for an unknown x, without a branch.
inline double knownOr(double x, double otherwise) {
#if defined(__SSE2__)
  const __m128d v = _mm_set_sd(x);
  const __m128d mask = _mm_cmpord_sd(v, v);
  return _mm_cvtsd_f64(_mm_or_pd(_mm_and_pd(mask, v), _mm_andnot_pd(mask, _mm_set_sd(otherwise))));
#else
  return knownDouble(x) ? x : otherwise;
#endif
}

// a where `condition` holds, b elsewhere, without a branch.
inline double selected(bool condition, double a, double b) {
#if defined(__SSE2__)
  const __m128d mask = _mm_castsi128_pd(_mm_cvtsi64_si128(-static_cast<long long>(condition)));
  return _mm_cvtsd_f64(_mm_or_pd(_mm_and_pd(mask, _mm_set_sd(a)), _mm_andnot_pd(mask, _mm_set_sd(b))));
#else
  return condition ? a : b;
#endif
}

// Whether x is known, and whether it is known and differs from `last`, as integers (which the
// compiler selects with, where a comparison of doubles would make it branch).
struct KnownAndChanged {
  int known;
  int changed;
};
inline KnownAndChanged knownAndChanged(double x, double last) {
#if defined(__SSE2__)
  const __m128d v = _mm_set_sd(x);
  const __m128d known = _mm_cmpord_sd(v, v);
  const __m128d changed = _mm_and_pd(known, _mm_cmpneq_sd(v, _mm_set_sd(last)));
  return {_mm_movemask_pd(known) & 1, _mm_movemask_pd(changed) & 1};
#else
  return {knownDouble(x), knownDouble(x) && x != last};
#endif
}

// A running sum with what its roundings lost kept apart (Knuth's two-sum): value() is as good as
// a sum taken directly. Each addition puts one rounded addition on the row-to-row chain of the
// sum and one on that of the error; everything else is off both chains.
struct CompensatedSum {
  double sum = 0;
  double error = 0;
  void add(double x) {
    const double total = sum + x;
    const double part = total - sum;
    error += (sum - (total - part)) + (x - part);
    sum = total;
  }
  double value() const { return sum + error; }
};

class WeightedWindows {
 public:
  // The windows of n >= 1 rows over rows 0 ... rows - 1 of `column`.
  WeightedWindows(const double* column, std::size_t rows, std::size_t n)
      : column_(column),
        rows_(rows),
        n_(n),
        tails_(std::make_unique<Sums[]>(2 * n)),
        divisors_(std::make_unique_for_overwrite<double[]>(n)) {}

  // The weighted means of every row into out: unknown for rows k < n - 1 and windows without a
  // valid value.
  void means(double* out) {
    Sums* tails = tails_.get();  // empty before the first block
    Sums* nextTails = tails + n_;
    for (std::size_t start = 0; start < rows_; start += n_) {
      if (start + n_ <= rows_) {
        block<true>(start, start + n_, tails, nextTails, out);
        std::swap(tails, nextTails);
      } else {
        block<false>(start, rows_, tails, nextTails, out);
      }
    }
    std::fill_n(out, std::min(rows_, n_ - 1), kUnknownDouble);
  }

 private:
  // The sum of weight x value over the valid values, and of their weights, side by side.
  using Sums = double __attribute__((vector_size(16)));
  using Mask = long long __attribute__((vector_size(16)));  // all ones where it selects

  // Rows start ... end - 1 of a block, whose windows' tails (the rows before the block) are in
  // tails: tails[t] holds the block's last t rows before it, the oldest weighing 1 and the newest
  // t. A whole block makes the next block's tails on the way, walking back from its end: each is
  // the one before with a row put in front, which adds one weight to every row already in it,
  // the plain sum once more. (Beside the heads' sums rather than in a pass of their own, so that
  // the two chains of additions overlap.) Each window's numerator goes to out and its divisor
  // aside, and a loop of divisions alone ends the block.
  template <bool kMakeTails>
  void block(std::size_t start, std::size_t end, const Sums* tails, Sums* nextTails, double* out) {
    const auto length = static_cast<long>(n_);
    const auto lengthAsReal = static_cast<double>(n_);
    const auto from = static_cast<long>(start);
    Sums head{0, 0};   // of the head's valid values, and their count
    Sums headWeighted{0, 0};  // the same, the head's last row weighing n, the one before n - 1...
    Sums plain{0, 0};  // of the rows behind the walk back, and their count
    Sums weighted{0, 0};
    if constexpr (kMakeTails) nextTails[0] = weighted;
    const Sums* tail = &tails[n_ - 1];
    // In locals: the stores to out could otherwise reach them.
    double last = last_;
    long lastValidRow = lastValidRow_;
    long breakRow = breakRow_;
    double* divisors = divisors_.get();
    for (long k = from; k < static_cast<long>(end); ++k, --tail) {
      const double x = column_[k];
      const KnownAndChanged seen = knownAndChanged(x, last);
      const Sums entering = validPair(x);
      // A row entering the head lowers the weight of every row already in it by one. (Within
      // the block's n rows, where a sum of the rows is only as large as the weighted one.)
      headWeighted += lengthAsReal * entering - head;
      head += entering;
      // The tail's rows weigh 1 ... n - (rows of the head) from its oldest.
      const Sums window = headWeighted + *tail;
      // By selection: the latest valid value, where the values last differed, and a window of
      // equal values as that value over 1, one without a valid value as unknown over 1.
      breakRow = seen.changed ? lastValidRow : breakRow;
      last = knownOr(x, last);
      lastValidRow = seen.known ? k : lastValidRow;
      const double latest = selected(lastValidRow + length > k, last, kUnknownDouble);
      const Mask uniform = Mask{} - static_cast<long long>(breakRow + length <= k);
      const Sums chosen = uniform ? Sums{latest, 1.0} : window;
      out[k] = chosen[0];
      divisors[k - from] = chosen[1];
      if constexpr (kMakeTails) {
        if (k - from + 1 < length) {
          plain += validPair(column_[static_cast<long>(end) - 1 - (k - from)]);
          weighted += plain;
          nextTails[k - from + 1] = weighted;
        }
      }
    }
    last_ = last;
    lastValidRow_ = lastValidRow;
    breakRow_ = breakRow;
    for (std::size_t k = start; k < end; ++k) out[k] /= divisors[k - start];
  }

  // (x, 1) for a valid x, (0, 0) for an unknown one.
  static Sums validPair(double x) {
    const Sums twice{x, x};
    return twice == twice ? Sums{x, 1.0} : Sums{0, 0};
  }

  const double* column_;
  std::size_t rows_;
  std::size_t n_;
  std::unique_ptr<Sums[]> tails_;  // the tails of this block and of the next
  std::unique_ptr<double[]> divisors_;
  // The latest valid value, the row it was last seen in, and the row of the latest valid value
  // that differs from it.
  double last_ = kUnknownDouble;
  long lastValidRow_ = -static_cast<long>(n_) - 1;
  long breakRow_ = lastValidRow_;
};

class WindowTotals {
 public:
  // The totals of rows 0 ... rows - 1 of `column`, for windows of n >= 1 rows.
  WindowTotals(const double* column, std::size_t rows, std::size_t n)
      : WindowTotals(rows, n, [column](std::size_t k) { return column[k]; }) {}
  // The same over the values valueOf(0), valueOf(1), ... valueOf(rows - 1), asked for in that
  // order (a column made row by row needs no pass of its own).
  template <typename ValueOf>
  WindowTotals(std::size_t rows, std::size_t n, ValueOf valueOf)
      : n_(n),
        rows_(rows),
        totals_(std::make_unique_for_overwrite<Total[]>(rows + 1)),
        reciprocals_(n) {
    // totals_[k + 1] holds rows 0 ... k; totals_[0] the empty start.
    CompensatedSum sum;
    std::int32_t count = 0;
    double last = kUnknownDouble;
    // Rows plus n: a window of equal values ends at uniformFrom at the earliest.
    std::int32_t lastValidEnd = -1;
    std::int32_t uniformFrom = lastValidEnd;
    totals_[0] = {0, 0, last, 0, uniformFrom};
    for (std::size_t k = 0; k < rows; ++k) {
      const double x = valueOf(k);
      const KnownAndChanged seen = knownAndChanged(x, last);
      sum.add(knownOrZero(x));
      count += static_cast<std::int32_t>(seen.known);
      // The latest valid value and where the values last differed, by selection.
      uniformFrom = seen.changed ? lastValidEnd : uniformFrom;
      last = knownOr(x, last);
      lastValidEnd = seen.known ? static_cast<std::int32_t>(k + n) : lastValidEnd;
      totals_[k + 1] = {sum.sum, sum.error, last, count, uniformFrom};
    }
  }

  // The valid values of the window of rows k - n + 1 ... k, for k >= n - 1.
  long count(std::size_t k) const { return totals_[k + 1].count - totals_[k + 1 - n_].count; }
  // Whether every valid value of that window is the same (the latest valid value that differs
  // from the latest one lies before it).
  bool uniform(std::size_t k) const {
    return totals_[k + 1].uniformFrom <= static_cast<std::int32_t>(k);
  }
  // The mean of the window's valid values (count(k) > 0). The two running sums subtract exactly
  // where they lie within a factor 2, which a window of positive prices ensures after its first
  // rows; what the compensation kept then adds back the rest. A product with the count's
  // reciprocal: within a rounding of the quotient, at a fraction of its cost.
  double mean(std::size_t k) const {
    const Total& now = totals_[k + 1];
    const Total& before = totals_[k + 1 - n_];
    const double sum = (now.sum - before.sum) + (now.error - before.error);
    const double quotient = sum * reciprocals_[static_cast<std::size_t>(now.count - before.count)];
    return now.uniformFrom <= static_cast<std::int32_t>(k) ? now.last : quotient;
  }
  // The means of every row into out: unknown for rows k < n - 1 and windows without a valid
  // value.
  void means(double* out) const {
    const std::size_t first = std::min(rows_, n_ - 1);
    std::fill_n(out, first, kUnknownDouble);
    for (std::size_t k = first; k < rows_; ++k) {
      const double m = mean(k);
      out[k] = count(k) != 0 ? m : kUnknownDouble;
    }
  }

 private:
  struct Total {
    double sum;    // of the valid values so far, rounded,
    double error;  // and what the roundings lost
    double last;   // the latest valid value
    std::int32_t count;
    // n rows after the latest valid value that differs from `last`: where a window of equal
    // values can end, at the earliest.
    std::int32_t uniformFrom;
  };

  std::size_t n_;
  std::size_t rows_;
  std::unique_ptr<Total[]> totals_;
  Reciprocals reciprocals_;
};

class WindowSquares {
 public:
  // n >= 1.
  WindowSquares(const double* column, std::size_t n)
      : column_(column), n_(n), tails_(new Sums[n + 1]), reciprocals_(2 * n) {}

  // Row k enters and row k - n leaves.
  void enter(std::size_t k) {
    if (k == blockStart_ + n_) startBlock(k);
    if (const double x = column_[k]; knownDouble(x)) {
      // Every head with a valid value holds the first one.
      if (head_.count == 0) headAnchor_ = x;
      add(head_, x, headAnchor_);
    }
    ++headLength_;
    tail_ = &tails_[headLength_];
  }

  // The sum of (x - mean)^2 over the valid values of the window, 0 when there are none.
  double squares() const {
    const Sums& tail = *tail_;
    const double rt = reciprocals_[tail.count];
    const double rh = reciprocals_[head_.count];
    const double tailSquares = std::max(tail.squares - tail.shifted * tail.shifted * rt, 0.0);
    const double headSquares = std::max(head_.squares - head_.shifted * head_.shifted * rh, 0.0);
    if (tail.count == 0 || head_.count == 0) return tailSquares + headSquares;
    // The two parts about their own means, and the gap between the means (Chan's combination:
    // every term is positive, nothing cancels).
    const double gap = (headAnchor_ - tailAnchor_) + head_.shifted * rh - tail.shifted * rt;
    return tailSquares + headSquares +
           gap * gap * static_cast<double>(tail.count * head_.count) *
               reciprocals_[tail.count + head_.count];
  }
  // 1 / m for the counts m a window can have (0 for 0).
  double reciprocal(long m) const { return reciprocals_[m]; }

 private:
  struct Sums {
    long count = 0;
    double shifted = 0;  // of x - anchor
    double squares = 0;  // of (x - anchor)^2
  };

  static void add(Sums& sums, double x, double anchor) {
    const double d = x - anchor;
    ++sums.count;
    sums.shifted += d;
    sums.squares += d * d;
  }

  // Row k starts a block: the tails of the block that ends, summed backwards, and an empty head.
  // tails_[h] holds the last n - h rows of the ending block, the tail of the window whose head
  // has h rows; tails_[n] is empty, and so are all tails in the first block. Every tail with a
  // valid value holds the block's last valid value, the tails' anchor.
  void startBlock(std::size_t k) {
    blockStart_ = k;
    headLength_ = 0;
    head_ = Sums{};
    Sums tail;
    tails_[n_] = tail;
    for (std::size_t h = n_ - 1; h >= 1; --h) {
      if (const double x = column_[k - n_ + h]; knownDouble(x)) {
        if (tail.count == 0) tailAnchor_ = x;
        add(tail, x, tailAnchor_);
      }
      tails_[h] = tail;
    }
  }

  const double* column_;
  std::size_t n_;
  std::unique_ptr<Sums[]> tails_;
  // Products with the reciprocals of the counts cost a fraction of the divisions per row.
  Reciprocals reciprocals_;
  std::size_t blockStart_ = 0;
  std::size_t headLength_ = 0;
  Sums head_;
  const Sums* tail_ = nullptr;
  double headAnchor_ = 0;
  double tailAnchor_ = 0;
};

class ExponentialAverage {
 public:
  explicit ExponentialAverage(int n)  // n >= 1
      : w_(2 / (static_cast<double>(n) + 1)), keep_(1 - w_) {}
  // The average after a row of value x; unknown for an unknown x.
  double next(double x) {
    if (!knownDouble(x)) return kUnknownDouble;
    if (!knownDouble(e_)) {
      e_ = x;
    } else if (x != e_) {
      e_ = e_ * keep_ + w_ * x;
    }
    return e_;
  }

 private:
  double w_;
  double keep_;
  double e_ = kUnknownDouble;
};

}  // namespace meron
