// The running forms behind the moving averages and the indicators built on them, row by row in
// constant time whatever the length, over columns of doubles (double_columns.h) in which an
// unknown value is NaN: the weighted and the plain means of moving windows, the squared
// deviations of a moving window, and the exponential average.
//
// Every window's means are EXACT where the definitions test them: when every valid value of a
// window is the same x (a flat price, a run of zeros), the window is uniform and its mean is x
// itself, whatever came before. A running sum alone keeps the rounding of values long gone (an
// average of two zeros coming out as -4e-19, a flat price's B-K index as 3e-17). The squares of
// a window of equal values are exactly 0: each part's deviations are taken from a value of its
// own.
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
// WindowMeans: the plain means of every window of n rows of a whole column, in time independent
// of n, cut into blocks of n as for the weighted means: each window's sum and count are a tail's
// and a head's, each taken over at most n rows of its own, the heads' forwards and the next
// block's tails backwards in the other lane of the same additions. Every window's sum is as
// accurate as a sum over the window itself, whatever lies around it (a crash to a thousandth
// next to a window costs it nothing). A window's divisions go two at a time in a loop of their
// own. Where all valid values of a window are the same, the mean is that value, exactly: a
// head holds one value up to its block's first other one, a tail from its block's last other
// one on, so the rows whose windows are uniform are a range of each block, found in a few steps
// and written afterwards. The simple average, the band and the indicators built on the simple
// average use it.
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
  return _mm_cvtsd_f64(
      _mm_or_pd(_mm_and_pd(mask, _mm_set_sd(a)), _mm_andnot_pd(mask, _mm_set_sd(b))));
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
    Sums head{0, 0};          // of the head's valid values, and their count
    Sums headWeighted{0, 0};  // the same, the head's last row weighing n, the one before n - 1...
    Sums plain{0, 0};         // of the rows behind the walk back, and their count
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

class WindowMeans {
 public:
  // The windows of n >= 1 rows over rows 0 ... rows - 1 of `column`.
  WindowMeans(const double* column, std::size_t rows, std::size_t n)
      : column_(column),
        rows_(rows),
        n_(n),
        sums_(std::make_unique_for_overwrite<double[]>(6 * (n + 1))) {}

  // The means of every row into out: unknown for rows k < n - 1 and windows without a valid
  // value.
  void means(double* out) {
    // Each block's tails after a place of their own for row -1; the last tail is empty.
    const std::size_t stride = n_ + 1;
    Part heads{sums_.get(), sums_.get() + stride};
    Part tails{heads.count + stride + 1, heads.count + 2 * stride + 1};
    Part nextTails{tails.count + stride, tails.count + 2 * stride};
    std::fill_n(tails.sum, n_, 0.0);  // none before the first block
    std::fill_n(tails.count, n_, 0.0);
    nextTails.sum[n_ - 1] = nextTails.count[n_ - 1] = 0;
    Edges edgesBefore;
    for (std::size_t start = 0; start < rows_; start += n_) {
      const std::size_t length = std::min(n_, rows_ - start);
      const double* x = column_ + start;
      double* o = out + start;
      if (length == n_) {
        scan<true>(x, length, heads, nextTails);
      } else {
        scan<false>(x, length, heads, nextTails);
      }
      for (std::size_t t = 0; t < length; ++t)
        o[t] = (heads.sum[t] + tails.sum[t]) / (heads.count[t] + tails.count[t]);
      const Edges edges = edgesOf(x, length);
      writeUniform(o, edgesBefore, edges);
      edgesBefore = edges;
      std::swap(tails, nextTails);
    }
    std::fill_n(out, std::min(rows_, n_ - 1), kUnknownDouble);
  }

 private:
  using Pair = double __attribute__((vector_size(16)));

  // The sums of the valid values of a block's heads or tails, and their counts.
  struct Part {
    double* sum;
    double* count;
  };

