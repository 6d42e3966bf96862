// The running forms behind the moving averages and the indicators built on them, row by row in
// constant time whatever the length, over columns of doubles (double_columns.h) in which an
// unknown value is NaN: the weighted and the plain means of moving windows, their variances,
// and the exponential average.
//
// Every window's means are EXACT where the definitions test them: when every valid value of a
// window is the same x (a flat price, a run of zeros), the window is uniform and its mean is x
// itself, whatever came before. A running sum alone keeps the rounding of values long gone (an
// average of two zeros coming out as -4e-19, a flat price's B-K index as 3e-17), and the
// squares of a window of equal values are exactly 0.
//
// WeightedWindows: the weighted mean of every window of n rows of a whole column, the newest row
// weighing n and the oldest 1, in time independent of n and of the series' history: the rows
// are cut into blocks of n, and a window ending in a block is a tail of the block before and a
// head of its own. The heads' weighted sums move forwards within their block, the tails' are
// taken backwards once, each over at most n rows of its own, so every window's sums are as
// accurate as sums over the window itself (after a price has fallen a thousandfold its
// averages still agree with sums taken directly in extended reals to 1e-12). Values and weights
// are summed side by side in one pair of doubles, the next block's tails beside the heads (two
// chains that overlap), and the divisions made in a loop of their own; the windows of one value
// are written afterwards (BlockEdges).
//
// WindowMeans (BlockWindows<false>): the plain means of every window of n rows of a whole
// column, in time independent of n, cut into blocks of n as for the weighted means: each
// window's sum and count are a tail's and a head's, each taken over at most n rows of its own,
// the heads' forwards and the next block's tails backwards in the other lane of the same
// additions. Every window's sum is as accurate as a sum over the window itself, whatever lies
// around it (a crash to a thousandth next to a window costs it nothing). A window's divisions go
// in a loop of their own. Where all valid values of a window are the same, the mean is that
// value, exactly: a head holds one value up to its block's first other one, a tail from its
// block's last other one on, so the rows whose windows are uniform are a range of each block,
// found in a few steps and written afterwards (BlockEdges; the weighted means do the same). A
// window of up to six rows costs less summed directly, its lowest and highest valid value
// beside: where they are the same, that is its mean. The simple average and the indicators
// built on it use it.
//
// WindowVariances (BlockWindows<true>): the same blocks with the squares beside the sums, each
// part's taken about a value of its own (the head's about its block's first valid value, the
// tails' about their block's last), so that nothing cancels but the spread of the window's own
// rows; each part's squares are then taken about the window's mean, and a window of one value
// has squares of exactly 0. The band uses it.
//
// ExponentialAverage: w = 2 / (n + 1), seeded with the first valid value; a value equal to the
// average leaves it exactly as it is (the update e(1 - w) + w x can move it by a rounding), so a
// flat price has an average of exactly that price.
//
// The column must not change while its windows are worked out.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

#include "analysis/technical/double_columns.h"

namespace meron {

// Where a block's valid values start to differ from its first one, and where they last differed
// from its last one. A window ending in a block's row t is rows t + 1 ... n - 1 of the block
// before (the tail) and rows 0 ... t of its own (the head); each is uniform while it holds no
// such break, so the rows whose windows hold one value only are a range of each block, found in
// a few steps for a price that moves, and written with that value afterwards (a sum and a
// division would round it).
struct BlockEdges {
  long firstValid = 0;  // the block's length where none
  double first = 0;
  long firstBreak = 0;  // the first valid row unequal to `first`, the block's length where none
  long lastValid = -1;  // -1 where none
  double last = 0;
  long lastBreak = -1;  // the last valid row unequal to `last`, -1 where none

