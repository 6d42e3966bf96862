// Comparing columns of extended reals that may hold unknown values: an unknown value must be
// exactly kMissingValue, a known one must agree within a relative tolerance.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <span>
#include <sstream>
#include <vector>

#include "util/types.h"

namespace meron::testing {

// Lets a test write an unknown entry in a column as M, the letter describeReal prints for it.
inline constexpr Real M = kMissingValue;

inline std::string describeReal(Real x) {
  if (isMissing(x)) return "M";
  std::ostringstream out;
  // Enough digits to show differences near the default tolerance of 1e-15.
  out.precision(18);
  out << x;
  return out.str();
}

// Sizes are compared first, then rows, and the first row that differs is reported, counted from 0.
inline ::testing::AssertionResult columnsAgree(std::span<const Real> actual,
                                               std::span<const Real> expected,
                                               Real tolerance = 1e-15L) {
  if (actual.size() != expected.size()) {
    return ::testing::AssertionFailure()
           << "size " << actual.size() << " instead of " << expected.size();
  }
  for (std::size_t k = 0; k < actual.size(); ++k) {
    const Real a = actual[k];
    const Real e = expected[k];
    // The tolerance is relative above 1 and absolute below it: at 1e-15 an expected 2000 allows
    // 2e-12, and an expected 0.5 allows 1e-15. A NaN never agrees with a known value.
    const bool same =
        isMissing(e) ? isMissing(a)
                     : !isMissing(a) && std::fabs(a - e) <= tolerance * std::fmax(1, std::fabs(e));
    if (!same) {
      return ::testing::AssertionFailure()
             << "row " << k << ": " << describeReal(a) << " instead of " << describeReal(e);
    }
  }
  return ::testing::AssertionSuccess();
}

// Taking vectors lets a test write the expected column as a braced list.
inline ::testing::AssertionResult columnsAgree(const std::vector<Real>& actual,
                                               const std::vector<Real>& expected,
                                               Real tolerance = 1e-15L) {
  return columnsAgree(std::span<const Real>(actual), std::span<const Real>(expected), tolerance);
}

}  // namespace meron::testing
