// The running forms behind the moving averages and the indicators built on them, row by row in
// constant time whatever the length: the sums of a moving window, the squared deviations of a
// moving window, and the exponential average.
//
// MovingWindow: the valid values of rows k - n + 1 ... k of a column after enter(k): their
// count(), exactly; their mean(); and weightedMean(), the newest row weighing n and the oldest 1.
// Both means are EXACT where the definitions test them: when every valid value of the window is
// the same x (a flat price, a run of zeros), uniform() holds and the means are x itself, whatever
// came before. A running sum alone keeps the rounding of values long gone (an average of two
// zeros coming out as -4e-19, a flat price's B-K index as 3e-17). Otherwise the sums are running
// sums in extended reals, one addition per row and sum, begun again from exactly 0 whenever the
// window is empty; forEachWindow starts the window afresh, summing its rows directly, every four
// windows' length (at least every 256 rows), so the sums never hold the rounding of more than a
// few hundred updates: after a price has fallen a thousandfold its averages still agree with
// sums taken directly to 1e-12.
//
// WindowSquares: the sum of the squared deviations of the valid values of the same window from
// their mean, in time independent of n and independent of the series' history: the rows are cut
// into blocks of n, and a window ending in block B is a tail of block B - 1 and a head of block
// B. Each tail's sums are taken backwards once when block B starts, each head's forwards, each
// about a value of its own part, so every window's squares come from two sums over its own rows
// and are as accurate as a second pass over the window: nearly equal prices keep their small
// deviations. The deviations are taken in extended reals and summed in double.
//
// ExponentialAverage: w = 2 / (n + 1), seeded with the first valid value, in extended reals or in
// double; a value equal to the average leaves it exactly as it is (the update e(1 - w) + w x can
// move it by a rounding), so a flat price has an average of exactly that price.
//
// Rows are entered in order 0, 1, 2, ...; the column must not change under a window.
#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>

#include "analysis/technical/moving_average.h"

namespace meron {

// What a MovingWindow sums besides the plain sum.
enum class WindowSums { kPlain, kWeights };

template <WindowSums kSums>
class MovingWindow {
  static constexpr bool kWithWeights = kSums == WindowSums::kWeights;

 public:
  // Rows the window moves over before it is started again directly (forEachWindow).
  static std::size_t restartPeriod(std::size_t n) { return std::max<std::size_t>(4 * n, 256); }

  // A window of n >= 1 rows whose next row is `from`: rows from - n ... from - 1 are summed
  // directly.
  MovingWindow(ConstReals column, std::size_t n, std::size_t from)
      : column_(column.data()),
        n_(n),
        length_(static_cast<Real>(n)),
        lastValidRow_(-static_cast<long>(n) - 1),
        breakRow_(lastValidRow_) {
    for (std::size_t k = from >= n ? from - n : 0; k < from; ++k) {
      const Real x = column_[k];
      current_ = static_cast<long>(k);
      if (isMissing(x)) continue;
      note(x);
      ++count_;
      sum_ += x;
      if constexpr (kWithWeights) {
        const auto weight = static_cast<long>(n - (from - 1 - k));
        weighted_ += static_cast<Real>(weight) * x;
        weights_ += weight;
      }
    }
  }

  // Row k (the next row) enters and row k - n leaves.
  void enter(std::size_t k) {
    const Real x = column_[k];
    const bool entering = !isMissing(x);
    current_ = static_cast<long>(k);
    const long countBefore = count_;
    Real in = 0;
    Real out = 0;
    if (entering) {
      note(x);
      in = x;
      ++count_;
    }
    if (k >= n_) {
      if (const Real y = column_[k - n_]; !isMissing(y)) {
        out = y;
        --count_;
      }
    }
    if constexpr (kWithWeights) {
      // Moving on lowers every weight by one, which takes the plain sum off the weighted one;
      // the leaving value had weight 1 and now has none, the entering one weighs n.
      weighted_ += length_ * in - sum_;
      weights_ += (entering ? static_cast<long>(n_) : 0) - countBefore;
    }
    // One addition per row keeps the running sum a single chain of additions.
    sum_ += in - out;
    if (count_ == 0) {
      sum_ = 0;
      if constexpr (kWithWeights) {
        weighted_ = 0;
        weights_ = 0;
      }
    }
  }

