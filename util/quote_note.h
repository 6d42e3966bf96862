// The texts of the quotation note codes stored with every quotation.
#pragma once

#include <string>

namespace meron {

inline constexpr int kLastNoteCode = 206;

// 0 none, 1 "OS", 2 "OK", 3 "NS", 4 "NK", 5..105 "RS n", 106..206 "RK n". Any other code is
// damage in the stored record: the text is empty and the caller decides how to report it.
std::string noteText(int code);

}  // namespace meron
