// The command-line tool's values as text: argument values read whole (so "12x" or an empty
// value is refused rather than read as far as it goes) and numbers printed to a fixed number of
// significant digits. Every subcommand goes through these so that all read and print alike.
#pragma once

#include <string>

#include "util/types.h"

namespace meron::cli {

// A decimal integer from low to high, the whole of `text`; false leaves *value as it was.
bool parseInteger(const std::string& text, long low, long high, long* value);

// "%.<digits>Lg" of x, or `missing` when x is the missing value.
std::string realText(Real x, int significantDigits, const std::string& missing);

}  // namespace meron::cli
