// Measures of texts laid out in columns.
#pragma once

#include <string_view>

namespace meron {

// The number of characters (not bytes) before the first tab, or of the whole text.
int lengthToTab(std::string_view utf8);

}  // namespace meron
