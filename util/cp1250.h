// Windows-1250, the code page of every text stored in the program's files and exchange files.
// Inside the program all text is UTF-8; conversion happens only at the file boundary.
#pragma once

#include <string>
#include <string_view>

namespace meron {

// Every byte has a meaning except the five unassigned ones, which read as U+FFFD.
std::string cp1250ToUtf8(std::string_view bytes);
// Characters with no Windows-1250 byte become '?'; malformed UTF-8 bytes too.
std::string utf8ToCp1250(std::string_view utf8);

}  // namespace meron
