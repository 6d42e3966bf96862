/*
 * Converts between text and numbers through the C library's own routines.
 */
#include "cli/value_text.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace meron::cli {

bool parseInteger(const std::string& text, long low, long high, long* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtol reports overflow through errno and leaves it alone on success, so an ERANGE from
  // earlier must be cleared first.
  errno = 0;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE || parsed < low || parsed > high) return false;
  *value = parsed;
  return true;
}

std::string realText(Real x, int significantDigits, const std::string& missing) {
  if (isMissing(x)) return missing;
  char text[64];
  std::snprintf(text, sizeof text, "%.*Lg", significantDigits, x);
  return text;
}

}  // namespace meron::cli