  long count() const { return count_; }
  // Whether every valid value of the window is the same: the latest valid value that differs
  // from the latest one lies before the window.
  bool uniform() const { return breakRow_ + static_cast<long>(n_) <= current_; }
  // count() > 0.
  Real mean() const { return uniform() ? last_ : sum_ / static_cast<Real>(count_); }
  Real weightedMean() const requires kWithWeights {
    return uniform() ? last_ : weighted_ / static_cast<Real>(weights_);
  }

 private:
  // A valid value in row current_.
  void note(Real x) {
    if (x != last_) {
      breakRow_ = lastValidRow_;
      last_ = x;
    }
    lastValidRow_ = current_;
  }

  const Real* column_;
  std::size_t n_;
  Real length_;
  long current_ = -1;
  long count_ = 0;
  // The latest valid value, the row it was last seen in, and the row of the latest valid value
  // that differs from it.
  Real last_ = kMissingValue;
  long lastValidRow_;
  long breakRow_;
  Real sum_ = 0;
  Real weighted_ = 0;  // sum of weight x value, the newest row weighing n
  long weights_ = 0;
};

// Calls body(k, window) for rows k = 0 ... rows - 1 with the window of rows k - n + 1 ... k,
// starting the window again directly every restartPeriod(n) rows. (Starting it afresh, rather
// than summing again inside one window, keeps the row loop free of everything but the row.)
template <WindowSums kSums, typename Body>
void forEachWindow(ConstReals column, std::size_t n, std::size_t rows, Body&& body) {
  const std::size_t period = MovingWindow<kSums>::restartPeriod(n);
  for (std::size_t from = 0; from < rows; from += period) {
    MovingWindow<kSums> window(column, n, from);
    const std::size_t to = std::min(rows, from + period);
    for (std::size_t k = from; k < to; ++k) {
      window.enter(k);
      body(k, std::as_const(window));
    }
  }
}

class WindowSquares {
 public:
  // n >= 1.
  WindowSquares(ConstReals column, std::size_t n)
      : column_(column.data()), n_(n), tails_(new Sums[n + 1]), reciprocals_(new double[n + 1]) {
    // Products with the reciprocals of the counts cost a fraction of the divisions per row.
    reciprocals_[0] = 0;
    for (std::size_t m = 1; m <= n; ++m) reciprocals_[m] = 1.0 / static_cast<double>(m);
  }

  // Row k enters and row k - n leaves.
  void enter(std::size_t k) {
    if (k == blockStart_ + n_) startBlock(k);
    if (const Real x = column_[k]; !isMissing(x)) {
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
    const double gap =
        static_cast<double>(headAnchor_ - tailAnchor_) + head_.shifted * rh - tail.shifted * rt;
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

  // The deviation from an anchor that the part holds is taken in extended reals, where it loses
  // nothing to the size of the prices.
  static void add(Sums& sums, Real x, Real anchor) {
    const auto d = static_cast<double>(x - anchor);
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
      if (const Real x = column_[k - n_ + h]; !isMissing(x)) {
        if (tail.count == 0) tailAnchor_ = x;
        add(tail, x, tailAnchor_);
      }
      tails_[h] = tail;
    }
  }

  const Real* column_;
  std::size_t n_;
  std::unique_ptr<Sums[]> tails_;
  std::unique_ptr<double[]> reciprocals_;
  std::size_t blockStart_ = 0;
  std::size_t headLength_ = 0;
  Sums head_;
  const Sums* tail_ = nullptr;
  Real headAnchor_ = 0;
  Real tailAnchor_ = 0;
};

// Unknown values are kMissingValue in extended reals, NaN in double.
template <typename Number>
class ExponentialAverage {
  static constexpr bool kExtended = std::is_same_v<Number, Real>;

 public:
  static constexpr Number kUnknown =
      kExtended ? Number{kMissingValue} : std::numeric_limits<Number>::quiet_NaN();
  static bool known(Number x) {
    if constexpr (kExtended) {
      return !isMissing(x);
    } else {
      return x == x;
    }
  }

  explicit ExponentialAverage(int n)  // n >= 1
      : w_(Number{2} / (static_cast<Number>(n) + 1)), keep_(1 - w_) {}
  // The average after a row of value x; unknown for an unknown x.
  Number next(Number x) {
    if (!known(x)) return kUnknown;
    if (!known(e_)) {
      e_ = x;
    } else if (x != e_) {
      e_ = e_ * keep_ + w_ * x;
    }
    return e_;
  }

 private:
  Number w_;
  Number keep_;
  Number e_ = kUnknown;
};

}  // namespace meron
