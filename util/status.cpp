/*
 * Joins the arguments in order; empty ones at the front leave no separator.
 */
#include "util/status.h"

namespace meron {

std::string Status::detail() const {
  std::string text;
  for (const std::string& argument : arguments_) {
    if (!text.empty()) text += ": ";
    text += argument;
  }
  return text;
}

}  // namespace meron
