/*
 * Counts every byte except UTF-8 continuation bytes (10xxxxxx), so "ół" gives 2, not 4.
 */
#include "util/text_measure.h"

namespace meron {

int lengthToTab(std::string_view utf8) {
  int count = 0;
  for (char c : utf8) {
    if (c == '\t') break;
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace meron