  // The heads' sums of rows 0 ... length - 1 of a block at x, and for a whole block the next
  // block's tails: one lane walks it forwards, the other backwards from its end, so that each
  // row is one pair of additions. (The tail of the next block's row last - t - 1 is rows
  // last - t ... last: row -1's is a place kept for it.)
  template <bool kMakeTails>
  static void scan(const double* x, std::size_t length, Part heads, Part nextTails) {
    const auto last = static_cast<long>(length) - 1;
    const Pair ones{1, 1};
    const Pair none{0, 0};
    Pair sums{0, 0};
    Pair counts{0, 0};
    for (long t = 0; t <= last; ++t) {
      const Pair values{x[t], kMakeTails ? x[last - t] : 0.0};
      const auto known = values == values;
      sums += known ? values : none;
      counts += known ? ones : none;
      heads.sum[t] = sums[0];
      heads.count[t] = counts[0];
      if constexpr (kMakeTails) {
        nextTails.sum[last - t - 1] = sums[1];
        nextTails.count[last - t - 1] = counts[1];
      }
    }
  }

  // Where a block's valid values start to differ from its first one, and where they last
  // differed from its last one: a window's rows in a block are a head (the first rows) or a
  // tail (the last rows), uniform while they hold no such break.
  struct Edges {
    long firstValid = 0;  // the block's length where none
    double first = 0;
    long firstBreak = 0;  // the first valid row unequal to `first`, the block's length where none
    long lastValid = -1;  // -1 where none
    double last = 0;
    long lastBreak = -1;  // the last valid row unequal to `last`, -1 where none
  };

  static Edges edgesOf(const double* x, std::size_t length) {
    const auto end = static_cast<long>(length);
    Edges e;
    long t = 0;
    while (t < end && !knownDouble(x[t])) ++t;
    e.firstValid = t;
    if (t < end) e.first = x[t];
    while (t < end && !(knownDouble(x[t]) && x[t] != e.first)) ++t;
    e.firstBreak = t;
    t = end - 1;
    while (t >= 0 && !knownDouble(x[t])) --t;
    e.lastValid = t;
    if (t >= 0) e.last = x[t];
    while (t >= 0 && !(knownDouble(x[t]) && x[t] != e.last)) --t;
    e.lastBreak = t;
    return e;
  }

  // A window of a block's row t is rows t + 1 ... n - 1 of the block before (the tail) and
  // rows 0 ... t of its own (the head). Where both are uniform and hold the same value, or one
  // of them holds none, that value is the mean, exactly: a sum and a product would round it.
  static void writeUniform(double* out, const Edges& before, const Edges& own) {
    const long from = std::max(before.lastBreak, 0L);
    const long to = own.firstBreak;
    if (from >= to) return;  // as in most blocks of a price that moves
    auto fill = [out](long a, long b, double value) {
      for (long t = a; t < b; ++t) out[t] = value;
    };
    // The head holds a valid value from own.firstValid on, the tail up to before.lastValid.
    fill(from, std::min({to, own.firstValid, before.lastValid}), before.last);
    if (own.first == before.last)
      fill(std::max(from, own.firstValid), std::min(to, before.lastValid), own.first);
    fill(std::max({from, own.firstValid, before.lastValid}), to, own.first);
  }

  const double* column_;
  std::size_t rows_;
  std::size_t n_;
  // The heads' sums and counts, and the tails' of this block and the next.
  std::unique_ptr<double[]> sums_;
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
  // The valid values of the window.
  long count() const { return head_.count + tail_->count; }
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
    // A known value unequal to the average, the common case by far, found by one comparison:
    // an unordered one (an unknown value, or the average before the seed) counts as equal.
    if (std::islessgreater(x, e_)) [[likely]] {
      e_ = e_ * keep_ + w_ * x;
    } else if (!knownDouble(x)) {
      return kUnknownDouble;
    } else if (!knownDouble(e_)) {
      e_ = x;
    }
    return e_;
  }

 private:
  double w_;
  double keep_;
  double e_ = kUnknownDouble;
};

}  // namespace meron
