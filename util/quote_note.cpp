/*
 * Turns note codes into text; in the two numbered runs the distance from the run's first code is
 * printed, so 42 gives "RS 37".
 */
#include "util/quote_note.h"

#include "util/messages.h"

namespace meron {

std::string noteText(int code) {
  switch (code) {
    case 1: return "OS";
    case 2: return "OK";
    case 3: return "NS";
    case 4: return "NK";
    default: break;
  }
  if (code >= 5 && code <= 105) return FormatText(std::string("RS %d"), code - 5);
  if (code >= 106 && code <= kLastNoteCode) return FormatText(std::string("RK %d"), code - 106);
  return "";
}

}  // namespace meron
