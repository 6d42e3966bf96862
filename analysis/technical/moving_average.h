// The three moving averages that the technical indicators share, over one column of a quotation
// series (one value per session, row 0 the series' first session). The kernels take and write
// columns of doubles, in which an unknown value is NaN (double_columns.h narrows a column of
// extended reals into one); unknown values never enter the arithmetic. Each has an entry point
// over extended columns too, for callers that hold their values so (kMissingValue unknown): it
// narrows the source, runs the kernel and widens the result, a row that is exactly a source
// value written as the source holds it.
//
// Contract common to all three:
//  - target receives one value per source row; rows beyond the shorter of the two spans are not
//    touched. source and target must not overlap.
//  - a length n below 1 (outside the editable range 1-200) leaves every target row unknown.
//  - a target row with no valid source value in its window is unknown.
//  - a window whose valid values are all the same x averages to exactly x (0 for a run of
//    zeros); the exponential average of a flat price is that price. Every other result agrees
//    with the definition evaluated directly to 1e-12 (relative, absolute below 1): every
//    window's sums are taken over its own rows (running_averages.h).
//  - the cost per row does not depend on n.
#pragma once

#include <span>

#include "util/types.h"

namespace meron {

using ConstReals = std::span<const Real>;
using Reals = std::span<Real>;
using ConstDoubles = std::span<const double>;
using Doubles = std::span<double>;

// Rows k < n - 1 are unknown. Row k >= n - 1: the mean of the valid values among rows
// k - n + 1 ... k, divided by the number of valid values (not by n).
void simpleAverage(ConstDoubles source, Doubles target, int n);
void simpleAverage(ConstReals source, Reals target, int n);

// Rows k < n - 1 are unknown. Row k >= n - 1: over j = 0 ... n - 1, a valid source[k - j] weighs
// n - j (the newest n, the oldest 1); the result is sum(weight x value) / sum(weight) over the
// valid values only.
void weightedAverage(ConstDoubles source, Doubles target, int n);
void weightedAverage(ConstReals source, Reals target, int n);

// Weight w = 2 / (n + 1), seeded with the first valid value, no warm-up: the first valid row
// already holds a value. A row with an unknown source value is unknown and leaves the running
// average unchanged.
void exponentialAverage(ConstDoubles source, Doubles target, int n);
void exponentialAverage(ConstReals source, Reals target, int n);

// The type numbers stored in the window parameters.
enum class AverageType : int { kSimple = 0, kWeighted = 1, kExponential = 2 };

// One of the three by type (0 simple, 1 weighted, 2 exponential). Any other type leaves every
// target row unknown and answers false.
bool movingAverage(ConstDoubles source, Doubles target, int n, int type);
bool movingAverage(ConstReals source, Reals target, int n, int type);

}  // namespace meron
