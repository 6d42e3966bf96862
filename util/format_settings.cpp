/*
 * Keeps one settings object for the whole program, created on first use and read by reference.
 */
#include "util/format_settings.h"

namespace meron {

namespace {
FormatSettings& current() {
  static FormatSettings settings;
  return settings;
}
}  // namespace

const FormatSettings& formatSettings() { return current(); }
void setFormatSettings(const FormatSettings& settings) { current() = settings; }

}  // namespace meron