  // The edges of rows 0 ... length - 1 at x. (BlockEdges{} are those of the empty block before
  // the first.)
  static BlockEdges of(const double* x, std::size_t length) {
    const auto end = static_cast<long>(length);
    BlockEdges e;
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

  // Writes the value of every window of one value into a block's rows at out, from the edges
  // of the block before and of its own. Any mean of such a window is that value.
  static void writeUniform(double* out, const BlockEdges& before, const BlockEdges& own) {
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
};

class WeightedWindows {
 public:
  // The windows of n >= 1 rows over rows 0 ... rows - 1 of `column`.
  WeightedWindows(const double* column, std::size_t rows, std::size_t n)
      : column_(column),
        rows_(rows),
        n_(n),
        tails_(std::make_unique<Sums[]>(2 * (n + 1))),
        pairs_(std::make_unique_for_overwrite<Sums[]>(n)),
        divisors_(std::make_unique_for_overwrite<double[]>(n)) {}

  // The weighted means of every row into out: unknown for rows k < n - 1 and windows without a
  // valid value.
  void means(double* out) {
    Sums* tails = tails_.get();  // empty before the first block
    Sums* nextTails = tails + n_ + 1;
    BlockEdges edgesBefore;
    for (std::size_t start = 0; start < rows_; start += n_) {
      if (start + n_ <= rows_) {
        block<true>(start, start + n_, tails, nextTails, out, edgesBefore);
        std::swap(tails, nextTails);
      } else {
        block<false>(start, rows_, tails, nextTails, out, edgesBefore);
      }
    }
    std::fill_n(out, std::min(rows_, n_ - 1), kUnknownDouble);
  }

 private:
  // The sum of weight x value over the valid values, and of their weights, side by side.
  using Sums = double __attribute__((vector_size(16)));

  // Rows start ... end - 1 of a block, whose windows' tails (the rows before the block) are in
  // tails: tails[t] holds the block's last t rows before it, the oldest weighing 1 and the newest
  // t. A whole block makes the next block's tails on the way, walking back from its end: each is
  // the one before with a row put in front, which adds one weight to every row already in it,
  // the plain sum once more. (Beside the heads' sums rather than in a pass of their own, so that
  // the two chains of additions overlap.) Each window's numerator goes to out and its divisor
  // aside, and a loop of divisions ends the block; the windows of one value are written after.
  template <bool kMakeTails>
  void block(std::size_t start, std::size_t end, const Sums* tails, Sums* nextTails, double* out,
             BlockEdges& edgesBefore) {
    const auto length = static_cast<long>(end - start);
    const auto lengthAsReal = static_cast<double>(n_);
    const double* x = column_ + start;
    double* o = out + start;
    Sums head{0, 0};          // of the head's valid values, and their count
    Sums headWeighted{0, 0};  // the same, the head's last row weighing n, the one before n - 1...
    Sums plain{0, 0};         // of the rows behind the walk back, and their count
    Sums weighted{0, 0};
    if constexpr (kMakeTails) nextTails[0] = weighted;
    const Sums* tail = &tails[n_ - 1];
    double* divisors = divisors_.get();
    // Each row's pair once, for both walks, two rows at a time.
    Sums* pairs = pairs_.get();
    long paired = 0;
    for (; paired + 2 <= length; paired += 2) {
      Sums two;
      std::memcpy(&two, x + paired, sizeof two);
      const auto known = two == two;
      const Sums values = known ? two : Sums{0, 0};
      const Sums counts = known ? Sums{1, 1} : Sums{0, 0};
      pairs[paired] = __builtin_shufflevector(values, counts, 0, 2);
      pairs[paired + 1] = __builtin_shufflevector(values, counts, 1, 3);
    }
    if (paired < length) pairs[paired] = validPair(x[paired]);
    for (long t = 0; t < length; ++t, --tail) {
      const Sums entering = pairs[t];
      // A row entering the head lowers the weight of every row already in it by one. (Within
      // the block's n rows, where a sum of the rows is only as large as the weighted one.)
      headWeighted += lengthAsReal * entering - head;
      head += entering;
      // The tail's rows weigh 1 ... n - (rows of the head) from its oldest.
      const Sums window = headWeighted + *tail;
      o[t] = window[0];
      divisors[t] = window[1];
      if constexpr (kMakeTails) {
        // (The last step makes the tail of the whole block, which no window takes: a place is
        // kept for it.)
        plain += pairs[length - 1 - t];
        weighted += plain;
        nextTails[t + 1] = weighted;
      }
    }
    for (long t = 0; t < length; ++t) o[t] /= divisors[t];
    const BlockEdges edges = BlockEdges::of(x, static_cast<std::size_t>(length));
    BlockEdges::writeUniform(o, edgesBefore, edges);
    edgesBefore = edges;
  }

  // (x, 1) for a valid x, (0, 0) for an unknown one.
  static Sums validPair(double x) {
    const Sums twice{x, x};
    return twice == twice ? Sums{x, 1.0} : Sums{0, 0};
  }

  const double* column_;
  std::size_t rows_;
  std::size_t n_;
  std::unique_ptr<Sums[]> tails_;  // the tails of this block and of the next, n + 1 each
  std::unique_ptr<Sums[]> pairs_;  // validPair of each of a block's rows
  std::unique_ptr<double[]> divisors_;
};

template <bool kSquares>
class BlockWindows {
 public:
  // The windows of n >= 1 rows over rows 0 ... rows - 1 of `column`.
  BlockWindows(const double* column, std::size_t rows, std::size_t n)
      : column_(column),
        rows_(rows),
        n_(n),
        sums_(std::make_unique_for_overwrite<double[]>(3 * kQuantities * (n + 1))) {}

  // The means of every row into out: unknown for rows k < n - 1 and windows without a valid
  // value.
  void means(double* out) requires(!kSquares) {
    if (n_ <= kDirectRows) return directMeans(out);
    blocks(out, nullptr);
  }

  // The same means, and the variance of every window (the sum of the squared deviations of its
  // valid values from their mean over one less than their count) into variance: unknown where
  // the mean is, and for a window of one valid value.
  void meansAndVariances(double* mean, double* variance) requires kSquares {
    blocks(mean, variance);
  }

 private:
  using Pair = double __attribute__((vector_size(16)));

  // The sums, counts and (for the variances) squares of a block's heads or tails.
  static constexpr std::size_t kQuantities = kSquares ? 3 : 2;
  struct Part {
    double* sum;
    double* count;
    double* square;
  };

  // Up to this length a window is summed directly: its rows cost less than a block's steps.
  static constexpr std::size_t kDirectRows = 6;

  void directMeans(double* out) const {
    switch (n_) {
      case 1: return directMeans<1>(out);
      case 2: return directMeans<2>(out);
      case 3: return directMeans<3>(out);
      case 4: return directMeans<4>(out);
      case 5: return directMeans<5>(out);
      default: return directMeans<kDirectRows>(out);
    }
  }

  // Each window over its own rows, two windows at a time, its lowest and highest valid value
  // beside its sum: where they are the same, that value is the mean. The column goes through in
  // pieces, each first made into its valid values (0 elsewhere), their counts, and the bounds
  // (unbounded elsewhere), so that a window's row is four additions and comparisons.
  template <std::size_t kN>
  void directMeans(double* out) const {
    static_assert(kN >= 1 && kN <= kDirectRows);
    constexpr std::size_t kPiece = 512;  // windows a piece; its rows fit the first cache
    constexpr std::size_t kRows = kPiece + kN - 1;
    alignas(16) double values[kRows], counts[kRows], lows[kRows], highs[kRows];
    const Pair none{0, 0};
    const Pair above{kUnboundedAbove, kUnboundedAbove};
    for (std::size_t first = kN - 1; first < rows_; first += kPiece) {
      const std::size_t windows = std::min(kPiece, rows_ - first);
      const double* x = column_ + (first + 1 - kN);
      const std::size_t rows = windows + kN - 1;
      for (std::size_t j = 0; j < rows; ++j) {
        const double v = x[j];
        const bool known = knownDouble(v);
        values[j] = known ? v : 0.0;
        counts[j] = known ? 1.0 : 0.0;
        lows[j] = known ? v : kUnboundedAbove;
        highs[j] = known ? v : -kUnboundedAbove;
      }
      std::size_t w = 0;
      for (; w + 2 <= windows; w += 2) {
        Pair sum = none, count = none, lowest = above, highest = -above;
        for (std::size_t j = w; j < w + kN; ++j) {
          sum += pairAt(values + j);
          count += pairAt(counts + j);
          const Pair low = pairAt(lows + j);
          const Pair high = pairAt(highs + j);
          lowest = low < lowest ? low : lowest;
          highest = high > highest ? high : highest;
        }
        const Pair mean = lowest == highest ? lowest : sum / count;
        std::memcpy(out + first + w, &mean, sizeof mean);
      }
      for (; w < windows; ++w) {
        double sum = 0, count = 0, lowest = kUnboundedAbove, highest = -kUnboundedAbove;
        for (std::size_t j = w; j < w + kN; ++j) {
          sum += values[j];
          count += counts[j];
          lowest = std::min(lowest, lows[j]);
          highest = std::max(highest, highs[j]);
        }
        out[first + w] = lowest == highest ? lowest : sum / count;
      }
    }
    std::fill_n(out, std::min(rows_, n_ - 1), kUnknownDouble);
  }

  static Pair pairAt(const double* p) {
    Pair pair;
    std::memcpy(&pair, p, sizeof pair);
    return pair;
  }

  static constexpr double kUnboundedAbove = std::numeric_limits<double>::infinity();

  // Each block's tails after a place of their own for row -1; the last tail is empty. For the
  // variances every part is summed about a value of its own, which a window of one value then
  // holds throughout: the head's about the block's first valid value, the tails' about its last.
  void blocks(double* out, double* variance) {
    const std::size_t stride = n_ + 1;
    auto partAt = [this, stride](std::size_t part) {
      double* first = sums_.get() + part * kQuantities * stride + 1;
      return Part{first, first + stride, kSquares ? first + 2 * stride : nullptr};
    };
    Part heads = partAt(0);
    Part tails = partAt(1);
    Part nextTails = partAt(2);
    std::fill_n(tails.sum, n_, 0.0);  // none before the first block
    std::fill_n(tails.count, n_, 0.0);
    nextTails.sum[n_ - 1] = nextTails.count[n_ - 1] = 0;
    if constexpr (kSquares) {
      std::fill_n(tails.square, n_, 0.0);
      nextTails.square[n_ - 1] = 0;
    }
    BlockEdges edgesBefore;
    for (std::size_t start = 0; start < rows_; start += n_) {
      const std::size_t length = std::min(n_, rows_ - start);
      const double* x = column_ + start;
      double* o = out + start;
      const BlockEdges edges = BlockEdges::of(x, length);
      const Pair anchors{edges.first, edges.last};
      if (length == n_) {
        scan<true>(x, length, anchors, heads, nextTails);
      } else {
        scan<false>(x, length, anchors, heads, nextTails);
      }
      writeMeans(o, length, edges.first, edgesBefore.last, heads, tails);
      BlockEdges::writeUniform(o, edgesBefore, edges);
      if constexpr (kSquares) {
        writeVariances(o, length, edges.first, edgesBefore.last, heads, tails, variance + start);
      }
      edgesBefore = edges;
      std::swap(tails, nextTails);
    }
    std::fill_n(out, std::min(rows_, n_ - 1), kUnknownDouble);
    if constexpr (kSquares) std::fill_n(variance, std::min(rows_, n_ - 1), kUnknownDouble);
  }

  // Each window's mean from its head's and its tail's sums. For the variances they are taken
  // about the tail's value where the tail holds one, the head's otherwise (`own` and `before`).
  static void writeMeans(double* __restrict out, std::size_t length, double own, double before,
                         Part heads, Part tails) {
    const double* __restrict headSum = heads.sum;
    const double* __restrict headCount = heads.count;
    const double* __restrict tailSum = tails.sum;
    const double* __restrict tailCount = tails.count;
    for (std::size_t t = 0; t < length; ++t) {
      const double count = headCount[t] + tailCount[t];
      if constexpr (kSquares) {
        const double base = tailCount[t] > 0 ? before : own;
        out[t] = base + (headCount[t] * (own - base) + headSum[t] + tailSum[t]) / count;
      } else {
        out[t] = (headSum[t] + tailSum[t]) / count;
      }
    }
  }

  // Each part's squares about the window's mean m from its own sums about its value a:
  // sum (d - (m - a))^2 = squares - (m - a)(2 sum - count (m - a)), d = x - a. A window of one
  // value has each part's sums 0 and m - a 0 (or no rows in the part), so its squares are
  // exactly 0.
  static void writeVariances(const double* __restrict mean, std::size_t length, double own,
                             double before, Part heads, Part tails, double* __restrict variance) {
    const double* __restrict headSum = heads.sum;
    const double* __restrict headCount = heads.count;
    const double* __restrict headSquare = heads.square;
    const double* __restrict tailSum = tails.sum;
    const double* __restrict tailCount = tails.count;
    const double* __restrict tailSquare = tails.square;
    for (std::size_t t = 0; t < length; ++t) {
      const double a = mean[t] - own;
      const double b = mean[t] - before;
      const double squares = (headSquare[t] - a * (2 * headSum[t] - headCount[t] * a)) +
                             (tailSquare[t] - b * (2 * tailSum[t] - tailCount[t] * b));
      // One less than the count, unknown below 1: a choice of divisor the compiler makes in
      // vectors, where it would not choose after the division.
      const double divisor = (headCount[t] + tailCount[t]) - 1;
      variance[t] = std::max(squares, 0.0) / (divisor >= 1 ? divisor : kUnknownDouble);
    }
  }

  // The heads' sums of rows 0 ... length - 1 of a block at x, and for a whole block the next
  // block's tails: one lane walks it forwards, the other backwards from its end, so that each
  // row is one pair of additions. (The tail of the next block's row last - t - 1 is rows
  // last - t ... last: row -1's is a place kept for it.) For the variances the lanes' values
  // are taken about the heads' and the tails' values, `anchors`.
  template <bool kMakeTails>
  static void scan(const double* x, std::size_t length, Pair anchors, Part heads, Part nextTails) {
    const auto last = static_cast<long>(length) - 1;
    const Pair ones{1, 1};
    const Pair none{0, 0};
    Pair sums{0, 0};
    Pair counts{0, 0};
    Pair squares{0, 0};
    for (long t = 0; t <= last; ++t) {
      const Pair values{x[t], kMakeTails ? x[last - t] : 0.0};
      const auto known = values == values;
      Pair deviations = values;
      if constexpr (kSquares) deviations -= anchors;
      deviations = known ? deviations : none;
      sums += deviations;
      counts += known ? ones : none;
      heads.sum[t] = sums[0];
      heads.count[t] = counts[0];
      if constexpr (kSquares) {
        squares += deviations * deviations;
        heads.square[t] = squares[0];
      }
      if constexpr (kMakeTails) {
        nextTails.sum[last - t - 1] = sums[1];
        nextTails.count[last - t - 1] = counts[1];
        if constexpr (kSquares) nextTails.square[last - t - 1] = squares[1];
      }
    }
  }

  const double* column_;
  std::size_t rows_;
  std::size_t n_;
  // The heads' sums, counts (and squares), and the tails' of this block and the next.
  std::unique_ptr<double[]> sums_;
};

using WindowMeans = BlockWindows<false>;
using WindowVariances = BlockWindows<true>;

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
